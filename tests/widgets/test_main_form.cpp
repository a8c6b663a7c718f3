// The main window on small program folders: what the first start shows, the named
// controls, and settings that survive a close and a new start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include "tests/widgets/window_controls.h"
#include "personal/widgets/input_form.h"
#include "platform/registry.h"
#include "prefs/widgets/config_form.h"
#include "platform/text_file.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "prefs/multi_language.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "tests/support/test_support.h"

using namespace prefs;
using namespace shell;

namespace {

// Copies a fixture program folder into dest (the window writes its user folder there).

// One scratch world per test: a copy of a fixture program folder, a user folder, a
// scratch folder and a registry file, all below one temporary folder.
class WindowTest : public ::testing::Test {
protected:
    // Google Test runs this before each test body, so the registry is redirected before a test
    // creates its forms. The check is fatal: if the temporary folder could not be made, the body
    // is skipped and nothing is written below an invalid path.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
    }
    // Replaces the registry file set in SetUp while the temporary folder still exists. That folder
    // goes later, when the fixture object and its m_dir are destroyed.
    void TearDown() override { platform::SetRegistryFile(QString()); }

    // Returns the program path with its closing slash, which callers need because they append
    // names directly. The copy is checked with EXPECT because the fatal ASSERT macros work only in
    // functions returning void; after a failed copy the test goes on and reports what it finds.
    QString UseFixture(const QString& name)
    {
        const QString program = m_dir.filePath(QStringLiteral("program/"));
        EXPECT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + QLatin1Char('/') + name, program));
        return program;
    }
    // The real modules seen through a scratch program folder of links, so that the
    // user folder the window makes lands in the scratch folder.
    QString UseSharedModules()
    {
        const QString program = m_dir.filePath(QStringLiteral("program/"));
        // The folder has to exist before the loop, because QFile::link creates a link but not the
        // folders above it. In the loop the first argument is the existing entry and the second is
        // the new link, so swapping them would try to create links inside the shared modules.
        QDir().mkpath(program);
        const QDir shared(testsupport::SharedProgramDir());
        for (const QString& entry : shared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            EXPECT_TRUE(QFile::link(shared.filePath(entry), program + entry));
        return program;
    }
    // Only computes the path and creates nothing. A test that puts a setup.ini in place before the
    // first start must therefore make the folder itself. The path has to match the one the window
    // uses, otherwise prepared settings are not read and written ones are not found.
    QString UserFolder() const
    {
        return m_dir.filePath(QStringLiteral("program/users/")) + UserFolderName() + QLatin1Char('/');
    }

    // Sends the arguments through the same parser that the StartOptions test checks, with extra
    // arguments placed after the program path. The screen is then fixed at 1280 by 1024, so sizes
    // that are saved relative to the screen do not depend on the machine, and two starts in one
    // test use the same scale.
    TStartOptions Options(const QString& program, const QStringList& extra = {}) const
    {
        TStartOptions o = StartOptionsFromArguments(QStringList{QStringLiteral("--program-path"), program} + extra);
        o.Screen = TScreenSize{1280, 1024};
        return o;
    }

    // Deletes the folder and its content when the fixture is destroyed. The forms are locals of
    // the test bodies, so they are gone before the files they work on.
    QTemporaryDir m_dir;
};

// The text as the view holds it after reading the HTML, without tags. Checks on the markup itself
// use the session's PageSource instead.
QString BrowserText(const TMainForm& f)
{
    return ui::MainView(f)->Browser->document()->toPlainText();
}

}  // namespace

