#pragma once
// The text of a dictionary or lexicon article: its character references as characters,
// and the whole article as plain text for a reader without a browser (the command line).
#include <QString>

namespace study {

// The numeric character references (the lexicons write their Hebrew and Greek letters
// so) as the characters themselves; the markup characters stay escaped, and a reference
// that names no character stays as written.
QString DecodeCharacterReferences(const QString& html);

// The article as plain text: the breaks of its markup (<br>, paragraphs, headings,
// list items, table rows) become line breaks, every other tag goes, the character
// references and the named ones of markup (&lt; &gt; &quot; &amp; &nbsp;) become
// characters; lines are trimmed and runs of empty lines become one.
QString ArticlePlainText(const QString& html);

}  // namespace study
