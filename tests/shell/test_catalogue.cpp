// The module catalogue: what a scan finds, what the choosers show, and switching
// the main module by name.
#include "shell/catalogue.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/test_support.h"

#include <functional>
#include <iterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using shelltest::FixtureProgram;

using namespace shell;

namespace {

// Checks the module catalogue from the scan of a program folder up to switching the main module.
// ScanCatalogue builds a catalogue from folder paths alone, while ScanModules fills the one in a
// TSession and returns the lines for the choosers. The session tests call ScanModules first,
// because switching, the tabs and the parallel text menu work on what it stored. Tests that change
// files work in temporary folders, the others read the fixture folder. The last test compares the
// scan's short reading of a descriptor with the full one of engine::TBible.
QStringList Names(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out.append(QString::fromUtf8(n));
    return out;
}

// "name | short name | short path | kind" of each entry of the catalogue, in order.
QStringList EntryLines(const TCatalogue& catalogue)
{
    QStringList out;
    for (const TModuleEntry& e : catalogue.Entries()) {
        const char* kind = e.Kind == TModuleKind::Bible ? "Bible" : e.Kind == TModuleKind::Book ? "book" : "commentary";
        out.append(QStringList{e.Name, e.ShortName, e.ShortPath, QLatin1String(kind)}.join(QStringLiteral(" | ")));
    }
    return out;
}

}  // namespace

TEST(Catalogue, ScanListsModulesCommentariesAndDictionaries)
{
    TSession state;
    shelltest::PrepareState(state, FixtureProgram());
    // The scan has two results: the catalogue and the parallel text menu are stored in the
    // session, the chooser lines come back in the view.
    const TCatalogueView view = ScanModules(state);

    // folders in name order; NoIni has no descriptor, BadIni's cannot be loaded
    const TCatalogue& catalogue = state.Catalogue;
    // Short paths are in lower case and commentaries come last, with "Commentaries\" before the
    // folder name. The two modules called "Alpha Bible" both have an entry, told apart by short
    // name and path.
    EXPECT_EQ(EntryLines(catalogue), Names({"Alpha Bible | ALB | alpha | Bible", "Beta Book | BTB | beta | book",
                                            "Alpha Bible | ALB2 | dup | Bible", "Gamma Scroll | GMS | gamma | Bible",
                                            "Quran Arabic | QRN | quran | Bible", "Zed Bible | ZDB | zed | Bible",
                                            "Fixture Notes | FXN | Commentaries\\notes | commentary"}));
    // the second "Alpha Bible" has no line of its own
    EXPECT_EQ(catalogue.BibleNames(), Names({"Alpha Bible", "Gamma Scroll", "Quran Arabic", "Zed Bible"}));
    EXPECT_EQ(catalogue.BookNames(), Names({"Beta Book"}));
    // The commentaries come first, then a dashed line, then the Bibles. "Beta Book" is in neither
    // part: books are not offered here.
    EXPECT_EQ(catalogue.CommentaryChooser(),
              Names({"Fixture Notes", "---------", "Alpha Bible", "Gamma Scroll", "Quran Arabic", "Zed Bible"}));

    // One list holds the three kinds, each under its own heading line, so a line's position here
    // is not an index into Entries().
    EXPECT_EQ(view.BooksCB, Names({"——— Bibles ———", "Alpha Bible", "Gamma Scroll", "Quran Arabic", "Zed Bible",
                                   "——— Books ———", "Beta Book", "——— Commentaries ———", "Fixture Notes"}));
    EXPECT_EQ(view.BooksCBIndex, -1);  // no main module yet
    EXPECT_EQ(view.CommentsCB, catalogue.CommentaryChooser());
    EXPECT_EQ(view.CommentsCBIndex, 0);

    // bad.idx raises an error and is left out; lost.idx has no article file and
    // keeps its place without a name
    ASSERT_EQ(catalogue.Dictionaries().size(), 2u);
    EXPECT_EQ(catalogue.Dictionaries()[0].Name, QString());
    EXPECT_EQ(catalogue.Dictionaries()[1].Name, QStringLiteral("Fixture Words"));
    EXPECT_EQ(view.DicFilterCB, Names({"All dictionaries", "", "Fixture Words"}));

    // Item 0 is the dashed line that stands for no parallel text; the Bibles follow from item 1.
    EXPECT_EQ(state.SatelliteMenu, Names({"-------", "Alpha Bible", "Gamma Scroll", "Quran Arabic", "Zed Bible"}));
    // Runs parallel to SatelliteMenu: the hidden item is number 3, "Quran Arabic". It keeps its
    // place in the menu, so the indices of the items after it do not move.
    EXPECT_EQ(view.SatelliteMenuVisible, QVector<bool>({true, true, true, false, true}));
    // A first scan checks no item; that is left to ApplySatelliteSetting.
    EXPECT_EQ(state.SatelliteChecked, -1);
}

