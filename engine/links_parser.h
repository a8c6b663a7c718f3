#pragma once
// Breaks a list of references ("Jn 3:16-18, 20; 4:1") into single references.
#include <QByteArray>
#include <QStringList>

namespace engine {

// The text is 8-bit text in codePage (0: the system code page; the program's own
// text goes as UTF-8, whose letters never look like the digits and signs that split
// it).
//
// Appends the tokens of text to list.
void SplitReferenceTokens(const QByteArray& text, QStringList& list, int codePage = 0);
// Clears out and fills it with "%s %d:%d" / "%s %d:%d-%d" references. Throws
// EConvertError when a number position holds text (out keeps what was emitted).
void ParseReferenceList(const QByteArray& text, QStringList& out, int codePage = 0);

}  // namespace engine
