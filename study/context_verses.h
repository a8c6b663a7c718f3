#pragma once
// The verses the main view's context menu means, and the captions that name them: the
// verse at the place last clicked, and the first and last verse the selection touches.
// Positions are in the HTML source of the chapter page (from 1), as the view maps them.
#include <QString>

namespace engine {
class TBible;
}

namespace study {

struct TContextVerses {
    int Context = 0;         // the verse at the place clicked; 0: no place yet
    int SelectionFirst = 0;  // the first and last verse the selection touches
    int SelectionLast = 0;
};

// clickPos: the place last clicked (0 or less: none); caretPos and otherEndPos: the two
// ends of the selection (equal when nothing is selected).
TContextVerses ContextVersesAt(const QString& pageSource, int firstShownVerse, int clickPos, int caretPos,
                               int otherEndPos);

// The context menu's verse items for a chapter page.
struct TContextMenuItems {
    bool CopyPassageEnabled = false;  // the selection runs over more than one verse
    bool CopyVerseEnabled = false;
    bool CompareEnabled = false;
    QString CopyPassage;  // the captions (unchanged where nothing names a verse)
    QString CopyVerse;
    QString AddBookmark;
    QString AddMemo;
    QString Compare;
};

// The items from their present captions: each keeps its leading words (one for the
// copy items, two for the bookmark, memo and comparison items) and names its verses as
// "<words>  \"<reference>\"" in the chapter open in bible, so that captions stay the same
// however often the menu opens.
TContextMenuItems ContextMenuItems(const engine::TBible& bible, const TContextVerses& verses,
                                   const TContextMenuItems& captions);

}  // namespace study
