// The cross-reference page: the library's references of a verse, read from the module
// on screen through its own numbering.
#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "engine/bible.h"
#include "study/cross_references.h"
#include "tests/study/made_module.h"
#include "tests/support/test_support.h"

using study::ComposeCrossReferences;
using study::CrossReferenceFile;

// A program folder whose cross-reference library holds the lines the cases below read
// (as the library gives them), so that each case names its references exactly; the
// passages are read from the real modules.
class XRefLibrary {
public:
    XRefLibrary()
    {
        const struct {
            const char* file;
            const char* text;
        } files[] = {
            {"TSK/01_genesis.ini",
             "[1]\r\n1 = Ge 1:26; Ge 2:4,7; Ge 3:22; Mt 19:4-6; Joh 1:5\r\n"
             "[14]\r\n18 = Heb 7:1; Ps 8:1-9; Ps 9:2-5; Ps 21:7; Ps 47:2-4; Ps 56:2; Ps 83:16-18; Ps 91:9-12\r\n"},
            {"TSK/19_Psalms.INI", "[23]\r\n1 = Joh 10:11\r\n"},
            {"TSK/40_matthew.ini", "[1]\r\n1 = Ge 12:3; Mal 3:1; Heb 11:17-19\r\n"},
            {"TSK/66_revelation.ini", "[1]\r\n1 = Da 2:28\r\n"},
        };
        for (const auto& f : files)
            ok = ok && testsupport::WriteFile(Program() + QLatin1String(f.file), f.text);
    }
    bool Ready() const { return ok && dir.isValid(); }
    QString Program() const { return dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir dir;
    bool ok = true;
};

TEST(CrossReferenceFile, TheBooksTwoDigitsThenAnyName)
{
    const XRefLibrary library;
    ASSERT_TRUE(library.Ready());
    const struct {
        int book;
        const char* name;
    } cases[] = {{1, "01_genesis.ini"},
                 {19, "19_Psalms.INI"},
                 {40, "40_matthew.ini"},
                 {66, "66_revelation.ini"},
                 {2, ""} /* no file */,
                 {67, ""},
                 {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo(CrossReferenceFile(library.Program(), c.book)).fileName(), QLatin1String(c.name)) << c.book;

    // the folder's name in other letters; a book number of three digits names no file
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/tsk/07_Judges.INI"), "[1]\r\n1 = Ge 1:1\r\n"));
    EXPECT_TRUE(CrossReferenceFile(dir.path() + QLatin1Char('/'), 7).endsWith(QStringLiteral("07_Judges.INI")));
    EXPECT_TRUE(CrossReferenceFile(dir.path() + QLatin1Char('/'), 70).isEmpty());
}

TEST(CrossReferencePage, ReferencesOfAVerseWithRanges)
{
    LV_REQUIRE_SHARED_DATA();
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::StrongsBible()));
    main.OpenChapter(1, 1);
    // Genesis 1:1 = Ge 1:26; Ge 2:4,7; Ge 3:22; Mt 19:4-6; Joh 1:5
    const XRefLibrary library;
    ASSERT_TRUE(library.Ready());
    const auto page = ComposeCrossReferences(main, second, library.Program(), 1);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->Verse, 1);
    EXPECT_TRUE(page->VerseText.startsWith(QStringLiteral("In the beginning God created")));
    ASSERT_GE(page->References.size(), 5);

    const struct {
        int index, book, chapter, first, last;
    } cases[] = {{0, 1, 1, 26, 26}, {1, 1, 2, 4, 4}, {2, 1, 2, 7, 7}, {3, 1, 3, 22, 22}, {4, 40, 19, 4, 6}};
    for (const auto& c : cases) {
        const auto& r = page->References.at(c.index);
        EXPECT_EQ(r.Book, c.book) << c.index;
        EXPECT_EQ(r.Chapter, c.chapter) << c.index;
        EXPECT_EQ(r.First, c.first) << c.index;
        EXPECT_EQ(r.Last, c.last) << c.index;
    }
    // a range: the first verse carries no number, the next ones their own; no Strong's numbers
    const QString range = page->References.at(4).Text;
    EXPECT_FALSE(range.at(0).isDigit()) << range.toStdString();
    EXPECT_TRUE(range.contains(QStringLiteral(" 5 "))) << range.toStdString();
    EXPECT_TRUE(range.contains(QStringLiteral(" 6 "))) << range.toStdString();
    EXPECT_FALSE(range.contains(QStringLiteral(" 7 "))) << range.toStdString();
    EXPECT_EQ(range.count(QRegularExpression(QStringLiteral("\\d"))), 2) << range.toStdString();

    ASSERT_EQ(page->Lines.size(), 2);
    EXPECT_TRUE(page->Lines.first().contains(QStringLiteral("<a href=\"go %1 40 19 4 6\">").arg(main.ShortPath)));
    EXPECT_TRUE(page->Lines.first().contains(QStringLiteral("<a href=\"go %1 1 1 26 0\">").arg(main.ShortPath)));
    EXPECT_EQ(page->Lines.last(), QStringLiteral("</font><br><br>"));
}

