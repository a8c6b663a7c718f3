/*
 * Keeps the visited commands newest first, with a cursor that is either -1 or the index of an
 * entry. Moving back raises the index and moving forward lowers it. BackIndex and ForwardIndex
 * only work out the target; the cursor moves when the caller passes it to Select.
 */
#include "navigation/history.h"

#include "engine/string_procs.h"

#include <algorithm>

using engine::PartAfterSeparator;

namespace navigation {

QString THistory::Newest() const
{
    return m_entries.isEmpty() ? QString() : m_entries.first();
}

void THistory::Assign(const QStringList& entries)
{
    m_entries = entries;
    m_cursor = -1;
}

void THistory::Insert(int index, const QString& entry)
{
    // The size itself is allowed, which appends: with 3 entries, index 9 becomes 3.
    m_cursor = std::clamp(index, 0, int(m_entries.size()));
    m_entries.insert(m_cursor, entry);
}

bool THistory::Add(const QString& command)
{
    if (!m_recording)
        return false;
    if (!m_entries.isEmpty() && m_entries.first() == command)
        return false;
    // Room is made before the new entry goes in. A loop is needed as Assign accepts longer lists:
    // 150 entries shrink to 99, then become 100.
    while (m_entries.size() >= MaxHistoryEntries)
        m_entries.removeLast();
    m_entries.prepend(command);
    m_cursor = 0;
    return true;
}

QString THistory::Current() const
{
    return m_cursor >= 0 ? m_entries.at(m_cursor) : QString();
}

void THistory::Select(int index)
{
    m_cursor = index >= 0 && index < m_entries.size() ? index : -1;
}

int THistory::BackIndex() const
{
    if (m_entries.isEmpty())
        return -1;
    if (m_cursor < 0)
        return 0;
    return m_cursor < m_entries.size() - 1 ? m_cursor + 1 : -1;
}

int THistory::ForwardIndex() const
{
    return m_cursor > 0 ? m_cursor - 1 : -1;
}

THistoryButtons THistory::ButtonStates() const
{
    THistoryButtons b;
    // With no cursor, known stays false, although BackIndex would still offer entry 0.
    if (m_cursor < 0)
        return b;
    b.known = true;
    b.back = m_cursor < m_entries.size() - 1;
    b.forward = m_cursor > 0;
    return b;
}

QString THistory::Take()
{
    if (m_cursor < 0)
        return QString();
    const QString entry = m_entries.takeAt(m_cursor);
    m_cursor = -1;
    return entry;
}

bool THistory::Delete()
{
    if (m_cursor < 0)
        return false;
    m_entries.removeAt(m_cursor);
    // Of 3 entries, deleting index 1 leaves the cursor on the older neighbour that moved up;
    // deleting index 2 moves it to 1.
    if (m_entries.isEmpty())
        m_cursor = -1;
    else if (m_cursor >= m_entries.size())
        m_cursor = m_entries.size() - 1;
    return true;
}

QStringList THistory::DisplayTexts() const
{
    QStringList texts;
    texts.reserve(m_entries.size());
    for (const QString& entry : m_entries)
        texts.append(PartAfterSeparator(entry));
    return texts;
}

}  // namespace navigation
