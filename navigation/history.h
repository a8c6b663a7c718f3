#pragma once
// The history of visited places: one command per entry, index 0 the newest.
//
// The list box beside it shows one item per entry (the display text after "$$$")
// and its selected item is the current place. THistory keeps that place as its
// cursor, an index into the entries (-1: nothing selected), so that the moves run
// without a window; the window keeps its list's row in line through Select().
#include <QString>
#include <QStringList>

namespace navigation {

// The most entries a recording keeps (a longer list loaded from disk stays as it is
// until the next recording).
inline constexpr int MaxHistoryEntries = 100;

// Whether the back and forward buttons are usable at the current place. With no place
// selected neither says anything: the caller leaves the buttons as they are.
struct THistoryButtons {
    bool known = false;  // an item is selected
    bool back = false;
    bool forward = false;
};

class THistory {
public:
    // The commands, newest first.
    const QStringList& Entries() const { return m_entries; }
    int Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    // The newest entry ("" when there is none).
    QString Newest() const;

    // Replaces the entries (the list read from disk) as they are; nothing is selected.
    void Assign(const QStringList& entries);
    // Puts an entry back at index (kept within the list) and selects it.
    void Insert(int index, const QString& entry);

    // While recording is off (a move back, forward or through the list) Add records
    // nothing.
    bool Recording() const { return m_recording; }
    void SetRecording(bool on) { m_recording = on; }

    // Records command at the top and selects it. Nothing is recorded while recording
    // is off or when the newest entry is already exactly this command. Returns true
    // when an entry was added.
    bool Add(const QString& command);

    // The selected entry: its index (-1 for none) and its command ("" for none).
    int Cursor() const { return m_cursor; }
    QString Current() const;
    // Selects the entry at index; an index outside the list selects nothing.
    void Select(int index);

    // The entry the back button moves to (the next older one; entry 0 when nothing is
    // selected), or -1 when there is none.
    int BackIndex() const;
    // The entry the forward button moves to (the next newer one), or -1 when there is none.
    int ForwardIndex() const;
    THistoryButtons ButtonStates() const;

    // Takes the selected entry out of the list (for the double click, which runs it
    // again so that it is recorded at the top). Returns "" and changes nothing when no
    // entry is selected; afterwards nothing is selected.
    QString Take();

    // Deletes the selected entry; the entry now at the same index is selected, or the
    // new last one when the last was deleted, or none when the list is empty. Returns
    // false when nothing was selected.
    bool Delete();

    // The list box items: the display text of every entry, in list order.
    QStringList DisplayTexts() const;

private:
    QStringList m_entries;
    int m_cursor = -1;
    bool m_recording = true;
};

}  // namespace navigation