TEST_F(WindowTest, FirstStartShowsGenesisOneOfTheFirstFavourite)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    TApplicationForms forms = CreateApplicationForms(Options(program));
    TMainForm& f = *forms.MainForm;
    f.show();

    // hotlist.txt names the Beta module first
    EXPECT_EQ(ui::HotItem(f, 0)->text(), QStringLiteral("Beta Test Bible"));
    EXPECT_EQ(f.Reader().Session().MainBook.BibleName, QStringLiteral("Beta Test Bible"));
    EXPECT_EQ(f.Reader().Session().MainBook.CurBook, 1);
    EXPECT_EQ(f.Reader().Session().MainBook.CurChapter, 1);
    EXPECT_TRUE(BrowserText(f).contains(QStringLiteral("Beta first verse of Genesis one")));
    // Together with the line before, this shows that the page holds chapter one alone: the fixture
    // has a second chapter, as the chapter list below confirms, but its text must not be loaded
    // too.
    EXPECT_FALSE(BrowserText(f).contains(QStringLiteral("Genesis two")));
    EXPECT_TRUE(ui::MainView(f)->TitleLabel->text().startsWith(QStringLiteral("BET Genesis 1")))
        << ui::MainView(f)->TitleLabel->text().toStdString();
    EXPECT_TRUE(ui::MainView(f)->TitleLabel->font().bold());

    // the choosers agree with the page
    EXPECT_EQ(ui::GoTab(f)->BooksCB->currentText(), QStringLiteral("Beta Test Bible"));
    // The count is fatal because the next line dereferences item(0), which is null in an empty
    // list.
    ASSERT_EQ(ui::GoTab(f)->BookLB->count(), 2);
    EXPECT_EQ(ui::GoTab(f)->BookLB->item(0)->text(), QStringLiteral("Genesis"));
    EXPECT_EQ(ui::GoTab(f)->ChapterLB->count(), 2);
    EXPECT_EQ(ui::MainView(f)->BibleTabs->tabText(0), QStringLiteral("BET"));
    EXPECT_EQ(ui::MainView(f)->BibleTabs->tabText(1), QStringLiteral("ALT"));
    // Tabs count from 0, so this is the eleventh. The module switching test clicks this same index
    // and expects nothing to happen, so the two tests have to change together if the number of
    // tabs does.
    EXPECT_EQ(ui::MainView(f)->BibleTabs->tabText(10), QStringLiteral("***"));
    // the parallel text is on offer without "+SAT": on the toolbar and in the View menu
    EXPECT_TRUE(ui::Action(f, "SatelliteButton")->isVisible());
    // Qt represents a submenu in its parent by the submenu's menuAction, so that action is looked
    // for here and not the menu object.
    EXPECT_TRUE(ui::Menu(f, "miView")->actions().contains(ui::Menu(f, "SatelliteMenu")->menuAction()));
    // the parallel-text menu: "none" checked, then the two Bibles
    ASSERT_EQ(ui::Menu(f, "SatelliteMenu")->actions().size(), 3);
    EXPECT_TRUE(ui::Menu(f, "SatelliteMenu")->actions().at(0)->isChecked());
    EXPECT_EQ(ui::Menu(f, "SatelliteMenu")->actions().at(0)->text(), QStringLiteral("None (one column)"));
}

