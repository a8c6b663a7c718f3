#pragma once
// The commentary page: the chapter of a second module (a commentary, or a translation
// read in parallel) that matches the chapter on screen, and the place it is scrolled to.
#include <QString>
#include <QStringList>

namespace engine {
class TBible;
}

namespace study {

struct TCommentaryPage {
    QStringList Lines;     // the page, one line per entry, then a line of line breaks
    QString BaseFolder;    // the second module's folder, for relative links and images
    int Charset = 0;       // the second module's DesiredFontCharset
    int ScrollAnchor = 0;  // the entry that covers the verse (0: none of the anchors exists)
    // Where the view lands: the heading inside that entry ("Verses 9-21") that covers
    // the verse, else the entry itself.
    int ViewAnchor = 0;
    // The page shows the chapter on screen, not book 1, chapter 1 of the second module,
    // which stands in when that module lacks the book or the chapter.
    bool OwnChapter = true;
    // A commentary's chapter of entries that hold nothing but their numbers has no
    // notes: the page says so instead of showing a lone number.
    bool HasNotes = true;
    // Each entry as the module wrote it (parallel style: without its number), and its
    // anchor, in page order.
    QStringList Entries;
    QStringList Anchors;
    QStringList HeadingAnchors;  // the anchors of verse headings inside entries
};

// The anchor a view lands on when it is moved to the anchors 1, 2, ... verse in turn:
// the greatest of anchors (decimal names) not beyond verse; 0 when there is none.
int CommentaryScrollAnchor(const QStringList& anchors, int verse);

// Builds the page of the chapter mainBook shows (CurBook, CurChapter) in second, which
// holds the loaded commentary (commentaryStyle) or parallel translation. The passage is
// converted through the common numbering; a chapter second lacks shows its book 1,
// chapter 1. With ChapterZero the first chapter comes after the book's introduction.
// Commentary entries are anchored by their leading number; parallel verses are
// numbered 1, 2, 3 by position, without their own numbers or Strong's numbers.
// verse is the verse of interest (0 is taken as 1). Errors of opening book 1,
// chapter 1 reach the caller.
TCommentaryPage ComposeCommentary(const engine::TBible& mainBook, engine::TBible& second, bool commentaryStyle,
                                  int verse);

}  // namespace study
