#pragma once
// TReader: the one owner of where the reader is. Every move of the main view goes
// through it: it carries the command out on the session (shell/dispatcher.h), keeps
// the place on screen (the command that shows it) and the history with its cursor,
// and says what changed by signals. Showing the place again after a setting changed
// (Refresh) runs that place, never another history entry, and records nothing.
//
// It needs no window: the window subscribes to its signals and puts the pages on
// screen; a test drives it on a session of its own.
#include "shell/dispatcher.h"

#include <QObject>
#include <QString>

namespace shell {

struct TSession;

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

signals:
    // A command ran; refresh is true for Refresh. Sent after the module changed, before
    // the history's change.
    void pageComposed(const shell::TCommandResult& result, bool refresh);
    // Another module was loaded into MainBook.
    void moduleChanged();
    // The history's entries or its cursor changed.
    void historyChanged();

private:
    TCommandResult Run(const QString& command, bool record, bool refresh);

    TSession& m_session;
    QString m_place;
};

}  // namespace shell
