// The interface languages that ship with the program (English and Russian) on the
// real window and its options dialog: every text of a named control is in both
// files, a switch of language reaches every kind of text the window shows, a file
// that names only some controls leaves the others alone, and the help page of the
// language is shown in the main view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <functional>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "prefs/interface_language.h"
#include "prefs/multi_language.h"
#include "prefs/widgets/config_form.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "tests/support/test_support.h"
#include "tests/widgets/form_controls.h"
#include "study/widgets/dictionary_page.h"

using namespace prefs;
using namespace shell;

namespace {

// The fixtures folder lies two levels below the folder that holds resources, hence the climb.
// cleanPath resolves the ".." parts and drops a trailing slash, so the slash is put back here:
// callers append a file name directly to the result.
QString ShippedFolder()
{
    return QDir::cleanPath(testsupport::FixturesDir() + QStringLiteral("/../../resources/program")) + QLatin1Char('/');
}

// A file that fails to load is not reported here. SetUp looks at Strings afterwards and stops the
// test if it is empty.
TMultiLanguage Load(const QString& path)
{
    TMultiLanguage language;
    language.LoadIniFile(path);
    return language;
}

// True when the widget is a page of a tab widget; its caption is the tab's text, or
// the tab's tip where the tab shows an icon only.
bool IsTabPage(const QWidget* w, QString* caption)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is a page's
    // grandparent and not its parent. The climb looks at three ancestors at the furthest.
    const QWidget* parent = w->parentWidget();
    for (int level = 0; parent && level < 3; ++level, parent = parent->parentWidget())
        if (auto* tabs = qobject_cast<const QTabWidget*>(parent)) {
            // indexOf gives -1 for a widget that merely sits somewhere inside a page. Such a
            // widget is not a page, and its caption is left for the caller's other tests to find.
            const int index = tabs->indexOf(const_cast<QWidget*>(w));
            if (index < 0)
                return false;
            *caption = tabs->tabText(index).isEmpty() ? tabs->tabToolTip(index) : tabs->tabText(index);
            return true;
        }
    return false;
}

// True when a text holds no letter ("?", "...", "<"): a button so captioned needs a tip.
bool HasNoWords(const QString& text)
{
    // One letter of any alphabet is enough to count as words, so "OK" and "Да" give false while
    // "..." and "<" give true.
    for (QChar c : text)
        if (c.isLetter())
            return false;
    // An empty text ends up here too, so a button with only an icon also counts as having no words
    // and will need a hint.
    return true;
}

// The language keys a form's named controls need: ".Caption" for each one that shows
// a caption (menu, menu item, button, label, group box, tab page, toolbar) and
// ".Hint" for each one that has a tip or has no words to tell what it is for (a
// toolbar item, an edit box, a drop-down list, a button with a sign for caption).
QStringList ComponentKeys(QWidget* form)
{
    // The form's own title comes first, because findChildren returns descendants and not the form
    // itself.
    QStringList keys{form->objectName() + QStringLiteral(".Caption")};
    // The search is recursive and goes over QObject, since menu items and toolbar items are
    // QAction objects and not widgets.
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !BelongsTo(o, form))
            continue;
        if (qobject_cast<QTabBar*>(o->parent()))
            continue;  // the tab bar's own scroll buttons
        // The two flags are independent: a control can need both keys, one of them or none.
        bool caption = false;
        bool hint = false;
        if (auto* a = qobject_cast<QAction*>(o)) {
            // A separator has no text to translate, and an action that opens a submenu shows the
            // title of its QMenu, which is visited as an object of its own in the widget branch.
            if (a->isSeparator() || a->menu())
                continue;
            caption = !a->text().isEmpty();
            // An action may be shown in several places at once, such as a menu and a toolbar. One
            // toolbar among them is enough to require a hint, whether or not a tip is set now.
            bool onToolbar = false;
            for (QObject* w : a->associatedObjects())
                onToolbar = onToolbar || qobject_cast<QToolBar*>(w);
            hint = onToolbar;
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            // The order of these tests matters. A tab page can be a widget of any class, so it is
            // recognised before the class tests; otherwise a page that is, say, a group box would
            // be judged by its own title and not by its tab.
            QString tabText;
            if (auto* m = qobject_cast<QMenu*>(w))
                caption = !m->title().isEmpty();
            else if (IsTabPage(w, &tabText))
                caption = !tabText.isEmpty();
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                // A button "Find" needs a caption key, "..." needs both a caption and a hint, and
                // a button with no text needs a hint alone.
                caption = !b->text().isEmpty();
                hint = HasNoWords(b->text());
            } else if (auto* l = qobject_cast<QLabel*>(w))
                caption = !l->text().isEmpty();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                caption = !g->title().isEmpty();
            else if (auto* t = qobject_cast<QToolBar*>(w))
                caption = !t->windowTitle().isEmpty();
            // This adds to the hint found for a wordless button and must not overwrite it. Edit
            // boxes and drop-down lists need a hint even when they have no tip at present, so a
            // forgotten one shows up as a missing key.
            hint = hint || !w->toolTip().isEmpty() || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
        }
        // Keys have three parts: a control miFile on MainForm gives "MainForm.miFile.Caption".
        const QString prefix = form->objectName() + QLatin1Char('.') + name;
        if (caption)
            keys << prefix + QStringLiteral(".Caption");
        if (hint)
            keys << prefix + QStringLiteral(".Hint");
    }
    return keys;
}

