#pragma once
// One verse entry of an open chapter (TBible::Lines) taken apart the way the chapter
// page shows it: the printed number at its start, the verse text, and its footnotes.
// The chapter page and the passage copy both start from here, so a verse reads the
// same on the page and on the clipboard.
#include <QString>
#include <QStringList>

namespace engine {

// Stands for the mark of a footnote in TVerseText::Text: the page puts a numbered link
// there, the copy leaves it out. A private-use character, so that the digits of a mark
// are neither taken for Strong's numbers nor split off as a verse number.
extern const QChar FootnoteMark;

struct TVerseText {
    QString Number;     // the printed number at the start of the entry ("" when none)
    QString Text;       // the rest, trimmed; each footnote replaced by one FootnoteMark
    QStringList Notes;  // the text of each footnote, in the order of the marks
};

// Takes a verse entry apart. rightToLeft: the verse is set right-aligned
// ("<p align=\"right\">" in front) and its first "<BR>" and first "<br>" go.
// A footnote is written "<n>" note "</n>"; one left open runs to the end of the verse.
TVerseText SplitVerse(QString entry, bool rightToLeft);

// The Strong's numbers of a verse text as they are shown: turned into (small) links
// while shown, removed while hidden; a module without Strong's numbers keeps its digits.
QString ShowStrongs(const QString& text, bool moduleHasStrongs, bool shown);

// text with every FootnoteMark replaced by marks[0], marks[1], … in turn (next counts
// the marks used, so the count runs on across calls); a mark beyond the list stays.
QString RestoreFootnoteMarks(const QString& text, const QStringList& marks, qsizetype& next);

}  // namespace engine
