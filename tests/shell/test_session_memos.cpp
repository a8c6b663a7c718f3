// The memo list in the session: the file the settings read and write, and the memos on
// the chapter page.
#include "personal/memo_store.h"

#include "shell/compose_chapter.h"
#include "shell/settings.h"
#include "tests/personal/personal_test_util.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace engine;
using namespace personal;
using namespace shell;

using personaltest::kKey1;
using personaltest::MemoStoreTest;

// The store and the session share nothing here but the file on disk: first the store writes and
// the settings read, then the settings write and the store reads.
TEST_F(MemoStoreTest, TheFileIsTheOneTheSettingsRead)
{
    TMemoStore store(list, file());
    // The text mixes Latin, a dash and Cyrillic, so an encoding that loses characters would make
    // the two lists differ below.
    store.Set(QStringLiteral("WEB Gen1:1 $$$"), QStringLiteral("Anfang — начало"));
    store.Set(kKey1, QStringLiteral("b"));

    TSession state;
    state.UserPath = dir.path() + QLatin1Char('/');
    LoadSettings(state, TScreenSize{1024, 768});
    EXPECT_EQ(state.MemoList.Lines(), list.Lines());

    // and what the settings write at exit is read back by the store
    state.MemoList.Add(QStringLiteral("KJV Gen1:2 $$$ more"));
    SaveSettings(state, TScreenSize{1024, 768});
    store.Load();
    // Load refills the list handed to the store's constructor, so the line added through the
    // session has to turn up in it.
    EXPECT_EQ(list.Lines(), state.MemoList.Lines());
}

TEST_F(MemoStoreTest, TheChapterPageShowsTheMemoInTheMemoColourWithItsMarkup)
{
    LV_REQUIRE_SHARED_DATA();
    TSession state;
    state.ProgramPath = testsupport::SharedProgramDir() + QLatin1Char('/');
    state.PageTemplate = BuiltInPageTemplate;
    state.Settings.SelTextColor = QStringLiteral("#00AA00");
    state.MainBook.LoadIniFile(state.ProgramPath + personaltest::RealFolder("web") + QStringLiteral("/setup.ini"));
    // Opening comes before the keys are made, because Key takes the book and a verse number but no
    // chapter.
    state.MainBook.OpenChapter(43, 3);

    TMemoStore store(state.MemoList, file());
    // The key says verse 16 while the text says 17, so the position checks below prove that the
    // key places the memo.
    store.Set(TMemoStore::Key(state.MainBook, 16), QStringLiteral("see <b>verse</b> 17"));
    store.Set(TMemoStore::Key(state.MainBook, 1), QStringLiteral("first memo"));

    int book = 43, chapter = 3, verse = 1, verse2 = 0;
    // With the switch off, the memo is in the list and still must not reach the page.
    state.MemosShown = false;
    QString html = ComposeChapter(state, book, chapter, verse, verse2).Html;
    EXPECT_FALSE(html.contains(QStringLiteral("first memo</font>")));

    state.MemosShown = true;
    html = ComposeChapter(state, book, chapter, verse, verse2).Html;
    EXPECT_TRUE(html.contains(QStringLiteral("<font color=#00AA00>see <b>verse</b> 17</font><BR>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<font color=#00AA00>first memo</font><BR>")));
    // each memo stands after its own verse
    const qsizetype memo16 = html.indexOf(QStringLiteral("see <b>verse</b> 17"));
    EXPECT_GT(memo16, html.indexOf(QStringLiteral("<a name=\"16\">")));
    EXPECT_LT(memo16, html.indexOf(QStringLiteral("<a name=\"17\">")));

    // another module with another short name does not show them
    state.MainBook.LoadIniFile(state.ProgramPath + personaltest::RealFolder("kjv") + QStringLiteral("/setup.ini"));
    // The memo list is unchanged and the same chapter is composed; the module loaded is what
    // differs, so the old keys no longer match.
    html = ComposeChapter(state, book, chapter, verse, verse2).Html;
    EXPECT_FALSE(html.contains(QStringLiteral("first memo")));
}
