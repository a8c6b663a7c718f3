// Memos: writing, changing and deleting, the key of a verse, the file written after
// every change and a failed write reported once.
#include "personal/memo_store.h"

#include "engine/string_procs.h"
#include "platform/text_file.h"
#include "tests/personal/personal_test_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace engine;
using namespace personal;

using personaltest::kKey1;
using personaltest::kKey12;
using personaltest::MemoStoreTest;

TEST_F(MemoStoreTest, AddChangeAndDeleteReachTheFileAtOnce)
{
    // The store works on the list it is given, so these tests can look at list directly to see
    // what a call did.
    TMemoStore store(list, file());
    bool changed = false;
    TSaveResult r = store.Set(kKey1, QStringLiteral("first thought"), &changed);
    EXPECT_TRUE(r.Saved);
    EXPECT_TRUE(r.Message.isEmpty());
    EXPECT_TRUE(changed);
    // nothing else is needed for the memo to survive a kill of the program now
    EXPECT_EQ(OnDisk(), QStringList{kKey1 + QStringLiteral("first thought")});

    // The list refuses only equal lines, so a new text under the same key would stand beside the
    // old one unless the old line were taken out. Comparing the whole file shows that just one is
    // left.
    store.Set(kKey1, QStringLiteral("second thought"), &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(OnDisk(), QStringList{kKey1 + QStringLiteral("second thought")});
    EXPECT_EQ(store.Text(kKey1), QStringLiteral("second thought"));

    store.Remove(kKey1, &changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(OnDisk().isEmpty());
    EXPECT_FALSE(store.Has(kKey1));
}

TEST_F(MemoStoreTest, TypedTextBecomesOneLineAndABlankTextDeletes)
{
    TMemoStore store(list, file());
    // A memo is one line of the list, so each line break, "\r\n" or "\n", becomes a single blank.
    store.Set(kKey1, QStringLiteral("line one\r\nline two\nline three"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], kKey1 + QStringLiteral("line one line two line three"));

    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\r\n \r\n")}) {
        // Puts a memo back in every round, so that the blank text that follows has something to
        // delete.
        store.Set(kKey1, QStringLiteral("again"));
        store.Set(kKey1, blank);
        EXPECT_FALSE(store.Has(kKey1)) << blank.toStdString();
        EXPECT_TRUE(OnDisk().isEmpty());
    }
    // deleting what is not there changes nothing
    bool changed = true;
    // Saved is true although there was no memo to delete; only changed tells that nothing
    // happened. It starts as true so that the call has to clear it.
    EXPECT_TRUE(store.Set(kKey1, QString(), &changed).Saved);
    EXPECT_FALSE(changed);
}

TEST_F(MemoStoreTest, ConfirmingAMemoUnchangedKeepsOneLine)
{
    TMemoStore store(list, file());
    store.Set(kKey1, QStringLiteral("  spaced  "));
    EXPECT_EQ(store.Text(kKey1), QStringLiteral("spaced"));  // the dialog shows it trimmed
    bool changed = false;
    // Does what confirming the dialog does: the trimmed text read from the store goes back under
    // the same key. If the padded line stayed, the trimmed one would differ from it and the count
    // would become 2.
    store.Set(kKey1, store.Text(kKey1), &changed);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(store.Text(kKey1), QStringLiteral("spaced"));
}

TEST_F(MemoStoreTest, VerseOneAndVerseTwelveKeepTheirOwnMemos)
{
    LV_REQUIRE_SHARED_DATA();
    TBible web;
    personaltest::OpenRealChapter(web, "web", 43, 3);
    // Ties the fixed keys used by the other tests to what Key builds for verses 1 and 12 of a real
    // chapter.
    ASSERT_EQ(TMemoStore::Key(web, 1), kKey1);
    ASSERT_EQ(TMemoStore::Key(web, 12), kKey12);

    TMemoStore store(list, file());
    // Verse 12 goes in first and alone, because that is when a search for verse 1 by a mere
    // beginning, "3:1", would hit "3:12".
    store.Set(TMemoStore::Key(web, 12), QStringLiteral("twelve"));
    EXPECT_FALSE(store.Has(TMemoStore::Key(web, 1)));
    store.Set(TMemoStore::Key(web, 1), QStringLiteral("one"));
    EXPECT_EQ(store.Text(TMemoStore::Key(web, 1)), QStringLiteral("one"));
    EXPECT_EQ(store.Text(TMemoStore::Key(web, 12)), QStringLiteral("twelve"));
    store.Remove(TMemoStore::Key(web, 1));
    EXPECT_EQ(store.Text(TMemoStore::Key(web, 12)), QStringLiteral("twelve"));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(MemoStoreTest, AWriteThatFailsIsReportedOnceUntilAWriteSucceeds)
{
    const QString folder = dir.filePath(QStringLiteral("user"));
    TMemoStore store(list, folder + QStringLiteral("/memos.ini"));  // the folder is not there yet

    // The write fails, but the memo stays in the list, and the message names the file.
    TSaveResult r = store.Set(kKey1, QStringLiteral("one"));
    EXPECT_FALSE(r.Saved);
    EXPECT_TRUE(r.Message.contains(QStringLiteral("memos.ini"))) << r.Message.toStdString();
    EXPECT_EQ(store.Text(kKey1), QStringLiteral("one"));  // kept while the program runs

    r = store.Set(kKey12, QStringLiteral("twelve"));
    EXPECT_FALSE(r.Saved);
    EXPECT_TRUE(r.Message.isEmpty());  // said once already

    ASSERT_TRUE(QDir().mkpath(folder));
    r = store.Set(kKey12, QStringLiteral("twelve, later"));
    EXPECT_TRUE(r.Saved);
    // Two lines, because a write puts the whole list into the file: the memo of verse 1, whose own
    // write failed, is saved along with verse 12.
    EXPECT_EQ(platform::ReadTextLines(folder + QStringLiteral("/memos.ini"))->size(), 2);

    // Makes writing fail again. The success just before has reset the report, so this failure
    // carries a message.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    r = store.Set(kKey1, QStringLiteral("one, later"));
    EXPECT_FALSE(r.Saved);
    EXPECT_FALSE(r.Message.isEmpty());  // a new failure after a success is told again
}

TEST_F(MemoStoreTest, AnUnreadableFileLeavesNoMemos)
{
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder in the file's place
    // A line from before the load, to show that a failed read empties the list instead of leaving
    // old memos in it.
    list.Add(QStringLiteral("stale $$$ x"));
    TMemoStore store(list, file());
    bool ok = true;
    store.Load(&ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(list.isEmpty());
}
