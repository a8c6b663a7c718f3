#include "shell/reader.h"

#include "personal/bookmark_store.h"
#include "personal/memo_store.h"
#include "platform/text_file.h"
#include "shell/compose_chapter.h"
#include "shell/session.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace shell;

namespace {

// The module "Mini": Alpha (2 chapters), Beta (1), Gamma (3).
struct Reader : ::testing::Test {
    QTemporaryDir tmp;
    std::unique_ptr<TSession> state;
    std::unique_ptr<TReader> reader;
    int composed = 0;
    int refreshed = 0;
    int historyChanges = 0;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        const QString program = tmp.path() + QStringLiteral("/program/");
        ASSERT_TRUE(
            testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("navigation/program/"), program));
        state = std::make_unique<TSession>();
        state->ProgramPath = program;
        state->PageTemplate = BuiltInPageTemplate;
        reader = std::make_unique<TReader>(*state);
        QObject::connect(reader.get(), &TReader::pageComposed, [this](const TCommandResult& r, bool refresh) {
            composed += r.ShowChapter ? 1 : 0;
            refreshed += refresh ? 1 : 0;
        });
        QObject::connect(reader.get(), &TReader::historyChanged, [this] { ++historyChanges; });
    }

    // Book and chapter on screen.
    std::pair<int, int> Shown() const { return {state->MainBook.CurBook, state->MainBook.CurChapter}; }
};

}  // namespace

TEST_F(Reader, ChapterMovesAreRecordedAndBackReturns)
{
    reader->Go(QStringLiteral("go mini 1 1"));
    // Alpha 1 -> Alpha 2 -> Beta 1 -> Gamma 1, each a move of its own
    reader->NextChapter();
    reader->NextChapter();
    reader->NextChapter();
    EXPECT_EQ(Shown(), std::make_pair(3, 1));
    EXPECT_EQ(state->History.Size(), 4);
    EXPECT_EQ(state->History.Cursor(), 0);

    reader->Back();
    EXPECT_EQ(Shown(), std::make_pair(2, 1));
    EXPECT_EQ(state->History.Cursor(), 1);
    reader->PrevChapter();  // a new move from the entry gone back to
    EXPECT_EQ(Shown(), std::make_pair(1, 2));
    EXPECT_EQ(state->History.Size(), 5);
    EXPECT_EQ(state->History.Cursor(), 0);

    // at either end of the module nothing moves and nothing is recorded
    reader->Go(QStringLiteral("go mini 3 3"));
    const int size = state->History.Size();
    EXPECT_FALSE(reader->NextChapter().Ran);
    EXPECT_EQ(Shown(), std::make_pair(3, 3));
    EXPECT_EQ(state->History.Size(), size);
}

TEST_F(Reader, RefreshShowsThePlaceOnScreenNotTheSelectedEntry)
{
    reader->Go(QStringLiteral("go mini 1 1 2"));
    reader->Go(QStringLiteral("go mini 3 1"));
    reader->Back();                                       // Alpha 1, the cursor on entry 1
    reader->GoUnrecorded(QStringLiteral("go mini 2 1"));  // moved without a recording
    const QString place = reader->Place();
    EXPECT_EQ(place, state->LastAddress);
    const QStringList entries = state->History.Entries();
    const int cursor = state->History.Cursor();
    composed = refreshed = historyChanges = 0;

    const TCommandResult r = reader->Refresh();
    EXPECT_TRUE(r.ShowChapter);
    EXPECT_EQ(Shown(), std::make_pair(2, 1));
    EXPECT_EQ(reader->Place(), place);
    EXPECT_EQ(state->History.Entries(), entries);  // nothing recorded
    EXPECT_EQ(state->History.Cursor(), cursor);
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(historyChanges, 0);
}

TEST_F(Reader, RefreshBeforeAnyPageAndWhileSearchingDoesNothing)
{
    EXPECT_FALSE(reader->Refresh().Ran);
    EXPECT_EQ(composed, 0);
    reader->Go(QStringLiteral("go mini 1 2"));
    state->MainBook.Searching = true;
    EXPECT_FALSE(reader->Refresh().Ran);
    EXPECT_FALSE(reader->Go(QStringLiteral("go mini 3 1")).Ran);
    EXPECT_FALSE(reader->Revisit(0).Ran);
    state->MainBook.Searching = false;
    EXPECT_EQ(Shown(), std::make_pair(1, 2));
}