namespace {

// A descriptor of a one-book module.
QByteArray Descriptor(const char* name, const char* shortName, bool bible)
{
    // The descriptor names b.htm, but the tests that use this helper never write that file. A
    // module is listed from its descriptor alone.
    return QByteArray("BibleName = ") + name + "\r\nBibleShortName = " + shortName +
           "\r\nBible = " + (bible ? "Y" : "N") +
           "\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\nPathName = b.htm\r\nFullName = One\r\n"
           "ShortName = On\r\nChapterQty = 1\r\n";
}

// The catalogue of a program folder and a second folder, built without a session.
class CatalogueScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        program = m_dir.path() + QStringLiteral("/program/");
        second = m_dir.path() + QStringLiteral("/second/");
        struct File {
            QString path;
            QByteArray text;
        };
        // Folder order and name order differ on purpose: "aleph Bible" lies in zeta, the last
        // folder. The descriptor's file name comes in several letter cases, all of which must be
        // found.
        const File files[] = {
            {program + QStringLiteral("Kjv/setup.ini"), Descriptor("King James", "KJV", true)},
            {program + QStringLiteral("zeta/setup.ini"), Descriptor("aleph Bible", "ALF", true)},
            {program + QStringLiteral("story/Setup.ini"), Descriptor("Story Book", "SB", false)},
            // the same name as Kjv, a later folder
            {program + QStringLiteral("Twin/setup.ini"), Descriptor("King James", "KJV2", true)},
            {program + QStringLiteral("broken/setup.ini"), "BibleName = Broken\r\nBookQty = many\r\n"},
            {program + QStringLiteral("empty/SETUP.INI"), QByteArray()},
            {program + QStringLiteral("plain/readme.txt"), "no module"},
            {program + QStringLiteral("commentaries/MHCC/setup.ini"), Descriptor("Matthew Henry", "MH", false)},
            {program + QStringLiteral("commentaries/Worn/setup.ini"), "BookQty = x\r\n"},
            {second + QStringLiteral("Web/setup.ini"), Descriptor("World", "WEB", true)},
        };
        for (const File& f : files)
            ASSERT_TRUE(testsupport::WriteFile(f.path, f.text)) << f.path.toStdString();
        // Runs after all the files are written, since the catalogue is a picture of the folders at
        // this moment.
        catalogue = ScanCatalogue(program, second);
    }

    QTemporaryDir m_dir;
    // Both end with a separator, because the tests append folder names to them directly.
    QString program, second;
    TCatalogue catalogue;
};

}  // namespace

TEST_F(CatalogueScan, ListsTheModulesInFolderOrder)
{
    struct Entry {
        const char* name;
        const char* shortName;
        QString folder;
        const char* shortPath;
        TModuleKind kind;
    };
    // Folders are ordered ignoring letter case: story comes before Twin, while a plain comparison
    // would put the capital T first. The second folder follows the program folder, and the
    // commentaries come after both. The prefix "Commentaries\" is spelled this way although the
    // folder on disk is in lower case.
    const Entry expected[] = {
        {"King James", "KJV", program + QStringLiteral("Kjv/"), "kjv", TModuleKind::Bible},
        {"Story Book", "SB", program + QStringLiteral("story/"), "story", TModuleKind::Book},
        {"King James", "KJV2", program + QStringLiteral("Twin/"), "twin", TModuleKind::Bible},
        {"aleph Bible", "ALF", program + QStringLiteral("zeta/"), "zeta", TModuleKind::Bible},
        {"World", "WEB", second + QStringLiteral("Web/"), "web", TModuleKind::Bible},
        {"Matthew Henry", "MH", program + QStringLiteral("commentaries/MHCC/"), "Commentaries\\mhcc",
         TModuleKind::Commentary},
    };
    const std::vector<TModuleEntry>& entries = catalogue.Entries();
    // Must stop the test on failure, because the loop uses the same index for both lists.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].folder.toStdString());
        EXPECT_EQ(entries[i].Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(entries[i].ShortName, QString::fromUtf8(expected[i].shortName));
        EXPECT_EQ(entries[i].Folder, expected[i].folder);
        EXPECT_EQ(entries[i].ShortPath, QString::fromUtf8(expected[i].shortPath));
        EXPECT_TRUE(entries[i].Kind == expected[i].kind);
    }
    EXPECT_TRUE(catalogue.Dictionaries().empty());
}

