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

THistory At(const QStringList& entries, int cursor)
{
    THistory h;
    h.Assign(entries);
    h.Select(cursor);
    return h;
}

std::string Trace(const QStringList& entries, int cursor)
{
    return entries.join(QLatin1Char(',')).toStdString() + " @" + std::to_string(cursor);
}

}  // namespace

TEST(History, AddRecordsAtTheTopAndSelectsIt)
{
    struct Case {
        QStringList before;
        int cursor;
        bool recording;
        QString command;
        bool recorded;
        QStringList after;
        int newCursor;
    };
    const Case cases[] = {
        {{"b", "c"}, 1, true, "a", true, {"a", "b", "c"}, 0},
        {{}, -1, true, "a", true, {"a"}, 0},
        // the same command twice in a row is recorded once
        {{"x", "y"}, 1, true, "x", false, {"x", "y"}, 1},
        // the same command again after another one is a new visit
        {{"y", "x"}, 0, true, "x", true, {"x", "y", "x"}, 0},
        // nothing is recorded while recording is off
        {{"old"}, 0, false, "new", false, {"old"}, 0},
        // a move after going back keeps the newer entries
        {{"c", "b", "a"}, 2, true, "d", true, {"d", "c", "b", "a"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.before, c.cursor) + " + " + c.command.toStdString());
        THistory h = At(c.before, c.cursor);
        h.SetRecording(c.recording);
        EXPECT_EQ(h.Add(c.command), c.recorded);
        EXPECT_EQ(h.Entries(), c.after);
        EXPECT_EQ(h.Cursor(), c.newCursor);
    }
}

TEST(History, TheHundredAndFirstEntryDropsTheOldest)
{
    THistory h;
    const QStringList all = Numbered(101);
    for (const QString& c : all)
        h.Add(c);
    ASSERT_EQ(h.Size(), MaxHistoryEntries);
    EXPECT_EQ(h.Newest(), all.last());
    EXPECT_EQ(h.Entries().last(), all.at(1));  // all.at(0) is gone
    EXPECT_FALSE(h.Entries().contains(all.at(0)));
}

TEST(History, ALongerListFromDiskIsBroughtToTheLimitByTheNextRecording)
{
    THistory h;
    h.Assign(Numbered(130));
    EXPECT_EQ(h.Size(), 130);  // loading keeps it as it is
    EXPECT_EQ(h.Cursor(), -1);
    h.Add(QStringLiteral("new"));
    EXPECT_EQ(h.Size(), MaxHistoryEntries);
    EXPECT_EQ(h.Newest(), QStringLiteral("new"));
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
        const THistory h = At(Numbered(c.count), c.selected);
        EXPECT_EQ(h.BackIndex(), c.back);
        EXPECT_EQ(h.ForwardIndex(), c.forward);
        const THistoryButtons b = h.ButtonStates();
        EXPECT_EQ(b.known, c.known);
        EXPECT_EQ(b.back, c.backEnabled);
        EXPECT_EQ(b.forward, c.forwardEnabled);
    }
}

TEST(History, GoingBackTwiceThenRecordingKeepsEverything)
{
    THistory h = At({"c", "b", "a"}, 0);
    h.Select(h.BackIndex());
    h.Select(h.BackIndex());
    ASSERT_EQ(h.Cursor(), 2);
    EXPECT_EQ(h.Current(), QStringLiteral("a"));
    EXPECT_EQ(h.BackIndex(), -1);
    h.Add(QStringLiteral("d"));
    EXPECT_EQ(h.Entries(), (QStringList{"d", "c", "b", "a"}));
}

// The window selects the row the reader clicked: a row outside the list is no place.
TEST(History, TheCursorStaysInsideTheList)
{
    struct Case {
        QStringList entries;
        int select;
        int cursor;
        const char* current;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, 2, 2, "c"},
        {{"a", "b", "c"}, 3, -1, ""},
        {{"a", "b", "c"}, -2, -1, ""},
        {{}, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.entries, c.select));
        const THistory h = At(c.entries, c.select);
        EXPECT_EQ(h.Cursor(), c.cursor);
        EXPECT_EQ(h.Current(), QString::fromUtf8(c.current));
    }
}

TEST(History, DoubleClickMovesAnEntryToTheTop)
{
    THistory h = At({"1", "2", "3", "4", "5", "6"}, 4);
    const QString entry = h.Take();
    EXPECT_EQ(entry, QStringLiteral("5"));
    EXPECT_EQ(h.Cursor(), -1);
    h.Add(entry);  // run again with recording on
    EXPECT_EQ(h.Entries(), (QStringList{"5", "1", "2", "3", "4", "6"}));
    EXPECT_EQ(h.Cursor(), 0);

    h.Select(-1);
    EXPECT_TRUE(h.Take().isEmpty());
    EXPECT_EQ(h.Size(), 6);
}

// An entry taken for a double click whose command then records nothing goes back
// to its row (or the end, when the list has grown shorter meanwhile).
TEST(History, ATakenEntryIsPutBackAndSelected)
{
    struct Case {
        QStringList before;
        int index;
        QStringList after;
        int cursor;
    };
    const Case cases[] = {
        {{"a", "c"}, 1, {"a", "x", "c"}, 1},
        {{"a", "b"}, 5, {"a", "b", "x"}, 2},
        {{}, 0, {"x"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.before, c.index));
        THistory h = At(c.before, -1);
        h.Insert(c.index, QStringLiteral("x"));
        EXPECT_EQ(h.Entries(), c.after);
        EXPECT_EQ(h.Cursor(), c.cursor);
    }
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
        {{"a", "b", "c"}, 1, {"a", "c"}, 1, true},  // the item now at the same index
        {{"a", "b", "c"}, 2, {"a", "b"}, 1, true},  // the last: the one before it
        {{"a"}, 0, {}, -1, true},                   // the only one: nothing left
        {{"a", "b"}, -1, {"a", "b"}, -1, false},    // nothing selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.before, c.selected));
        THistory h = At(c.before, c.selected);
        EXPECT_EQ(h.Delete(), c.deleted);
        EXPECT_EQ(h.Entries(), c.after);
        EXPECT_EQ(h.Cursor(), c.newSelected);
    }
}

TEST(History, ListItemsShowTheTextAfterTheSeparator)
{
    THistory h;
    h.Assign({
        QStringLiteral("go kjv 43 3 16 0 $$$KJV John 3:16"),
        QStringLiteral("file /tmp/corvexal/search1.htm ***kjv $$$Search results"),
        QStringLiteral("file /opt/lv/help/indexrus.htm $$$  Help  "),
        QStringLiteral("go kjv 1 1"),
    });
    EXPECT_EQ(h.DisplayTexts(), (QStringList{"KJV John 3:16", "Search results", "Help", ""}));
}