TEST_F(Reader, HistoryEntriesRevisitedRunAgainAndDeleted)
{
    reader->Go(QStringLiteral("go mini 1 1"));
    reader->Go(QStringLiteral("go mini 2 1"));
    reader->Go(QStringLiteral("go mini 3 2"));
    // entries: Gamma 2, Beta 1, Alpha 1
    historyChanges = 0;
    reader->Revisit(2);
    EXPECT_EQ(Shown(), std::make_pair(1, 1));
    EXPECT_EQ(state->History.Cursor(), 2);
    EXPECT_EQ(state->History.Size(), 3);
    EXPECT_EQ(historyChanges, 1);
    // going to the newest place again selects it
    reader->Go(state->History.Newest());
    EXPECT_EQ(state->History.Cursor(), 0);
    EXPECT_EQ(state->History.Size(), 3);

    // run again: the entry moves to the top
    const QString beta = state->History.Entries().at(1);
    reader->RunAgain(1);
    EXPECT_EQ(state->History.Newest(), beta);
    EXPECT_EQ(state->History.Size(), 3);
    // an entry whose module has gone keeps its place
    state->History.Insert(1, QStringLiteral("go gone 1 1 1 0 $$$Gone 1"));
    reader->RunAgain(1);
    EXPECT_EQ(state->History.Entries().at(1), QStringLiteral("go gone 1 1 1 0 $$$Gone 1"));

    EXPECT_EQ(reader->DeleteHistoryEntry(1), 1);
    EXPECT_EQ(state->History.Size(), 3);
    EXPECT_EQ(reader->DeleteHistoryEntry(7), state->History.Cursor());  // out of the list: nothing
    EXPECT_EQ(state->History.Size(), 3);
}

TEST_F(Reader, AFileOnScreenIsThePlace)
{
    const QString help = state->ProgramPath + QStringLiteral("help/found.htm");
    const QString command = QStringLiteral("file ") + help + QStringLiteral(" $$$Help");
    reader->Go(QStringLiteral("go mini 1 1"));
    EXPECT_FALSE(reader->PlaceIsFile());
    reader->Go(command);
    EXPECT_TRUE(reader->PlaceIsFile());
    EXPECT_EQ(reader->Place(), command);
    const int size = state->History.Size();
    const TCommandResult r = reader->Refresh();
    EXPECT_TRUE(r.ShowFile);
    EXPECT_EQ(state->History.Size(), size);
    // a file that cannot be shown is not the place
    reader->Go(QStringLiteral("file /nowhere/x.htm $$$X"));
    EXPECT_EQ(reader->Place(), command);
}

namespace {

TSearchRequest Request(const QString& query)
{
    TSearchRequest r;
    r.Typed = query;
    r.Query = query;
    r.Options = engine::AllWords | engine::AnyOrder | engine::IgnoreCase;
    r.Books.set();
    r.Words = QStringList{query};
    return r;
}

}  // namespace

// The search runs beside the reader's moves and delivers its lines on the reader's thread.
TEST_F(Reader, ASearchFindsEveryHitWhileThePageMoves)
{
    reader->Go(QStringLiteral("go mini 2 1"));
    int finished = 0;
    QString error = QStringLiteral("none");
    QObject::connect(reader.get(), &TReader::searchFinished, [&](const QString& e) {
        ++finished;
        error = e;
    });
    reader->StartSearch(Request(QStringLiteral("two")));
    EXPECT_TRUE(reader->Searching());
    reader->Go(QStringLiteral("go mini 3 3"));  // a move meanwhile
    reader->WaitForSearch();
    EXPECT_FALSE(reader->Searching());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(error.isEmpty());
    // Alpha 1:2, Alpha 2 (both verses), Beta 1:2, Gamma 2 (both), Gamma 3:2
    EXPECT_EQ(reader->SearchResults().size(), 7) << reader->SearchResults().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reader->SearchResults().first().contains(QStringLiteral("<*>two</*>")));
    EXPECT_EQ(Shown(), std::make_pair(3, 3));
    EXPECT_EQ(reader->LastSearch().Typed, QStringLiteral("two"));
    EXPECT_FALSE(reader->SearchStopped());

    // a new search replaces a running one: only its own lines and one end are reported
    finished = 0;
    reader->StartSearch(Request(QStringLiteral("one")));
    reader->StartSearch(Request(QStringLiteral("three")));
    reader->WaitForSearch();
    QCoreApplication::processEvents();  // what the first one may still have posted
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reader->LastSearch().Typed, QStringLiteral("three"));
    for (const QString& line : reader->SearchResults())
        EXPECT_TRUE(line.contains(QStringLiteral("<*>three</*>"))) << line.toStdString();

    // nothing to search: nothing starts
    reader->StartSearch(Request(QString()));
    EXPECT_FALSE(reader->Searching());
    EXPECT_TRUE(reader->SearchResults().isEmpty());
}

