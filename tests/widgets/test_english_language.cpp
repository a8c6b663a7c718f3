// The main window with the English interface language that ships with the program:
// the language gives the window the texts it was built with, names only components
// that exist in the form it is meant for, and leaves no bare key on screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "tests/widgets/window_controls.h"
#include "platform/registry.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "prefs/multi_language.h"
#include "prefs/widgets/config_form.h"
#include "shell/widgets/app_forms.h"
#include "tests/support/test_support.h"
#include "tests/widgets/form_controls.h"
#include "study/widgets/dictionary_page.h"

using namespace prefs;
using namespace shell;

namespace {

QString EnglishLanguageFile()
{
    return QDir::cleanPath(
        QDir(testsupport::FixturesDir()).filePath(QStringLiteral("../../resources/program/English.lng")));
}

// A copy of a fixture program folder without its language files.
bool CopyWithoutLanguages(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(to + QLatin1Char('/') + rel);
        else if (!it.fileInfo().suffix().compare(QLatin1String("lng"), Qt::CaseInsensitive))
            continue;
        else if (!QFile::copy(path, to + QLatin1Char('/') + rel))
            return false;
    }
    return true;
}

// The visible texts of every named component below a form, by name: captions of
// actions, menus, buttons, labels, group boxes and tab pages, and the window title.
QMap<QString, QString> Captions(QWidget* form)
{
    QMap<QString, QString> out;
    out.insert(QStringLiteral("(title)"), form->windowTitle());
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty())
            continue;
        if (auto* a = qobject_cast<QAction*>(o))
            out.insert(name, a->text());
        else if (auto* m = qobject_cast<QMenu*>(o))
            out.insert(name, m->title());
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            out.insert(name, b->text());
        else if (auto* l = qobject_cast<QLabel*>(o))
            out.insert(name, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            out.insert(name, g->title());
        else if (auto* t = qobject_cast<QTabWidget*>(o))
            for (int i = 0; i < t->count(); ++i)
                out.insert(name + QLatin1Char('#') + QString::number(i),
                           t->tabText(i) + QLatin1Char('|') + t->tabToolTip(i));
    }
    return out;
}

// Every text a user can read on the form: captions, hints and list entries.
QStringList ReadableTexts(QWidget* form)
{
    QStringList out = Captions(form).values();
    for (QObject* o : form->findChildren<QObject*>()) {
        if (auto* a = qobject_cast<QAction*>(o))
            out << a->toolTip();
        else if (auto* w = qobject_cast<QWidget*>(o))
            out << w->toolTip();
        if (auto* c = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        if (auto* l = qobject_cast<QListWidget*>(o))
            for (int i = 0; i < l->count(); ++i)
                out << l->item(i)->text();
        if (auto* t = qobject_cast<QTabBar*>(o))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i) << t->tabToolTip(i);
    }
    for (QString& text : out) {
        // a chooser heading is "——— text ———"
        text.remove(QStringLiteral("———"));
        text = text.trimmed();
    }
    return out;
}

// The keys of a language file, in file order.
QStringList Keys(const TMultiLanguage& language)
{
    QStringList keys;
    for (const QString& line : language.Strings) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            keys << line.left(eq).trimmed();
    }
    return keys;
}

class EnglishWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
        m_program = m_dir.filePath(QStringLiteral("program/"));
        ASSERT_TRUE(CopyWithoutLanguages(testsupport::FixturesDir() + QStringLiteral("/window_basic"), m_program));
        m_language.LoadIniFile(EnglishLanguageFile());
        ASSERT_FALSE(m_language.Strings.isEmpty()) << EnglishLanguageFile().toStdString();
    }
    void TearDown() override { platform::SetRegistryFile(QString()); }

    TStartOptions Options() const
    {
        TStartOptions o = StartOptionsFromArguments(QStringList{QStringLiteral("--program-path"), m_program});
        o.Screen = TScreenSize{1280, 1024};
        return o;
    }

    QTemporaryDir m_dir;
    QString m_program;
    TMultiLanguage m_language;
};

}  // namespace

