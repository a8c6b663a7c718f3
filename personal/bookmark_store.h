#pragma once
// The bookmarks: newest first, duplicates allowed, each a "go" command of the
// dispatcher followed by its display text:
//     go <ShortPath> <book> <chapter> <verse> 0 $$$<display text>
// kept in a QStringList (TSession::BookmarkList) and written to bookmarks.ini after
// every change.
#include "personal/personal_file.h"

#include <QString>
#include <QStringList>

namespace engine {
class TBible;
}

namespace personal {

class TBookmarkStore {
public:
    TBookmarkStore(QStringList& list, const QString& fileName);

    // Replaces the list by the lines of the file (missing file: no bookmarks).
    void Load(bool* ok = nullptr);

    const QStringList& List() const { return m_list; }
    int Count() const { return int(m_list.size()); }
    const QString& FileName() const { return m_file.Path(); }
    // The display text of bookmark index (after "$$$", trimmed), "" for a bad index.
    QString Title(int index) const;

    // The text proposed for a bookmark of verse of the chapter open in bible: the
    // verse without Strong's numbers (when the module has them) and without its
    // leading number, trimmed.
    static QString ProposedText(const engine::TBible& bible, int verse);
    // BibleShortName + " " + short passage of the verse + " " + typed, as one line.
    static QString DisplayText(const engine::TBible& bible, int verse, const QString& typed);
    // The bookmark line of verse of the chapter open in bible.
    static QString Line(const engine::TBible& bible, int verse, const QString& typed);

    // Adds a bookmark of verse in front of the others (also with an empty text).
    TSaveResult Add(const engine::TBible& bible, int verse, const QString& typed);
    // Deletes bookmark index. select becomes the index to select afterwards: the same
    // index, or the one before it when the last was deleted; -1 when none is left (or
    // index was not in the list, which changes nothing).
    TSaveResult Remove(int index, int& select);
    // Writes the whole list (as at exit).
    TSaveResult Save();

private:
    QStringList& m_list;
    TPersonalFile m_file;
};

}  // namespace personal