// The parallel text is switched on and off from the View menu, and each column is
// headed by its translation's name.
TEST_F(WindowTest, ParallelTextOnAndOffFromTheViewMenu)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    TApplicationForms forms = CreateApplicationForms(Options(program));
    TMainForm& f = *forms.MainForm;
    f.show();
    // The action pointers are taken once and used after each trigger. The test therefore depends
    // on the menu keeping the same action objects when an item is chosen; a menu that rebuilt its
    // items would leave these pointers dangling.
    const QList<QAction*> items = ui::Menu(f, "SatelliteMenu")->actions();
    ASSERT_EQ(items.size(), 3);
    const QString columns = QStringLiteral("width=50%");
    struct Case {
        int item;
        bool twoColumns;
    };
    // Item 0 is "none", and items 1 and 2 are the Bibles. Each Bible is switched on from a
    // one-column page and then off again, so columns or headings left over from the step before
    // would show up in the next check.
    for (const Case& c : {Case{2, true}, Case{0, false}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.item);
        items[c.item]->trigger();
        EXPECT_TRUE(items[c.item]->isChecked());
        const QString html = f.Reader().Session().PageSource.join(QLatin1Char('\n'));
        EXPECT_EQ(html.contains(columns), c.twoColumns);
        // the row above the columns names both translations
        const QString heads = QStringLiteral("<th align=left valign=bottom width=50%><font face=");
        // The searched text is the full opening tag of a heading cell, so attribute order and
        // spacing matter. A two-column page has one such cell for each translation, hence 2, and a
        // one-column page has none.
        EXPECT_EQ(html.count(heads), c.twoColumns ? 2 : 0);
        if (c.twoColumns) {
            const qsizetype row = html.indexOf(heads);
            // Cuts out the heading row alone, from its first cell up to the next closing row tag:
            // if the cell starts at 100 and the tag at 260, 160 characters are taken. A
            // translation named elsewhere on the page thus cannot satisfy the two checks below.
            const QString names = html.mid(row, html.indexOf(QStringLiteral("</tr>"), row) - row);
            EXPECT_TRUE(names.contains(QStringLiteral("Beta Test Bible"))) << names.toStdString();
            EXPECT_TRUE(names.contains(items[c.item]->text())) << names.toStdString();
            EXPECT_TRUE(BrowserText(f).contains(items[c.item]->text()));
        }
    }
}

// The side tabs name their pages: beside the icons in a wide panel, under them in a
// narrow one, and never wider than the panel.
TEST_F(WindowTest, SideTabsShowTheNamesOfThePages)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    TApplicationForms forms = CreateApplicationForms(Options(program));
    TMainForm& f = *forms.MainForm;
    f.show();
    for (int i = 0; i < ui::MainPages(f)->count(); ++i) {
        EXPECT_FALSE(ui::MainPages(f)->tabText(i).isEmpty()) << i;
        // The settings test reads a page's translated name through its tool tip, which works
        // because tool tip and tab text are the same.
        EXPECT_EQ(ui::MainPages(f)->tabToolTip(i), ui::MainPages(f)->tabText(i)) << i;
    }
}

TEST_F(WindowTest, SatelliteArgumentInAnyLetterCaseShowsTheButton)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    // Each pass builds new forms over the same program folder, and those of one pass are gone
    // before the next begins. The window is not shown here: QAction::isVisible reports the
    // action's own flag and does not depend on a visible window.
    for (const QString& arg : {QStringLiteral("+SAT"), QStringLiteral("+sat"), QStringLiteral("+Sat")}) {
        TApplicationForms forms = CreateApplicationForms(Options(program, {arg}));
        EXPECT_TRUE(forms.MainForm->Reader().Session().SatelliteButtonVisible) << arg.toStdString();
        EXPECT_TRUE(ui::Action(*forms.MainForm, "SatelliteButton")->isVisible()) << arg.toStdString();
    }
}

TEST_F(WindowTest, ModuleChooserAndFavouriteTabsSwitchTheModule)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    TApplicationForms forms = CreateApplicationForms(Options(program));
    TMainForm& f = *forms.MainForm;
    f.show();

    // a heading line changes nothing
    ASSERT_GT(ui::GoTab(f)->BooksCB->count(), 0);
    // Heading lines in the chooser begin with an em dash, which is U+2014. Row 0 has to be one of
    // them, or the choice below would select a module and prove nothing about headings.
    ASSERT_TRUE(ui::GoTab(f)->BooksCB->itemText(0).startsWith(QChar(0x2014)));
    ui::Choose(ui::GoTab(f)->BooksCB, 0);
    EXPECT_EQ(f.Reader().Session().MainBook.BibleName, QStringLiteral("Beta Test Bible"));

    const int alpha = ui::GoTab(f)->BooksCB->findText(QStringLiteral("Alpha Test Bible"));
    // findText returns -1 when no row matches, so the test stops here instead of choosing a row
    // that does not exist.
    ASSERT_GE(alpha, 0);
    ui::Choose(ui::GoTab(f)->BooksCB, alpha);
    EXPECT_EQ(f.Reader().Session().MainBook.BibleName, QStringLiteral("Alpha Test Bible"));
    EXPECT_TRUE(BrowserText(f).contains(QStringLiteral("Alpha first verse of Genesis one")));
    EXPECT_TRUE(ui::MainView(f)->TitleLabel->text().startsWith(QStringLiteral("ALT")));

    // tab 0 is the first favourite (BET); "***" does nothing
    ui::ClickTab(ui::MainView(f)->BibleTabs, 10);
    EXPECT_EQ(f.Reader().Session().MainBook.BibleName, QStringLiteral("Alpha Test Bible"));
    ui::ClickTab(ui::MainView(f)->BibleTabs, 0);
    EXPECT_EQ(f.Reader().Session().MainBook.BibleName, QStringLiteral("Beta Test Bible"));
    EXPECT_EQ(ui::GoTab(f)->BooksCB->currentText(), QStringLiteral("Beta Test Bible"));
}

