// The verses the main view's context menu means, and the captions that name them.
#include <gtest/gtest.h>

#include <QString>

#include "engine/bible.h"
#include "study/context_verses.h"
#include "tests/support/test_support.h"

using study::ContextMenuItems;
using study::ContextVersesAt;
using study::TContextMenuItems;
using study::TContextVerses;

namespace {

// A chapter page of five verses; Pos(v) is a place inside the text of verse v.
const QString kPage = QStringLiteral(
    "<html><body><h2>First Book 2</h2>\r\n"
    "<a name=\"1\"></a><sup>1</sup> In the beginning<br>\r\n"
    "<a name=\"2\"></a><sup>2</sup> And the earth<br>\r\n"
    "<a name=\"3\"></a><sup>3</sup> And there was light<br>\r\n"
    "<a name=\"4\"></a><sup>4</sup> And it was good<br>\r\n"
    "<a name=\"5\"></a><sup>5</sup> And the evening<br>\r\n"
    "</body></html>");

// For a one-digit verse, 29 characters run from the anchor to the blank after the number, so
// anchor + 30, counted from 1, is the first letter of the text. Meant for verses 1 to 5 of kPage:
// for another one indexOf gives -1 and the result is a place in the heading.
int Pos(int verse)
{
    const qsizetype anchor = kPage.indexOf(QStringLiteral("<a name=\"%1\">").arg(verse));
    return int(anchor) + 30;  // 1-based, well inside the verse's text
}

}  // namespace

TEST(ContextVerses, ThePlaceAndTheSelectionsEnds)
{
    // The context verse comes from the click alone and the selection from its two ends, put in
    // order: verses 3 to 5 come out the same with the caret at either end. A click of 0 means none
    // and gives verse 0, while a real place above the first anchor counts as verse 1.
    const struct {
        const char* what;
        int click, caret, otherEnd;
        TContextVerses expected;
    } cases[] = {
        {"a click, nothing selected", Pos(2), Pos(2), Pos(2), {2, 2, 2}},
        {"no click yet", 0, Pos(4), Pos(4), {0, 4, 4}},
        {"a selection within one verse", Pos(1), Pos(3), Pos(3) + 4, {1, 3, 3}},
        {"verse 3 into verse 5, caret at the end", Pos(4), Pos(5), Pos(3), {4, 3, 5}},
        {"verse 3 into verse 5, caret at the start", Pos(4), Pos(3), Pos(5), {4, 3, 5}},
        {"above the first verse", 5, 5, 5, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const TContextVerses v = ContextVersesAt(kPage, 1, c.click, c.caret, c.otherEnd);
        EXPECT_EQ(v.Context, c.expected.Context) << c.what;
        EXPECT_EQ(v.SelectionFirst, c.expected.SelectionFirst) << c.what;
        EXPECT_EQ(v.SelectionLast, c.expected.SelectionLast) << c.what;
    }
}

TEST(ContextVerses, CaptionsNameTheVersesAndStayTheSameWhenOpenedAgain)
{
    engine::TBible bible;
    bible.LoadIniFile(testsupport::FixturesDir() + QStringLiteral("/modules/tiny/setup.ini"));
    // The place is set through the fields without opening a chapter; the captions need just the
    // book's name and the numbers.
    bible.CurBook = 1;
    bible.CurChapter = 2;
    TContextMenuItems captions;
    captions.CopyPassage = QStringLiteral("Copy passage");
    captions.CopyVerse = QStringLiteral("Copy verse");
    captions.AddBookmark = QStringLiteral("Add bookmark");
    captions.AddMemo = QStringLiteral("Add memo");
    captions.Compare = QStringLiteral("Compare translations");

    // Context verse 4, selection 3 to 5. Only the passage caption uses the selection; the others
    // name verse 4.
    const TContextVerses passage{4, 3, 5};
    TContextMenuItems items = ContextMenuItems(bible, passage, captions);
    EXPECT_TRUE(items.CopyPassageEnabled);
    EXPECT_TRUE(items.CopyVerseEnabled);
    // The two copy captions lose their second word when a name is added, while the bookmark, memo
    // and compare captions keep all their words. Two blanks separate the words from the quoted
    // name.
    EXPECT_EQ(items.CopyPassage, QStringLiteral("Copy  \"First Book 2:3-5\""));
    EXPECT_EQ(items.CopyVerse, QStringLiteral("Copy  \"First Book 2:4\""));
    EXPECT_EQ(items.AddBookmark, QStringLiteral("Add bookmark  \"First Book 2:4\""));
    EXPECT_EQ(items.AddMemo, QStringLiteral("Add memo  \"First Book 2:4\""));
    EXPECT_EQ(items.Compare, QStringLiteral("Compare translations  \"First Book 2:4\""));

    // opened again on verse 1 with one verse selected: the captions keep their words
    items = ContextMenuItems(bible, TContextVerses{1, 2, 2}, items);
    // The selection begins and ends in verse 2, and a single verse is no passage.
    EXPECT_FALSE(items.CopyPassageEnabled);
    EXPECT_EQ(items.CopyPassage, QStringLiteral("Copy  \"First Book 2:3-5\""));  // disabled, unchanged
    // The captions passed in already end with a quoted name. It has to be replaced: if it were
    // only added to, this menu would show both 2:4 and 2:1, and grow with each opening.
    EXPECT_EQ(items.CopyVerse, QStringLiteral("Copy  \"First Book 2:1\""));
    EXPECT_EQ(items.AddMemo, QStringLiteral("Add memo  \"First Book 2:1\""));
    EXPECT_EQ(items.Compare, QStringLiteral("Compare translations  \"First Book 2:1\""));

    // no place yet: nothing is named, and the verse items are off
    items = ContextMenuItems(bible, TContextVerses{0, 2, 2}, captions);
    // Context 0 switches the verse items off even though verse 2 is selected; the selection does
    // not stand in for the missing click.
    EXPECT_FALSE(items.CopyVerseEnabled);
    EXPECT_FALSE(items.CompareEnabled);
    // With no verse to name the caption comes back whole, as "Copy verse", and is not cut to
    // "Copy".
    EXPECT_EQ(items.CopyVerse, captions.CopyVerse);
    EXPECT_EQ(items.AddMemo, captions.AddMemo);
    EXPECT_EQ(items.Compare, captions.Compare);
}