// Texts the program puts into these controls itself (a passage, a count, a file or
// module name, the search option's other caption): no language file names them.
QStringList SetByTheProgram()
{
    // The test of named controls skips these keys entirely. A key added here is no longer checked
    // in either language, so it belongs here only if the program writes the text itself.
    QStringList keys = {
        QStringLiteral("MainForm.TitleLabel.Caption"),  QStringLiteral("MainForm.TitleLabel.Hint"),
        QStringLiteral("MainForm.SearchLabel.Caption"), QStringLiteral("MainForm.BookmarkLabel.Caption"),
        QStringLiteral("MainForm.MemoLabel.Caption"),   QStringLiteral("MainForm.SearchOptionsButton.Caption"),
        QStringLiteral("MainForm.CBAll.Hint"),          QStringLiteral("MainForm.CBPhrase.Hint"),
        QStringLiteral("MainForm.CBParts.Hint"),        QStringLiteral("MainForm.CBCase.Hint"),
    };
    // Gives the ten keys from MainForm.miHot0.Caption to MainForm.miHot9.Caption.
    for (int k = 0; k < 10; ++k)  // the favourite modules' names
        keys << QStringLiteral("MainForm.miHot%1.Caption").arg(k);
    return keys;
}

// Gives each test a fresh program folder in a temporary directory: the window_basic fixture with
// its language files replaced by the shipped English and Russian ones and the shipped help added.
// The tests start the real forms on that folder and compare what they show with m_english and
// m_russian, which are loaded separately from the same files.
class LanguagesTest : public ::testing::Test {
protected:
    // The steps depend on each other, and a failed ASSERT here keeps the test body from running on
    // a half-built folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Done before any form exists, so the registry file in use lies in this test's own folder
        // from the start.
        platform::SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
        // The trailing slash is part of the value: file names are appended to it without a
        // separator throughout the tests.
        m_program = m_dir.filePath(QStringLiteral("program/"));
        ASSERT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("/window_basic"), m_program));
        // the program folder as the program is shipped: its own languages and help pages
        for (const QString& lng : QDir(m_program).entryList({QStringLiteral("*.lng")}, QDir::Files))
            ASSERT_TRUE(QFile::remove(m_program + lng));
        // QFile::copy refuses to overwrite an existing file, so the fixture's own language files
        // have to be gone before this loop.
        for (const QString& lng : {QStringLiteral("English.lng"), QStringLiteral("Russian.lng")})
            ASSERT_TRUE(QFile::copy(ShippedFolder() + lng, m_program + lng)) << lng.toStdString();
        ASSERT_TRUE(
            testsupport::CopyFolder(ShippedFolder() + QStringLiteral("help"), m_program + QStringLiteral("help")));
        // Read from the copies in the program folder, so the expected texts come from the same
        // files that the window is given.
        m_english = Load(m_program + QStringLiteral("English.lng"));
        m_russian = Load(m_program + QStringLiteral("Russian.lng"));
        // An empty list would mean that a file was not read, and the comparisons in the tests
        // would have no expected text to rest on.
        ASSERT_FALSE(m_english.Strings.isEmpty());
        ASSERT_FALSE(m_russian.Strings.isEmpty());
    }
    // Runs while m_dir still exists, because the fixture's members are destroyed after TearDown.
    void TearDown() override { platform::SetRegistryFile(QString()); }

    // The options go through the same parsing as command line arguments. The screen size is fixed
    // at 1280 by 1024 instead of being taken from the machine that runs the test.
    TStartOptions Options() const
    {
        TStartOptions o = StartOptionsFromArguments(QStringList{QStringLiteral("--program-path"), m_program});
        o.Screen = TScreenSize{1280, 1024};
        return o;
    }
    // Finds a language by the text of its menu item, which is the file name without its extension:
    // Deutsch.lng is looked up as "Deutsch". The result is null if no item has that text.
    static QAction* LanguageItem(TMainForm& f, const QString& caption)
    {
        for (QAction* a : ui::Menu(f, "miLanguage")->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }

    // Deletes the folder and all its content when the fixture object goes. Googletest creates a
    // new fixture object for each test, so no files pass from one test to the next.
    QTemporaryDir m_dir;
    QString m_program;
    // Reference copies for the expected texts; the window does not use these objects.
    TMultiLanguage m_english;
    TMultiLanguage m_russian;
};

}  // namespace