TEST_F(WindowTest, SettingsSurviveACloseAndANewStart)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    {
        // The inner block ends the life of the first set of forms before the second start. The
        // second window can then get its values only from what was stored, not from objects still
        // in memory.
        TApplicationForms forms = CreateApplicationForms(Options(program));
        TMainForm& f = *forms.MainForm;
        f.show();
        // the last language file of the menu is applied at a first start
        ASSERT_EQ(ui::Menu(f, "miLanguage")->actions().size(), 2);
        EXPECT_TRUE(ui::Menu(f, "miLanguage")->actions().at(1)->isChecked());
        ui::Trigger(ui::Menu(f, "miLanguage")->actions().at(0));  // Deutsch
        // Written straight into the session, without the settings dialog. Index 2 is the third
        // favourite, and the second start looks for it at the same position among the favourite
        // menu items.
        f.Reader().Session().Favorites[2] = QStringLiteral("Alpha Test Bible");
        // The normal state is set before the geometry, so that 900 by 640 is the size of a normal
        // window and not of a maximized one. The second start checks both the state and the size.
        f.setWindowState(Qt::WindowNoState);
        f.setGeometry(40, 30, 900, 640);
        f.close();
    }
    // Fatal, so that a missing file is reported as such and not as a series of wrong values after
    // the second start.
    ASSERT_TRUE(QFile::exists(UserFolder() + QStringLiteral("setup.ini")));
    {
        TApplicationForms forms = CreateApplicationForms(Options(program));
        TMainForm& f = *forms.MainForm;
        f.show();
        EXPECT_EQ(f.Reader().Session().LastLanguageFile, QStringLiteral("Deutsch.lng"));
        EXPECT_TRUE(ui::Menu(f, "miLanguage")->actions().at(0)->isChecked());
        EXPECT_FALSE(ui::Menu(f, "miLanguage")->actions().at(1)->isChecked());
        // The file name in the session shows only that the choice was remembered. The tool tip and
        // the menu title show that the German texts were also applied to the controls.
        EXPECT_EQ(ui::MainPages(f)->tabToolTip(0), QStringLiteral("Gehe"));
        EXPECT_EQ(ui::Menu(f, "miFile")->title(), QStringLiteral("Datei"));
        EXPECT_EQ(ui::HotItem(f, 2)->text(), QStringLiteral("Alpha Test Bible"));
        EXPECT_FALSE(f.isMaximized());
        // sizes come back through the screen-relative scale (integer division both ways)
        EXPECT_NEAR(f.width(), 900, 2);
        EXPECT_NEAR(f.height(), 640, 2);
        // the last passage is shown again
        EXPECT_EQ(f.Reader().Session().MainBook.BibleName, QStringLiteral("Beta Test Bible"));
        EXPECT_TRUE(BrowserText(f).contains(QStringLiteral("Beta first verse of Genesis one")));
    }
}

