#include "personal/memo_key.h"

#include "engine/bible.h"
#include "engine/string_procs.h"

using engine::PartAfterSeparator;
using engine::TBible;
using engine::TSortedStringList;

namespace personal {

QString MemoKey(const TBible& bible, int book, int chapter, int verse)
{
    return bible.BibleShortName + QLatin1Char(' ') + bible.KeyPassageSignature(book, chapter, verse, verse) +
           QStringLiteral(" $$$");
}

int FindMemo(const TSortedStringList& memos, const QString& key)
{
    if (key.isEmpty())
        return -1;
    // Lines that begin with key (ignoring case) lie together from the first line that
    // does not sort before key; among them the one whose beginning is exactly key wins.
    for (int i = memos.LowerBound(key); i < memos.Count(); ++i) {
        const QString& line = memos[i];
        if (QStringView(line).left(key.size()).compare(key, Qt::CaseInsensitive) != 0)
            break;
        if (line.startsWith(key))
            return i;
    }
    return -1;
}

QString MemoText(const TSortedStringList& memos, const QString& key)
{
    const int i = FindMemo(memos, key);
    return i < 0 ? QString() : PartAfterSeparator(memos[i]);
}

}  // namespace personal
