#pragma once
// The memos: one line per verse, "<BibleShortName> <short passage> $$$<text>", kept
// sorted (ignoring letter case) in a TSortedStringList that the chapter page reads
// (see personal/memo_key.h for the key), and written to memos.ini after every change.
#include "personal/personal_file.h"
#include "engine/sorted_string_list.h"

#include <QString>

namespace engine {
class TBible;
}

namespace personal {

class TMemoStore {
public:
    // list: the memo list the chapter page looks memos up in (TSession::MemoList);
    // fileName: the memos.ini of the user's folder.
    TMemoStore(engine::TSortedStringList& list, const QString& fileName);

    // Replaces the list by the lines of the file (missing file: no memos). ok is false
    // when the file is there but cannot be read; the list is then left empty.
    void Load(bool* ok = nullptr);

    const engine::TSortedStringList& List() const { return m_list; }
    const QString& FileName() const { return m_file.Path(); }

    // The key of the memo of verse of the chapter open in bible (CurBook, CurChapter).
    static QString Key(const engine::TBible& bible, int verse);
    // The memo text for key (after "$$$", trimmed), "" when there is none.
    QString Text(const QString& key) const;
    bool Has(const QString& key) const;

    // Writes, changes or deletes the memo of key from the text the user confirmed:
    // its line breaks become blanks, and a text that is empty or blank deletes the
    // memo. The file is written when the list changed. changed (when given) says
    // whether it did.
    TSaveResult Set(const QString& key, const QString& typed, bool* changed = nullptr);
    // Deletes the memo of key (nothing when there is none).
    TSaveResult Remove(const QString& key, bool* changed = nullptr);
    // Writes the whole list (as at exit).
    TSaveResult Save();

private:
    engine::TSortedStringList& m_list;
    TPersonalFile m_file;
};

}  // namespace personal