TEST_F(CatalogueScan, KeepsTheFoldersItLeftOutAndWhy)
{
    struct Scanned {
        QString folder;
        bool listed;
        const char* error;  // the error contains it; nullptr: no error
    };
    // Nine folders are recorded and six of them are listed. The folder plain has no descriptor, so
    // it does not appear here at all, while a folder with an unusable descriptor does, marked as
    // not listed.
    const Scanned expected[] = {
        {program + QStringLiteral("broken/"), false, "'many' is not a valid integer value"},
        {program + QStringLiteral("empty/"), false, nullptr},  // loads, but describes nothing
        {program + QStringLiteral("Kjv/"), true, nullptr},
        {program + QStringLiteral("story/"), true, nullptr},
        {program + QStringLiteral("Twin/"), true, nullptr},
        {program + QStringLiteral("zeta/"), true, nullptr},
        {second + QStringLiteral("Web/"), true, nullptr},
        {program + QStringLiteral("commentaries/MHCC/"), true, nullptr},
        {program + QStringLiteral("commentaries/Worn/"), false, "'x' is not a valid integer value"},
    };
    const std::vector<TScannedFolder>& scanned = catalogue.Scanned();
    ASSERT_EQ(scanned.size(), std::size(expected));
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        SCOPED_TRACE(expected[i].folder.toStdString());
        EXPECT_EQ(scanned[i].Module.Folder, expected[i].folder);
        EXPECT_EQ(scanned[i].Listed, expected[i].listed);
        if (expected[i].error) {
            EXPECT_TRUE(scanned[i].Error.contains(QString::fromUtf8(expected[i].error)))
                << scanned[i].Error.toStdString();
        } else {
            EXPECT_EQ(scanned[i].Error, QString());
        }
        // The path must carry the spelling found on disk, such as SETUP.INI, or the file would not
        // be found where letter case counts.
        EXPECT_TRUE(QFileInfo(scanned[i].IniFile).isFile());
    }
    // a commentary is one by its place, even when its descriptor cannot be read
    EXPECT_TRUE(scanned.back().Module.Kind == TModuleKind::Commentary);
}

