/*
 * Carries out the reader's commands on the session and runs the text search beside them. Moves
 * through chapters and history all go through Run, which keeps the current place and emits the
 * signals for module, page and history. A search works on a module instance and a thread of its
 * own: the worker leaves hits in pending fields under m_hitsMutex, and DeliverHits and EndSearch,
 * queued to the reader's thread, move them into the results. Each search has a generation number,
 * by which calls queued for an earlier one are recognised and ignored.
 */
#include "shell/reader.h"

#include "engine/errors.h"
#include "navigation/address_entry.h"
#include "personal/bookmark_store.h"
#include "personal/memo_store.h"
#include "shell/session.h"
#include "shell/settings.h"

#include <QMetaObject>

namespace shell {

TReader::TReader(TSession& session, QObject* parent) : QObject(parent), m_session(session) {}

TReader::~TReader()
{
    // The worker uses this object, and destroying a std::thread that is still joinable ends the
    // program, so the search is stopped and joined first.
    if (m_searchBook) {
        m_stopRequested = true;
        m_searchBook->StopSearch();
    }
    JoinSearch();
}

personal::TMemoStore& TReader::Memos()
{
    // Made at the first call and kept; later calls return the same store.
    if (!m_memos)
        m_memos = std::make_unique<personal::TMemoStore>(m_session.MemoList,
                                                         ListFilePath(m_session, QStringLiteral("memos.ini")));
    return *m_memos;
}

personal::TBookmarkStore& TReader::Bookmarks()
{
    if (!m_bookmarks)
        m_bookmarks = std::make_unique<personal::TBookmarkStore>(
            m_session.BookmarkList, ListFilePath(m_session, QStringLiteral("bookmarks.ini")));
    return *m_bookmarks;
}

void TReader::ChangeStyle(const std::function<void(prefs::TViewSettings& style)>& change)
{
    // The signal follows each call, whether or not the change altered a value.
    change(m_session.Settings);
    emit styleChanged();
}

bool TReader::PlaceIsFile() const
{
    return CommandForm(m_place) == TCommandForm::File;
}

bool TReader::Busy() const
{
    // Asks about the module on screen, not m_searching: the background search has its own
    // instance, so commands still run during it.
    return m_session.MainBook.Searching;
}

TCommandResult TReader::Run(const QString& command, bool record, bool refresh)
{
    // A refused command returns an empty result and emits nothing. This also covers Refresh while
    // no place has been shown.
    if (command.isEmpty() || Busy())
        return {};
    navigation::THistory& history = m_session.History;
    const QString moduleBefore = m_session.MainBook.IniFile;
    const int cursorBefore = history.Cursor();
    const int sizeBefore = history.Size();
    const bool recording = history.Recording();
    // Recording is switched for this one command, and the former setting is put back after it.
    history.SetRecording(record);
    const TCommandResult r = shell::ProcessCommand(m_session, command);
    history.SetRecording(recording);

    // A chapter's place is the address the session holds after the command, while a file's place
    // is the command text itself. A command that shows neither leaves the place as it was, so
    // Refresh still repeats the last page.
    if (r.ShowChapter)
        m_place = m_session.LastAddress;
    else if (r.ShowFile)
        m_place = command;
    // the place shown again as the newest entry: the list selects that entry
    if (record && (r.ShowChapter || r.ShowFile) && !history.IsEmpty() && history.Newest() == m_place)
        history.Select(0);

    // The signal is left out when the module has an OnChangeModule callback set.
    if (m_session.MainBook.IniFile != moduleBefore && !m_session.MainBook.OnChangeModule)
        emit moduleChanged();
    emit pageComposed(r, refresh);
    // Recorded is tested too, since an entry that leaves cursor and size as they were would
    // otherwise go unnoticed.
    if (history.Cursor() != cursorBefore || history.Size() != sizeBefore || r.Recorded)
        emit historyChanged();
    return r;
}

TCommandResult TReader::Go(const QString& command)
{
    return Run(command, true, false);
}

TCommandResult TReader::GoUnrecorded(const QString& command)
{
    return Run(command, false, false);
}

TCommandResult TReader::PrevChapter()
{
    return Go(navigation::PrevChapterCommand(m_session.MainBook));
}

TCommandResult TReader::NextChapter()
{
    return Go(navigation::NextChapterCommand(m_session.MainBook));
}

TCommandResult TReader::Revisit(int index)
{
    navigation::THistory& history = m_session.History;
    if (index < 0 || index >= history.Size() || Busy())
        return {};
    // Run compares the cursor only from its own start, so a move made by this Select has to be
    // announced here. The entry is then shown unrecorded: going back and forward adds no entries.
    const int before = history.Cursor();
    history.Select(index);
    if (history.Cursor() != before)
        emit historyChanged();
    return GoUnrecorded(history.Current());
}

TCommandResult TReader::Back()
{
    return Revisit(m_session.History.BackIndex());
}

TCommandResult TReader::Forward()
{
    return Revisit(m_session.History.ForwardIndex());
}

TCommandResult TReader::RunAgain(int index)
{
    navigation::THistory& history = m_session.History;
    // Busy is tested before the entry is taken out, because Run would refuse the command
    // afterwards.
    if (index < 0 || index >= history.Size() || Busy())
        return {};
    history.Select(index);
    const QString entry = history.Take();
    // The size without the taken entry. Of 5 entries 4 are left; a recorded command makes it 5
    // again, and a size still at 4 means that nothing was recorded.
    const int before = history.Size();
    TCommandResult r = Go(entry);
    if (history.Size() == before) {
        // the command recorded nothing (its file or passage could not be shown): the
        // entry keeps its place rather than being lost
        history.Insert(index, entry);
        emit historyChanged();
    }
    return r;
}

int TReader::DeleteHistoryEntry(int index)
{
    navigation::THistory& history = m_session.History;
    // With an index out of range nothing is deleted and the cursor is returned unchanged.
    if (index < 0 || index >= history.Size())
        return history.Cursor();
    history.Select(index);
    history.Delete();
    emit historyChanged();
    return history.Cursor();
}

void TReader::Record(const QString& command)
{
    if (m_session.History.Add(command))
        emit historyChanged();
}

void TReader::SelectHistoryEntry(int index)
{
    // Selecting the current entry again emits nothing, so a list that answers historyChanged by
    // selecting its row does not go round in circles.
    if (index == m_session.History.Cursor())
        return;
    m_session.History.Select(index);
    emit historyChanged();
}

TCommandResult TReader::Refresh()
{
    return Run(m_place, false, true);
}

// ---- the search ------------------------------------------------------------------------------

void TReader::JoinSearch()
{
    // There may be no worker, or one already joined; joining it again would raise an error.
    if (m_worker.joinable())
        m_worker.join();
}

void TReader::StartSearch(const TSearchRequest& request)
{
    // The old worker reads m_request and m_searchBook without a lock, so it must have ended before
    // either is changed below.
    if (m_searching) {
        m_stopRequested = true;
        m_searchBook->StopSearch();
        JoinSearch();
        m_searching = false;
    }
    ++m_generation;  // what the stopped search still posted is dropped
    m_request = request;
    m_hits.clear();
    m_results.clear();
    m_stopped = false;
    {
        const std::lock_guard<std::mutex> lock(m_hitsMutex);
        m_pendingHits.clear();
        m_pendingFound = 0;
        m_pendingBook.clear();
        m_searchError.clear();
        m_deliveryPosted = false;
    }
    // By now the old results are gone, so an empty query just clears the list, with no worker and
    // no searchFinished.
    if (request.Query.isEmpty())
        return;
    // an instance of its own: the module on screen keeps its chapter, and what the
    // search keeps for the next search of the same module stays with it
    const QString descriptor = m_session.MainBook.IniFile;
    if (!m_searchBook || m_searchBook->IniFile != descriptor) {
        m_searchBook = std::make_unique<engine::TBible>();
        try {
            m_searchBook->LoadIniFile(descriptor);
        } catch (const std::exception& e) {
            // An instance whose load failed must not be taken for a ready one by the next search.
            m_searchBook.reset();
            const auto* error = dynamic_cast<const engine::ELumenveraError*>(&e);
            emit searchFinished(error ? error->Message() : QString::fromLocal8Bit(e.what()));
            return;
        }
    }
    engine::TBible& book = *m_searchBook;
    const unsigned generation = m_generation;
    // Called from within Search, so on the worker thread. It must leave m_hits and m_results
    // alone, which belong to the reader's thread, and pass hits on through the pending fields.
    book.OnVerseFound = [this, generation](engine::TBible& b, int found, int bookNumber, int chapter, int verse,
                                           const QByteArray& text) {
        // a stop asked for before the search had begun (which clears the module's flag)
        if (m_stopRequested)
            b.StopSearch();
        const QString name =
            bookNumber >= 1 && bookNumber <= engine::TBible::MaxBooks ? b.FullName[std::size_t(bookNumber)] : QString();
        const std::lock_guard<std::mutex> lock(m_hitsMutex);
        // A call without text reports progress only: the count and book name change, but no hit is
        // added.
        if (!text.isEmpty())
            m_pendingHits.push_back({bookNumber, chapter, verse, text});
        m_pendingFound = found;
        m_pendingBook = name;
        // At most one delivery waits in the event queue. If 1000 verses are found before it runs,
        // they arrive together in one searchProgress.
        if (!m_deliveryPosted) {
            m_deliveryPosted = true;
            QMetaObject::invokeMethod(
                this, [this, generation] { DeliverHits(generation); }, Qt::QueuedConnection);
        }
    };
    book.OnSearchComplete = nullptr;
    // Cleared before the thread starts, or a stop meant for the last search would end this one at
    // its first callback.
    m_stopRequested = false;
    m_searching = true;
    m_worker = std::thread([this, generation, &book] {
        QString error;
        // An exception that left the thread function would end the program, so it is kept as text
        // for EndSearch.
        try {
            book.Search(m_request.Query, m_request.Options, m_request.Books);
        } catch (const engine::ELumenveraError& e) {
            error = e.Message();  // a book file that cannot be read ends the search
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        {
            const std::lock_guard<std::mutex> lock(m_hitsMutex);
            m_searchError = error;
        }
        QMetaObject::invokeMethod(
            this, [this, generation] { EndSearch(generation); }, Qt::QueuedConnection);
    });
}

const QString& TReader::SearchResultLine(int index) const
{
    // A line is built when first asked for and then kept, which spares the work for hits never
    // shown. The index must be that of an existing hit; it is not checked. The reference holds
    // only until m_results is next resized or cleared.
    QString& line = m_results[index];
    if (line.isEmpty()) {
        const THit& h = m_hits[std::size_t(index)];
        line = navigation::ResultLine(*m_searchBook, h.Book, h.Chapter, h.Verse, h.Text, m_request.Words,
                                      m_request.LineOptions);
    }
    return line;
}

const QStringList& TReader::SearchResults() const
{
    for (int k = 0; k < SearchHitCount(); ++k)
        SearchResultLine(k);
    return m_results;
}

void TReader::StopSearch()
{
    if (!m_searching || !m_searchBook)
        return;
    // Only a request: m_searching stays true until EndSearch has run.
    m_stopRequested = true;
    m_searchBook->StopSearch();
}

void TReader::DeliverHits(unsigned generation)
{
    if (generation != m_generation)
        return;
    std::vector<THit> hits;
    int found = 0;
    QString bookName;
    {
        const std::lock_guard<std::mutex> lock(m_hitsMutex);
        hits.swap(m_pendingHits);
        found = m_pendingFound;
        bookName = m_pendingBook;
        // Cleared under the same lock as the swap, so a hit found right afterwards posts a new
        // delivery instead of being left behind.
        m_deliveryPosted = false;
    }
    // The index of the first new hit: with 40 hits held and 10 arriving it is 40. m_results grows
    // to the same length with empty lines, which SearchResultLine fills.
    const int first = int(m_hits.size());
    m_hits.insert(m_hits.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
    m_results.resize(qsizetype(m_hits.size()));
    if (m_searching)
        emit searchProgress(found, bookName, first);
}

void TReader::EndSearch(unsigned generation)
{
    // After WaitForSearch the queued call still arrives, finds m_searching false and returns, so
    // searchFinished is emitted once.
    if (generation != m_generation || !m_searching)
        return;
    JoinSearch();
    // Fetches hits whose delivery has not run yet. It comes before m_searching is cleared, as
    // DeliverHits would otherwise emit no progress for them.
    DeliverHits(generation);
    m_searching = false;
    m_stopped = m_searchBook && m_searchBook->SearchStopped;
    QString error;
    {
        const std::lock_guard<std::mutex> lock(m_hitsMutex);
        error = m_searchError;
    }
    emit searchFinished(error);
}

void TReader::WaitForSearch()
{
    if (!m_searching)
        return;
    // Blocks the caller until the worker ends, then finishes the search directly instead of
    // waiting for the event loop; searchFinished is emitted before this returns.
    JoinSearch();
    EndSearch(m_generation);
}

}  // namespace shell