TEST_F(LanguagesTest, EveryTextOfANamedControlIsInBothLanguages)
{
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    // Keys are collected from the live controls, so a control newly added to either form is
    // covered without a change to this test. The program's own texts, which belong to no control,
    // are added after them.
    QStringList keys = ComponentKeys(&f) + ComponentKeys(forms.ConfigForm);
    for (const TLanguageTextKey& k : LanguageTextKeys())
        keys << k.Key;
    const QStringList setByTheProgram = SetByTheProgram();
    for (const QString& key : keys) {
        if (setByTheProgram.contains(key))
            continue;
        for (const TMultiLanguage* language : {&m_english, &m_russian}) {
            // A returned text equal to the key is taken as a sign that the file has no such entry.
            // An entry that is present but blank is caught by the second check.
            const QString text = language->ReadValue(key);
            EXPECT_NE(text.toStdString(), key.toStdString()) << language->FileName.toStdString() << " lacks it";
            EXPECT_FALSE(text.trimmed().isEmpty()) << language->FileName.toStdString() << ": " << key.toStdString();
        }
    }
}

// Each case pairs a function that reads the window with one that reads a language. The whole table
// is gone through again after every switch, so a kind of text that misses a switch fails under its
// own name.
TEST_F(LanguagesTest, ASwitchOfLanguageReachesEveryKindOfText)
{
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    ASSERT_TRUE(LanguageItem(f, QStringLiteral("English")));
    ASSERT_TRUE(LanguageItem(f, QStringLiteral("Russian")));
    ASSERT_FALSE(f.Reader().Session().MainBook.IniFile.isEmpty());

    // what the window shows, and what the language says it should show
    using Language = const TMultiLanguage&;
    // Both members are functions because the texts change with every switch: they are evaluated
    // inside the loop and not when the table is built.
    struct Case {
        const char* what;
        std::function<QString()> shown;
        std::function<QString(Language)> expected;
    };
    // Returns a function that keeps only the pointer to the key. That is sound as long as the keys
    // are string literals, which live as long as the program.
    auto value = [](const char* key) { return [key](Language l) { return l.ReadValue(QString::fromLatin1(key)); }; };
    // Headings in the module list are framed by dashes, so a language text "Translations" is
    // expected as "——— Translations ———".
    auto heading = [](const char* key) {
        return [key](Language l) {
            return QStringLiteral("——— ") + l.ReadValue(QString::fromLatin1(key)) + QStringLiteral(" ———");
        };
    };
    const Case cases[] = {
        {"a menu's caption", [&] { return ui::Menu(f, "miFile")->title(); }, value("MainForm.miFile.Caption")},
        {"a menu item's caption", [&] { return ui::Action(f, "miCopyOptions")->text(); },
         value("MainForm.miCopyOptions.Caption")},
        {"a toolbar button's own hint", [&] { return ui::Action(f, "BackButton")->toolTip(); },
         value("MainForm.BackButton.Hint")},
        {"a toolbar hint made from its menu item", [&] { return ui::Action(f, "PrintButton")->toolTip(); },
         [](Language l) { return l.ReadValue(QStringLiteral("MainForm.miPrint.Caption")) + QStringLiteral(" (F11)"); }},
        {"a side page's name",
         [&] { return ui::MainPages(f)->tabToolTip(ui::MainPages(f)->indexOf(ui::SearchTab(f))); },
         value("MainForm.SearchTab.Caption")},
        {"a button of a page", [&] { return ui::SearchTab(f)->FindButton->text(); },
         value("MainForm.FindButton.Caption")},
        {"a hint of a page's control", [&] { return ui::GoTab(f)->GoEdit->toolTip(); }, value("MainForm.GoEdit.Hint")},
        {"the module list's heading", [&] { return ui::GoTab(f)->BooksCB->itemText(0); },
         heading("StrBibleTranslations")},
        {"the dictionary list's first entry", [&] { return ui::DicTab(f)->DicFilterCB->itemText(0); },
         value("StrAllDictionaries")},
        {"the search range of all books", [&] { return ui::SearchTab(f)->CBList->itemText(0); },
         value("SearchAllBooks")},
        {"a clear search option's caption",
         [&] {
             // Ticked first and then cleared: setChecked does nothing when the state is already
             // the wanted one, so clearing alone would cause no change in a box that starts clear.
             ui::SearchTab(f)->CBParts->setChecked(true);
             ui::SearchTab(f)->CBParts->setChecked(false);
             return ui::SearchTab(f)->CBParts->toolTip();
         },
         value("CBPartsNotCaption")},
        {"the title's public domain text",
         [&] {
             // The tip is a list joined by "; " and the text wanted is its last part: "Name;
             // Public domain" gives "Public domain", with the 2 skipping the semicolon and the
             // space.
             const QString t = ui::MainView(f)->TitleLabel->toolTip();
             return t.mid(t.lastIndexOf(QStringLiteral("; ")) + 2).trimmed();
         },
         value("PublicDomainText")},
        {"the options dialog's title", [&] { return forms.ConfigForm->windowTitle(); }, value("ConfigForm.Caption")},
        {"a choice of the options dialog", [&] { return forms.ConfigForm->AddReferenceRadio->Items().value(2); },
         value("CopyOptionsAddReference_FullAtEnd")},
    };

    // Russian comes twice so that both directions are covered: English is entered from Russian,
    // and Russian is entered again from English, whatever the window started with.
    for (const TMultiLanguage* language : {&m_russian, &m_english, &m_russian}) {
        // Compares addresses, which works because the list holds pointers to the two members
        // themselves.
        const bool russian = language == &m_russian;
        ui::Trigger(LanguageItem(f, russian ? QStringLiteral("Russian") : QStringLiteral("English")));
        // The session keeps the file name with its extension, while the menu shows it without.
        EXPECT_EQ(f.Reader().Session().LastLanguageFile,
                  russian ? QStringLiteral("Russian.lng") : QStringLiteral("English.lng"));
        for (const Case& c : cases) {
            const QString expected = c.expected(*language);
            EXPECT_EQ(c.shown().toStdString(), expected.toStdString())
                << c.what << " in " << (russian ? "Russian" : "English");
            // the two languages really differ here, so the text followed the switch
            EXPECT_NE(c.expected(m_english).toStdString(), c.expected(m_russian).toStdString()) << c.what;
        }
        // Exactly one of the two items is ticked after a switch; the old tick has to go as well as
        // the new one appear.
        EXPECT_EQ(LanguageItem(f, QStringLiteral("Russian"))->isChecked(), russian);
        EXPECT_EQ(LanguageItem(f, QStringLiteral("English"))->isChecked(), !russian);
    }
}

