#pragma once
// Breaks a list of references ("Jn 3:16-18, 20; 4:1") into single references.
#include <QByteArray>
#include <QStringList>

namespace engine {

// Appends the tokens of text to list.
void SplitReferenceTokens(const QByteArray& text, QStringList& list);
// Clears out and fills it with "%s %d:%d" / "%s %d:%d-%d" references. Throws
// EConvertError when a number position holds text (out keeps what was emitted).
void ParseReferenceList(const QByteArray& text, QStringList& out);

}  // namespace engine
