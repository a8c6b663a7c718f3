/*
 * Turns a typed reference, a row picked in a list or a chapter move into the command text for the
 * dispatcher; no navigation happens here. The functions read the module's open book and chapter
 * and its chapter counts, and most build their answer with TPassageCommand::Format. Books and
 * chapters count from 1, list rows from 0. An empty string means that there is nowhere to go.
 */
#include "navigation/address_entry.h"

#include "engine/bible.h"
#include "engine/links_parser.h"
#include "engine/string_procs.h"
#include "navigation/passage_command.h"
#include "platform/code_page.h"

#include <QRandomGenerator>

using engine::ParseReferenceList;
using engine::TBible;
using engine::TrimText;

namespace navigation {

namespace {

QString Go(const TBible& book, int b, int c)
{
    return TPassageCommand{.Module = book.ShortPath, .Book = b, .Chapter = c, .Numbers = 2}.Format();
}

}  // namespace

QString ReferenceCommand(const TBible& book, const QString& reference)
{
    int b = 0, c = 0, v = 0, v2 = 0;
    if (book.ParseAddress(reference, b, c, v, v2)) {
        // a typed chapter is the number the reader sees; in a module whose first
        // chapter is labelled 0 that is one less than the chapter's index
        if (book.ChapterZero)
            ++c;
        return TPassageCommand{.Module = book.ShortPath, .Book = b, .Chapter = c, .Verse = v, .Verse2 = v2}.Format();
    }
    return reference;
}

TTypedAddress ParseTypedAddress(const TBible& book, const QString& text)
{
    TTypedAddress t;
    t.EditText = text;
    if (TrimText(text).isEmpty())
        return t;
    // The text is handed over as UTF-8 bytes, so the code page passed with it has to be the UTF-8
    // one.
    ParseReferenceList(text.toUtf8(), t.Links, platform::Utf8CodePage);
    t.ShowLinks = t.Links.size() >= 2;
    if (!t.Links.isEmpty())
        t.EditText = t.Links.first();
    t.Command = ReferenceCommand(book, t.EditText);
    // Parsed a second time because ReferenceCommand returns a text either way and does not say
    // whether the book was known.
    int b = 0, c = 0, v = 0, v2 = 0;
    t.Understood = book.ParseAddress(t.EditText, b, c, v, v2);
    return t;
}

QString ChooserCommand(const TBible& book, int bookRow, int chapterRow)
{
    return Go(book, bookRow + 1, chapterRow + 1);
}

QString PrevChapterCommand(const TBible& book)
{
    if (book.CurChapter >= 2)
        return Go(book, book.CurBook, book.CurChapter - 1);
    // From chapter 1 the move goes to the last chapter of the book before; the upper limit keeps
    // the index inside ChapterQty.
    if (book.CurBook > 1 && book.CurBook - 1 <= TBible::MaxBooks)
        return Go(book, book.CurBook - 1, book.ChapterQty[book.CurBook - 1]);
    return QString();
}

QString NextChapterCommand(const TBible& book)
{
    // CurBook is used as an index into ChapterQty below, so it is checked first.
    if (book.CurBook < 1 || book.CurBook > TBible::MaxBooks)
        return QString();
    if (book.CurChapter < book.ChapterQty[book.CurBook])
        return Go(book, book.CurBook, book.CurChapter + 1);
    if (book.CurBook < book.BookQty)
        return Go(book, book.CurBook + 1, 1);
    return QString();
}

QString RandomPassageCommand(TBible& book, const TRandomFn& random)
{
    if (book.BookQty < 1)
        return QString();
    const auto draw = [&](int n) {
        if (n < 1)
            return 0;
        return random ? random(n) : static_cast<int>(QRandomGenerator::global()->bounded(n));
    };
    // The order matters: the chapter count depends on the book drawn and the verse count on both.
    // Each draw is from 0, hence the added 1, and a count below 1 falls back to chapter or verse
    // 1.
    const int b = 1 + draw(book.BookQty);
    const int chapters = book.ChapterQty[b];
    const int c = chapters >= 1 ? 1 + draw(chapters) : 1;
    const int verses = book.VerseCount(b, c);
    const int v = verses >= 1 ? 1 + draw(verses) : 1;
    return TPassageCommand{.Module = book.ShortPath, .Book = b, .Chapter = c, .Verse = v, .Numbers = 3}.Format();
}

QString QuickNavigationText(const TBible& book, int firstShownVerse, int lastShownVerse)
{
    // A page that starts at verse 1, or reports 0, is named as the whole chapter through the range
    // 1 to 0.
    if (firstShownVerse < 2)
        return book.ShortPassageSignature(book.CurBook, book.CurChapter, 1, 0);
    return book.ShortPassageSignature(book.CurBook, book.CurChapter, firstShownVerse, lastShownVerse);
}

}  // namespace navigation