TEST_F(LanguagesTest, AFileNamingSomeControlsLeavesTheOthersAsTheyWere)
{
    // SetUp removed the fixture's language files, so the target name is free for this copy. It is
    // made before the forms are created, so the window finds the file in its folder.
    ASSERT_TRUE(QFile::copy(testsupport::FixturesDir() + QStringLiteral("/window_basic/Deutsch.lng"),
                            m_program + QStringLiteral("Deutsch.lng")));
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    // Russian is applied first to give every control a known text. Whatever the German file does
    // not name must then still equal the Russian entry, which could not be told from a start in an
    // unknown language.
    ui::Trigger(LanguageItem(f, QStringLiteral("Russian")));
    ui::Trigger(LanguageItem(f, QStringLiteral("Deutsch")));

    // named by the file
    EXPECT_EQ(ui::Menu(f, "miFile")->title(), QStringLiteral("Datei"));
    EXPECT_EQ(ui::MainPages(f)->tabToolTip(0), QStringLiteral("Gehe"));
    // not named: as the Russian language left them
    struct Case {
        // Serves twice: to look up the expected Russian text and to name the case in a failure
        // message.
        const char* key;
        std::function<QString()> shown;
    };
    const Case untouched[] = {
        {"MainForm.miEdit.Caption", [&] { return ui::Menu(f, "miEdit")->title(); }},
        {"MainForm.miCopyOptions.Caption", [&] { return ui::Action(f, "miCopyOptions")->text(); }},
        {"MainForm.BackButton.Hint", [&] { return ui::Action(f, "BackButton")->toolTip(); }},
        {"MainForm.FindButton.Caption", [&] { return ui::SearchTab(f)->FindButton->text(); }},
        {"MainForm.SearchTab.Caption",
         [&] { return ui::MainPages(f)->tabToolTip(ui::MainPages(f)->indexOf(ui::SearchTab(f))); }},
        {"ConfigForm.Caption", [&] { return forms.ConfigForm->windowTitle(); }},
    };
    for (const Case& c : untouched)
        EXPECT_EQ(c.shown().toStdString(), m_russian.ReadValue(QString::fromLatin1(c.key)).toStdString()) << c.key;
}

