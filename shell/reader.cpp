#include "shell/reader.h"

#include "navigation/address_entry.h"
#include "shell/session.h"

namespace shell {

TReader::TReader(TSession& session, QObject* parent) : QObject(parent), m_session(session) {}

bool TReader::PlaceIsFile() const
{
    return CommandForm(m_place) == TCommandForm::File;
}

bool TReader::Busy() const
{
    return m_session.MainBook.Searching;
}

TCommandResult TReader::Run(const QString& command, bool record, bool refresh)
{
    if (command.isEmpty() || Busy())
        return {};
    navigation::THistory& history = m_session.History;
    const QString moduleBefore = m_session.MainBook.IniFile;
    const int cursorBefore = history.Cursor();
    const int sizeBefore = history.Size();
    const bool recording = history.Recording();
    history.SetRecording(record);
    const TCommandResult r = shell::ProcessCommand(m_session, command);
    history.SetRecording(recording);

    if (r.ShowChapter)
        m_place = m_session.LastAddress;
    else if (r.ShowFile)
        m_place = command;
    // the place shown again as the newest entry: the list selects that entry
    if (record && (r.ShowChapter || r.ShowFile) && !history.IsEmpty() && history.Newest() == m_place)
        history.Select(0);

    if (m_session.MainBook.IniFile != moduleBefore && !m_session.MainBook.OnChangeModule)
        emit moduleChanged();
    emit pageComposed(r, refresh);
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
    if (index < 0 || index >= history.Size() || Busy())
        return {};
    history.Select(index);
    const QString entry = history.Take();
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
    if (index == m_session.History.Cursor())
        return;
    m_session.History.Select(index);
    emit historyChanged();
}

TCommandResult TReader::Refresh()
{
    return Run(m_place, false, true);
}

}  // namespace shell
