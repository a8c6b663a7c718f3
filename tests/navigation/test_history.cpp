#include "navigation/history.h"

#include <gtest/gtest.h>

using namespace navigation;

namespace {

QStringList Numbered(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(QStringLiteral("go kjv 1 1 %1 0 $$$KJV Genesis 1:%1").arg(i + 1));
    return l;
}

}  // namespace

TEST(History, RecordsAtTheTopAndSelectsIt)
{
    QStringList h = {QStringLiteral("b"), QStringLiteral("c")};
    int sel = 1;
    EXPECT_TRUE(AddToHistory(h, sel, true, QStringLiteral("a")));
    EXPECT_EQ(h, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(sel, 0);
}

TEST(History, SameCommandTwiceInARowIsRecordedOnce)
{
    QStringList h;
    int sel = -1;
    EXPECT_TRUE(AddToHistory(h, sel, true, QStringLiteral("go kjv 1 1 1 0 $$$x")));
    EXPECT_FALSE(AddToHistory(h, sel, true, QStringLiteral("go kjv 1 1 1 0 $$$x")));
    EXPECT_EQ(h.size(), 1);
    // the same command again after another one is a new visit
    AddToHistory(h, sel, true, QStringLiteral("go kjv 1 2 1 0 $$$y"));
    EXPECT_TRUE(AddToHistory(h, sel, true, QStringLiteral("go kjv 1 1 1 0 $$$x")));
    EXPECT_EQ(h.size(), 3);
}

TEST(History, NothingIsRecordedWhileSwitchedOff)
{
    QStringList h = {QStringLiteral("old")};
    int sel = 0;
    EXPECT_FALSE(AddToHistory(h, sel, false, QStringLiteral("new")));
    EXPECT_EQ(h, QStringList{"old"});
}

TEST(History, TheHundredAndFirstEntryDropsTheOldest)
{
    QStringList h;
    int sel = -1;
    const QStringList all = Numbered(101);
    for (const QString& c : all)
        AddToHistory(h, sel, true, c);
    ASSERT_EQ(h.size(), MaxHistoryEntries);
    EXPECT_EQ(h.first(), all.last());
    EXPECT_EQ(h.last(), all.at(1));  // all.at(0) is gone
    EXPECT_FALSE(h.contains(all.at(0)));
}

TEST(History, ALongerListFromDiskIsBroughtToTheLimitByTheNextRecording)
{
    QStringList h = Numbered(130);
    int sel = 0;
    EXPECT_EQ(h.size(), 130);  // loading keeps it as it is
    AddToHistory(h, sel, true, QStringLiteral("new"));
    EXPECT_EQ(h.size(), MaxHistoryEntries);
    EXPECT_EQ(h.first(), QStringLiteral("new"));
}

TEST(History, BackAndForwardAtEveryPlace)
{
    struct Case {
        int count, selected, back, forward;
        bool known, backEnabled, forwardEnabled;
    };
    const Case cases[] = {
        // newest entry: forward does nothing
        {3, 0, 1, -1, true, true, false},
        {3, 1, 2, 0, true, true, true},
        // oldest entry: back does nothing
        {3, 2, -1, 1, true, false, true},
        // one entry: neither way
        {1, 0, -1, -1, true, false, false},
        // nothing selected: back selects the newest, the buttons are left alone
        {3, -1, 0, -1, false, false, false},
        // empty list
        {0, -1, -1, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " selected " << c.selected);
        const QStringList h = Numbered(c.count);
        EXPECT_EQ(HistoryBackIndex(h, c.selected), c.back);
        EXPECT_EQ(HistoryForwardIndex(h, c.selected), c.forward);
        const HistoryButtons b = HistoryButtonStates(h, c.selected);
        EXPECT_EQ(b.known, c.known);
        EXPECT_EQ(b.back, c.backEnabled);
        EXPECT_EQ(b.forward, c.forwardEnabled);
    }
}

TEST(History, AMoveAfterGoingBackKeepsTheNewerEntries)
{
    QStringList h = {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
    int sel = 0;
    sel = HistoryBackIndex(h, sel);
    sel = HistoryBackIndex(h, sel);
    ASSERT_EQ(sel, 2);
    AddToHistory(h, sel, true, QStringLiteral("d"));
    EXPECT_EQ(h, (QStringList{"d", "c", "b", "a"}));
    EXPECT_EQ(sel, 0);
}

TEST(History, DoubleClickMovesAnEntryToTheTop)
{
    QStringList h = {"1", "2", "3", "4", "5", "6"};
    int sel = 4;
    const QString entry = TakeHistoryEntry(h, sel);
    EXPECT_EQ(entry, QStringLiteral("5"));
    EXPECT_EQ(sel, -1);
    AddToHistory(h, sel, true, entry);  // run again with recording on
    EXPECT_EQ(h, (QStringList{"5", "1", "2", "3", "4", "6"}));
    EXPECT_EQ(sel, 0);

    int none = -1;
    EXPECT_TRUE(TakeHistoryEntry(h, none).isEmpty());
    EXPECT_EQ(h.size(), 6);
}

TEST(History, DeleteSelectsTheNextPlace)
{
    struct Case {
        QStringList before;
        int selected;
        QStringList after;
        int newSelected;
        bool deleted;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, 1, {"a", "c"}, 1, true},   // the item now at the same index
        {{"a", "b", "c"}, 2, {"a", "b"}, 1, true},   // the last: the one before it
        {{"a"}, 0, {}, -1, true},                    // the only one: nothing left
        {{"a", "b"}, -1, {"a", "b"}, -1, false},     // nothing selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.join(QLatin1Char(',')).toStdString() + " @" + std::to_string(c.selected));
        QStringList h = c.before;
        int sel = c.selected;
        EXPECT_EQ(DeleteHistoryEntry(h, sel), c.deleted);
        EXPECT_EQ(h, c.after);
        EXPECT_EQ(sel, c.newSelected);
    }
}

TEST(History, ListItemsShowTheTextAfterTheSeparator)
{
    const QStringList h = {
        QStringLiteral("go kjv 43 3 16 0 $$$KJV John 3:16"),
        QStringLiteral("file /tmp/corvexal/search1.htm ***kjv $$$Search results"),
        QStringLiteral("file /opt/lv/help/indexrus.htm $$$  Help  "),
        QStringLiteral("go kjv 1 1"),
    };
    EXPECT_EQ(HistoryDisplayTexts(h),
              (QStringList{"KJV John 3:16", "Search results", "Help", ""}));
}
