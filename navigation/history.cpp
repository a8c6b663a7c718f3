#include "navigation/history.h"

#include "engine/string_procs.h"

namespace navigation {

int HistoryBackIndex(const QStringList& history, int itemIndex)
{
    if (history.isEmpty())
        return -1;
    if (itemIndex < 0)
        return 0;
    return itemIndex < history.size() - 1 ? itemIndex + 1 : -1;
}

int HistoryForwardIndex(const QStringList& history, int itemIndex)
{
    if (itemIndex > 0 && itemIndex < history.size())
        return itemIndex - 1;
    return -1;
}

HistoryButtons HistoryButtonStates(const QStringList& history, int itemIndex)
{
    HistoryButtons b;
    if (itemIndex < 0 || itemIndex >= history.size())
        return b;
    b.known = true;
    b.back = itemIndex < history.size() - 1;
    b.forward = itemIndex > 0;
    return b;
}

QString TakeHistoryEntry(QStringList& history, int& itemIndex)
{
    if (itemIndex < 0 || itemIndex >= history.size())
        return QString();
    const QString entry = history.takeAt(itemIndex);
    itemIndex = -1;
    return entry;
}

bool DeleteHistoryEntry(QStringList& history, int& itemIndex)
{
    if (itemIndex < 0 || itemIndex >= history.size())
        return false;
    history.removeAt(itemIndex);
    if (history.isEmpty())
        itemIndex = -1;
    else if (itemIndex >= history.size())
        itemIndex = history.size() - 1;
    return true;
}

QStringList HistoryDisplayTexts(const QStringList& history)
{
    QStringList texts;
    texts.reserve(history.size());
    for (const QString& entry : history)
        texts.append(PartAfterSeparator(entry));
    return texts;
}

}  // namespace navigation
