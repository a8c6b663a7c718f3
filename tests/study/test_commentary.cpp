// The commentary page: the chapter of a commentary or a parallel translation beside
// the chapter on screen, and the entry it is scrolled to.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "engine/bible.h"
#include "study/commentary.h"
#include "tests/study/made_module.h"
#include "tests/support/test_support.h"

using study::CommentaryScrollAnchor;
using study::ComposeCommentary;

// The result is the highest entry number that does not pass the verse, whatever the order of the
// list: 1, 4 and 9 give 4 for verse 6, and so do 9, 1 and 4. When each entry lies after the verse,
// as 3 and 7 do for verse 2, the answer is 0.
TEST(CommentaryScroll, EndsAtTheEntryThatCoversTheVerse)
{
    // The last row guards the reading of names: were "04" or "+5" taken as numbers, verse 6 would
    // land on 4 or 5. Such names are passed over like the empty one, which leaves 1.
    const struct {
        const char* what;
        QStringList anchors;
        int verse;
        int expected;
    } cases[] = {
        {"entries at 1, 4 and 9, verse 6", {"1", "4", "9"}, 6, 4},
        {"the verse itself has an entry", {"1", "4", "9"}, 9, 9},
        {"beyond the last entry", {"1", "4", "9"}, 30, 9},
        {"before the first entry", {"3", "7"}, 2, 0},
        {"entries out of order", {"9", "1", "4"}, 6, 4},
        {"an entry without a number", {"", "2", "5"}, 4, 2},
        {"a name that is not plain decimal", {"1", "04", "+5"}, 6, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommentaryScrollAnchor(c.anchors, c.verse), c.expected) << c.what;
}

TEST(CommentaryPage, CommentaryEntriesAnchoredByTheirNumbers)
{
    LV_REQUIRE_SHARED_DATA();
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::PlainBible()));
    second.LoadIniFile(testsupport::SharedDescriptor(testsupport::Commentary()));
    // Only main is opened by the test. ComposeCommentary takes the place from main and moves
    // second there itself, which the two checks after the loop confirm.
    main.OpenChapter(1, 2);  // Genesis 2: entries at 1, 4, 8, 15, 16, 18

    // Verse 0 yields entry 1 here, although CommentaryScrollAnchor alone gives 0 when no entry is
    // low enough. Verse 17 falls back to 16, and 25 to the last entry, 18.
    const struct {
        int verse;
        int expected;
    } cases[] = {{6, 4}, {0, 1}, {8, 8}, {17, 16}, {25, 18}};
    for (const auto& c : cases) {
        const auto page = ComposeCommentary(main, second, true, c.verse);
        EXPECT_EQ(page.ScrollAnchor, c.expected) << "verse " << c.verse;
        // Stops the test before at(1) below would read past the end of a shorter list.
        ASSERT_GE(page.Lines.size(), 2);
        // Anchors carry the entry's own number, not its position: the second line is named 4, not
        // 2. The number itself stands inside the font tag.
        EXPECT_TRUE(page.Lines.first().startsWith(QStringLiteral("<a name=1><font face=\"")));
        EXPECT_TRUE(page.Lines.at(1).startsWith(QStringLiteral("<a name=4><font face=\"")));
        EXPECT_TRUE(page.Lines.at(1).contains(QStringLiteral("\">4 ")));  // the whole entry is kept
        // The closing line of breaks is one more item in Lines, so a page has one line more than
        // it has entries.
        EXPECT_EQ(page.Lines.last(), QStringLiteral("<br>").repeated(24));
        EXPECT_EQ(page.BaseFolder, second.Path);
    }
    EXPECT_EQ(second.CurBook, 1);
    EXPECT_EQ(second.CurChapter, 2);
}