TEST_F(LanguagesTest, HelpShowsThePageOfTheLanguageInTheMainView)
{
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    // The file supplies the expected help file name and title, while pageSays is a phrase from the
    // page itself, which proves that the right page was loaded and not just recorded.
    struct Case {
        const char* language;
        const TMultiLanguage* file;
        const char* pageSays;
    };
    const Case cases[] = {
        {"English", &m_english, "User manual"},
        {"Russian", &m_russian, "руководство пользователя"},
    };
    for (const Case& c : cases) {
        ui::Trigger(LanguageItem(f, QString::fromLatin1(c.language)));
        // The menu item and the toolbar button are separate actions, so both are triggered and
        // have to lead to the same result.
        for (QAction* trigger : {ui::Action(f, "miHelp"), ui::Action(f, "HelpButton")}) {
            // from a chapter page, so that what is shown next comes from the trigger
            f.Reader().Go(QStringLiteral("go beta 1 1 1 0"));
            // Tag is 0 on a chapter page and something else on the help page. Checking it before
            // the trigger makes the later check for a nonzero value meaningful.
            ASSERT_EQ(ui::MainView(f)->Browser->Tag, 0);
            trigger->trigger();
            // Plain text leaves out the markup, so the phrase is sought in what the reader sees.
            const QString shown = ui::MainView(f)->Browser->document()->toPlainText();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.pageSays)))
                << c.language << ": " << shown.left(200).toStdString();
            EXPECT_NE(ui::MainView(f)->Browser->Tag, 0) << c.language;
            // the history entry carries the language's title of the help page
            const QString entry = f.Reader().Session().History.Newest();
            // An entry for a file starts with "file ", then has the path and, after " $$$", the
            // title. Path and title are both checked against the language, as the help file name
            // differs with it.
            EXPECT_TRUE(entry.startsWith(QStringLiteral("file "))) << entry.toStdString();
            EXPECT_TRUE(
                entry.endsWith(QStringLiteral(" $$$") + c.file->ReadValue(QStringLiteral("MainForm.HelpButton.Hint"))))
                << entry.toStdString();
            EXPECT_TRUE(entry.contains(QStringLiteral("/help/") + c.file->ReadValue(QStringLiteral("HelpFileName"))))
                << entry.toStdString();
        }
    }
}

