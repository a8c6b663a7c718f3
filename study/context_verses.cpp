/*
 * Finds which verses a click and a selection touch and writes them into the menu captions.
 * ContextVersesAt maps source positions to verse numbers; ContextMenuItems takes such a result
 * together with the present captions and returns a new set, with references taken from the chapter
 * open in bible. A Context of 0 passes between them as the sign that no verse was clicked.
 */
#include "study/context_verses.h"

#include "engine/bible.h"
#include "engine/string_procs.h"

#include <utility>

namespace study {

using engine::FirstWord;
using engine::VerseAtPosition;

TContextVerses ContextVersesAt(const QString& pageSource, int firstShownVerse, int clickPos, int caretPos,
                               int otherEndPos)
{
    TContextVerses v;
    if (clickPos > 0)
        v.Context = VerseAtPosition(pageSource, firstShownVerse, clickPos);
    v.SelectionFirst = VerseAtPosition(pageSource, firstShownVerse, caretPos);
    v.SelectionLast = VerseAtPosition(pageSource, firstShownVerse, otherEndPos);
    // The caret may stand at either end: caret in verse 9 and other end in verse 4 give 4 to 9.
    if (v.SelectionLast < v.SelectionFirst)
        std::swap(v.SelectionFirst, v.SelectionLast);
    return v;
}

namespace {

QString Named(const QString& words, const engine::TBible& bible, int first, int last)
{
    return QStringLiteral("%1  \"%2\"")
        .arg(words, bible.FullPassageSignature(bible.CurBook, bible.CurChapter, first, last));
}

QString FirstTwoWords(const QString& caption)
{
    QString rest = caption;
    const QString first = engine::CutFirstWord(rest);
    const QString second = FirstWord(rest);
    // A caption of one word comes back without a trailing space.
    return second.isEmpty() ? first : first + QLatin1Char(' ') + second;
}

}  // namespace

TContextMenuItems ContextMenuItems(const engine::TBible& bible, const TContextVerses& verses,
                                   const TContextMenuItems& captions)
{
    TContextMenuItems items = captions;
    items.CopyVerseEnabled = true;
    items.CompareEnabled = true;
    // Strictly less: a selection inside one verse leaves this item disabled.
    items.CopyPassageEnabled = verses.SelectionFirst < verses.SelectionLast;
    if (verses.Context != 0) {
        // Both copy items take their word from the CopyVerse caption, which drops a reference
        // added at an earlier opening.
        const QString copyWord = FirstWord(captions.CopyVerse);
        if (items.CopyPassageEnabled)
            items.CopyPassage = Named(copyWord, bible, verses.SelectionFirst, verses.SelectionLast);
        items.CopyVerse = Named(copyWord, bible, verses.Context, verses.Context);
        items.AddBookmark = Named(FirstTwoWords(captions.AddBookmark), bible, verses.Context, verses.Context);
        items.AddMemo = Named(FirstTwoWords(captions.AddMemo), bible, verses.Context, verses.Context);
        items.Compare = Named(FirstTwoWords(captions.Compare), bible, verses.Context, verses.Context);
    } else {
        items.CompareEnabled = false;
        items.CopyVerseEnabled = false;
    }
    return items;
}

}  // namespace study
