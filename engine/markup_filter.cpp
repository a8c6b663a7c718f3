// The markup filter, the pattern search it rests on, right-to-left preparation of
// verse text and the verse finder of a composed page.
#include "engine/errors.h"
#include "engine/string_procs.h"

#include <QStringView>

#include <climits>

namespace engine {

namespace {

// Element markers of a compiled pattern.
constexpr char16_t Literal = u'@';    // "@" c: the character c
constexpr char16_t AnyChar = u'.';    // any one character
constexpr char16_t TextStart = u'^';  // the start of the text (matches no character)
constexpr char16_t TextEnd = u'$';    // the end of the text (matches no character)
constexpr char16_t InSet = u'[';      // "[" n c1..cn: one of the n characters
constexpr char16_t NotInSet = u'!';   // "!" n c1..cn: a character that is none of them
constexpr char16_t Repeat = u'*';     // "*" element: the element any number of times

[[noreturn]] void BadPattern()
{
    throw ELumenveraError(QStringLiteral("should never happen!"));
}

char16_t Fold(char16_t c, bool caseSensitive)
{
    if (!caseSensitive && c >= u'a' && c <= u'z')
        return char16_t(c - (u'a' - u'A'));
    return c;
}

class PatternMatcher {
public:
    PatternMatcher(QStringView text, QStringView pattern, bool caseSensitive)
        : m_text(text), m_pattern(pattern), m_caseSensitive(caseSensitive)
    {
    }

    // Index just past the match of the elements from element index e on, starting at
    // text index t; -1 when they do not match there.
    qsizetype Match(qsizetype e, qsizetype t) const
    {
        while (e < m_pattern.size()) {
            const char16_t marker = m_pattern[e].unicode();
            switch (marker) {
                case TextStart:
                    if (t != 0)
                        return -1;
                    ++e;
                    break;
                case TextEnd:
                    if (t != m_text.size())
                        return -1;
                    ++e;
                    break;
                case Repeat: {
                    const qsizetype element = e + 1;
                    const qsizetype next = SingleElementEnd(element);
                    qsizetype end = t;
                    while (end < m_text.size() && SingleMatches(element, m_text[end].unicode()))
                        ++end;
                    // the longest run that lets the rest match
                    for (; end >= t; --end) {
                        const qsizetype rest = Match(next, end);
                        if (rest >= 0)
                            return rest;
                    }
                    return -1;
                }
                default: {
                    const qsizetype next = SingleElementEnd(e);
                    if (t >= m_text.size() || !SingleMatches(e, m_text[t].unicode()))
                        return -1;
                    ++t;
                    e = next;
                    break;
                }
            }
        }
        return t;
    }

private:
    // Index just past an element that matches one character.
    qsizetype SingleElementEnd(qsizetype e) const
    {
        if (e >= m_pattern.size())
            BadPattern();
        switch (m_pattern[e].unicode()) {
            case Literal:
                if (e + 1 >= m_pattern.size())
                    BadPattern();
                return e + 2;
            case AnyChar: return e + 1;
            case InSet:
            case NotInSet: {
                if (e + 1 >= m_pattern.size())
                    BadPattern();
                const qsizetype n = m_pattern[e + 1].unicode();
                if (e + 2 + n > m_pattern.size())
                    BadPattern();
                return e + 2 + n;
            }
            default: BadPattern();
        }
    }

    bool SingleMatches(qsizetype e, char16_t c) const
    {
        const char16_t marker = m_pattern[e].unicode();
        if (marker == AnyChar)
            return true;
        c = Fold(c, m_caseSensitive);
        if (marker == Literal)
            return Fold(m_pattern[e + 1].unicode(), m_caseSensitive) == c;
        const qsizetype n = m_pattern[e + 1].unicode();
        bool found = false;
        for (qsizetype k = 0; k < n && !found; ++k)
            found = Fold(m_pattern[e + 2 + k].unicode(), m_caseSensitive) == c;
        return marker == InSet ? found : !found;
    }

