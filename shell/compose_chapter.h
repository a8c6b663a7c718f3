#pragma once
// The chapter page of the main view: the page template filled with a heading and the
// verses of a passage of MainBook — one anchored block per verse with its number
// link, footnotes, Strong's numbers and memo — and, when a parallel module is
// checked, a second column from SecondBook matched through the common numbering.
#include "shell/session.h"

#include <QString>

namespace shell {

// The built-in page template (used when the program has no templates/default/text.htm).
extern const QString BuiltInPageTemplate;

// What the main view must do with a composed page.
struct TComposedPage {
    bool Composed = false;  // false: MainBook has no books, nothing was done
    QString Html;           // the whole page (TSession::PageSource joined by CR LF)
    QString BaseFolder;     // relative references resolve against MainBook.Path
    int Charset = 0;        // Windows character set of the page
    int JumpToAnchor = 0;   // verse anchor to jump to after scrolling to the top; 0: none
    QString TitleCaption;   // TitleLabel's caption (shown bold)
    QString TitleHint;      // TitleLabel's hint
    QString CopyrightHint;  // CopyrightButton's hint (the signature line)
};

// Builds the page of (book, chapter, verse, verse2) of MainBook. chapter is the
// internal chapter index; verse2 0 shows the whole chapter (verse is then the verse
// to scroll to), otherwise verses verse..verse2 are shown. The four numbers are
// corrected in place (a passage that cannot be read falls back to 1 1 1 0). Writes
// PageSource, FirstShownVerse, LastShownVerse and CurrentVerse; loads the satellite
// module into SecondBook when one is checked in SatelliteMenu.
//
// Throws ELumenveraError when even book 1 chapter 1 cannot be read.
TComposedPage ComposeChapter(TSession& state, int& book, int& chapter, int& verse, int& verse2);

// ---- parts of the page ------------------------------------------------------------

// Book and chapter into the range of the module: book into 1..BookQty, a negative
// chapter to 1, one beyond the book to its last chapter.
void CorrectChapterNumbers(const engine::TBible& main, int& book, int& chapter);
// Verse numbers into an open chapter of verseQty verses: a verse beyond it or before
// its first becomes 1; verse2 beyond it or below verse becomes 0 (the whole chapter,
// verse then being the verse to scroll to).
void CorrectVerseNumbers(int verseQty, int& verse, int& verse2);
// Opens the chapter of the passage in main with the four numbers corrected as above; a
// chapter that cannot be read falls back to 1 1 1 0. Throws ELumenveraError when even
// book 1 chapter 1 cannot be read.
void OpenPassage(engine::TBible& main, int& book, int& chapter, int& verse, int& verse2);

// Whether the loaded satellite module can stand beside the passage (book, chapter) of
// main: not beside a chapter labelled 0, and not in a testament that main holds and
// second lacks.
bool SatelliteFits(const engine::TBible& main, const engine::TBible& second, int book, int chapter);

// The signature line of the title: BibleShortName + " " + the full passage, then
// "; © " + Copyright or "; " + the "PublicDomainText" interface text.
QString PassageSignatureLine(const TSession& state, int book, int chapter, int verse, int verse2);

}  // namespace shell