TEST_F(EnglishWindowTest, EnglishGivesTheFormsTheirOwnTextsAndNoKeyIsLeftOnScreen)
{
    QMap<QString, QString> mainBefore;
    QMap<QString, QString> configBefore;
    {
        TApplicationForms first = CreateApplicationForms(Options());
        first.MainForm->show();
        // without a language file the built-in English texts stand in: no key on screen
        EXPECT_FALSE(ui::GoTab(*first.MainForm)->BooksCB->itemText(0).contains(QStringLiteral("StrBibleTranslations")));
        mainBefore = Captions(first.MainForm.get());
        configBefore = Captions(first.ConfigForm);
    }

    // the next start finds the English file and speaks it
    ASSERT_TRUE(QFile::copy(EnglishLanguageFile(), m_program + QStringLiteral("English.lng")));
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    bool englishChecked = false;
    for (const QAction* item : ui::Menu(f, "miLanguage")->actions())
        englishChecked = englishChecked || (item->text() == QStringLiteral("English") && item->isChecked());
    ASSERT_TRUE(englishChecked);

    // the English texts are the ones the forms were built with; the title line is
    // the passage, which has the built-in text for a module without a copyright
    EXPECT_FALSE(mainBefore.value(QStringLiteral("TitleLabel")).contains(QStringLiteral("PublicDomainText")));
    EXPECT_TRUE(ui::MainView(f)->TitleLabel->text().contains(QStringLiteral("; public domain")))
        << ui::MainView(f)->TitleLabel->text().toStdString();
    QMap<QString, QString> mainAfter = Captions(&f);
    mainAfter.insert(QStringLiteral("TitleLabel"), mainBefore.value(QStringLiteral("TitleLabel")));
    // (applying a language also sets the find bar's caption four blanks in)
    for (auto it = mainBefore.begin(); it != mainBefore.end(); ++it)
        EXPECT_EQ(mainAfter.value(it.key()).trimmed().toStdString(), it.value().trimmed().toStdString())
            << it.key().toStdString();
    const QMap<QString, QString> configAfter = Captions(forms.ConfigForm);
    for (auto it = configBefore.begin(); it != configBefore.end(); ++it)
        EXPECT_EQ(configAfter.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(forms.ConfigForm->AddReferenceRadio->Items(),
              QStringList({QStringLiteral("Short, at the beginning"), QStringLiteral("Short, at the end"),
                           QStringLiteral("Full, at the end")}));

    // no text on either form is a key of the language file
    const QStringList keys = Keys(m_language);
    for (QWidget* form : {static_cast<QWidget*>(&f), static_cast<QWidget*>(forms.ConfigForm)})
        for (const QString& text : ReadableTexts(form))
            EXPECT_FALSE(keys.contains(text))
                << "bare key on " << form->objectName().toStdString() << ": " << text.toStdString();
    EXPECT_EQ(ui::GoTab(f)->BooksCB->itemText(0), QStringLiteral("——— Bible translations ———"));
    EXPECT_EQ(ui::DicTab(f)->DicFilterCB->itemText(0), QStringLiteral("All dictionaries"));
}

TEST_F(EnglishWindowTest, EveryComponentKeyNamesAComponentOfItsForm)
{
    TApplicationForms forms = CreateApplicationForms(Options());
    const QMap<QString, QWidget*> formsByName = {{QStringLiteral("MainForm"), forms.MainForm.get()},
                                                 {QStringLiteral("ConfigForm"), forms.ConfigForm}};
    for (const QString& key : Keys(m_language)) {
        const QStringList parts = key.split(QLatin1Char('.'));
        if (parts.size() < 2)
            continue;  // a text of the program, not of a form
        ASSERT_TRUE(formsByName.contains(parts[0])) << key.toStdString();
        QWidget* form = formsByName.value(parts[0]);
        if (parts.size() == 2) {
            EXPECT_EQ(parts[1], QStringLiteral("Caption")) << key.toStdString();
            continue;
        }
        ASSERT_EQ(parts.size(), 3) << key.toStdString();
        EXPECT_TRUE(parts[2] == QLatin1String("Caption") || parts[2] == QLatin1String("Hint") ||
                    parts[2] == QLatin1String("Items"))
            << key.toStdString();
        // the form translates every component of that name below it, also those of
        // dialogs it owns: the name must be the form's own and only its own
        const QList<QObject*> named = form->findChildren<QObject*>(parts[1]);
        ASSERT_FALSE(named.isEmpty()) << "no component for " << key.toStdString();
        for (const QObject* o : named)
            EXPECT_TRUE(BelongsTo(o, form)) << key.toStdString() << " also reaches a component of another window";
    }
}
