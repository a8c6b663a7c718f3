#include "engine/links_parser.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"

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

void SplitReferenceTokens(const QByteArray& text, QStringList& list)
{
    const QByteArray t = TrimBytes(text);
    QByteArray pending;
    auto append = [&list](const QByteArray& token) { list.append(platform::FromSystem(token)); };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t.at(i);
        if (c == ' ') {
            if (!pending.isEmpty())
                append(pending);
            pending.clear();
        } else if (IsSeparator(c) && i > 0 && (IsDigit(t.at(i - 1)) || IsSeparator(t.at(i - 1)))) {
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

void ParseReferenceList(const QByteArray& text, QStringList& out)
{
    out.clear();
    QStringList tokens;
    SplitReferenceTokens(text, tokens);
    if (tokens.size() == 2) {
        tokens.append(QStringLiteral(":"));
        tokens.append(QStringLiteral("1"));
    }
    tokens.append(QStringLiteral(";"));

    // a number read past the end of the list is an empty, hence invalid, number
    auto token = [&tokens](qsizetype i) { return i < tokens.size() ? tokens.at(i) : QString(); };
    QString book = tokens.at(0);
    int chapter = 1;
    int verse = 1;
    int verse2 = 0;
    auto emitReference = [&]() {
        if (verse2 == 0)
            out.append(QStringLiteral("%1 %2:%3").arg(book).arg(chapter).arg(verse));
        else
            out.append(QStringLiteral("%1 %2:%3-%4").arg(book).arg(chapter).arg(verse).arg(verse2));
    };

    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        if (t == QLatin1String(",")) {
            emitReference();
            verse = StrToInt(token(i + 1));
            verse2 = 0;
        } else if (t == QLatin1String(";")) {
            emitReference();
            if (i + 1 < tokens.size()) {
                const QString next = tokens.at(i + 1);
                if (!next.isEmpty() && next.back().isDigit() && next.back().unicode() < 128) {
                    chapter = StrToInt(next);
                } else {
                    book = next;
                    chapter = StrToInt(token(i + 2));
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
        } else if (i == 1 && !t.isEmpty() && t.front().unicode() >= u'0' && t.front().unicode() <= u'9') {
            chapter = StrToInt(t);
        }
    }
}

}  // namespace engine
