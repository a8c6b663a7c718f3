// The module manager's page alone: its list, the sources it adds, an import with its
// progress, and a cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "prefs/multi_language.h"
#include "prefs/widgets/module_manager_dialog.h"
#include "tests/support/test_support.h"

#ifndef LV_IMPORTER
// Drives TModuleManagerDialog through its own widgets against a real TModuleManager that works in
// a temporary program folder. The tests replace the dialog's message and chooser hooks with
// lambdas, click its buttons and read the list, the progress bar and the status label. An import
// runs on after the click, so these tests wait for the ModulesChanged signal before they check the
// result. The cancel test puts a small shell script in the importer's place to keep an import
// running for as long as it needs.
#define LV_IMPORTER ""
#endif

using prefs::TModuleManagerDialog;
using shell::TModuleManager;

namespace {

const QString kLibrary = QStringLiteral(LV_FIXTURES "/sword/library");
const QString kZip = QStringLiteral(LV_FIXTURES "/sword/tinydict.zip");

// Compares the first column exactly, letter case included, and looks at top-level rows only. The
// result is null when no row has the name, so check it before use.
QTreeWidgetItem* Row(const TModuleManagerDialog& d, const QString& name)
{
    for (int i = 0; i < d.ModuleList->topLevelItemCount(); ++i)
        if (d.ModuleList->topLevelItem(i)->text(0) == name)
            return d.ModuleList->topLevelItem(i);
    return nullptr;
}

class ModuleManagerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("program"));
        m_manager = new TModuleManager(m_program, &m_owner);
        m_manager->SetImporter(QStringLiteral(LV_IMPORTER));
        m_manager->SetSources({kLibrary});
    }
    // Members are destroyed in reverse order: m_owner goes before m_dir, so the manager it owns is
    // gone before the temporary folder is removed.
    QTemporaryDir m_dir;
    QString m_program;
    QObject m_owner;
    TModuleManager* m_manager = nullptr;
};

}  // namespace

TEST_F(ModuleManagerDialog, ListsTheModulesWithCheckBoxesAndAddsSources)
{
    TModuleManagerDialog d(m_manager);
    QStringList told;
    // Collects the messages, so the test can count them: one for the useless folder, none for the
    // abandoned chooser or for the accepted .zip.
    d.Tell = [&](const QString& text) { told << text; };
    ASSERT_EQ(d.ModuleList->topLevelItemCount(), 1);
    QTreeWidgetItem* tiny = Row(d, QStringLiteral("TinyDict"));
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->text(1), QStringLiteral("Tiny Test Dictionary"));
    EXPECT_EQ(tiny->text(2), QStringLiteral("Dictionary"));
    EXPECT_EQ(tiny->text(3), QString());
    EXPECT_EQ(tiny->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(d.ImportButton->isEnabled());
    EXPECT_FALSE(d.CancelImportButton->isEnabled());
    tiny->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(d.ImportButton->isEnabled());
    EXPECT_EQ(d.Checked(), QStringList{QStringLiteral("TinyDict")});

    // a folder without SWORD modules is told and adds nothing
    d.AskFolder = [&] { return m_dir.path(); };
    d.AddFolderButton->click();
    // Stops the test here on failure, because first() below needs a list that is not empty.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(m_dir.path()));
    EXPECT_EQ(d.ModuleList->topLevelItemCount(), 1);
    // a chooser left without a choice does nothing
    d.AskZip = [] { return QString(); };
    d.AddZipButton->click();
    EXPECT_EQ(told.size(), 1);
    // a module .zip is listed (a module of the same name is listed once), the check stays
    d.AskZip = [] { return kZip; };
    d.AddZipButton->click();
    EXPECT_EQ(told.size(), 1);
    // The library from SetUp plus the .zip make two; the folder without modules was not kept as a
    // source.
    EXPECT_EQ(m_manager->Sources().size(), 2);
    EXPECT_EQ(d.ModuleList->topLevelItemCount(), 1);
    EXPECT_EQ(d.Checked(), QStringList{QStringLiteral("TinyDict")});
}