TEST_F(CatalogueScan, LooksModulesUp)
{
    using Find = std::function<const TModuleEntry*()>;
    struct Case {
        const char* what;
        Find find;
        QString folder;  // of the entry found; "" for none
    };
    const QString kjv = program + QStringLiteral("Kjv/");
    const QString mhcc = program + QStringLiteral("commentaries/MHCC/");
    // The helpers return a lookup instead of doing it, so it runs inside the loop, where the trace
    // names the row. The kept pointer is good because the callers pass string literals.
    const auto name = [this](const char* n, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        return [this, n, cs] { return catalogue.FindByName(QString::fromUtf8(n), cs); };
    };
    const auto shortName = [this](const char* n, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        return [this, n, cs] { return catalogue.FindByShortName(QString::fromUtf8(n), cs); };
    };
    const auto shortPath = [this](const char* n) {
        return [this, n] { return catalogue.FindByShortPath(QString::fromUtf8(n)); };
    };
    // Names and short names are compared exactly unless the caller asks otherwise. Short paths
    // ignore letter case and accept both kinds of slash, but a commentary needs its "Commentaries"
    // part: "mhcc" alone finds nothing.
    const Case cases[] = {
        {"a name two modules share: the first", name("King James"), kjv},
        {"a name in other letter case", name("king james"), QString()},
        {"a name ignoring case", name("king james", Qt::CaseInsensitive), kjv},
        {"a name from the second folder", name("World"), second + QStringLiteral("Web/")},
        {"a commentary's name", name("Matthew Henry"), mhcc},
        {"a left-out folder's name", name("Broken"), QString()},
        {"the short name of the later twin", shortName("KJV2"), program + QStringLiteral("Twin/")},
        {"a short name in other letter case", shortName("kjv2"), QString()},
        {"a short name ignoring case", shortName("kjv2", Qt::CaseInsensitive), program + QStringLiteral("Twin/")},
        {"a short path", shortPath("kjv"), kjv},
        {"a short path in other letter case", shortPath("KJV"), kjv},
        {"a commentary's short path", shortPath("Commentaries\\mhcc"), mhcc},
        {"a commentary's short path with \"/\"", shortPath("COMMENTARIES/MHCC"), mhcc},
        {"a commentary's folder name alone", shortPath("mhcc"), QString()},
        {"a folder without a descriptor", shortPath("plain"), QString()},
        {"nothing", shortPath(""), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TModuleEntry* found = c.find();
        // A null result becomes an empty folder, so the rows that expect no entry need no branch
        // of their own.
        EXPECT_EQ(found ? found->Folder : QString(), c.folder);
    }
}

TEST_F(CatalogueScan, NameListsOfTheChoosers)
{
    // ascending ignoring case; the second "King James" has no line of its own
    EXPECT_EQ(catalogue.BibleNames(), Names({"aleph Bible", "King James", "World"}));
    EXPECT_EQ(catalogue.BookNames(), Names({"Story Book"}));
    EXPECT_EQ(catalogue.CommentaryNames(), Names({"Matthew Henry"}));
    // Each part is sorted by itself: "World" from the second folder stands among the Bibles, and
    // "Story Book" is left out.
    EXPECT_EQ(catalogue.CommentaryChooser(),
              Names({"Matthew Henry", "---------", "aleph Bible", "King James", "World"}));
    EXPECT_FALSE(catalogue.IsEmpty());

    // without the second folder its modules are gone; without dictionaries none are read
    const TCatalogue alone = ScanCatalogue(program, QString(), TCatalogueScan::ModulesOnly);
    EXPECT_EQ(alone.BibleNames(), Names({"aleph Bible", "King James"}));
    // A program folder that does not exist gives an empty catalogue, not an error.
    EXPECT_TRUE(ScanCatalogue(m_dir.path() + QStringLiteral("/nowhere/")).IsEmpty());
}

// Without a program folder nothing is scanned: the commentaries and dictionaries of the
// working folder are no part of it.
TEST(Catalogue, NoProgramFolderScansNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + QLatin1Char('/');
    // These files are complete and would be listed if they were looked at. With an empty program
    // path, "Commentaries/" would be a relative path and lead to the working folder.
    ASSERT_TRUE(testsupport::WriteFile(work + QStringLiteral("Commentaries/notes/setup.ini"),
                                       Descriptor("Stray Notes", "SN", false)));
    ASSERT_TRUE(testsupport::WriteFile(work + QStringLiteral("Dictionaries/d.idx"), "Stray Words\nword\n0\n"));
    ASSERT_TRUE(testsupport::WriteFile(work + QStringLiteral("Dictionaries/d.htm"), "<h4>word</h4>text"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const TCatalogue catalogue = ScanCatalogue(QString());
    // The working folder belongs to the whole process. It is put back before the checks so that
    // later tests do not run in a folder about to be deleted.
    QDir::setCurrent(before);
    EXPECT_TRUE(catalogue.Scanned().empty());
    EXPECT_TRUE(catalogue.Dictionaries().empty());
}

TEST(Catalogue, HeadingsStandForThemselvesWithoutALanguageFile)
{
    TSession state;
    // No language file is loaded, so a text that has no translation shows its own key.
    state.ProgramPath = FixtureProgram();
    const TCatalogueView view = ScanModules(state);
    EXPECT_EQ(view.BooksCB.first(), QStringLiteral("——— StrBibleTranslations ———"));
    EXPECT_EQ(view.DicFilterCB.first(), QStringLiteral("StrAllDictionaries"));
    // A heading must be recognised without a translation too, or choosing it would be taken for a
    // module name.
    EXPECT_TRUE(IsChooserHeading(view.BooksCB.first()));
    EXPECT_FALSE(IsChooserHeading(QStringLiteral("Alpha Bible")));
}

TEST(Catalogue, SecondPathIsScannedOnceAfterTheProgramFolder)
{
    struct Case {
        const char* name;
        QString secondPath;
        bool deltaListed;
        int modules;
    };
    // The fixture has six modules and one commentary, seven in all, and Delta makes eight. The
    // folder second lies inside the program folder, yet Delta is missing in the first row: the
    // scan does not go down into it by itself. The last two rows name the program folder again and
    // must not list its modules twice.
    const Case cases[] = {
        {"none", QString(), false, 7},
        {"another folder", FixtureProgram() + QStringLiteral("second/"), true, 8},
        {"without its final separator", FixtureProgram() + QStringLiteral("second"), true, 8},
        {"the program folder itself", FixtureProgram(), false, 7},
        {"the program folder, spelled differently", FixtureProgram() + QStringLiteral("./"), false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSession state;
        shelltest::PrepareState(state, FixtureProgram());
        state.SecondPath = c.secondPath;
        ScanModules(state);
        const std::vector<TModuleEntry>& entries = state.Catalogue.Entries();
        EXPECT_EQ(int(entries.size()), c.modules);
        EXPECT_EQ(state.Catalogue.BibleNames().contains(QStringLiteral("Delta Bible")), c.deltaListed);
        if (c.deltaListed) {  // after the program folder, before the commentaries
            // Guards the index below. The six modules of the program folder take places 0 to 5, so
            // the second folder starts at 6.
            ASSERT_GT(entries.size(), 6u);
            EXPECT_EQ(entries[6].Name, QStringLiteral("Delta Bible"));
            EXPECT_EQ(entries[6].ShortPath, QStringLiteral("delta"));
            EXPECT_EQ(entries[6].Folder, FixtureProgram() + QStringLiteral("second/Delta/"));
        }
    }
}

TEST(Catalogue, FavouriteTabsShowShortNamesOfInstalledFavourites)
{
    TSession state;
    shelltest::PrepareState(state, FixtureProgram());
    state.Favorites[0] = QStringLiteral("Alpha Bible");  // two modules: the later one wins
    state.Favorites[1] = QStringLiteral("Not Installed");
    state.Favorites[2] = QStringLiteral("Fixture Notes");
    state.Favorites[9] = QStringLiteral("Beta Book");
    // A marker: the favourite of this tab is not installed, and the scan must leave the tab's text
    // as it was.
    state.BibleTabs[1] = QStringLiteral("kept");
    ScanModules(state);
    EXPECT_EQ(state.BibleTabs[0], QStringLiteral("ALB2"));
    EXPECT_EQ(state.BibleTabs[1], QStringLiteral("kept"));
    EXPECT_EQ(state.BibleTabs[2], QStringLiteral("FXN"));
    // A slot without a favourite shows its key, numbered from 1: index 3 gives "Ctrl-4".
    EXPECT_EQ(state.BibleTabs[3], QStringLiteral("Ctrl-4"));
    EXPECT_EQ(state.BibleTabs[9], QStringLiteral("BTB"));
    // The tab after the ten favourites; the scan does not give it a module's short name.
    EXPECT_EQ(state.BibleTabs[10], QStringLiteral("***"));
}

TEST(Catalogue, ResolveModuleFileIgnoresLetterCaseAndStaysInItsFolders)
{
    TSession state;
    state.ProgramPath = FixtureProgram();
    state.SecondPath = FixtureProgram() + QStringLiteral("second/");
    struct Case {
        QString rel, expected;
    };
    // The expected paths are spelled as on disk, whatever the letter case or slash of the request.
    // A commentary is also found without its "Commentaries" part, which FindByShortPath does not
    // allow. The row with ".." names a file that exists, so only the limit to the module folders
    // can refuse it.
    const Case cases[] = {
        {QStringLiteral("alpha\\setup.ini"), FixtureProgram() + QStringLiteral("Alpha/setup.ini")},
        {QStringLiteral("ALPHA/SETUP.INI"), FixtureProgram() + QStringLiteral("Alpha/setup.ini")},
        {QStringLiteral("delta\\setup.ini"), FixtureProgram() + QStringLiteral("second/Delta/setup.ini")},
        {QStringLiteral("notes\\setup.ini"), FixtureProgram() + QStringLiteral("Commentaries/Notes/setup.ini")},
        {QStringLiteral("Commentaries\\notes\\setup.ini"),
         FixtureProgram() + QStringLiteral("Commentaries/Notes/setup.ini")},
        {QStringLiteral("nothing\\setup.ini"), QString()},
        {QStringLiteral("alpha"), QString()},                   // a folder is not a file
        {QStringLiteral("..\\..\\CMakeLists.txt"), QString()},  // exists, but outside
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveModuleFile(state, c.rel), c.expected) << c.rel.toStdString();

    state.SecondPath.clear();  // no second folder: nothing is looked up elsewhere
    EXPECT_EQ(ResolveModuleFile(state, QStringLiteral("delta\\setup.ini")), QString());
}

TEST(Catalogue, SwitchingToAndFromNonBibleModulesOpensTheFirstChapter)
{
    TSession state;
    shelltest::PrepareState(state, FixtureProgram());
    ScanModules(state);

    // The result is a command with the module's short path, then book 1, chapter 1 and a 0. A
    // place in one kind of module means nothing in another, so the switch starts at the beginning.
    EXPECT_EQ(SwitchModule(state, QStringLiteral("Beta Book")), QStringLiteral("go beta 1 1 0"));
    // MainBook is already the new module when the call returns, before anyone carries out the
    // command.
    EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Beta Book"));
    EXPECT_EQ(SwitchModule(state, QStringLiteral("Fixture Notes")), QStringLiteral("go Commentaries\\notes 1 1 0"));
    EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Fixture Notes"));
    EXPECT_EQ(BooksCB_Change(state, QStringLiteral("Beta Book")), QStringLiteral("go beta 1 1 0"));

    // the last module of the program folder stays reachable although two modules
    // share a name
    EXPECT_EQ(SwitchModule(state, QStringLiteral("Zed Bible")), QStringLiteral("go zed 1 1 0"));

    // nothing happens for headings, unknown names and tabs no module carries
    for (const auto& none :
         {BooksCB_Change(state, QStringLiteral("——— Books ———")), SwitchModule(state, QStringLiteral("Nonexistent")),
          SwitchModule(state, QStringLiteral("Zed")), BibleTabsChange(state, QStringLiteral("***"))})
        EXPECT_FALSE(none.has_value());
    // After the four refused choices the main module is still the last one that was really opened.
    EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Zed Bible"));

    // Tabs carry short names, so the module is looked up by "BTB" and not by its full name.
    EXPECT_EQ(BibleTabsChange(state, QStringLiteral("BTB")), QStringLiteral("go beta 1 1 0"));
}

TEST(Catalogue, AModuleThatCannotBeLoadedLeavesTheMainModule)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program/");
    ASSERT_TRUE(shelltest::CopyFolder(FixtureProgram(), program));
    TSession state;
    shelltest::PrepareState(state, program);
    // The scan must come before the file is removed: the catalogue still lists "Gamma Scroll", and
    // the failure comes only when the module is loaded.
    ScanModules(state);
    ASSERT_TRUE(SwitchModule(state, QStringLiteral("Beta Book")).has_value());
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("Gamma/setup.ini")));

    // The command returned leads back to the first chapter of the module that stays. A caller
    // therefore cannot take a returned command as proof that the switch worked; MainBook tells
    // which module is open.
    EXPECT_EQ(SwitchModule(state, QStringLiteral("Gamma Scroll")), QStringLiteral("go beta 1 1 0"));
    EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Beta Book"));
}

TEST(Catalogue, SwitchingBetweenBiblesKeepsThePlace)
{
    LV_REQUIRE_SHARED_DATA();
    TSession state;
    state.ProgramPath = testsupport::SharedProgramDir();
    ScanModules(state);
    ASSERT_TRUE(state.Catalogue.BibleNames().contains(QStringLiteral("World English Bible")));

    // Loaded directly instead of through SwitchModule, so the test can set the book, chapter and
    // verses on screen itself.
    state.MainBook.LoadIniFile(ResolveModuleFile(state, testsupport::StrongsBible() + QStringLiteral("\\setup.ini")));
    state.MainBook.OpenChapter(19, 23);
    state.CurrentVerse = 3;
    state.FirstShownVerse = 1;
    // Verses 1 to the last one mean that the whole chapter is shown, so the command below ends in
    // 0, no range end. Its 3 is the current verse.
    state.LastShownVerse = state.MainBook.VerseQty;
    EXPECT_EQ(SwitchModule(state, QStringLiteral("World English Bible")),
              QStringLiteral("go %1 19 23 3 0").arg(testsupport::PlainBible()));

    // a part of a chapter on screen: its last verse goes along as the range end
    state.MainBook.OpenChapter(19, 23);
    // Verses 2 to 4 are only a part of the chapter, so the command ends in 4. It still starts at
    // the current verse 3, not at the first one shown.
    state.FirstShownVerse = 2;
    state.LastShownVerse = 4;
    EXPECT_EQ(SwitchModule(state, testsupport::ModuleName(testsupport::Commentary())),
              QStringLiteral("go %1 19 23 3 4")
                  .arg(QString(testsupport::Commentary()).replace(QLatin1Char('/'), QLatin1Char('\\'))));
}

TEST(Catalogue, TheParallelTextChoiceSurvivesARescan)
{
    TSession state;
    shelltest::PrepareState(state, FixtureProgram());
    ScanModules(state);
    EXPECT_TRUE(ApplySatelliteSetting(state));  // empty setting: item 0, no parallel text
    EXPECT_EQ(state.SatelliteChecked, 0);
    EXPECT_FALSE(SatelliteWanted(state));
    EXPECT_EQ(SatelliteSettingValue(state), QString());

    state.SatelliteBible = QStringLiteral("Zed Bible");
    // The setting holds a name, which is looked up in the menu; the result tells whether an item
    // was found for it.
    EXPECT_TRUE(ApplySatelliteSetting(state));
    EXPECT_EQ(SatelliteChoice(state), QStringLiteral("Zed Bible"));

    state.SecondPath = FixtureProgram() + QStringLiteral("second/");  // Delta goes in before Zed
    ScanModules(state);
    // The choice is kept by name, not by index. "Zed Bible" was item 4 of the menu, and with Delta
    // put in before it, it is now item 5.
    EXPECT_EQ(SatelliteChoice(state), QStringLiteral("Zed Bible"));
    EXPECT_TRUE(SatelliteWanted(state));

    // a name no longer installed: nothing checked, no parallel text, the setting stays
    state.SatelliteMenu[state.SatelliteChecked] = QStringLiteral("Gone Bible");
    ScanModules(state);
    EXPECT_EQ(state.SatelliteChecked, -1);
    EXPECT_FALSE(SatelliteWanted(state));
    // No value at all is different from the empty one above: empty means that no parallel text was
    // chosen, no value means that there is nothing to store and the setting is to be left alone.
    EXPECT_FALSE(SatelliteSettingValue(state).has_value());

    state.SatelliteBible = QStringLiteral("Gone Bible");
    EXPECT_FALSE(ApplySatelliteSetting(state));
    // Item 1 is the first Bible after the dashed line. Checking it gives the setting a value
    // again.
    CheckSatelliteItem(state, 1);
    EXPECT_EQ(SatelliteSettingValue(state), QStringLiteral("Alpha Bible"));
}

TEST(Catalogue, EveryDictionaryFileIsListedBeyondTen)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/");
    // The numbers are padded to two digits, d01 to d12, so that the order by file name is also the
    // order by number and "Words 12" is last.
    for (int i = 1; i <= 12; ++i) {
        const QString base = program + QStringLiteral("Dictionaries/d%1.").arg(i, 2, 10, QLatin1Char('0'));
        // The first line of an .idx file is the dictionary's name; the word and a number follow
        // it. An .htm file of the same base name has to lie beside it, or the name stays empty.
        ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("idx"),
                                           QStringLiteral("Words %1\nword\n0\n").arg(i).toLatin1()));
        ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("htm"), "<h4>word</h4>text"));
    }
    TSession state;
    state.ProgramPath = program;
    const TCatalogueView view = ScanModules(state);
    ASSERT_EQ(state.Catalogue.Dictionaries().size(), 12u);
    EXPECT_EQ(state.Catalogue.Dictionaries()[11].Name, QStringLiteral("Words 12"));
    EXPECT_EQ(view.DicFilterCB.size(), 13);
    // IsEmpty looks at the modules only: twelve dictionaries do not make the catalogue count as
    // filled.
    EXPECT_TRUE(state.Catalogue.IsEmpty());
    EXPECT_EQ(view.BooksCB.size(), 3);  // the three headings
}