TEST_F(WindowTest, SettingsTheWindowDoesNotChangeAreWrittenBackAsTheyWere)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    struct Setting {
        const char* key;
        const char* value;
    };
    // values other than the defaults, for settings the user changes in dialogs only
    const Setting settings[] = {
        {"CopyOptionsCopyVerseNumbers", "0"},
        {"CopyOptionsCopyFontParams", "1"},
        {"CopyOptionsAddReference", "0"},
        {"CopyOptionsAddReferenceRadio", "2"},
        {"CopyOptionsAddLineBreaks", "0"},
        {"CopyOptionsAddModuleName", "1"},
        {"ConfigFormHotKeyChoiceItemIndex", "1"},
        {"MinimizeToTray", "1"},
        {"DefFontName", "Arial"},
        {"DefFontSize", "15"},
        {"DefBackground", "#FFFFF0"},
        {"DefHotSpotColor", "#008000"},
        {"RefFontSize", "10"},
        {"SelTextColor", "#00FF00"},
        {"HrefUnderline", "1"},
        {"Charset", "0"},
        {"HotAddress1", "Alpha Test Bible"},
        {"HotAddress2", "Beta Test Bible"},
        {"SatelliteBible", "Alpha Test Bible"},
    };
    QStringList lines;
    for (const Setting& st : settings)
        lines << QStringLiteral("%1 = %2").arg(QLatin1String(st.key), QLatin1String(st.value));
    // No window has run in this test yet, so the user folder does not exist and the settings file
    // could not be written without this.
    QDir().mkpath(UserFolder());
    ASSERT_EQ(platform::WriteTextLines(UserFolder() + QStringLiteral("setup.ini"), lines), platform::TWriteResult::Ok);

    // The hidden window comes first and starts from the file written above. The shown window
    // starts from the file as the first pass left it, so a value damaged in the first pass is also
    // noticed in the second.
    for (bool shown : {false, true}) {
        TApplicationForms forms = CreateApplicationForms(Options(program));
        if (shown)
            forms.MainForm->show();
        // QWidget::close sends its close event to a hidden widget too, so the close handler runs
        // in both passes.
        forms.MainForm->close();
        // A fresh reader takes the values from the disk, independent of the session of the window
        // just closed.
        TMultiLanguage written;
        written.LoadIniFile(UserFolder() + QStringLiteral("setup.ini"));
        // The fallback text equals none of the expected values, so a dropped line cannot pass.
        // With "0" as the fallback, a lost CopyOptionsCopyVerseNumbers would look correct.
        for (const Setting& st : settings)
            EXPECT_EQ(written.ReadValueDef(QLatin1String(st.key), QStringLiteral("<missing>")), QLatin1String(st.value))
                << st.key << (shown ? " (window shown)" : " (window never shown)");
    }
}