TEST_F(Reader, ASearchOfAModuleThatCannotBeReadEndsWithItsError)
{
    reader->Go(QStringLiteral("go mini 1 1"));
    QFile::remove(state->ProgramPath + QStringLiteral("Mini/beta.htm"));
    QString error;
    QObject::connect(reader.get(), &TReader::searchFinished, [&](const QString& e) { error = e; });
    reader->StartSearch(Request(QStringLiteral("one")));
    reader->WaitForSearch();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(reader->Searching());
    // and a reader destroyed while a search runs stops it first
    reader->StartSearch(Request(QStringLiteral("one")));
    reader.reset();
}

// The memo and bookmark files are the user folder's files of those names in whatever
// letter case they have there: the one found is read and written, and no second file
// appears beside it. Without one, the lists are written under their own names.
TEST_F(Reader, PersonalListsAreTheUserFoldersFilesInAnyLetterCase)
{
    struct Case {
        const char* memos;      // the file there before the start ("": none)
        const char* bookmarks;  // likewise
    };
    const Case cases[] = {
        {"Memos.INI", "BOOKMARKS.ini"},
        {"memos.ini", "bookmarks.ini"},
        {"", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memos);
        const QString user = tmp.path() + QStringLiteral("/users/%1/").arg(++n);
        ASSERT_TRUE(QDir().mkpath(user));
        TSession session;
        session.ProgramPath = state->ProgramPath;
        session.PageTemplate = BuiltInPageTemplate;
        session.UserPath = user;
        TReader r(session);
        ASSERT_TRUE(r.Go(QStringLiteral("go mini 1 1")).Ran);
        const QString key = personal::TMemoStore::Key(session.MainBook, 1);

        const QString memoFile = *c.memos ? QString::fromLatin1(c.memos) : QStringLiteral("memos.ini");
        const QString bookmarkFile = *c.bookmarks ? QString::fromLatin1(c.bookmarks) : QStringLiteral("bookmarks.ini");
        if (*c.memos) {
            ASSERT_EQ(platform::WriteTextLines(user + memoFile, {key + QStringLiteral("kept before")}),
                      platform::TWriteResult::Ok);
            ASSERT_EQ(platform::WriteTextLines(user + bookmarkFile, {QStringLiteral("MTB Alpha 1:2 kept before")}),
                      platform::TWriteResult::Ok);
        }
        r.Memos().Load();
        r.Bookmarks().Load();
        EXPECT_EQ(r.Memos().Text(key), *c.memos ? QStringLiteral("kept before") : QString());
        EXPECT_EQ(r.Bookmarks().Count(), *c.bookmarks ? 1 : 0);

        EXPECT_TRUE(r.Memos().Set(key, QStringLiteral("written now")).Saved);
        EXPECT_TRUE(r.Bookmarks().Add(session.MainBook, 1, QStringLiteral("added now")).Saved);
        EXPECT_EQ(QDir(user).entryList(QDir::Files, QDir::Name), QStringList({bookmarkFile, memoFile}));
        const auto memos = platform::ReadTextLines(user + memoFile);
        ASSERT_TRUE(memos.has_value());
        EXPECT_EQ(*memos, QStringList{key + QStringLiteral("written now")});
        const auto bookmarks = platform::ReadTextLines(user + bookmarkFile);
        ASSERT_TRUE(bookmarks.has_value());
        EXPECT_EQ(bookmarks->size(), *c.bookmarks ? 2 : 1);
        EXPECT_TRUE(bookmarks->first().contains(QStringLiteral("added now"))) << bookmarks->first().toStdString();
    }
}
