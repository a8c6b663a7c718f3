/*
 * Keeps the bookmark list and writes it out after each change. The list belongs to the caller and
 * is held by reference, so it must outlive the store. ProposedText supplies a text to edit; what
 * the reader typed goes through DisplayText into Line, and Add puts that line in front and saves.
 */
#include "personal/bookmark_store.h"

#include "engine/bible.h"
#include "engine/string_procs.h"
#include "engine/passage_command.h"

using engine::FilterTags;
using engine::LineBreaksToBlanks;
using engine::PartAfterSeparator;
using engine::RemoveFootnotes;
using engine::StripStrongs;
using engine::TBible;
using engine::TrimText;
using engine::WideSplitLeadingNumber;

namespace personal {

TBookmarkStore::TBookmarkStore(QStringList& list, const QString& fileName) : m_list(list), m_file(fileName) {}

void TBookmarkStore::Load(bool* ok)
{
    m_list = m_file.Read(ok);
}

QString TBookmarkStore::Title(int index) const
{
    if (index < 0 || index >= m_list.size())
        return QString();
    return PartAfterSeparator(m_list.at(index));
}

QString TBookmarkStore::ProposedText(const TBible& bible, int verse)
{
    // Verses count from 1 and Lines from 0: verse 3 is Lines.at(2).
    if (verse < 1 || verse > bible.Lines.size())
        return QString();
    QString text = bible.Lines.at(verse - 1);
    if (bible.StrongNumbers)
        text = StripStrongs(text);
    // the reader types over plain text: the verse's markup and notes are left out
    text = FilterTags(RemoveFootnotes(text), QString());
    // The first trim brings the verse number to the very start for the split; the second drops the
    // blank that stood after it.
    text = TrimText(text);
    WideSplitLeadingNumber(text, QString());
    return TrimText(text);
}

QString TBookmarkStore::DisplayText(const TBible& bible, int verse, const QString& typed)
{
    // A bookmark is one line of the file, so a line break in the typed text would cut it in two.
    return LineBreaksToBlanks(bible.BibleShortName + QLatin1Char(' ') +
                              bible.ShortPassageSignature(bible.CurBook, bible.CurChapter, verse, verse) +
                              QLatin1Char(' ') + typed);
}

QString TBookmarkStore::Line(const TBible& bible, int verse, const QString& typed)
{
    return engine::TPassageCommand{.Module = bible.ShortPath,
                                   .Book = bible.CurBook,
                                   .Chapter = bible.CurChapter,
                                   .Verse = verse,
                                   .Display = DisplayText(bible, verse, typed)}
        .Format();
}

TSaveResult TBookmarkStore::Add(const TBible& bible, int verse, const QString& typed)
{
    m_list.prepend(Line(bible, verse, typed));
    return Save();
}

TSaveResult TBookmarkStore::Remove(int index, int& select)
{
    select = -1;
    if (index < 0 || index >= m_list.size())
        return {};
    m_list.removeAt(index);
    // With three bookmarks, removing index 2 leaves two and selects 1; removing the only one
    // leaves none and gives 0 - 1 = -1.
    select = index == m_list.size() ? index - 1 : index;
    return Save();
}

TSaveResult TBookmarkStore::Save()
{
    return m_file.Write(m_list);
}

}  // namespace personal