TEST(CommentaryPage, ParallelVersesNumberedByPositionWithoutStrongsNumbers)
{
    LV_REQUIRE_SHARED_DATA();
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::PlainBible()));
    second.LoadIniFile(testsupport::SharedDescriptor(testsupport::StrongsBible()));
    // Without Strong's numbers in the module, the check for digits in the loop below would pass
    // without proving that they are taken out.
    ASSERT_TRUE(second.StrongNumbers);
    main.OpenChapter(43, 3);  // John 3

    const auto page = ComposeCommentary(main, second, false, 16);
    // second.Lines has to be read after the call, since ComposeCommentary is what opens John 3 in
    // second. The extra line is the closing one of breaks.
    ASSERT_EQ(page.Lines.size(), second.Lines.size() + 1);
    EXPECT_EQ(page.ScrollAnchor, 16);
    // Captures the anchor name, the number shown and the verse text. The font tag is kept out of
    // the third group, because a digit in the face name would otherwise look like a leftover
    // number.
    static const QRegularExpression head(
        QStringLiteral("^<a name=(\\d+)>(\\d+) <font face=\"[^\"]*\">(.*)</font><br>$"));
    // Runs over the verses only; the closing line of breaks has no anchor and would not match the
    // pattern.
    for (int i = 0; i < second.Lines.size(); ++i) {
        const auto m = head.match(page.Lines.at(i));
        ASSERT_TRUE(m.hasMatch()) << page.Lines.at(i).toStdString();
        EXPECT_EQ(m.captured(1), QString::number(i + 1));
        EXPECT_EQ(m.captured(2), QString::number(i + 1));
        EXPECT_FALSE(m.captured(3).contains(QRegularExpression(QStringLiteral("\\d")))) << m.captured(3).toStdString();
    }
    EXPECT_TRUE(page.Lines.at(15).contains(QStringLiteral("For God so loved the world")));
}

TEST(CommentaryPage, AChapterTheCommentaryLacksShowsItsFirstChapter)
{
    LV_REQUIRE_SHARED_DATA();
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::PlainBible()));
    second.LoadIniFile(testsupport::SharedDescriptor(testsupport::Commentary()));
    main.OpenChapter(1, 1);
    // Set directly, without OpenChapter, so that main names a chapter no Genesis has.
    // ComposeCommentary has to cope with the bare number.
    main.CurChapter = 70;  // Genesis has 50 chapters
    const auto page = ComposeCommentary(main, second, true, 1);
    // The fallback keeps the book and goes to its first chapter, not to the nearest one, which
    // would be 50.
    EXPECT_EQ(second.CurBook, 1);
    EXPECT_EQ(second.CurChapter, 1);
    EXPECT_TRUE(page.Lines.first().contains(QStringLiteral("Genesis")));
    // OwnChapter tells the caller that the page is not the chapter on screen. The flag is worked
    // out anew by each call: with the same two objects and chapter 50 it is true again.
    EXPECT_FALSE(page.OwnChapter);
    main.CurChapter = 50;
    EXPECT_TRUE(ComposeCommentary(main, second, true, 1).OwnChapter);
}

TEST(CommentaryPage, TheFirstChapterFollowsTheIntroduction)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    // the commentary read as one whose first chapter of each book is its introduction
    const QString ini =
        testsupport::MakeModule(dir.path() + QStringLiteral("/intro"), testsupport::Commentary(),
                                {{"ChapterZero = N", "ChapterZero = Y"}}, 1, {QStringLiteral("01_genesis.htm")});
    ASSERT_FALSE(ini.isEmpty());
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::PlainBible()));
    second.LoadIniFile(ini);
    // The chapters are copied before any page is composed, because ComposeCommentary reopens
    // second and replaces its Lines. With ChapterZero = Y chapter 1 of the file is the
    // introduction, so chapter n of main is n + 1 here.
    second.OpenChapter(1, 1);
    const QStringList introduction = second.Lines;
    second.OpenChapter(1, 2);
    const QStringList first = second.Lines;
    second.OpenChapter(1, 3);
    const QStringList secondChapter = second.Lines;

    // Only chapter 1 gets the introduction in front of its own entries; chapter 2 shows chapter 3
    // of the file and nothing else.
    const struct {
        int chapter;
        qsizetype entries;
    } cases[] = {{1, introduction.size() + first.size()}, {2, secondChapter.size()}};
    for (const auto& c : cases) {
        main.OpenChapter(1, c.chapter);
        const auto page = ComposeCommentary(main, second, true, 1);
        EXPECT_EQ(page.Lines.size(), c.entries + 1) << c.chapter;  // and the line of line breaks
        // For chapter 1 two chapters are read, and second is left at the real one, 2, not at the
        // introduction.
        EXPECT_EQ(second.CurChapter, c.chapter + 1);
    }
}

