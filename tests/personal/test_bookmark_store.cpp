// Bookmarks: the line of a bookmark, newest first, an empty text, the proposed text,
// deleting (the last, the only one) and the file written after every change.
#include "personal/bookmark_store.h"

#include "engine/string_procs.h"
#include "tests/personal/personal_test_util.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace engine;
using namespace personal;

namespace {

class BookmarkStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList list;
    TBible web;
    QString file() const { return dir.filePath(QStringLiteral("bookmarks.ini")); }
    QStringList OnDisk() const
    {
        QStringList fresh;
        TBookmarkStore(fresh, file()).Load();
        return fresh;
    }
    void SetUp() override
    {
        if (testsupport::SharedProgramDir().isEmpty())
            GTEST_SKIP() << "real modules not found (set LUMENVERA_TEST_DATA or run scripts/test.sh); skipped";
        personaltest::OpenRealChapter(web, "web", 43, 3);
    }
};

}  // namespace

TEST_F(BookmarkStoreTest, ALineIsAGoCommandWithItsTitle)
{
    EXPECT_EQ(TBookmarkStore::Line(web, 16, QStringLiteral("loved")),
              QStringLiteral("go ") + web.ShortPath + QStringLiteral(" 43 3 16 0 $$$WEB John 3:16 loved"));
    // an empty text still makes a bookmark: name, reference and a trailing blank
    EXPECT_EQ(TBookmarkStore::DisplayText(web, 16, QString()), QStringLiteral("WEB John 3:16 "));
    EXPECT_EQ(TBookmarkStore::DisplayText(web, 2, QStringLiteral("came\r\nby night\nto Jesus")),
              QStringLiteral("WEB John 3:2 came by night to Jesus"));
    // a text that looks like a format does not disturb the numbers
    EXPECT_EQ(TBookmarkStore::Line(web, 5, QStringLiteral("%1 %2")),
              QStringLiteral("go ") + web.ShortPath + QStringLiteral(" 43 3 5 0 $$$WEB John 3:5 %1 %2"));
}

TEST_F(BookmarkStoreTest, NewestFirstDuplicatesKeptAndWrittenAtOnce)
{
    TBookmarkStore store(list, file());
    EXPECT_TRUE(store.Add(web, 16, QStringLiteral("first")).Saved);
    EXPECT_EQ(OnDisk(), list);
    store.Add(web, 3, QString());
    store.Add(web, 16, QStringLiteral("first"));
    ASSERT_EQ(store.Count(), 3);
    EXPECT_EQ(store.Title(0), QStringLiteral("WEB John 3:16 first"));
    EXPECT_EQ(store.Title(1), QStringLiteral("WEB John 3:3"));  // shown trimmed
    EXPECT_EQ(list.at(1), QStringLiteral("go ") + web.ShortPath + QStringLiteral(" 43 3 3 0 $$$WEB John 3:3 "));
    EXPECT_EQ(list.at(0), list.at(2));
    EXPECT_EQ(OnDisk(), list);
    EXPECT_EQ(store.Title(3), QString());
    EXPECT_EQ(store.Title(-1), QString());
}

TEST_F(BookmarkStoreTest, DeletingSelectsTheNextOrThePreviousItem)
{
    TBookmarkStore store(list, file());
    for (int v : {1, 2, 3})
        store.Add(web, v, QString());
    // list: verse 3, verse 2, verse 1
    int select = 99;
    store.Remove(1, select);  // a middle one: the next takes its place
    EXPECT_EQ(select, 1);
    EXPECT_EQ(store.Title(1), QStringLiteral("WEB John 3:1"));
    store.Remove(1, select);  // the last one: the one before it
    EXPECT_EQ(select, 0);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(OnDisk(), list);
    store.Remove(0, select);  // the only one: nothing is left to select
    EXPECT_EQ(select, -1);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(OnDisk().isEmpty());
    store.Remove(0, select);  // nothing there: nothing changes
    EXPECT_EQ(select, -1);
}

TEST_F(BookmarkStoreTest, TheProposedTextIsTheVerseWithoutNumbers)
{
    TBible kjv;
    personaltest::OpenRealChapter(kjv, "kjv", 43, 3);
    const QString proposed = TBookmarkStore::ProposedText(kjv, 16);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("\u00B6 For God so loved"))) << proposed.toStdString();
    EXPECT_EQ(LeadingDigits(proposed), QString());
    for (const QChar c : proposed) {
        EXPECT_FALSE(c.isDigit()) << proposed.toStdString();
        EXPECT_NE(c, QLatin1Char('<')) << proposed.toStdString();  // no markup (red letters) either
    }
    EXPECT_TRUE(TBookmarkStore::ProposedText(web, 16).startsWith(QStringLiteral("For God so loved the world")));
    EXPECT_EQ(TBookmarkStore::ProposedText(web, 0), QString());
    EXPECT_EQ(TBookmarkStore::ProposedText(web, 999), QString());
}

TEST_F(BookmarkStoreTest, AFailedWriteIsReportedOnce)
{
    QStringList mine;
    TBookmarkStore store(mine, dir.filePath(QStringLiteral("missing/bookmarks.ini")));
    const TSaveResult first = store.Add(web, 1, QString());
    EXPECT_FALSE(first.Saved);
    EXPECT_FALSE(first.Message.isEmpty());
    const TSaveResult second = store.Add(web, 2, QString());
    EXPECT_FALSE(second.Saved);
    EXPECT_TRUE(second.Message.isEmpty());
    EXPECT_EQ(store.Count(), 2);  // kept in memory
}
