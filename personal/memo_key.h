#pragma once
// Memo lines of MemoList: "<BibleShortName> <short passage> $$$<text>", e.g.
// "KJV Gen1:1 $$$ In the beginning". The part up to and including "$$$" is the key;
// there is at most one memo per key.
#include "engine/sorted_string_list.h"

#include <QString>

namespace engine {
class TBible;
}

namespace personal {

// The key of the memo of a verse of the module's current numbering:
// BibleShortName + " " + ShortPassageSignature(book, chapter, verse, verse) + " $$$".
QString MemoKey(const engine::TBible& bible, int book, int chapter, int verse);

// Index of the memo line that begins with key (letter case counts), or -1. A binary
// search in the list's own order, so it finds every line the list holds.
int FindMemo(const engine::TSortedStringList& memos, const QString& key);

// The memo text of the line found for key (the text after "$$$", trimmed), or "" when
// there is no such line.
QString MemoText(const engine::TSortedStringList& memos, const QString& key);

}  // namespace personal