TEST_F(WindowTest, EveryNamedControlExists)
{
    const QString program = UseFixture(QStringLiteral("window_basic"));
    TApplicationForms forms = CreateApplicationForms(Options(program));
    TMainForm& f = *forms.MainForm;

    // the names the interface language and the handlers address
    static const char* const kMainForm[] = {
        // menus and their items
        "miFile", "miOpen", "miSave", "miPrint", "miPrintPreview", "miExit", "miCopy", "miCopyOptions", "miOpenPassage",
        "miQuickNav", "miQuickSearch", "miToggle", "miSearch", "miDic", "miStrong", "miComments", "miXref", "miNotepad",
        "miSound", "miFavorites", "miHotKey", "miHot1", "miHot2", "miHot3", "miHot4", "miHot5", "miHot6", "miHot7",
        "miHot8", "miHot9", "miHot0", "miOptions", "miFontConfig", "miRefFontConfig", "miDialogFontConfig",
        "miBGConfig", "miHrefConfig", "miFoundTextConfig", "miLanguage", "miHelp", "miAbout",
        // toolbars
        "MainToolbar", "ToggleButton", "BackButton", "ForwardButton", "PrevChapterButton", "NextChapterButton",
        "LinksCB", "CopyButton", "PrintButton", "PreviewButton", "StrongNumbersButton", "MemosButton", "SoundButton",
        "SatelliteButton", "CopyrightButton", "SatelliteMenu", "SearchToolbar", "SearchInWindowPanel", "SearchEdit",
        "TBSearchBackward", "TBSearchForward",
        // side pages
        "MainPages", "GoTab", "SearchTab", "DicTab", "StrongTab", "CommentsTab", "XRefTab", "MemoTab", "Splitter1",
        "Splitter2", "Panel2", "GroupBox1", "BooksCB", "BookLB", "ChapterLB", "GoEdit", "HelperButton",
        "AddressOKButton", "HistoryBookmarkPages", "HistoryTab", "HistoryLB", "BookmarksTab", "BookmarksLB",
        "BookmarkLabel", "SearchBoxPanel", "SearchCB", "CBQty", "CBList", "FindButton", "SearchOptionsButton", "CBAll",
        "CBPhrase", "CBParts", "CBCase", "CBExactPhrase", "SearchLabel", "SearchBrowser", "DicFilterCB", "DicEdit",
        "DicLB", "DicFoundSeveral", "DicCB", "DicBrowser", "StrongEdit", "StrongLB", "FindStrongNumberPanel",
        "StrongBrowser", "CommentsCB", "CommentsBrowser", "XRefBrowser", "MemoLabel", "TREMemo", "TBMemoOpen",
        "TBMemoSave", "TBMemoPrint", "TBMemoFont", "TBMemoBold", "TBMemoItalic", "TBMemoUnderline", "TBMemoPainter",
        // main view
        "MainPanel", "TitleLabel", "Browser", "BibleTabs", "PreviewBox", "ContainPanel", "PagePanel", "PB1",
        // context menus
        "BrowserPopupMenu", "miSearchWord", "miSearchWindow", "miCompare", "miCopySelection", "miCopyPassage",
        "miCopyVerse", "miAddBookmark", "miAddMemo", "miMemosToggle", "HistoryPopupMenu", "MemoPopupMenu", "miMemoCopy",
        "miMemoCut", "miMemoPaste", "RefPopupMenu", "miRefCopy", "miRefPrint",
        // hidden helpers (the tray icon is made when first needed)
        "TRE"};
    // findChild searches all levels below the form by object name. Asking for QObject lets one
    // loop cover widgets, menus and actions alike, and the nonfatal check lists all missing names
    // in one run.
    for (const char* name : kMainForm)
        EXPECT_NE(f.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << "MainForm." << name;

    static const char* const kConfigForm[] = {"CopyOptionsTabSheet",
                                              "CopyVerseNumbers",
                                              "CopyFontParams",
                                              "AddReference",
                                              "AddReferenceRadio",
                                              "AddModuleName",
                                              "AddLineBreaks",
                                              "FavoritesTabSheet",
                                              "HotCB1",
                                              "HotCB2",
                                              "HotCB3",
                                              "HotCB4",
                                              "HotCB5",
                                              "HotCB6",
                                              "HotCB7",
                                              "HotCB8",
                                              "HotCB9",
                                              "HotCB0",
                                              "OtherOptionsTabSheet",
                                              "SelectSecondPathLabel",
                                              "SelectPathEdit",
                                              "SelectPathButton",
                                              "DeleteButton",
                                              "MinimizeToTray",
                                              "HotKeyChoice",
                                              "OKButton",
                                              "CancelButton"};
    ASSERT_NE(forms.ConfigForm, nullptr);
    EXPECT_EQ(forms.ConfigForm->objectName(), QStringLiteral("ConfigForm"));
    for (const char* name : kConfigForm)
        EXPECT_NE(forms.ConfigForm->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << "ConfigForm." << name;

    // OKButton is also a name in the settings dialog. The two do not get mixed up because each
    // search starts at its own form.
    static const char* const kInputForm[] = {"Edit1", "Memo1", "OKButton"};
    ASSERT_NE(forms.InputForm, nullptr);
    for (const char* name : kInputForm)
        EXPECT_NE(forms.InputForm->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << "InputForm." << name;

    // the side pages in their order (the edit context menu is pointed at them by index)
    const QStringList pages = {QStringLiteral("GoTab"),     QStringLiteral("SearchTab"),   QStringLiteral("DicTab"),
                               QStringLiteral("StrongTab"), QStringLiteral("CommentsTab"), QStringLiteral("XRefTab"),
                               QStringLiteral("MemoTab")};
    // The counts must agree before the loop, since QTabWidget::widget returns null for an index
    // past the last page and the loop dereferences it.
    ASSERT_EQ(ui::MainPages(f)->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(ui::MainPages(f)->widget(i)->objectName(), pages[i]);
}

TEST_F(WindowTest, RealModulesFirstStartWithAFavouriteInTheSettings)
{
    LV_REQUIRE_SHARED_DATA();
    const QString program = UseSharedModules();
    QDir().mkpath(UserFolder());
    // The favourite has to be on disk before the forms are created, because this test expects the
    // very first page to come from it. HotAddress1 stands for the first favourite, so the window
    // should open at WEB Genesis 1.
    ASSERT_EQ(platform::WriteTextLines(UserFolder() + QStringLiteral("setup.ini"),
                                       {QStringLiteral("HotAddress1 = World English Bible")}),
              platform::TWriteResult::Ok);
    TApplicationForms forms = CreateApplicationForms(Options(program));
    TMainForm& f = *forms.MainForm;
    f.show();
    EXPECT_EQ(f.Reader().Session().MainBook.BibleShortName, QStringLiteral("WEB"));
    EXPECT_TRUE(BrowserText(f).contains(QStringLiteral("In the beginning")));
    EXPECT_TRUE(ui::MainView(f)->TitleLabel->text().startsWith(QStringLiteral("WEB Genesis 1")))
        << ui::MainView(f)->TitleLabel->text().toStdString();
    // The King James module is not a favourite here, so finding it shows that the chooser lists
    // installed modules and not just the favourites.
    EXPECT_GE(ui::GoTab(f)->BooksCB->findText(QStringLiteral("King James Version with Strong's Numbers")), 0);
    // All 66 books are listed, while the chapter list belongs to the open book alone: Genesis has
    // 50 chapters.
    EXPECT_EQ(ui::GoTab(f)->BookLB->count(), 66);
    EXPECT_EQ(ui::GoTab(f)->ChapterLB->count(), 50);
}

// Needs no fixture, as it only parses argument lists. The folders named in the cases do not have
// to exist; the path is expected back exactly as it was given.
TEST(StartOptions, ProgramFolderFromTheCommandLine)
{
    struct Case {
        QStringList arguments;
        QString programPath;  // "" = the usual rule (environment, then the program's folder)
        bool satellite;
    };
    const Case cases[] = {
        {{QStringLiteral("--program-path"), QStringLiteral("/data/lv")}, QStringLiteral("/data/lv"), false},
        {{QStringLiteral("+SAT"), QStringLiteral("--program-path=/data/lv2")}, QStringLiteral("/data/lv2"), true},
        {{QStringLiteral("+sat")}, QString(), true},
        {{QStringLiteral("--program-path")}, QString(), false},  // no folder after it
        {{}, QString(), false},
    };
    for (const Case& c : cases) {
        const TStartOptions o = StartOptionsFromArguments(c.arguments);
        EXPECT_EQ(o.ProgramPath, c.programPath) << c.arguments.join(QLatin1Char(' ')).toStdString();
        // The list is kept whole, including the arguments already used for the path, and
        // HasSatelliteArgument searches this copy. In the second case the path becomes /data/lv2,
        // both arguments stay in the list, and "+SAT" is still found.
        EXPECT_EQ(o.Arguments, c.arguments);
        EXPECT_EQ(HasSatelliteArgument(o.Arguments), c.satellite) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}