TEST_F(ModuleManagerDialog, ImportsTheCheckedModulesWithProgressAndShowsThemImported)
{
    // An empty importer path means there is no program to run, so the test is skipped rather than
    // failed.
    if (QString::fromLatin1(LV_IMPORTER).isEmpty())
        GTEST_SKIP() << "built without lumenvera-import";
    TModuleManagerDialog d(m_manager);
    int changed = 0;
    QObject::connect(&d, &TModuleManagerDialog::ModulesChanged, [&] { ++changed; });
    // The name is given in lower case although the list shows "TinyDict": SetChecked finds the row
    // regardless of letter case.
    d.SetChecked(QStringLiteral("tinydict"), true);
    d.ImportButton->click();
    // Read straight after the click, before any waiting: the two buttons have already changed
    // places while the import is under way.
    EXPECT_TRUE(d.CancelImportButton->isEnabled());
    EXPECT_FALSE(d.ImportButton->isEnabled());
    // The signal marks the end of the import. If it does not come in time, the status text is
    // printed as the likely reason.
    ASSERT_TRUE(testsupport::WaitFor([&] { return changed > 0; })) << d.StatusLabel->text().toStdString();
    EXPECT_EQ(d.ImportProgress->value(), 100);
    EXPECT_EQ(d.StatusLabel->text(), QStringLiteral("The modules are imported."));
    QTreeWidgetItem* tiny = Row(d, QStringLiteral("TinyDict"));
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->text(3), QStringLiteral("imported"));
    // A finished import clears the check, whereas a cancelled one keeps it, as the next test
    // shows.
    EXPECT_EQ(tiny->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(d.CancelImportButton->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(m_program + QStringLiteral("/Dictionaries/tinydict.idx")));
}

TEST_F(ModuleManagerDialog, CancelStopsTheImportAndSaysSo)
{
    // an importer that goes on until it is stopped, as the real one does on a big module
    const QString slow = m_dir.filePath(QStringLiteral("slow-import"));
    // The trap answers the TERM signal with "@cancelled" and exit code 3. A shell runs a trap only
    // once the current command has ended, so the short sleep lets it react within about a tenth of
    // a second.
    ASSERT_TRUE(testsupport::WriteFile(slow,
                                       "#!/bin/sh\n"
                                       "trap 'echo @cancelled; exit 3' TERM\n"
                                       "echo '@module TinyDict 1 1'\n"
                                       "echo '@progress TinyDict 5 10'\n"
                                       "while :; do sleep 0.1; done\n"));
    // The script is started by its path, which needs the execute permission.
    QFile::setPermissions(slow, QFile::permissions(slow) | QFileDevice::ExeOwner);
    m_manager->SetImporter(slow);
    TModuleManagerDialog d(m_manager);
    int changed = 0;
    QObject::connect(&d, &TModuleManagerDialog::ModulesChanged, [&] { ++changed; });
    d.SetChecked(QStringLiteral("TinyDict"), true);
    d.ImportButton->click();
    // The script reports 5 of 10, which the bar shows as 50. Waiting for it makes sure the import
    // is really running before it is cancelled.
    ASSERT_TRUE(testsupport::WaitFor([&] { return d.ImportProgress->value() == 50; }));
    EXPECT_TRUE(d.StatusLabel->text().contains(QLatin1String("TinyDict")));
    EXPECT_FALSE(d.ModuleList->isEnabled());
    d.CancelImportButton->click();
    // ModulesChanged comes after a cancel too, so it serves as the end mark here as well.
    ASSERT_TRUE(testsupport::WaitFor([&] { return changed > 0; }));
    EXPECT_TRUE(d.StatusLabel->text().contains(QLatin1String("cancelled")));
    EXPECT_TRUE(d.ImportButton->isEnabled());  // the module is still checked
    EXPECT_TRUE(d.ModuleList->isEnabled());
    EXPECT_EQ(Row(d, QStringLiteral("TinyDict"))->text(3), QString());
}

TEST_F(ModuleManagerDialog, TakesItsTextsFromTheInterfaceLanguage)
{
    const QString lng = m_dir.filePath(QStringLiteral("Russian.lng"));
    // The file starts with a UTF-8 byte order mark. The column titles share one value split at
    // "|", so the third part becomes the header of column 2.
    ASSERT_TRUE(testsupport::WriteFile(lng,
                                       "\xEF\xBB\xBF"
                                       "ModuleManagerCaption = Модули\n"
                                       "ModuleImport = Импортировать\n"
                                       "ModuleKindDictionary = Словарь\n"
                                       "ModuleListColumns = Модуль|Описание|Вид|Состояние\n"));
    prefs::TMultiLanguage language;
    language.LoadIniFile(lng);
    TModuleManagerDialog d(m_manager);
    // The list is already filled at this point, so SetTexts has to renew the kind shown in
    // existing rows as well as the captions.
    d.SetTexts(language);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Модули"));
    EXPECT_EQ(d.ImportButton->text(), QStringLiteral("Импортировать"));
    EXPECT_EQ(d.ModuleList->headerItem()->text(2), QStringLiteral("Вид"));
    EXPECT_EQ(Row(d, QStringLiteral("TinyDict"))->text(2), QStringLiteral("Словарь"));
    EXPECT_EQ(d.CloseButton->text(), QStringLiteral("Close"));  // not in the file: kept
}