// The book and chapter lists are refilled in the new language and still show the place
// of the page.
TEST_F(LanguagesTest, AfterASwitchOfLanguageTheListsShowThePlaceOfThePage)
{
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    // Rows count from 0 while the passage counts from 1: "2 1 1 0" is book 2, chapter 1, so
    // bookRow is 1 and chapterRow is 0. The last number is how many chapters that book has in the
    // fixture.
    struct Case {
        const char* passage;
        int bookRow, chapterRow, chapters;
    };
    const Case cases[] = {
        {"2 1 1 0", 1, 0, 1},  // Exodus 1
        {"1 2 1 0", 0, 1, 2},  // Genesis 2
        {"1 1 1 0", 0, 0, 2},
    };
    for (const Case& c : cases) {
        for (const char* language : {"Russian", "English"}) {
            SCOPED_TRACE(std::string(c.passage) + " " + language);
            // The page is opened before the switch, so the selected rows have to survive the
            // refilling of the lists and cannot come from the navigation.
            f.Reader().Go(QStringLiteral("go beta ") + QLatin1String(c.passage));
            ui::Trigger(LanguageItem(f, QString::fromLatin1(language)));
            EXPECT_EQ(ui::GoTab(f)->BookLB->currentRow(), c.bookRow);
            EXPECT_EQ(ui::GoTab(f)->ChapterLB->count(), c.chapters);
            EXPECT_EQ(ui::GoTab(f)->ChapterLB->currentRow(), c.chapterRow);
            // The session's book counts from 1, hence the added 1. Refilling a list changes its
            // current row for a moment, and this checks that the open book did not follow it.
            EXPECT_EQ(f.Reader().Session().MainBook.CurBook, c.bookRow + 1);
        }
    }
}

// A line of a language file that cannot be read is named with its file and line; the
// other lines, before and after it, are applied.
TEST_F(LanguagesTest, ABrokenLineCostsItsOwnTextOnly)
{
    // A working copy of the complete Russian file, so that two lines can be spoiled while the rest
    // stays valid.
    QStringList lines = m_russian.Strings;
    // The space after the key keeps a longer key that begins the same way from matching. A line is
    // replaced in its place, so the line numbers of the file stay as they were.
    const auto replace = [&](const QString& key, const QString& line) {
        for (QString& l : lines)
            if (l.startsWith(key + QLatin1Char(' ')))
                l = line;
    };
    // Two different kinds of damage: this line has lost its equals sign, and the next one keeps
    // its form but has a word where a number is expected.
    replace(QStringLiteral("MainForm.miView.Caption"), QStringLiteral("MainForm.miView.Caption &Вид"));
    replace(QStringLiteral("Charset"), QStringLiteral("Charset = cyrillic"));
    ASSERT_EQ(platform::WriteTextLines(m_program + QStringLiteral("Broken.lng"), lines), platform::TWriteResult::Ok);
    const int viewLine = int(lines.indexOf(QStringLiteral("MainForm.miView.Caption &Вид"))) + 1;
    const int charsetLine = int(lines.indexOf(QStringLiteral("Charset = cyrillic"))) + 1;

    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    QStringList told;
    // Takes the place of the question to the user: the message is recorded and answered with true.
    // It is set before the window is shown, so messages from the start are caught too.
    f.Dialogs().NavigationAsk = [&](const QString& text, const QString&, TMainForm::TAsk) {
        told << text;
        return true;
    };
    f.show();
    // English first, so that the View menu has a known caption to keep. The messages so far are
    // then dropped, and what is counted below comes from loading Broken.lng alone.
    ui::Trigger(LanguageItem(f, QStringLiteral("English")));
    told.clear();
    ui::Trigger(LanguageItem(f, QStringLiteral("Broken")));

    // the menu keeps the caption it had and its items are translated
    EXPECT_EQ(ui::Menu(f, "miView")->title(), m_english.ReadValue(QStringLiteral("MainForm.miView.Caption")));
    EXPECT_EQ(ui::Action(f, "miSearch")->text(), m_russian.ReadValue(QStringLiteral("MainForm.miSearch.Caption")));
    EXPECT_EQ(ui::Menu(f, "miFile")->title(), m_russian.ReadValue(QStringLiteral("MainForm.miFile.Caption")));
    EXPECT_EQ(ui::Menu(f, "miHelpMenu")->title(), m_russian.ReadValue(QStringLiteral("MainForm.miHelpMenu.Caption")));
    // The word in the Charset line must not reach the setting, which still holds a number.
    EXPECT_EQ(f.Reader().Session().Settings.MainFormFontCharset, 204);
    // Both bad lines are reported in one message and not in one each. The ASSERT also guards the
    // told[0] below against an empty list.
    ASSERT_EQ(told.size(), 1);
    for (const int line : {viewLine, charsetLine}) {
        EXPECT_TRUE(told[0].contains(QStringLiteral("Broken.lng")));
        EXPECT_TRUE(told[0].contains(QStringLiteral("(строка %1)").arg(line))) << told[0].toStdString();
    }
    // The message quotes the bad line as it stands in the file, besides giving its number.
    EXPECT_TRUE(told[0].contains(QStringLiteral("MainForm.miView.Caption &Вид")));
}