// A descriptor that loads without an error but describes nothing (empty, garbage, a
// name without books, books without a name) is no module: listing it would put an
// empty first line into the module chooser and show an empty page at the first start.
TEST(Catalogue, DescriptorsWithoutBooksOrNameAreNotModules)
{
    struct Case {
        const char* name;
        QByteArray setupIni;
    };
    // All four load without an error, so it is their content that must keep them out: a module
    // needs a name as well as at least one book.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x01\x02 not a descriptor\n\xff\xfe\xfd\n=\n")},
        {"a name but no books", QByteArray("BibleName = Named Nothing\nBibleShortName = NN\nBookQty = 0\n")},
        {"books but no name",
         QByteArray("BibleShortName = NB\nBible = Y\nBookQty = 1\nPathName = n.htm\nFullName = One\n"
                    "ShortName = On\nChapterQty = 1\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/program/");
        ASSERT_TRUE(shelltest::CopyFolder(FixtureProgram(), program));
        // "Aaa" sorts before the fixture's folders, so if it were listed by mistake it would be
        // the first entry, where the check below looks.
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("Aaa")));
        ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("Aaa/setup.ini"), c.setupIni));
        // The book file is there, so a missing text cannot be the reason for leaving the folder
        // out.
        ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("Aaa/n.htm"), "<h4>One<p>1 text"));
        TSession state;
        shelltest::PrepareState(state, program);
        const TCatalogueView view = ScanModules(state);
        // The fixture's own seven entries and no more; front() below needs the list to be filled.
        ASSERT_EQ(state.Catalogue.Entries().size(), 7u);
        EXPECT_EQ(state.Catalogue.Entries().front().Name, QStringLiteral("Alpha Bible"));
        for (const QString& item : view.BooksCB)
            EXPECT_FALSE(item.trimmed().isEmpty());
        EXPECT_EQ(state.Catalogue.BibleNames().first(), QStringLiteral("Alpha Bible"));
    }
}

