#pragma once
// The history of visited places: one command per entry, index 0 the newest.
//
// The list box beside it shows one item per entry (the display text after "$$$")
// and its selected item is the current place; these functions keep that place as
// an index into the list (-1: nothing selected) so that they run without a window.
#include <QString>
#include <QStringList>

namespace navigation {

// The most entries a recording keeps (a longer list loaded from disk stays as it is
// until the next recording).
inline constexpr int MaxHistoryEntries = 100;

// Records command at the top and selects it. Nothing is recorded while historyOn is
// false or when the newest entry is already exactly this command. Returns true when
// an entry was added. (Inline: the dispatcher records through it as well.)
inline bool AddToHistory(QStringList& history, int& itemIndex, bool historyOn, const QString& command)
{
    if (!historyOn)
        return false;
    if (!history.isEmpty() && history.first() == command)
        return false;
    while (history.size() >= MaxHistoryEntries)
        history.removeLast();
    history.prepend(command);
    itemIndex = 0;
    return true;
}

// The item the back button moves to (the next older one; item 0 when nothing is
// selected), or -1 when there is none.
int HistoryBackIndex(const QStringList& history, int itemIndex);
// The item the forward button moves to (the next newer one), or -1 when there is none.
int HistoryForwardIndex(const QStringList& history, int itemIndex);

// Whether the back and forward buttons are usable at the given place. With no place
// selected neither says anything: the caller leaves the buttons as they are.
struct HistoryButtons {
    bool known = false;  // an item is selected
    bool back = false;
    bool forward = false;
};
HistoryButtons HistoryButtonStates(const QStringList& history, int itemIndex);

// Takes the selected entry out of the list (for the double click, which runs it
// again so that it is recorded at the top). Returns "" and changes nothing when no
// entry is selected. itemIndex becomes -1.
QString TakeHistoryEntry(QStringList& history, int& itemIndex);

// Deletes the selected entry; the item now at the same index is selected, or the new
// last one when the last was deleted, or none when the list is empty. Returns false
// when nothing was selected.
bool DeleteHistoryEntry(QStringList& history, int& itemIndex);

// The list box items: the display text of every entry, in list order.
QStringList HistoryDisplayTexts(const QStringList& history);

}  // namespace navigation