// The toolkit's own dialogs (files, printing, the buttons of message boxes) follow the
// interface language, and go back to English with it.
TEST_F(LanguagesTest, StockDialogsSpeakTheInterfaceLanguage)
{
    // The texts come from the translation file installed with Qt, not from the program's language
    // files, so the test is skipped where that file is absent.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_ru.qm")))
        GTEST_SKIP() << "the toolkit's translations are not installed (scripts/install-deps.sh)";
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    struct Case {
        const char* language;
        const char* cancel;
        const char* open;
    };
    // Russian is repeated to show that its translation can be installed again after English has
    // removed it.
    const Case cases[] = {
        {"Russian", "Отмена", "&Открыть"},
        {"English", "Cancel", "&Open"},
        {"Russian", "Отмена", "&Открыть"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ui::Trigger(LanguageItem(f, QString::fromLatin1(c.language)));
        // These look up Qt's own texts by context and source string, just as its dialogs do, so no
        // file dialog has to be opened. Without a translation, translate returns the source string
        // itself.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8(c.open));
        // Created after the switch, since a message box gets its button texts when the buttons are
        // made. It is never shown.
        QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No, &f);
        // The ampersand marks the shortcut letter and its presence can vary, so it is removed
        // before comparing. The language is compared through std::string because two char pointers
        // would compare addresses.
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
                  QString::fromUtf8(c.language == std::string("Russian") ? "Нет" : "No"));
    }
    // one translation at a time: the window's own
    EXPECT_EQ(f.findChildren<QTranslator*>().size(), 1);
    // Destroys the window together with its translator, and a destroyed QTranslator is taken out
    // of the application. The last case was Russian, so the English text below proves the removal.
    // The reference f is dangling from here on.
    forms = {};
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// A message box is wide enough for its caption in a title bar.
TEST_F(LanguagesTest, AMessageBoxShowsItsWholeCaption)
{
    TApplicationForms forms = CreateApplicationForms(Options());
    TMainForm& f = *forms.MainForm;
    f.show();
    ui::Trigger(LanguageItem(f, QStringLiteral("Russian")));
    // A translated caption, a short one and a long one: the width has to follow the caption, as
    // the message is a single "?" and would leave the box narrow.
    for (const QString& caption :
         {m_russian.ReadValue(QStringLiteral("ConfirmDeletionCaption")), QStringLiteral("Lumenvera"),
          QStringLiteral("A much longer caption of a question")}) {
        QMessageBox box(QMessageBox::Question, caption, QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No, &f);
        // The box gets no width from the test. Showing it and processing the pending events lets
        // any adjustment happen before the width is read.
        box.show();
        QApplication::processEvents();
        // Measured in bold, as title bars may draw it so and bold letters are usually wider.
        QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        bold.setBold(true);
        // The box has to exceed the text by 100 pixels: a caption 180 pixels wide needs a box of
        // at least 280.
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(caption) + 100) << caption.toStdString();
        box.hide();
    }
}
