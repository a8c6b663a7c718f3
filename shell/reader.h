#pragma once
// TReader: the one owner of where the reader is. Every move of the main view goes
// through it: it carries the command out on the session (shell/dispatcher.h), keeps
// the place on screen (the command that shows it) and the history with its cursor,
// and says what changed by signals. Showing the place again after a setting changed
// (Refresh) runs that place, never another history entry, and records nothing.
//
// It needs no window: the window subscribes to its signals and puts the pages on
// screen; a test drives it on a session of its own.
#include "engine/bible.h"
#include "navigation/search_results.h"
#include "shell/dispatcher.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace prefs {
struct TViewSettings;
}
namespace personal {
class TBookmarkStore;
class TMemoStore;
}  // namespace personal

namespace shell {

struct TSession;

// A search as Find read it (navigation/search_results.h).
using navigation::TSearchRequest;

class TReader : public QObject {
    Q_OBJECT

public:
    explicit TReader(TSession& session, QObject* parent = nullptr);

    TSession& Session() { return m_session; }
    const TSession& Session() const { return m_session; }

    // The command of what the main view shows: the normal form of a passage, or a file
    // command ("" before the first page).
    const QString& Place() const { return m_place; }
    // The main view shows a file rather than a chapter of the module.
    bool PlaceIsFile() const;
    // The module on screen is being searched: nothing may move meanwhile.
    bool Busy() const;

    // Carries a command out and records it at the top of the history.
    TCommandResult Go(const QString& command);
    // Carries a command out without recording it.
    TCommandResult GoUnrecorded(const QString& command);
    // The previous and next chapter of the module on screen (recorded like any move;
    // nothing happens at either end of the module).
    TCommandResult PrevChapter();
    TCommandResult NextChapter();

    // Moves to history entry index without recording it; the cursor moves there.
    TCommandResult Revisit(int index);
    TCommandResult Back();
    TCommandResult Forward();
    // Runs history entry index again as a new move: it leaves its place and is recorded
    // at the top. An entry whose command shows nothing keeps its place.
    TCommandResult RunAgain(int index);
    // Deletes history entry index; returns the entry selected afterwards (-1: none).
    int DeleteHistoryEntry(int index);
    // Records a command at the top of the history without carrying it out (a move
    // within the page on screen, such as a verse link).
    void Record(const QString& command);
    // Selects a history entry without moving (the list's selection followed).
    void SelectHistoryEntry(int index);

    // Shows the place on screen again, after a setting that changes the page (numbers,
    // memos, the parallel text, fonts and colours). Records nothing, moves nothing:
    // pageComposed says refresh, and the view keeps the verse at its top.
    TCommandResult Refresh();

    // ---- the search ----------------------------------------------------------------------
    // The search runs on a thread of its own over an instance of the module on screen
    // (the page is never touched and every move stays possible meanwhile); its result
    // lines arrive in batches on this object's thread.
    bool Searching() const { return m_searching; }
    // Starts a search of the module on screen; a running one is stopped first (its
    // results are dropped). A request with an empty Query starts nothing.
    void StartSearch(const TSearchRequest& request);
    // Stops the running search; the hits found so far stay, and searchFinished follows.
    void StopSearch();
    // Waits for the running search to end and delivers what is left (searchFinished
    // included) before it returns.
    void WaitForSearch();
    // The last search as it was started, and its result lines so far.
    const TSearchRequest& LastSearch() const { return m_request; }
    // Every result line (each one made when first asked for).
    const QStringList& SearchResults() const;
    // The hits so far, and the result line of one of them (made when first asked for: a
    // result page makes only its own lines).
    int SearchHitCount() const { return int(m_hits.size()); }
    const QString& SearchResultLine(int index) const;
    // Whether the last search was stopped before its end.
    bool SearchStopped() const { return m_stopped; }

    // ---- the personal lists ----------------------------------------------------------------
    // The memos and the bookmarks of the session with their files, written after every
    // change. Each file is named once, at the first use (after the lists were read at
    // start-up): the user folder's file of that name in any letter case, or the place a
    // list that could not be read was set aside to.
    personal::TMemoStore& Memos();
    personal::TBookmarkStore& Bookmarks();

    // ---- the view style ------------------------------------------------------------------
    // The fonts and colours of the reading views are the session's settings: the main
    // view shows the main text's font, the views of the side pages the reference font,
    // and all of them the page colours. A change goes through here, and styleChanged
    // tells every view.
    void ChangeStyle(const std::function<void(prefs::TViewSettings& style)>& change);

signals:
    // A command ran; refresh is true for Refresh. Sent after the module changed, before
    // the history's change.
    void pageComposed(const shell::TCommandResult& result, bool refresh);
    // Another module was loaded into MainBook.
    void moduleChanged();
    // The history's entries or its cursor changed.
    void historyChanged();
    // The running search: hits found so far (result lines from index first on are new)
    // and the book being searched.
    void searchProgress(int found, const QString& bookName, int first);
    // The search ended (error: why it could not go on, "" when it ran to its end or was
    // stopped).
    void searchFinished(const QString& error);
    // The fonts or colours of the reading views changed (ChangeStyle).
    void styleChanged();

public:
    ~TReader() override;

private:
    TCommandResult Run(const QString& command, bool record, bool refresh);
    // On this object's thread: the lines found since the last delivery, then the end.
    void DeliverHits(unsigned generation);
    void EndSearch(unsigned generation);
    void JoinSearch();

    TSession& m_session;
    QString m_place;
    std::unique_ptr<personal::TMemoStore> m_memos;
    std::unique_ptr<personal::TBookmarkStore> m_bookmarks;

    // the search (the worker thread writes only the fields under m_hitsMutex)
    std::unique_ptr<engine::TBible> m_searchBook;
    std::thread m_worker;
    bool m_searching = false;
    bool m_stopped = false;
    std::atomic<bool> m_stopRequested = false;
    unsigned m_generation = 0;
    TSearchRequest m_request;
    // a hit as the search reports it; its result line is made when first asked for
    struct THit {
        int Book = 0;
        int Chapter = 0;
        int Verse = 0;
        QByteArray Text;
    };
    std::vector<THit> m_hits;
    mutable QStringList m_results;  // the lines of m_hits ("" where not made yet)
    std::mutex m_hitsMutex;
    std::vector<THit> m_pendingHits;
    int m_pendingFound = 0;
    QString m_pendingBook;
    QString m_searchError;
    bool m_deliveryPosted = false;
};

}  // namespace shell