TEST(CrossReferencePage, VerseBeyondTheChapterAndVerseWithoutReferences)
{
    LV_REQUIRE_SHARED_DATA();
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::PlainBible()));
    main.OpenChapter(1, 1);  // 31 verses; verse 4 has no references
    const XRefLibrary library;
    ASSERT_TRUE(library.Ready());
    const auto none = ComposeCrossReferences(main, second, library.Program(), 4);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->References.isEmpty());
    EXPECT_TRUE(none->Lines.first().endsWith(QStringLiteral("<b>.............</b>")));

    const auto beyond = ComposeCrossReferences(main, second, library.Program(), 40);
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(beyond->Verse, 31);
}

TEST(CrossReferencePage, ReferencesToBooksTheModuleLacksAreLeftOut)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    // the Strong's Bible's New Testament alone, with Matthew and Hebrews only
    const QString ini =
        testsupport::MakeModule(dir.path() + QStringLiteral("/ntonly"), testsupport::StrongsBible(),
                                {{"OldTestament = Y", "OldTestament = N"}, {"BookQty = 66", "BookQty = 27"}}, 40,
                                {QStringLiteral("40_matthew.htm"), QStringLiteral("58_hebrews.htm")});
    ASSERT_FALSE(ini.isEmpty());
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(ini);
    main.OpenChapter(1, 1);  // Matthew 1 is book 1 here; the library file is 40
    // Matthew 1:1 = Ge 12:3; Mal 3:1; Heb 11:17-19
    const XRefLibrary library;
    ASSERT_TRUE(library.Ready());
    const auto page = ComposeCrossReferences(main, second, library.Program(), 1);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->References.size(), 1);
    const auto& r = page->References.first();
    EXPECT_EQ(r.Book, 19);
    EXPECT_EQ(r.Chapter, 11);
    EXPECT_EQ(r.First, 17);
    EXPECT_EQ(r.Last, 19);
}

// Psalms numbered as in the common numbering (titles counted as verses); a Romans (and
// Mark) of other than 16 chapters makes the module's own order its numbering.
static QString PsalmsNumberedByTitles(const QTemporaryDir& dir)
{
    return testsupport::MakeModule(dir.path() + QStringLiteral("/psalms"), testsupport::PlainBible(),
                                   {{"EnglishPsalms = Y", "EnglishPsalms = N"}, {"ChapterQty = 16", "ChapterQty = 17"}},
                                   1, {QStringLiteral("01_genesis.htm"), QStringLiteral("19_psalms.htm")});
}

TEST(CrossReferencePage, ARangeShiftedByTheNumberingKeepsItsLength)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    const QString ini = PsalmsNumberedByTitles(dir);
    ASSERT_FALSE(ini.isEmpty());
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(ini);
    main.OpenChapter(1, 14);
    // Genesis 14:18 = Heb 7:1; Ps 8:1-9; Ps 9:2-5; Ps 21:7; Ps 47:2-4; Ps 56:2; Ps 83:16-18; Ps 91:9-12
    const XRefLibrary library;
    ASSERT_TRUE(library.Ready());
    const auto page = ComposeCrossReferences(main, second, library.Program(), 18);
    ASSERT_TRUE(page.has_value());
    QList<QList<int>> psalms;
    for (const auto& r : page->References)
        if (r.Book == 19)
            psalms.append({r.Chapter, r.First, r.Last});
    const QList<QList<int>> expected = {
        {8, 1, 9},   // a title as verse 1: verse 1 stays, the range keeps its length
        {9, 3, 6},   // both ends move by one
        {20, 8, 8},  // psalm 21 is 20 here
        {46, 3, 5},
        {55, 3, 3},  // a title of two verses
        // Ps 83:16-18 becomes 82:17-19, beyond the 8 verses of that chapter: left out
        {90, 9, 12},  // psalm 91 has no title: only the psalm number moves
    };
    EXPECT_EQ(psalms, expected);
}

// Numbers read from the library are bounded before any arithmetic: a range with a huge
// last verse in a module whose numbering shifts the verse, or a chapter or verse no
// module holds, is left out (and overflows nothing).
TEST(CrossReferencePage, NumbersNoModuleHoldsAreLeftOut)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    const QString ini = PsalmsNumberedByTitles(dir);
    ASSERT_FALSE(ini.isEmpty());
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(ini);
    main.OpenChapter(1, 1);
    const char* refs[] = {
        "Ps 9:2-2147483647",       // the verse moves by one: the last one would overflow
        "Ps 116:10- -2147483648",  // moves back by nine
        "Ps 10:2147483647",        // the numbering adds to the verse itself
        "Ps 2147483647:1",        "Ps 9:2-10000", "Ps 8:1-9",
    };
    QByteArray line = "[1]\r\n1 = ";
    for (const char* r : refs)
        line += QByteArray(r) + "; ";
    line.chop(2);
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/program/TSK/01_genesis.ini"), line + "\r\n"));
    const auto page = ComposeCrossReferences(main, second, dir.path() + QStringLiteral("/program/"), 1);
    ASSERT_TRUE(page.has_value());
    QList<QList<int>> found;
    for (const auto& r : page->References)
        found.append({r.Book, r.Chapter, r.First, r.Last});
    const QList<QList<int>> expected = {{19, 8, 1, 9}};
    EXPECT_EQ(found, expected);
}
