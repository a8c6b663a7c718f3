/*
 * Splits a verse into number, text and notes, and later puts footnote marks back into the text.
 * ShowStrongs belongs between SplitVerse and RestoreFootnoteMarks: it links or removes digits, so
 * marks with digits must go in after it.
 */
#include "engine/verse_text.h"

#include "engine/string_procs.h"

namespace engine {

const QChar FootnoteMark = QChar(0xE000);

namespace {

const QString kNoteOpen = QStringLiteral("<n>");
const QString kNoteClose = QStringLiteral("</n>");

}  // namespace

TVerseText SplitVerse(QString s, bool rightToLeft)
{
    TVerseText verse;
    if (rightToLeft) {
        s = QStringLiteral("<p align=\"right\">") + s;
        WideReplaceInText(s, QStringLiteral("<BR>"), QString(), false);
        WideReplaceInText(s, QStringLiteral("<br>"), QString(), false);
    }
    verse.Number = WideSplitLeadingNumber(s, QString());

    // The search starts over after each cut and ends because every round takes one "<n>" out.
    // "a<n>x</n>b" leaves "a", the mark and "b", with "x" in Notes.
    for (qsizetype open = s.indexOf(kNoteOpen); open >= 0; open = s.indexOf(kNoteOpen)) {
        const qsizetype close = s.indexOf(kNoteClose, open + kNoteOpen.size());
        const qsizetype noteEnd = close < 0 ? s.size() : close;
        // For a note left open both ends are the end of the text, so a single mark replaces all
        // that follows.
        const qsizetype cutEnd = close < 0 ? s.size() : close + kNoteClose.size();
        verse.Notes.append(s.mid(open + kNoteOpen.size(), noteEnd - open - kNoteOpen.size()));
        s.replace(open, cutEnd - open, FootnoteMark);
    }
    verse.Text = s;
    return verse;
}

QString ShowStrongs(const QString& text, bool moduleHasStrongs, bool shown)
{
    if (!moduleHasStrongs)
        return text;
    return shown ? StrongsToLinks(text, true) : StripStrongs(text);
}

QString RestoreFootnoteMarks(const QString& text, const QStringList& marks, qsizetype& next)
{
    if (!text.contains(FootnoteMark))
        return text;
    QString out;
    out.reserve(text.size() + 64);
    for (const QChar c : text) {
        if (c == FootnoteMark && next < marks.size())
            out += marks.at(next++);
        else
            out += c;
    }
    return out;
}

}  // namespace engine
