#pragma once
// The text that copying a verse or a passage of the main view puts on the clipboard,
// formatted by the six copy options, and the font that goes with it when the text is
// also copied as rich text.
#include <QByteArray>
#include <QString>

#include "personal/copy_options.h"

namespace engine {
class TBible;
}

namespace personal {

// Verses first..last of the chapter open in bible (CurBook, CurChapter), formatted by
// options. Each verse is taken as the chapter page takes it: its printed number and
// its footnotes go (the page shows the notes below the verses), Strong's numbers stay
// (as the module writes them) only while shown (strongsShown); then every markup tag goes, line breaks become
// blanks when options.AddLineBreaks is off, and runs of blanks shrink (three passes
// that each turn a pair of blanks into one). Empty when last < first, but for a
// closing reference. Verses outside the chapter count as empty.
QString BuildCopyText(const engine::TBible& bible, int first, int last, const TCopyOptions& options, bool strongsShown);

// The font of the rich text copy: the module's font, or the main view's default font
// when the module names none, at the view's default size, in the view's character
// set (the module's, or charset when the module's is -1).
struct TCopyFont {
    QString Name;
    int Size = 12;    // points
    int Charset = 1;  // Windows character set number
};
TCopyFont CopyFont(const engine::TBible& bible, const QString& viewFontName, int viewFontSize, int charset);

// The copied text as rich text (RTF) in that font: one paragraph per line.
QByteArray BuildCopyRtf(const QString& text, const TCopyFont& font);

}  // namespace personal