// A module whose descriptor loads but whose book files are missing is not made the
// main module: the chooser, the lists and the page stay on the module shown, and the
// reason names the file.
TEST(Catalogue, AModuleWhoseTextCannotBeReadIsNotSwitchedTo)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program/");
    ASSERT_TRUE(shelltest::CopyFolder(FixtureProgram(), program));
    // Only the text goes. The descriptor stays and loads, so the scan still lists the module and
    // the problem shows when its chapter is opened.
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("Gamma/g_one.htm")));
    TSession state;
    shelltest::PrepareState(state, program);
    ScanModules(state);
    // Puts a readable module in place first, so the loop can see that a refused switch leaves it
    // there.
    ASSERT_TRUE(SwitchModule(state, QStringLiteral("Beta Book")).has_value());

    struct Case {
        const char* name;
        std::function<std::optional<QString>(QString*)> choose;
    };
    // The three ways to choose a module must behave alike: by name, from the chooser and by the
    // short name on a tab. Each passes on the pointer that receives the reason.
    const Case cases[] = {
        {"by name", [&](QString* e) { return SwitchModule(state, QStringLiteral("Gamma Scroll"), e); }},
        {"in the chooser", [&](QString* e) { return BooksCB_Change(state, QStringLiteral("Gamma Scroll"), e); }},
        {"on its tab", [&](QString* e) { return BibleTabsChange(state, QStringLiteral("GMS"), e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        // No command this time, unlike the module whose descriptor is gone, where the command
        // leads back to the current module.
        EXPECT_FALSE(c.choose(&problem).has_value());
        EXPECT_TRUE(problem.contains(QStringLiteral("g_one.htm"), Qt::CaseInsensitive)) << problem.toStdString();
        EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Beta Book"));
    }
    // PassageProblem works from a descriptor path, a book and a chapter, without the session. Its
    // result is empty when the passage can be read; a descriptor that is not there is a problem
    // too.
    EXPECT_TRUE(PassageProblem(program + QStringLiteral("Gamma/setup.ini"), 1, 1)
                    .contains(QStringLiteral("g_one.htm"), Qt::CaseInsensitive));
    EXPECT_EQ(PassageProblem(program + QStringLiteral("Beta/setup.ini"), 1, 1), QString());
    EXPECT_FALSE(PassageProblem(program + QStringLiteral("Gone/setup.ini"), 1, 1).isEmpty());
}

// The scan reads only what the list shows of each descriptor. For every shape of
// descriptor it lists, names and leaves out exactly what the whole read of the same
// file gives, with the same error: values given twice (the last one counts), keys
// after the book list, indented keys, a book line without a value, bad numbers
// inside and outside the book list, and the encodings a descriptor may come in.
TEST(Catalogue, TheScanAgreesWithTheWholeReadOfEveryDescriptor)
{
    // Two complete books, which is why the rows that use this block mostly give BookQty as 2.
    const QByteArray books =
        "PathName = a.htm\r\nFullName = Alpha\r\nShortName = Al A\r\nChapterQty = 2\r\n"
        "PathName = b.htm\r\nFullName = Beta\r\nShortName = Be\r\nChapterQty = 1\r\n";
    struct Case {
        const char* shape;
        QByteArray setupIni;
    };
    // Some texts are split into several literals after a byte escape: written together, \xBF would
    // take in the B of "BibleName" and \xBC the c of "cher", since both are hexadecimal digits.
    // The rows with a misplaced ChapterQty test where a bad number counts as an error and where it
    // is passed over; the full reading decides which it is.
    const Case cases[] = {
        {"a Bible", "BibleName = Plain\r\nBibleShortName = PL\r\nBible = Y\r\nBookQty = 2\r\n" + books},
        {"a book", "BibleName = Tale\r\nBibleShortName = TL\r\nBible = n\r\nBookQty = 2\r\n" + books},
        {"byte order mark, LF only",
         "\xEF\xBB\xBF"
         "BibleName = B\xC3\xBC"
         "cher\nBibleShortName = BU\nBookQty = 1\nPathName = a.htm\nChapterQty = 3\n"},
        {"UTF-16", QByteArray("\xFF\xFE", 2) +
                       [] {
                           const QString text = QStringLiteral(
                               "BibleName = \u0411\u0438\u0431\u043b\u0438\u044f\r\nBookQty = 1\r\n"
                               "PathName = a.htm\r\nChapterQty = 1\r\n");
                           // Copies the text as raw 16-bit units, two bytes each, hence the
                           // doubled size. They are in the machine's byte order, which fits the FF
                           // FE mark on a little-endian machine.
                           return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
                       }()},
        {"names given again after the books",
         "BibleName = First\r\nBibleShortName = F1\r\nBible = Y\r\nBookQty = 2\r\n" + books +
             "BibleName = Last\r\nBibleShortName = L2\r\nBible = N\r\nCodePage = 1251\r\n"},
        {"indented keys and look-alike keys",
         "  BibleName =  Spaced  \r\n\tBookQty = 1\r\n PathName = a.htm\r\n  FullName = x\r\nFullNames = y\r\n"
         "ShortNameX = z\r\n ChapterQty = 4\r\n"},
        {"a name set empty later", "BibleName = Kept\r\nBookQty = 2\r\n" + books + "BibleName =\r\n"},
        {"no books", "BibleName = Empty\r\nBookQty = 0\r\n"},
        {"books but no name", "BibleShortName = NN\r\nBookQty = 2\r\n" + books},
        {"book count not a number", "BibleName = Broken\r\nBookQty = many\r\n" + books},
        {"a chapter count not a number", "BibleName = Worn\r\nBookQty = 2\r\n" + books + "ChapterQty = x\r\n"},
        {"a chapter count before any book",
         "BibleName = Early\r\nBookQty = 1\r\nChapterQty = x\r\nPathName = a.htm\r\nChapterQty = 1\r\n"},
        {"a book line without a file name",
         "BibleName = Gap\r\nBookQty = 1\r\nPathName =\r\nChapterQty = x\r\nPathName = a.htm\r\nChapterQty = 1\r\n"},
        {"code page not a number", "BibleName = Paged\r\nBookQty = 2\r\nCodePage = cyr\r\n" + books},
        {"font charset not a number", "BibleName = Font\r\nBookQty = 2\r\n" + books + "DesiredFontCharset = ?\r\n"},
        {"an alphabet of its own", "BibleName = Letters\r\nAlphabet = abc\xC3\xA9\r\nBookQty = 2\r\n" + books},
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x01\x02 not a descriptor\n\xff\xfe\xfd\n=\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString ini = program + QStringLiteral("Mod/setup.ini");
        // The only descriptor in a new program folder, so the scan must record exactly one folder
        // and its front() is this one. The book files it names are not written.
        ASSERT_TRUE(testsupport::WriteFile(ini, c.setupIni));
        const TCatalogue catalogue = ScanCatalogue(program, QString(), TCatalogueScan::ModulesOnly);
        ASSERT_EQ(catalogue.Scanned().size(), 1u);
        const TScannedFolder& found = catalogue.Scanned().front();

        // The full reader sets the expected result, so a change to how descriptors are read must
        // reach both readers or this test fails.
        engine::TBible whole;
        QString error;
        try {
            whole.LoadIniFile(ini);
        } catch (const std::exception& e) {
            error = engine::ErrorMessage(e);
        }
        // Compared in every row. With no exception the text is empty, so this also catches a scan
        // that reports an error where the full reading has none.
        EXPECT_EQ(found.Error, error);
        // After a failed load the fields of the full reader are no measure for the scan, so only
        // the error and the missing listing are checked.
        if (!error.isEmpty()) {
            EXPECT_FALSE(found.Listed);
            continue;
        }
        EXPECT_EQ(found.Module.Name, whole.BibleName);
        EXPECT_EQ(found.Module.ShortName, whole.BibleShortName);
        EXPECT_EQ(found.Module.ShortPath, whole.ShortPath);
        // The folder lies directly in the program folder, so it can be a Bible or a book but not a
        // commentary.
        EXPECT_TRUE(found.Module.Kind == (whole.Bible ? TModuleKind::Bible : TModuleKind::Book));
        // The rule for listing: at least one book and a name that is more than blanks. A folder
        // that fails it is still recorded, without an error.
        EXPECT_EQ(found.Listed, whole.BookQty > 0 && !whole.BibleName.trimmed().isEmpty());
        EXPECT_EQ(catalogue.Entries().size(), found.Listed ? 1u : 0u);
    }
}