// A chapter whose entries hold nothing but their numbers (and markup) has no notes;
// one real note is enough to have them.
TEST(CommentaryPage, AChapterOfBareNumbersHasNoNotes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ChapterSign and VerseSign are the marks that split gen.htm below, so its four h4 headings
    // have to agree with ChapterQty = 4.
    ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QStringLiteral("setup.ini")),
                                       "BibleName = Notes\r\nBibleShortName = N\r\nBible = Y\r\nOldTestament = Y\r\n"
                                       "NewTestament = N\r\nChapterZero = N\r\nChapterSign = <h4>\r\n"
                                       "VerseSign = <p>\r\nCodePage = 1252\r\nBookQty = 1\r\nPathName = gen.htm\r\n"
                                       "FullName = Genesis\r\nShortName = Gen.\r\nChapterQty = 4\r\n"));
    // Chapter 2 has an entry of empty bold tags, which must not count as a note. Chapter 3 mixes a
    // bare number with one real note. Chapter 4 packs verses 1-8 and 9-21 into the entry numbered
    // 1.
    ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QStringLiteral("gen.htm")),
                                       "<h4>1</h4>\r\n<p>1 A note on the first verse.\r\n"
                                       "<h4>2</h4>\r\n<p>1\r\n<p>3 <b></b>\r\n"
                                       "<h4>3</h4>\r\n<p>1\r\n<p>2 <i>A note.</i>\r\n"
                                       "<h4>4</h4>\r\n<p>1 <b>Chapter 4</b><br><b>Verses 1-8</b><br>First."
                                       "<br><b>Verses 9-21</b><br>Second.\r\n<p>22 <b>Verses 22-36</b><br>Third.\r\n"));
    // Both objects load the same module: main supplies the place, and second is read once as a
    // commentary and once as a parallel translation.
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(dir.filePath(QStringLiteral("setup.ini")));
    second.LoadIniFile(dir.filePath(QStringLiteral("setup.ini")));
    for (const auto& [chapter, hasNotes] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}}) {
        main.OpenChapter(1, chapter);
        EXPECT_EQ(ComposeCommentary(main, second, true, 1).HasNotes, hasNotes) << chapter;
        // a translation read in parallel is never a commentary without notes
        EXPECT_TRUE(ComposeCommentary(main, second, false, 1).HasNotes) << chapter;
    }

    // an entry on several passages: the view lands on the heading of the verse's
    // passage; the entry that covers it stays the one it is in
    main.OpenChapter(1, 4);
    // Verse 16 belongs to entry 1, but its passage is "Verses 9-21", so the view goes to 9. Verse
    // 5 is in the first passage and stays at 1; verse 30 has entry 22, whose heading starts at 22
    // too.
    const struct {
        int verse, entry, view;
    } cases[] = {{5, 1, 1}, {16, 1, 9}, {9, 1, 9}, {30, 22, 22}};
    for (const auto& c : cases) {
        const auto page = ComposeCommentary(main, second, true, c.verse);
        EXPECT_EQ(page.ScrollAnchor, c.entry) << c.verse;
        EXPECT_EQ(page.ViewAnchor, c.view) << c.verse;
        // A heading inside an entry gets an anchor of its own, otherwise ViewAnchor 9 would have
        // no target. It is there for each verse asked, not just for those in the passage.
        EXPECT_TRUE(page.Lines.first().contains(QStringLiteral("<a name=9></a><b>Verses 9-21</b>")));
    }
}