    QStringView m_text;
    QStringView m_pattern;
    bool m_caseSensitive;
};

}  // namespace

QString CompilePattern(const QString& text, int from)
{
    if (from < 1)
        from = 1;
    QString result;
    if (from > text.size())
        return result;
    result.reserve((text.size() - from + 1) * 2);
    for (qsizetype i = from - 1; i < text.size(); ++i) {
        result += QChar(Literal);
        result += text[i];
    }
    return result;
}

int FindPattern(const QString& text, int start, const QString& pattern, bool caseSensitive, int& length)
{
    length = 0;
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    // The common case, one literal character, is a plain search.
    if (caseSensitive && pattern.size() == 2 && pattern[0] == QChar(Literal)) {
        const qsizetype p = text.indexOf(pattern[1], start - 1);
        if (p < 0)
            return 0;
        length = 1;
        return int(p + 1);
    }
    const PatternMatcher matcher(text, pattern, caseSensitive);
    for (qsizetype p = start - 1; p < text.size(); ++p) {
        const qsizetype end = matcher.Match(0, p);
        if (end >= 0) {
            length = int(end - p);
            return int(p + 1);
        }
    }
    return 0;
}

QString FilterTags(const QString& text, const QString& filter)
{
    if (text.isEmpty())
        return QString();
    static const QString closing = CompilePattern(QStringLiteral(">"));

    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), i);
        if (open < 0) {
            result += QStringView(text).mid(i);
            break;
        }
        result += QStringView(text).mid(i, open - i);
        int length = 0;
        const int close = FindPattern(text, int(open + 1), closing, true, length);
        if (close == 0)
            return text;  // an unclosed "<": the text stays as it is
        const QStringView tag = QStringView(text).mid(open, close - open);
        const qsizetype blank = tag.indexOf(QLatin1Char(' '));
        const bool keep =
            blank < 0 ? filter.contains(tag) : filter.contains(tag.left(blank).toString() + QLatin1Char('>'));
        if (keep)
            result += tag;
        i = close;
    }
    return result;
}

QString ReverseText(const QString& text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data() + text.size();
    const QChar* in = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // a surrogate pair is one character and keeps its two halves in order
        if (in[i].isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate()) {
            out -= 2;
            out[0] = in[i];
            out[1] = in[i + 1];
            ++i;
        } else {
            *--out = in[i];
        }
    }
    return result;
}

QString ReverseRuns(const QString& text)
{
    QString grouped;
    grouped.reserve(text.size());
    QString run;
    bool inGroup = false;
    for (const QChar c : text) {
        if (inGroup) {
            grouped += c;
            if (c == QLatin1Char('>') || c == QLatin1Char('}'))
                inGroup = false;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('{')) {
            grouped += ReverseText(run);
            run.clear();
            inGroup = true;
            grouped += c;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('}')) {
            grouped += ReverseText(run);
            run.clear();
            grouped += c;
        } else {
            run += c;
        }
    }
    grouped += ReverseText(run);

    QString result;
    result.reserve(grouped.size());
    for (const QChar c : std::as_const(grouped)) {
        if (c == QLatin1Char('('))
            result += QLatin1Char(')');
        else if (c == QLatin1Char(')'))
            result += QLatin1Char('(');
        else if (c.unicode() != 254)
            result += c;
    }
    return result;
}

int VerseAtPosition(const QString& html, int firstVerse, int position)
{
    int n = firstVerse;
    for (;;) {
        const QString anchor = QStringLiteral("<a name=\"%1\">").arg(n);
        const qsizetype found = html.indexOf(anchor);
        if (found < 0 || found + 1 >= qint64(position) - anchor.size() || n == INT_MAX)
            break;
        ++n;
    }
    return n < 2 ? 1 : n - 1;
}

QString RemoveFootnotes(const QString& text)
{
    static const QString open = QStringLiteral("<n>");
    static const QString close = QStringLiteral("</n>");
    const qsizetype first = text.indexOf(open);
    const qsizetype firstClose = text.indexOf(close);
    if (first < 0 || firstClose < first)
        return text;
    // Up to the first note nothing changes; from there the characters are copied one
    // by one and the copy's end is looked at for a mark, so that a mark made of the
    // characters on both sides of a removed note counts as the repeated search from
    // the start would count it.
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).left(first));
    qsizetype noteStart = -1;  // where the open note begins in out; -1: none open
    const qsizetype n = text.size();
    for (qsizetype i = first; i < n; ++i) {
        out.append(text.at(i));
        const QStringView tail(out);
        if (tail.endsWith(close)) {
            if (noteStart < 0) {
                // a closing mark before any opening one: the rest stays
                out.append(QStringView(text).mid(i + 1));
                return out;
            }
            out.truncate(noteStart);
            noteStart = -1;
        } else if (noteStart < 0 && tail.endsWith(open)) {
            noteStart = out.size() - open.size();
        }
    }
    return out;
}

}  // namespace engine
