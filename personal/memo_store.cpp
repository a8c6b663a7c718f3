/*
 * Looks up, changes and saves memos in a sorted list owned by the caller, which must outlive the
 * store. Changes go through Set, and Remove is Set with an empty text; the file is written only
 * when the list really changed.
 */
#include "personal/memo_store.h"

#include "engine/bible.h"
#include "engine/string_procs.h"
#include "personal/memo_key.h"

using engine::LineBreaksToBlanks;
using engine::TBible;
using engine::TrimText;
using engine::TSortedStringList;

namespace personal {

TMemoStore::TMemoStore(TSortedStringList& list, const QString& fileName) : m_list(list), m_file(fileName) {}

void TMemoStore::Load(bool* ok)
{
    m_list.Assign(m_file.Read(ok));
}

QString TMemoStore::Key(const TBible& bible, int verse)
{
    return MemoKey(bible, bible.CurBook, bible.CurChapter, verse);
}

QString TMemoStore::Text(const QString& key) const
{
    return MemoText(m_list, key);
}

bool TMemoStore::Has(const QString& key) const
{
    return FindMemo(m_list, key) >= 0;
}

TSaveResult TMemoStore::Set(const QString& key, const QString& typed, bool* changed)
{
    // Converted before the comparison below, because the stored line has no breaks either.
    const QString text = LineBreaksToBlanks(typed);
    const int old = FindMemo(m_list, key);
    const bool keep = !TrimText(text).isEmpty();
    const QString line = key + text;
    if (changed)
        *changed = false;
    if (old < 0 && !keep)
        return {};
    if (old >= 0 && keep && m_list[old] == line)
        return {};
    // A changed memo is removed and added anew, not edited in place, so that the list can sort the
    // new line in.
    if (old >= 0)
        m_list.RemoveAt(old);
    if (keep)
        m_list.Add(line);
    if (changed)
        *changed = true;
    return Save();
}

TSaveResult TMemoStore::Remove(const QString& key, bool* changed)
{
    return Set(key, QString(), changed);
}

TSaveResult TMemoStore::Save()
{
    return m_file.Write(m_list.Lines());
}

}  // namespace personal
