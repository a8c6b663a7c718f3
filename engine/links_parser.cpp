/*
 * Turns a list of references into single ones in two passes. SplitReferenceTokens cuts the bytes
 * into words, numbers and signs; ParseReferenceList then walks the tokens with a running book,
 * chapter, verse and range end. A colon, dot or dash only updates that state, while a comma or
 * semicolon first emits the reference gathered so far. What a later item leaves out is therefore
 * taken from the one before: after "Jn 3:16", ", 20" keeps book and chapter, and "; 4:1" keeps the
 * book.
 */
#include "engine/links_parser.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"

#include <algorithm>

namespace engine {

namespace {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool IsSeparator(char c)
{
    return c == ',' || c == '-' || c == '.' || c == ':' || c == ';';
}

}  // namespace

void SplitReferenceTokens(const QByteArray& text, QStringList& list, int codePage)
{
    const QByteArray t = TrimBytes(text);
    QByteArray pending;
    auto append = [&list, codePage](const QByteArray& token) { list.append(platform::Decode(token, codePage)); };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t.at(i);
        if (c == ' ') {
            if (!pending.isEmpty())
                append(pending);
            pending.clear();
        } else if (IsSeparator(c) && i > 0 && (IsDigit(t.at(i - 1)) || IsSeparator(t.at(i - 1)))) {
            // A sign splits only after a digit or another sign, so "3:16" gives "3", ":" and "16",
            // while a hyphen between letters stays in its word. Two signs in a row put an empty
            // token between them.
            append(pending);
            append(QByteArray(1, c));
            pending.clear();
        } else if (c == '.') {
            // a dot after a letter ends a book abbreviation and stays part of it
            pending.append(c);
            append(pending);
            pending.clear();
        } else {
            pending.append(c);
        }
    }
    if (!pending.isEmpty())
        append(pending);
}

namespace {

bool StartsWithDigit(const QString& t)
{
    return !t.isEmpty() && t.front().unicode() >= u'0' && t.front().unicode() <= u'9';
}

// A token that can be a word of a book name: no number, no sign.
bool IsNameWord(const QString& t)
{
    if (t.isEmpty() || StartsWithDigit(t) || t == QLatin1String("."))
        return false;
    for (const QChar c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char(';'))
            return false;
    }
    return true;
}

// The end of the book name that starts at from: its words, and a number that a word
// follows ("1 Samuel", "Song of Songs"). The first token counts as a name when
// firstAlways is set.
qsizetype NameEnd(const QStringList& tokens, qsizetype from, bool firstAlways)
{
    qsizetype j = from;
    if (firstAlways && j < tokens.size())
        ++j;
    while (j < tokens.size()) {
        const QString& t = tokens.at(j);
        // In "1 Samuel 2:3" the 1 belongs to the name because a word follows it, while the 2 ends
        // the name because a colon follows.
        const bool numberBeforeWord = StartsWithDigit(t) && j + 1 < tokens.size() && IsNameWord(tokens.at(j + 1));
        if (!IsNameWord(t) && !numberBeforeWord)
            break;
        ++j;
    }
    return j;
}

QString JoinTokens(const QStringList& tokens, qsizetype from, qsizetype to)
{
    return tokens.mid(from, to - from).join(QLatin1Char(' '));
}

}  // namespace

void ParseReferenceList(const QByteArray& text, QStringList& out, int codePage)
{
    out.clear();
    QStringList tokens;
    SplitReferenceTokens(text, tokens, codePage);
    if (tokens.isEmpty())
        return;
    // the book's name may be several words ("1 Samuel 22:5")
    const qsizetype nameEnd = NameEnd(tokens, 0, true);
    // A book with a bare chapter gets the missing verse: "Jn 3" is read as "Jn 3:1".
    if (tokens.size() == nameEnd + 1) {
        tokens.append(QStringLiteral(":"));
        tokens.append(QStringLiteral("1"));
    }
    // References are emitted only at a comma or semicolon, so without this closing one the last
    // reference would be lost.
    tokens.append(QStringLiteral(";"));

    // a number read past the end of the list is an empty, hence invalid, number
    auto token = [&tokens](qsizetype i) { return i < tokens.size() ? tokens.at(i) : QString(); };
    QString book = JoinTokens(tokens, 0, nameEnd);
    // These start values serve a book given without numbers: "Jn" alone comes out as "Jn 1:1".
    int chapter = 1;
    int verse = 1;
    int verse2 = 0;
    auto emitReference = [&]() {
        if (verse2 == 0)
            out.append(QStringLiteral("%1 %2:%3").arg(book).arg(chapter).arg(verse));
        else
            out.append(QStringLiteral("%1 %2:%3-%4").arg(book).arg(chapter).arg(verse).arg(verse2));
    };

    for (qsizetype i = nameEnd; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        if (t == QLatin1String(",")) {
            emitReference();
            verse = StrToInt(token(i + 1));
            verse2 = 0;
        } else if (t == QLatin1String(";")) {
            emitReference();
            if (i + 1 < tokens.size()) {
                const qsizetype end = NameEnd(tokens, i + 1, false);
                const QString next = tokens.at(i + 1);
                // A lone token ending in an ASCII digit is a chapter of the same book. The limit
                // of 128 is needed because isDigit also accepts digits of other scripts, which
                // StrToInt refuses.
                if (end == i + 1 && !next.isEmpty() && next.back().isDigit() && next.back().unicode() < 128) {
                    chapter = StrToInt(next);
                } else {
                    book = end > i + 1 ? JoinTokens(tokens, i + 1, end) : next;
                    chapter = StrToInt(token(std::max(end, i + 2)));
                    // The loop's own ++i then lands on the chapter number, so the words of the
                    // name are not walked again: for "; 1 Samuel 2:3" it resumes at the 2.
                    i = std::max(end, i + 2) - 1;
                }
            }
            verse = 1;
            verse2 = 0;
        } else if (t == QLatin1String(":") || t == QLatin1String(".")) {
            chapter = StrToInt(token(i - 1));
            verse = StrToInt(token(i + 1));
            verse2 = 0;
        } else if (t == QLatin1String("-")) {
            verse = StrToInt(token(i - 1));
            verse2 = StrToInt(token(i + 1));
        } else if (i == nameEnd && StartsWithDigit(t)) {
            chapter = StrToInt(t);
        }
    }
}

}  // namespace engine
