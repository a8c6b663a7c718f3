// TBible: the search. Each verse is searched in its own text: without its markup
// (tags with their attributes), its footnotes and, in a Bible, its number.
//
// A search scans each book's raw bytes for the verses that can hold a hit and converts
// only those (bible_search_scan.h); a search that keeps its books keeps those bytes,
// cut into verses, for the next one. A query the scan cannot decide takes the books
// read, converted and cut whole.
//
// Matching works on 8-bit text in the module's own code page (TextCodePage),
// whatever the locale. Where that code page is a single-byte one (the usual case) the
// conversions run through the code page's tables, so the cost of a search is
// essentially reading the book files; a module in a code page of several bytes a
// character (UTF-8) is matched as wide text.
#include "engine/byte_map.h"
#include "engine/bible.h"

#include "engine/bible_search_cache.h"
#include "engine/bible_search_scan.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <array>
#include <cstdint>
#include <optional>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

constexpr char kBlank = ' ';

// Position (from 0) of needle in hay; npos when absent. An empty
// needle is never found (as with the 1-based position functions of the program).
std::size_t FindBytes(std::string_view hay, std::string_view needle)
{
    if (needle.empty() || needle.size() > hay.size())
        return std::string_view::npos;
    if (needle.size() == 1) {
        const void* p = std::memchr(hay.data(), static_cast<unsigned char>(needle[0]), hay.size());
        return p ? static_cast<const char*>(p) - hay.data() : std::string_view::npos;
    }
    const void* p = memmem(hay.data(), hay.size(), needle.data(), needle.size());
    return p ? static_cast<const char*>(p) - hay.data() : std::string_view::npos;
}

// Position (from 0) of marker in text at or after from, -1 when absent; an empty
// marker is never found (as with the program's 1-based Pos). Markers are short: the
// search for their first character is the fast part.
qsizetype FindMarker(QStringView text, QStringView marker, qsizetype from = 0)
{
    const qsizetype m = marker.size();
    if (m == 0 || m > text.size())
        return -1;
    const QChar first = marker.front();
    const QStringView rest = marker.mid(1);
    const qsizetype lastStart = text.size() - m;
    for (qsizetype i = text.indexOf(first, from); i >= 0 && i <= lastStart; i = text.indexOf(first, i + 1))
        if (text.mid(i + 1, m - 1) == rest)
            return i;
    return -1;
}

bool HasMarker(QStringView text, QStringView marker)
{
    return FindMarker(text, marker) >= 0;
}

// Calls tag(offset, length) for every tag of n bytes of 8-bit text: a "<" up to the
// next ">" with no "<" between.
template <class Tag>
void ForEachTag(const char* p, std::size_t n, Tag tag)
{
    const char* end = p + n;
    const char* lt = static_cast<const char*>(std::memchr(p, '<', n));
    while (lt) {
        const char* q = lt + 1;
        while (q < end && *q != '<' && *q != '>')
            ++q;
        if (q >= end)
            return;
        if (*q == '>') {
            tag(std::size_t(lt - p), std::size_t(q - lt + 1));
            ++q;
            lt = static_cast<const char*>(std::memchr(q, '<', std::size_t(end - q)));
        } else {
            lt = q;
        }
    }
}

// Blanks every tag, so that only the text outside the markup is searched; the length
// stays.
void BlankTags(char* p, std::size_t n)
{
    ForEachTag(p, n, [p](std::size_t at, std::size_t length) { std::memset(p + at, kBlank, length); });
}

// The whole book as one text, lines joined with line feeds (any CR LF or CR of the
// file counts as one line break; a final break adds no empty line).
QString JoinedBook(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

// Everything a match needs that does not change from verse to verse.
//
// With a single-byte module code page, conversion to 8-bit text, the alphabet
// mapping and lower-casing are one table look-up per character (the table is built
// once per matcher); other code pages take the general converters step by step.
// text as 8-bit text when every character has a byte of its own in the table.
bool EncodeExactly(const platform::TSingleByteTable& table, const QString& text, QByteArray& out)
{
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const unsigned char b = table.encode[u];
        if ((b == 0 && u != 0) || table.decode[b] != u)
            return false;
        out[i] = static_cast<char>(b);
    }
    return true;
}

class Matcher {
public:
    Matcher(const TBible& bible, const QStringList& words, TSearchOptions options)
        : m_options(options),
          m_bible(bible.Bible),
          m_alphabet(bible.AlphabetTable),
          m_codePage(bible.TextCodePage()),
          m_sys(platform::SingleByteTableFor(m_codePage))
    {
        const bool ignoreCase = options & IgnoreCase;
        if (!m_sys) {
            // a code page of several bytes a character: every step on wide text
            m_letters.resize(65536);
            for (const QChar c : bible.AlphabetLetters)
                m_letters[c.unicode()] = true;
            for (const QString& word : words)
                m_wideWords.push_back(WideStep(word));
            return;
        }
        if (options & AllWords) {
            // the words go to 8-bit text in the module's own code page
            for (const QString& word : words) {
                QByteArray w = EncodeWith(*m_sys, word);
                if (ignoreCase)
                    w = Lower(w);
                if (options & IgnoreAccents)
                    w = Fold(w);
                m_allWords.push_back(std::move(w));
            }
        } else {
            for (const QString& word : words) {
                const QString w = ignoreCase ? word.toLower() : word;
                // compared as wide text against the data widened again: a word that
                // the code page cannot hold can never occur there
                QByteArray bytes;
                if (!EncodeExactly(*m_sys, w, bytes))
                    continue;
                if (ignoreCase)
                    bytes = Lower(bytes);
                if (options & IgnoreAccents)
                    bytes = Fold(bytes);
                m_anyWords.push_back(bytes);
            }
        }
        BuildSteps();
    }

    // The text converted to 8-bit text in the module's code page.
    QByteArray Encode(QStringView text) const
    {
        if (!m_sys)
            return platform::Encode(text.toString(), m_codePage);
        QByteArray out(text.size(), Qt::Uninitialized);
        out.resize(Convert(text, m_identity.data(), out.data(), false));
        return out;
    }

    // MatchVerse on text. With joinLines, the line breaks of text (CR LF, CR, LF)
    // count as single line feeds and a final one is left out.
    bool Match(QStringView text, bool joinLines = false) const
    {
        if (!m_sys)
            return MatchWide(joinLines ? JoinedBook(text.toString()) : text.toString());
        // one blank of room on either side for the padding of whole words
        m_buffer.resize(text.size() + 2);
        char* b = m_buffer.data();
        return FindInMapped(b, Convert(text, m_step.data(), b + 1, joinLines));
    }

    // MatchVerse on a verse: only its own text is searched (the markup blanked and, in a
    // Bible, the verse number cut off), in every mode.
    bool MatchOwnText(QStringView text) const
    {
        if (!m_sys)
            return MatchWide(text.toString(), true);
        m_buffer.resize(text.size() + 2);
        char* b = m_buffer.data();
        const qsizetype n = Convert(text, m_identity.data(), b + 1, false);
        return MapAndFind(b, n);
    }

    // MatchOwnText on a verse already in 8-bit text of the module's code page.
    bool MatchOwnBytes(std::string_view bytes) const
    {
        if (!m_sys)
            return MatchWide(platform::Decode(QByteArray(bytes.data(), qsizetype(bytes.size())), m_codePage), true);
        m_buffer.resize(qsizetype(bytes.size()) + 2);
        char* b = m_buffer.data();
        std::memcpy(b + 1, bytes.data(), bytes.size());
        return MapAndFind(b, qsizetype(bytes.size()));
    }

    // The prepared-book path works on 8-bit text of a single-byte module code page that
    // keeps ASCII as it is.
    bool Fast() const { return m_sys && m_asciiSafe; }
    const platform::TSingleByteTable& System() const { return *m_sys; }
    const std::array<unsigned char, 256>& Step() const { return m_step; }
    bool WholeWords() const { return !(m_options & PartsOfWords); }
    bool TrimsNumber() const { return m_bible; }

    // The words a verse must hold one of to be worth a full look: with AllWords the
    // longest word (none when a word can never be found), else every word.
    std::vector<std::string_view> ScanWords() const
    {
        std::vector<std::string_view> out;
        if (m_options & AllWords) {
            const QByteArray* longest = nullptr;
            for (const QByteArray& w : m_allWords) {
                if (w.isEmpty())
                    return {};
                if (!longest || w.size() > longest->size())
                    longest = &w;
            }
            if (longest)
                out.emplace_back(longest->constData(), std::size_t(longest->size()));
        } else {
            for (const QByteArray& w : m_anyWords)
                if (!w.isEmpty())
                    out.emplace_back(w.constData(), std::size_t(w.size()));
        }
        return out;
    }

    // The words a verse is matched against (8-bit text after the steps) and whether it
    // needs all of them (else one).
    const std::vector<QByteArray>& Words() const { return (m_options & AllWords) ? m_allWords : m_anyWords; }
    bool NeedsAll() const { return m_options & AllWords; }

    // MatchVerse on text already in 8-bit text of the module's code page.
    bool MatchBytes(std::string_view bytes) const
    {
        m_buffer.resize(qsizetype(bytes.size()) + 2);
        char* b = m_buffer.data();
        for (std::size_t i = 0; i < bytes.size(); ++i)
            b[i + 1] = static_cast<char>(m_step[static_cast<unsigned char>(bytes[i])]);
        return FindInMapped(b, qsizetype(bytes.size()));
    }

    // FindWords on the n mapped characters at b + 1 (b has a byte of room on either
    // side): for whole words the text is trimmed (and loses a Bible verse's leading
    // number) and padded with a blank at both ends.
    // ownText: a verse's own text, whose leading number a Bible cuts off in every mode.
    bool FindInMapped(char* b, qsizetype n, bool ownText = false) const
    {
        qsizetype from = 1;
        qsizetype to = n + 1;  // one past the last character
        if (m_bible && (ownText || !(m_options & PartsOfWords)))
            TrimLeadingNumber(b, from, to);
        if (m_options & PartsOfWords)
            return FindWords(std::string_view(b + from, std::size_t(to - from)));
        b[from - 1] = kBlank;
        b[to] = kBlank;
        return FindWords(std::string_view(b + from - 1, std::size_t(to - from + 2)));
    }

    // Trims [from, to) of b and cuts off a leading run of digits (and the blanks after it).
    static void TrimLeadingNumber(const char* b, qsizetype& from, qsizetype& to)
    {
        auto low = [b](qsizetype i) { return static_cast<unsigned char>(b[i]) <= 32; };
        while (from < to && low(from))
            ++from;
        while (to > from && low(to - 1))
            --to;
        while (from < to && b[from] >= '0' && b[from] <= '9')
            ++from;
        while (from < to && low(from))
            ++from;
    }

    bool FindWords(std::string_view data) const
    {
        if (m_options & AllWords) {
            std::size_t last = 0;
            for (const QByteArray& w : m_allWords) {
                const std::size_t p = FindBytes(data, std::string_view(w.constData(), std::size_t(w.size())));
                if (p == std::string_view::npos)
                    return false;
                if (!(m_options & AnyOrder) && p < last)
                    return false;
                last = p;
            }
            return true;
        }
        for (const QByteArray& w : m_anyWords)
            if (FindBytes(data, std::string_view(w.constData(), std::size_t(w.size()))) != std::string_view::npos)
                return true;
        return false;
    }

private:
    // Writes the bytes of text in the module's code page, each passed through step;
    // returns their number. A character the code page cannot hold is one '?' (a
    // surrogate pair too).
    qsizetype Convert(QStringView text, const unsigned char* step, char* out, bool joinLines) const
    {
        return joinLines ? ConvertText<true>(text, step, out) : ConvertText<false>(text, step, out);
    }

    template <bool JoinLines>
    qsizetype ConvertText(QStringView text, const unsigned char* step, char* out) const
    {
        const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
        const char16_t* end = p + text.size();
        const unsigned char* enc = m_sys->encode;
        char* o = out;
        while (p < end) {
            // four ASCII characters at a time (no CR among them when lines are joined)
            if (m_asciiSafe) {
                while (end - p >= 4) {
                    std::uint64_t x;
                    std::memcpy(&x, p, sizeof x);
                    if (x & 0xFF80FF80FF80FF80ull)
                        break;
                    if (JoinLines) {
                        const std::uint64_t cr = x ^ 0x000D000D000D000Dull;
                        if ((cr - 0x0001000100010001ull) & ~cr & 0x8000800080008000ull)
                            break;
                    }
                    o[0] = static_cast<char>(step[p[0]]);
                    o[1] = static_cast<char>(step[p[1]]);
                    o[2] = static_cast<char>(step[p[2]]);
                    o[3] = static_cast<char>(step[p[3]]);
                    o += 4;
                    p += 4;
                }
                if (p >= end)
                    break;
            }
            const char16_t u = *p++;
            unsigned char b;
            if (u < 0x80 && (!JoinLines || u != u'\r') && u != 0) {
                b = m_asciiSafe ? static_cast<unsigned char>(u) : enc[u];
            } else if (JoinLines && u == u'\r') {
                if (p < end && *p == u'\n')
                    ++p;
                b = enc[u'\n'];
            } else {
                b = enc[u];
                if (b == 0 && u != 0) {
                    if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
                        ++p;
                    b = '?';
                }
            }
            *o++ = static_cast<char>(step[b]);
        }
        if (JoinLines && o > out && (text.back() == u'\n' || text.back() == u'\r'))
            --o;  // a final line break adds no line
        return o - out;
    }

    // The byte table applied after conversion: for whole words the alphabet, and
    // with IgnoreCase the lower case.
    void BuildSteps()
    {
        m_asciiSafe = true;
        for (int u = 1; u < 0x80; ++u)
            m_asciiSafe = m_asciiSafe && m_sys->encode[u] == u;
        for (int b = 0; b < 256; ++b) {
            unsigned char c = static_cast<unsigned char>(b);
            m_identity[std::size_t(b)] = c;
            if (!(m_options & PartsOfWords))
                c = m_alphabet[c];
            if (m_options & IgnoreCase)
                c = m_sys->lower[c];
            if (m_options & IgnoreAccents)
                c = m_sys->base[c];
            m_step[std::size_t(b)] = c;
        }
    }

    // The n unmapped bytes at b + 1 as a verse's own text: tags blanked, mapped, matched.
    bool MapAndFind(char* b, qsizetype n) const
    {
        BlankTags(b + 1, std::size_t(n));
        for (qsizetype i = 1; i <= n; ++i)
            b[i] = static_cast<char>(m_step[static_cast<unsigned char>(b[i])]);
        return FindInMapped(b, n, true);
    }

    // The steps one by one on wide text, for code pages without a single-byte table.
    bool MatchWide(QString data, bool ownText = false) const
    {
        char16_t* d = reinterpret_cast<char16_t*>(data.data());
        const qsizetype n = data.size();
        if (ownText) {
            // the markup blanked: a "<" up to the next ">" with no "<" between
            for (qsizetype i = 0; i < n; ++i) {
                if (d[i] != u'<')
                    continue;
                qsizetype q = i + 1;
                while (q < n && d[q] != u'<' && d[q] != u'>')
                    ++q;
                if (q >= n)
                    break;
                if (d[q] == u'>') {
                    std::fill(d + i, d + q + 1, char16_t(kBlank));
                    i = q;
                } else {
                    i = q - 1;
                }
            }
        }
        if (!(m_options & PartsOfWords)) {
            for (qsizetype i = 0; i < n; ++i)
                if (!m_letters[d[i]])
                    d[i] = char16_t(kBlank);
        }
        if (m_bible && (ownText || !(m_options & PartsOfWords))) {
            qsizetype from = 0;
            qsizetype to = n;
            while (from < to && d[from] <= 32)
                ++from;
            while (to > from && d[to - 1] <= 32)
                --to;
            while (from < to && d[from] >= u'0' && d[from] <= u'9')
                ++from;
            while (from < to && d[from] <= 32)
                ++from;
            data = data.mid(from, to - from);
        }
        if (!(m_options & PartsOfWords))
            data = QLatin1Char(kBlank) + data + QLatin1Char(kBlank);
        data = WideStep(data);
        if (m_options & AllWords) {
            qsizetype last = 0;
            for (const QString& w : m_wideWords) {
                const qsizetype p = w.isEmpty() ? -1 : data.indexOf(w);
                if (p < 0)
                    return false;
                if (!(m_options & AnyOrder) && p < last)
                    return false;
                last = p;
            }
            return true;
        }
        for (const QString& w : m_wideWords)
            if (!w.isEmpty() && data.contains(w))
                return true;
        return false;
    }

    static QByteArray EncodeWith(const platform::TSingleByteTable& table, const QString& text)
    {
        QByteArray out;
        out.reserve(text.size());
        const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
        const char16_t* end = p + text.size();
        while (p < end) {
            const char16_t u = *p++;
            unsigned char b = table.encode[u];
            if (b == 0 && u != 0) {
                b = '?';
                if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
                    ++p;
            }
            out.append(static_cast<char>(b));
        }
        return out;
    }

    // The case and accent steps on wide text.
    QString WideStep(const QString& text) const
    {
        QString out = (m_options & IgnoreCase) ? text.toCaseFolded() : text;
        return (m_options & IgnoreAccents) ? platform::FoldAccents(out) : out;
    }

    QByteArray Fold(const QByteArray& bytes) const
    {
        QByteArray out = bytes;
        for (char& c : out)
            c = static_cast<char>(m_sys->base[static_cast<unsigned char>(c)]);
        return out;
    }

    QByteArray Lower(const QByteArray& bytes) const
    {
        QByteArray out = bytes;
        for (char& c : out)
            c = static_cast<char>(m_sys->lower[static_cast<unsigned char>(c)]);
        return out;
    }

    TSearchOptions m_options;
    bool m_bible;
    std::array<unsigned char, 256> m_alphabet;
    int m_codePage;
    const platform::TSingleByteTable* m_sys;  // the module's code page, when single-byte
    std::array<unsigned char, 256> m_step{};
    std::array<unsigned char, 256> m_identity{};
    bool m_asciiSafe = false;  // the code page keeps ASCII as it is
    std::vector<QByteArray> m_allWords;
    std::vector<QByteArray> m_anyWords;
    QStringList m_wideWords;      // without a single-byte table
    std::vector<bool> m_letters;  // the same: the alphabet's characters
    mutable QByteArray m_buffer;
};

// The lines of a text as views into it (breaks: CR LF, LF or CR; a final break adds
// no empty line).
std::vector<QStringView> LineViews(const QString& text)
{
    std::vector<QStringView> lines;
    lines.reserve(std::size_t(text.size() / 64 + 1));
    const QChar* p = text.constData();
    const qsizetype n = text.size();

    // the usual files: LF or CR LF breaks, found by the fast character search
    bool loneCarriageReturn = false;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0 && !loneCarriageReturn;
         cr = text.indexOf(QLatin1Char('\r'), cr + 1))
        loneCarriageReturn = cr + 1 >= n || p[cr + 1] != u'\n';
    qsizetype start = 0;
    if (!loneCarriageReturn) {
        for (qsizetype nl = text.indexOf(QLatin1Char('\n')); nl >= 0; nl = text.indexOf(QLatin1Char('\n'), start)) {
            qsizetype end = nl;
            if (end > start && p[end - 1] == u'\r')
                --end;
            lines.emplace_back(p + start, end - start);
            start = nl + 1;
        }
        if (start < n)
            lines.emplace_back(p + start, n - start);
        return lines;
    }

    // a CR alone also breaks a line
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (c == u'\r' || c == u'\n') {
            lines.emplace_back(p + start, i - start);
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.emplace_back(p + start, n - start);
    return lines;
}

// The entries of a book's lines: a line with either marker starts one, other lines
// join the current one after a blank; footnotes are taken out of every entry.
void BookEntries(const TBible& bible, const std::vector<QStringView>& lines, QStringList& entries,
                 std::vector<TPreparedBook::Kind>& kinds)
{
    using Kind = TPreparedBook::Kind;
    constexpr Kind Other = TPreparedBook::Other, Chapter = TPreparedBook::Chapter, Verse = TPreparedBook::Verse;
    static const QString footnote = QStringLiteral("<n>");
    const auto kindOf = [&bible](QStringView t) {
        return HasMarker(t, bible.ChapterSign) ? Chapter : HasMarker(t, bible.VerseSign) ? Verse : Other;
    };
    struct LineFacts {
        Kind kind;
        bool note;  // holds the start of a footnote
    };
    // When both markers begin like a footnote mark (as tags do), one pass over the
    // line finds all three.
    const bool oneScan = !bible.ChapterSign.isEmpty() && !bible.VerseSign.isEmpty() &&
                         bible.ChapterSign.front() == u'<' && bible.VerseSign.front() == u'<';
    const auto factsOf = [&](QStringView t) -> LineFacts {
        if (!oneScan)
            return {kindOf(t), HasMarker(t, footnote)};
        bool chapterMark = false, verseMark = false, note = false;
        const char16_t* d = reinterpret_cast<const char16_t*>(t.utf16());
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (d[i] != u'<')
                continue;
            const QStringView rest = t.mid(i);
            chapterMark = chapterMark || rest.startsWith(bible.ChapterSign);
            verseMark = verseMark || rest.startsWith(bible.VerseSign);
            note = note || rest.startsWith(footnote);
        }
        return {chapterMark ? Chapter : verseMark ? Verse : Other, note};
    };
    std::vector<bool> notes;
    entries.reserve(qsizetype(lines.size()));
    kinds.reserve(lines.size());
    notes.reserve(lines.size());
    {
        QString current;
        LineFacts currentFacts{Other, false};
        bool started = false;
        for (QStringView line : lines) {
            const LineFacts facts = factsOf(line);
            if (facts.kind != Other) {
                if (started) {
                    entries.append(current);
                    kinds.push_back(currentFacts.kind);
                    notes.push_back(currentFacts.note);
                }
                current = line.toString();
                currentFacts = facts;
            } else if (!started) {
                current = line.toString();
                currentFacts = facts;
            } else {
                current.append(QLatin1Char(kBlank));
                current.append(line);
                currentFacts.note = currentFacts.note || facts.note;
            }
            started = true;
        }
        if (started) {
            entries.append(current);
            kinds.push_back(currentFacts.kind);
            notes.push_back(currentFacts.note);
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (notes[std::size_t(i)]) {
            entries[i] = RemoveFootnotes(entries[i]);
            kinds[std::size_t(i)] = kindOf(entries[i]);  // a marker may have stood in a footnote
        }
    }
}

bool StartsWith(std::string_view text, const QByteArray& prefix)
{
    return !prefix.isEmpty() && text.size() >= std::size_t(prefix.size()) &&
           std::memcmp(text.data(), prefix.constData(), std::size_t(prefix.size())) == 0;
}

bool HasBytes(std::string_view text, const QByteArray& marker)
{
    return FindBytes(text, std::string_view(marker.constData(), std::size_t(marker.size()))) != std::string_view::npos;
}

void NumberEntries(TPreparedBook& book)
{
    std::int32_t chapter = 0;
    std::int32_t verse = 0;
    for (std::size_t i = 0; i < book.entries.size(); ++i) {
        TPreparedBook::Entry& e = book.entries[i];
        if (e.noted) {
            if (book.firstNoted < 0)
                book.firstNoted = std::int32_t(i);
            book.lastNoted = std::int32_t(i);
        }
        NumberEntry(e, chapter, verse);
    }
}

// The book prepared straight from its 8-bit text (lines joined with line feeds), which
// becomes the entries' text in place. Only for text whose every character has a byte
// of its own (so that a marker found in the bytes is the marker in the text); nullptr
// otherwise.
std::unique_ptr<TPreparedBook> PrepareFromBook(const TBible& bible, QByteArray book, bool empty,
                                               const platform::TSingleByteTable& sys);

// A UTF-8 file as 8-bit text, converted in place: the byte order mark goes, line breaks
// become line feeds and a final one is left out. False when a character has no byte of
// its own or the bytes are not plain UTF-8 (the general decoder then decides what they
// are); bytes is then spoilt.
bool Utf8ToBook(QByteArray& bytes, const platform::TSingleByteTable& sys)
{
    const qsizetype n = bytes.size() - 3;
    char* const out = bytes.data();
    const auto* p = reinterpret_cast<const unsigned char*>(out + 3);
    const unsigned char* end = p + n;
    const bool finalBreak = n > 0 && (end[-1] == '\n' || end[-1] == '\r');
    // the output never gets ahead of the input: each character read yields at most one byte
    char* o = out;
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t x;
            std::memcpy(&x, p, sizeof x);
            const std::uint64_t cr = x ^ 0x0D0D0D0D0D0D0D0Dull;
            if ((x & 0x8080808080808080ull) || ((cr - 0x0101010101010101ull) & ~cr & 0x8080808080808080ull))
                break;
            std::memcpy(o, &x, 8);
            o += 8;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p++;
        if (c == '\r') {
            if (p < end && *p == '\n')
                ++p;
            *o++ = '\n';
            continue;
        }
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            continue;
        }
        char16_t u;
        if (c >= 0xC2 && c <= 0xDF && p < end && (p[0] & 0xC0) == 0x80) {
            u = char16_t(((c & 0x1F) << 6) | (p[0] & 0x3F));
            p += 1;
        } else if (c >= 0xE0 && c <= 0xEF && end - p >= 2 && (p[0] & 0xC0) == 0x80 && (p[1] & 0xC0) == 0x80) {
            u = char16_t(((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F));
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return false;
            p += 2;
        } else {
            return false;
        }
        const unsigned char b = sys.encode[u];
        if (b == 0 || sys.decode[b] != u)
            return false;
        *o++ = static_cast<char>(b);
    }
    if (o > out && finalBreak)
        --o;  // a final line break adds no line
    bytes.truncate(o - out);
    return true;
}

// The book prepared straight from a UTF-8 file; nullptr when it takes the general way
// (bytes is then spoilt).
std::unique_ptr<TPreparedBook> PrepareUtf8(const TBible& bible, QByteArray& bytes,
                                           const platform::TSingleByteTable& sys)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (bytes.size() < 3 || b[0] != 0xEF || b[1] != 0xBB || b[2] != 0xBF)
        return nullptr;
    const bool empty = bytes.size() == 3;
    if (!Utf8ToBook(bytes, sys))
        return nullptr;
    return PrepareFromBook(bible, std::move(bytes), empty, sys);
}

std::unique_ptr<TPreparedBook> PrepareExact(const TBible& bible, const QString& wide,
                                            const platform::TSingleByteTable& sys)
{
    // the whole book, line breaks as line feeds, a final one left out
    QByteArray book(wide.size(), Qt::Uninitialized);
    {
        const char16_t* p = reinterpret_cast<const char16_t*>(wide.utf16());
        const char16_t* end = p + wide.size();
        char* o = book.data();
        while (p < end) {
            while (end - p >= 4) {
                std::uint64_t x;
                std::memcpy(&x, p, sizeof x);
                const std::uint64_t cr = x ^ 0x000D000D000D000Dull;
                if ((x & 0xFF80FF80FF80FF80ull) || ((cr - 0x0001000100010001ull) & ~cr & 0x8000800080008000ull))
                    break;
                o[0] = static_cast<char>(p[0]);
                o[1] = static_cast<char>(p[1]);
                o[2] = static_cast<char>(p[2]);
                o[3] = static_cast<char>(p[3]);
                o += 4;
                p += 4;
            }
            if (p >= end)
                break;
            const char16_t u = *p++;
            if (u == u'\r') {
                if (p < end && *p == u'\n')
                    ++p;
                *o++ = '\n';
            } else if (u < 0x80) {
                *o++ = static_cast<char>(u);
            } else {
                const unsigned char b = sys.encode[u];
                if (b == 0 || sys.decode[b] != u)
                    return nullptr;
                *o++ = static_cast<char>(b);
            }
        }
        if (o > book.data() && (wide.back() == u'\n' || wide.back() == u'\r'))
            --o;
        book.truncate(o - book.data());
    }
    return PrepareFromBook(bible, std::move(book), wide.isEmpty(), sys);
}

// The entries of a book's 8-bit text (empty: the file held nothing, not even a line break).
//
// The entries' text is the book's text with the line breaks inside an entry turned
// into blanks and one after each entry, less the footnotes: it is written over the
// book's own bytes, never ahead of what is still to be read.
std::unique_ptr<TPreparedBook> PrepareFromBook(const TBible& bible, QByteArray book, bool empty,
                                               const platform::TSingleByteTable& sys)
{
    QByteArray chapterSign, verseSign;
    if (!EncodeExactly(sys, bible.ChapterSign, chapterSign) || !EncodeExactly(sys, bible.VerseSign, verseSign))
        return nullptr;
    auto prepared = std::make_unique<TPreparedBook>();
    TPreparedBook& pb = *prepared;
    static const QByteArray footnote = QByteArrayLiteral("<n>");
    const bool oneScan =
        !chapterSign.isEmpty() && !verseSign.isEmpty() && chapterSign.front() == '<' && verseSign.front() == '<';
    const auto kindOf = [&](std::string_view t) {
        return HasBytes(t, chapterSign) ? TPreparedBook::Chapter
               : HasBytes(t, verseSign) ? TPreparedBook::Verse
                                        : TPreparedBook::Other;
    };

    const qsizetype n = book.size();
    if (book.contains(footnote))
        pb.bookText = QByteArray(book.constData(), n);  // a book with footnotes keeps its own text
    book.resize(n + 1);                                 // room for the line feed after the last entry
    char* const d = book.data();
    qsizetype w = 0;  // the end of the entries' text so far

    TPreparedBook::Entry current;
    bool note = false;
    bool started = false;
    const auto close = [&] {
        if (note) {
            pb.hasNotes = true;
            current.noted = true;
            const std::string entry =
                RemoveFootnotesBytes(std::string_view(d + current.begin, std::size_t(w - current.begin)));
            std::memcpy(d + current.begin, entry.data(), entry.size());
            w = current.begin + qsizetype(entry.size());
            current.kind = kindOf(std::string_view(d + current.begin, entry.size()));
        }
        current.end = std::int32_t(w);
        d[w++] = '\n';
        pb.entries.push_back(current);
    };
    const auto put = [&](std::string_view line) {
        if (d + w != line.data())
            std::memmove(d + w, line.data(), line.size());
        w += qsizetype(line.size());
    };
    if (!empty) {
        qsizetype start = 0;
        while (true) {
            const void* nl = std::memchr(d + start, '\n', std::size_t(n - start));
            const qsizetype stop = nl ? static_cast<const char*>(nl) - d : n;
            const std::string_view line(d + start, std::size_t(stop - start));
            TPreparedBook::Kind kind;
            bool lineNote;
            if (oneScan) {
                bool chapterMark = false, verseMark = false;
                lineNote = false;
                for (const char* q = static_cast<const char*>(std::memchr(line.data(), '<', line.size())); q;
                     q = static_cast<const char*>(
                         std::memchr(q + 1, '<', std::size_t(line.data() + line.size() - q - 1)))) {
                    const std::string_view rest(q, std::size_t(line.data() + line.size() - q));
                    chapterMark = chapterMark || StartsWith(rest, chapterSign);
                    verseMark = verseMark || StartsWith(rest, verseSign);
                    lineNote = lineNote || StartsWith(rest, footnote);
                }
                kind = chapterMark ? TPreparedBook::Chapter : verseMark ? TPreparedBook::Verse : TPreparedBook::Other;
            } else {
                kind = kindOf(line);
                lineNote = HasBytes(line, footnote);
            }
            if (kind != TPreparedBook::Other || !started) {
                if (started)
                    close();
                current = TPreparedBook::Entry{};
                current.begin = std::int32_t(w);
                current.kind = kind;
                note = lineNote;
                put(line);
            } else {
                pb.joins.push_back(std::int32_t(w));
                d[w++] = ' ';
                put(line);
                note = note || lineNote;
            }
            started = true;
            if (!nl)
                break;
            start = stop + 1;
        }
        close();
    }
    book.truncate(w);
    pb.text = std::move(book);
    if (!pb.hasNotes)
        pb.bookText.clear();
    NumberEntries(pb);
    return prepared;
}

// The book prepared from its entries cut as wide text (text with characters that the
// module's code page cannot hold exactly).
std::unique_ptr<TPreparedBook> PrepareWide(const TBible& bible, const QString& wide, const Matcher& encoder)
{
    auto prepared = std::make_unique<TPreparedBook>();
    TPreparedBook& pb = *prepared;
    const std::vector<QStringView> lines = LineViews(wide);
    QStringList entries;
    std::vector<TPreparedBook::Kind> kinds;
    BookEntries(bible, lines, entries, kinds);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        TPreparedBook::Entry e;
        e.begin = std::int32_t(pb.text.size());
        pb.text.append(encoder.Encode(entries.at(i)));
        e.end = std::int32_t(pb.text.size());
        pb.text.append('\n');
        e.kind = kinds[std::size_t(i)];
        e.noted = true;
        pb.entries.push_back(e);
    }
    pb.bookText = encoder.Encode(JoinedBook(wide));
    pb.hasNotes = true;  // the book's own text is kept: the whole-book check looks at it
    pb.lossless = false;
    NumberEntries(pb);
    return prepared;
}

// The whole book as 8-bit text, lines joined with line feeds.
QByteArray BookBytes(const TPreparedBook& pb)
{
    if (pb.hasNotes)
        return pb.bookText;
    QByteArray out = pb.text;
    if (!out.isEmpty())
        out.chop(1);
    for (const std::int32_t j : pb.joins)
        out[j] = '\n';
    return out;
}

// The book's entries through the matcher's byte mapping, made once per mapping.
const TPreparedVariant& VariantFor(TPreparedBook& pb, const Matcher& matcher)
{
    for (const auto& v : pb.variants)
        if (v->step == matcher.Step() && v->wholeWords == matcher.WholeWords() &&
            v->trimNumber == matcher.TrimsNumber())
            return *v;
    auto made = std::make_unique<TPreparedVariant>();
    TPreparedVariant& v = *made;
    v.step = matcher.Step();
    v.wholeWords = matcher.WholeWords();
    v.trimNumber = matcher.TrimsNumber();
    const qsizetype n = pb.text.size();
    v.mapped.resize(n);
    MapBytes(reinterpret_cast<const unsigned char*>(pb.text.constData()),
             reinterpret_cast<unsigned char*>(v.mapped.data()), std::size_t(n), v.step);
    // each entry is searched in its own text: its markup blanked, its number cut off
    for (const TPreparedBook::Entry& e : pb.entries) {
        char* o = v.mapped.data() + e.begin;
        ForEachTag(pb.text.constData() + e.begin, std::size_t(e.end - e.begin),
                   [o](std::size_t at, std::size_t length) { std::memset(o + at, kBlank, length); });
    }
    const char* m = v.mapped.constData();
    const std::size_t count = pb.entries.size();
    v.from.resize(count);
    v.to.resize(count);
    v.paddedInPlace.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        qsizetype from = pb.entries[i].begin;
        qsizetype to = pb.entries[i].end;
        if (v.trimNumber)
            Matcher::TrimLeadingNumber(m, from, to);
        v.from[i] = std::int32_t(from);
        v.to[i] = std::int32_t(to);
        const bool inPlace = !v.wholeWords || (from > 0 && m[from - 1] == kBlank && to < n && m[to] == kBlank);
        v.paddedInPlace[i] = inPlace;
        if (!inPlace)
            v.copied.push_back(std::int32_t(i));
    }
    pb.variants.push_back(std::move(made));
    return *pb.variants.back();
}

// What a match looks at in entry i: the mapped entry, padded with blanks for whole words.
std::string_view EntryData(const TPreparedVariant& v, std::size_t i, std::string& scratch)
{
    const char* m = v.mapped.constData();
    const std::int32_t from = v.from[i];
    const std::int32_t to = v.to[i];
    if (!v.wholeWords)
        return std::string_view(m + from, std::size_t(to - from));
    if (v.paddedInPlace[i])
        return std::string_view(m + from - 1, std::size_t(to - from + 2));
    scratch.assign(1, kBlank);
    scratch.append(m + from, std::size_t(to - from));
    scratch.push_back(kBlank);
    return scratch;
}

// StripStrongs on 8-bit text.
std::string StripStrongsBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (digit(c))
            continue;
        if (c == kBlank && i + 1 < n && digit(text[i + 1]))
            continue;
        out.push_back(c);
    }
    return out;
}

// The 8-bit text back as wide text (exact for a book prepared without loss).
QString DecodeWith(const platform::TSingleByteTable& table, std::string_view bytes)
{
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        o[i] = table.decode[static_cast<unsigned char>(bytes[i])];
    return out;
}

// The words and options a book is searched with (see SearchBook).
struct TWorkingQuery {
    bool strongsPhrase = false;
    QStringList words;
    TSearchOptions bookOptions = 0;   // the whole-book check
    TSearchOptions verseOptions = 0;  // each verse
};

TWorkingQuery WorkingQuery(const TBible& bible, const QStringList& words, TSearchOptions options)
{
    TWorkingQuery q;
    q.strongsPhrase = (options & ExactPhrase) && bible.StrongNumbers;
    if (q.strongsPhrase) {
        const QString phrase = TrimText(words.join(QLatin1Char(kBlank)));
        q.words = phrase.split(QLatin1Char(kBlank), Qt::SkipEmptyParts);
        q.bookOptions = TSearchOptions((options & ~ExactPhrase) | PartsOfWords | AnyOrder);
        q.verseOptions = q.bookOptions;
    } else {
        q.words = words;
        q.bookOptions = TSearchOptions(options | AnyOrder);
        q.verseOptions = (options & AnyOrder) ? q.bookOptions : TSearchOptions(q.bookOptions & ~AnyOrder);
    }
    return q;
}

// A verse found by the cold search.
struct TColdHit {
    int chapter = 0;
    int verse = 0;
    QByteArray text;  // as the hit reports it: 8-bit text, without footnotes
};

// The bytes of a book's file, read in one piece. A file that cannot be read so is left
// to ReadBookFile, whose error names it.
QByteArray ReadRawFile(const TBible& bible, int book, const QString& file)
{
#ifdef Q_OS_UNIX
    if (!file.isEmpty()) {
        const QByteArray name = QFile::encodeName(file);
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat info {};
            std::optional<QByteArray> bytes;
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
                // a buffer of the file's size and one byte more, where the end of the
                // file shows; it grows only with the file
                QByteArray read(qsizetype(info.st_size) + 1, Qt::Uninitialized);
                qsizetype done = 0;
                while (true) {
                    if (done == read.size())
                        read.resize(done + 65536);
                    const ssize_t n = ::read(fd, read.data() + done, std::size_t(read.size() - done));
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n <= 0) {
                        if (n == 0) {
                            read.truncate(done);
                            bytes = std::move(read);
                        }
                        break;
                    }
                    done += qsizetype(n);
                }
            }
            ::close(fd);
            if (bytes)
                return std::move(*bytes);
        }
    }
#else
    (void)file;
#endif
    return bible.ReadBookFile(book);
}

// A book read and cut for the raw scan (read in one piece: on the machines measured,
// cheaper than mapping the file).
std::unique_ptr<TRawBook> ReadRawBook(const TBible& bible, int book, const QString& file, std::string_view chapterSign,
                                      std::string_view verseSign)
{
    auto made = std::make_unique<TRawBook>();
    made->file = file;
    made->bytes = ReadRawFile(bible, book, file);
    const auto* b = reinterpret_cast<const unsigned char*>(made->bytes.constData());
    const qsizetype n = made->bytes.size();
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        made->encoding = TRawEncoding::Utf16;
        return made;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        made->encoding = TRawEncoding::Utf8;
        made->skip = 3;
    }
    made->cut = CutRawBook(made->Text(), chapterSign, verseSign, made->entries);
    return made;
}

// The cold search of one book: the raw bytes of its file are cut into entries and
// scanned for one word of the query (for a query that needs one of several, for each);
// only the verses where the scan finds it are converted and matched by the rules of
// the prepared books. Nothing when the scan cannot decide (a word or a file encoding
// it cannot fold): the book then takes the prepared way.
// kept: where the book read and cut stays for the next search (nullptr: nowhere).
std::optional<std::vector<TColdHit>> ColdSearchBook(const TBible& bible, const QStringList& words,
                                                    TSearchOptions options, int book, std::unique_ptr<TRawBook>* kept)
{
    const TWorkingQuery query = WorkingQuery(bible, words, options);
    const Matcher matcher(bible, query.words, query.verseOptions);
    if (!matcher.Fast())
        return std::nullopt;
    std::vector<TColdHit> hits;
    for (const QByteArray& w : matcher.Words())
        if (w.isEmpty() && matcher.NeedsAll())
            return hits;  // a word that is never found
    if (matcher.Words().empty())
        return hits;
    // the markers as 8-bit text are their raw bytes: ASCII, without the "?" that stands
    // for a character the code page lacks
    const auto rawMarker = [](const QString& marker, QByteArray& out) {
        for (const QChar c : marker)
            if (c.unicode() == 0 || c.unicode() >= 0x80 || c == u'?')
                return false;
        out = marker.toLatin1();
        return true;
    };
    QByteArray chapterSign, verseSign;
    if (!rawMarker(bible.ChapterSign, chapterSign) || !rawMarker(bible.VerseSign, verseSign))
        return std::nullopt;
    const std::string_view chapterView(chapterSign.constData(), std::size_t(chapterSign.size()));
    const std::string_view verseView(verseSign.constData(), std::size_t(verseSign.size()));

    const QString file = bible.BookFilePath(book);
    std::unique_ptr<TRawBook> own;
    const TRawBook* rawBook = nullptr;
    if (kept) {
        const std::optional<platform::TFileStamp> stamp = platform::FileStamp(file);
        if (!*kept || !stamp || (*kept)->file != file || (*kept)->stamp != *stamp) {
            kept->reset();
            *kept = ReadRawBook(bible, book, file, chapterView, verseView);
            if (stamp)
                (*kept)->stamp = *stamp;
        }
        rawBook = kept->get();
    } else {
        own = ReadRawBook(bible, book, file, chapterView, verseView);
        rawBook = own.get();
    }
    if (rawBook->encoding == TRawEncoding::Utf16)
        return std::nullopt;
    const std::string_view raw = rawBook->Text();
    const TRawEncoding encoding = rawBook->encoding;
    const platform::TSingleByteTable& sys = matcher.System();
    const std::array<unsigned char, 256> systemBytes = SystemBytesTable(sys);
    if (encoding == TRawEncoding::SystemBytes)
        for (int c = 1; c < 0x80; ++c)
            if (systemBytes[std::size_t(c)] != c)
                return std::nullopt;

    // the needles: the rarest word that every hit needs, or each word when one will do
    std::vector<TRawNeedle> needles;
    for (const QByteArray& w : matcher.Words()) {
        std::optional<TRawNeedle> n =
            RawNeedle(std::string_view(w.constData(), std::size_t(w.size())), matcher.Step(), sys, encoding);
        if (matcher.NeedsAll()) {
            if (n && (needles.empty() || n->rarity > needles.front().rarity))
                needles.assign(1, std::move(*n));
        } else {
            if (!n)
                return std::nullopt;
            needles.push_back(std::move(*n));
        }
    }
    if (needles.empty() || !rawBook->cut)
        return std::nullopt;
    const std::vector<TRawEntry>& entries = rawBook->entries;
    if (entries.empty())
        return hits;

    // the entries where a needle is: in the raw bytes, or where a footnote is cut out
    std::vector<bool> candidate(entries.size(), false);
    std::vector<std::size_t> found;
    for (const TRawNeedle& needle : needles)
        FindRawNeedle(raw, needle, found);
    for (const std::size_t p : found) {
        const auto after = std::upper_bound(entries.begin(), entries.end(), p, [](std::size_t at, const TRawEntry& e) {
            return at < std::size_t(e.begin);
        });
        if (after != entries.begin())
            candidate[std::size_t(after - entries.begin() - 1)] = true;
    }
    // A needle that a footnote cuts in two is whole once the note is out: its second
    // part then follows a "</n>".
    const auto mayBeJoined = [](std::string_view text, const TRawNeedle& needle) {
        for (std::size_t c = text.find("</n>"); c != std::string_view::npos; c = text.find("</n>", c + 1)) {
            if (c + 4 >= text.size())
                break;
            const unsigned char next = static_cast<unsigned char>(text[c + 4]);
            for (std::size_t k = 1; k < needle.bytes.size(); ++k)
                if (next == needle.bytes[k][0] || next == needle.bytes[k][1])
                    return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TRawEntry& e = entries[i];
        if (candidate[i] || !e.noted || !e.joinsAfterNote || e.kind != TPreparedBook::Verse || e.chapter <= 0)
            continue;
        const std::string_view entry = raw.substr(std::size_t(e.begin), std::size_t(e.end - e.begin));
        for (const TRawNeedle& needle : needles)
            candidate[i] =
                candidate[i] || (mayBeJoined(entry, needle) && HoldsRawNeedle(RemoveFootnotesBytes(entry), needle));
    }

    std::optional<Matcher> plainMatcher;
    if (query.strongsPhrase)
        plainMatcher.emplace(bible, words, options);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TRawEntry& e = entries[i];
        if (!candidate[i] || e.kind != TPreparedBook::Verse || e.chapter <= 0)
            continue;
        // the entry as the prepared book holds it: 8-bit text, without footnotes
        const std::string joined = JoinedRawEntry(raw, e);
        std::string text;
        if (encoding == TRawEncoding::Utf8) {
            const QByteArray bytes = matcher.Encode(QString::fromUtf8(joined.data(), qsizetype(joined.size())));
            text.assign(bytes.constData(), std::size_t(bytes.size()));
        } else {
            text.resize(joined.size());
            for (std::size_t k = 0; k < joined.size(); ++k)
                text[k] = static_cast<char>(systemBytes[static_cast<unsigned char>(joined[k])]);
        }
        if (e.noted)
            text = RemoveFootnotesBytes(text);
        if (!matcher.MatchOwnBytes(text))
            continue;
        if (plainMatcher && !plainMatcher->MatchOwnBytes(StripStrongsBytes(text)))
            continue;
        hits.push_back(TColdHit{e.chapter, e.verse, QByteArray(text.data(), qsizetype(text.size()))});
    }
    return hits;
}

// Sets a flag for the lifetime of a scope.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// Reads and prepares books on other threads, in the order they are searched, so that
// reading the files overlaps the matching; at most ahead books beyond the one being
// searched. A book's error is kept and thrown when the search reaches that book, as if
// it had been read there.
class BookPrefetch {
public:
    BookPrefetch(std::vector<int> books, std::size_t ahead, std::function<void(int)> prepare)
        : m_books(std::move(books)),
          m_ahead(ahead),
          m_prepare(std::move(prepare)),
          m_state(m_books.size(), Waiting),
          m_errors(m_books.size())
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t count = std::min<std::size_t>({cores, 4, m_books.size()});
        for (std::size_t t = 0; t < count; ++t)
            m_threads.emplace_back([this] { Run(); });
    }
    ~BookPrefetch()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    BookPrefetch(const BookPrefetch&) = delete;
    BookPrefetch& operator=(const BookPrefetch&) = delete;

    // Waits until the index-th book of the list is prepared; throws its error.
    void Wait(std::size_t index)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (index > m_searching) {
            m_searching = index;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [&] { return m_state[index] == Done; });
        if (m_errors[index])
            std::rethrow_exception(m_errors[index]);
    }

private:
    enum State : unsigned char { Waiting, Taken, Done };

    void Run()
    {
        while (true) {
            std::size_t i;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock,
                               [&] { return m_stop || m_next >= m_books.size() || m_next <= m_searching + m_ahead; });
                if (m_stop || m_next >= m_books.size())
                    return;
                i = m_next++;
                m_state[i] = Taken;
            }
            std::exception_ptr error;
            try {
                m_prepare(m_books[i]);
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_errors[i] = error;
                m_state[i] = Done;
            }
            m_changed.notify_all();
        }
    }

    const std::vector<int> m_books;
    const std::size_t m_ahead;
    const std::function<void(int)> m_prepare;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::size_t m_searching = 0;  // the index of the book being searched
    std::size_t m_next = 0;       // the next book to take
    std::vector<State> m_state;
    std::vector<std::exception_ptr> m_errors;
    std::vector<std::thread> m_threads;  // last: they start once everything else is set
};

}  // namespace

std::optional<TStrongNumber> ParseStrongNumber(const QString& text, bool letterMarks)
{
    QString t = text.trimmed();
    std::optional<bool> marked;
    if (letterMarks && !t.isEmpty()) {
        const QChar c = t.at(0).toUpper();
        if (c == QLatin1Char('H') || c == QLatin1Char('G')) {
            marked = c == QLatin1Char('H');
            t = t.mid(1);
            // only digits may follow the letter
            if (t.isEmpty() || !t.at(0).isDigit())
                return std::nullopt;
        }
    }
    int n = 0;
    if (t.isEmpty() || !TryStrToInt(t, n))
        return std::nullopt;
    TStrongNumber r;
    r.Number = n;
    r.Hebrew = marked ? *marked : t.startsWith(QLatin1Char('0'));
    r.Marked = marked.has_value();
    return r;
}

void TBible::Search(const QString& text, TSearchOptions options, const TBookSet& books)
{
    if (Searching)
        return;  // one search at a time on one instance
    FlagGuard searching(Searching);

    QStringList words;
    if (options & ExactPhrase) {
        const QString phrase = TrimText(text);
        if (!phrase.isEmpty())
            words.append(phrase);
    } else {
        QString rest = text;
        while (!rest.isEmpty()) {
            const QString word = CutFirstWord(rest);
            if (!word.isEmpty())  // a query of blanks only holds no word
                words.append(word);
        }
    }
    // "H430", "G26": the number as the verses write it, in the books of its testament
    // (the testaments tell the Hebrew and the Greek numbers apart)
    TBookSet searched = books;
    if (StrongNumbers && !(options & ExactPhrase)) {
        for (QString& word : words) {
            const std::optional<TStrongNumber> n = ParseStrongNumber(word, true);
            if (!n || !n->Marked || n->Number < 0)
                continue;
            word = QString::number(n->Number);
            for (int b = 1; b <= MaxBooks; ++b)
                if ((b < 40 && OldTestament) != n->Hebrew)
                    searched.reset(std::size_t(b - 1));
        }
    }
    if (!(options & PartsOfWords))
        for (QString& word : words)
            word = QLatin1Char(kBlank) + word + QLatin1Char(kBlank);

    Lines.clear();
    VersesFound = 0;
    SearchStopped = false;

    if (!words.isEmpty()) {
        std::vector<int> selected;
        const int last = std::min(BookQty, MaxBooks);
        for (int b = 1; b <= last; ++b)
            if (searched.test(std::size_t(b - 1)))
                selected.push_back(b);

        // the matcher the threads that read ahead use outlives them: declared first, it
        // goes last, also where the search stops or fails half-way
        std::optional<Matcher> aheadMatcher;
        std::optional<BookPrefetch> prefetch;
        TSearchCache* cache = nullptr;
        if (!KeepSearchData)
            m_searchCache.reset();  // nothing of another search is used

        // FileLines ends up holding the book searched last (also when a later book
        // cannot be read): it is filled once, when the books are done.
        int searched = 0;
        const auto fillFileLines = [&] {
            prefetch.reset();
            if (searched > 0)
                FillFileLines(words, options, searched);
            if (!KeepSearchData)
                m_searchCache.reset();
        };
        try {
            // A search that keeps nothing scans the books' raw bytes, as long as the scan
            // can decide.
            std::size_t first = 0;  // the first book searched the prepared way
            int announced = 0;      // a book whose progress was reported before it took that way
            if (ScanRawBytes) {
                // the books are scanned on other threads, a few ahead of the reports; a
                // search that keeps its books keeps them as read and cut (each thread
                // touches only its book's slot)
                TSearchCache* kept = KeepSearchData ? &SearchCache() : nullptr;
                std::vector<std::optional<std::vector<TColdHit>>> scanned(std::size_t(MaxBooks) + 1);
                std::optional<BookPrefetch> scans;
                scans.emplace(selected, 4, [this, &scanned, &words, options, kept](int b) {
                    scanned[std::size_t(b)] =
                        ColdSearchBook(*this, words, options, b, kept ? &kept->raws[std::size_t(b)] : nullptr);
                });
                for (; first < selected.size() && !SearchStopped; ++first) {
                    const int b = selected[first];
                    if (OnVerseFound)
                        OnVerseFound(*this, VersesFound, b, 0, 0, QByteArray());
                    scans->Wait(first);
                    const std::optional<std::vector<TColdHit>>& hits = scanned[std::size_t(b)];
                    if (!hits) {
                        announced = b;
                        break;
                    }
                    searched = b;
                    for (const TColdHit& h : *hits) {
                        if (SearchStopped)
                            break;
                        ++VersesFound;
                        if (OnVerseFound)
                            OnVerseFound(*this, VersesFound, b, h.chapter, h.verse, h.text);
                    }
                }
                selected.erase(selected.begin(), selected.begin() + std::ptrdiff_t(first));
            }

            // Where the books are searched through what a search keeps, other threads
            // read and prepare them ahead of the matching.
            const TWorkingQuery query = WorkingQuery(*this, words, options);
            aheadMatcher.emplace(*this, query.words, query.verseOptions);
            if (aheadMatcher->Fast() && selected.size() > 1 && !SearchStopped) {
                cache = &SearchCache();
                // a search that keeps nothing has only the next few books in memory
                const std::size_t ahead = KeepSearchData ? selected.size() : 4;
                prefetch.emplace(selected, ahead, [this, cache, &aheadMatcher](int b) {
                    VariantFor(PreparedBook(*cache, b), *aheadMatcher);
                });
            }
            for (std::size_t i = 0; i < selected.size(); ++i) {
                const int b = selected[i];
                if (SearchStopped)
                    break;
                if (OnVerseFound && b != announced)
                    OnVerseFound(*this, VersesFound, b, 0, 0, QByteArray());
                TPreparedBook* ready = nullptr;
                if (prefetch) {
                    prefetch->Wait(i);
                    ready = cache->books[std::size_t(b)].get();
                }
                SearchOneBook(words, options, b, ready);
                if (!KeepSearchData && searched > 0 && m_searchCache)
                    m_searchCache->books[std::size_t(searched)].reset();
                searched = b;
            }
        } catch (...) {
            try {
                fillFileLines();
            } catch (...) {
                // the first error is the one reported
            }
            throw;
        }
        fillFileLines();
    }
    if (OnSearchComplete)
        OnSearchComplete(*this);
}

bool TBible::SearchBook(const QStringList& words, TSearchOptions options, int book)
{
    if (book < 1 || book > MaxBooks)
        return false;
    const bool found = SearchOneBook(words, options, book);
    FillFileLines(words, options, book);
    return found;
}

TSearchCache& TBible::SearchCache()
{
    const int codePage = TextCodePage();
    TSearchCache* cache = m_searchCache.get();
    if (!cache || cache->codePage != codePage || cache->path != Path || cache->chapterSign != ChapterSign ||
        cache->verseSign != VerseSign || cache->alphabet != AlphabetTable || cache->bible != Bible) {
        m_searchCache = std::make_unique<TSearchCache>();
        cache = m_searchCache.get();
        cache->codePage = codePage;
        cache->path = Path;
        cache->chapterSign = ChapterSign;
        cache->verseSign = VerseSign;
        cache->alphabet = AlphabetTable;
        cache->bible = Bible;
        cache->books.resize(std::size_t(MaxBooks) + 1);
        cache->raws.resize(std::size_t(MaxBooks) + 1);
    }
    return *cache;
}

TPreparedBook& TBible::PreparedBook(TSearchCache& cache, int book) const
{
    std::unique_ptr<TPreparedBook>& slot = cache.books[std::size_t(book)];
    const QString file = BookFilePath(book);
    const std::optional<platform::TFileStamp> stamp = platform::FileStamp(file);
    if (slot && stamp && slot->file == file && slot->stamp == *stamp)
        return *slot;
    slot.reset();

    QByteArray bytes = ReadBookFile(book);
    const Matcher encoder(*this, QStringList(), IgnoreCase);
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    std::unique_ptr<TPreparedBook> made = PrepareUtf8(*this, bytes, encoder.System());
    if (!made) {
        if (utf8)
            bytes = ReadBookFile(book);  // the UTF-8 way spoilt what it could not take
        const QString wide = platform::DecodeText(bytes, TextCodePage());
        made = PrepareExact(*this, wide, encoder.System());
        if (!made)
            made = PrepareWide(*this, wide, encoder);
    }
    made->file = file;
    if (stamp)
        made->stamp = *stamp;
    slot = std::move(made);
    return *slot;
}

bool TBible::SearchOneBook(const QStringList& words, TSearchOptions options, int book, TPreparedBook* ready)
{
    if (book < 1 || book > MaxBooks)
        return false;
    const TWorkingQuery query = WorkingQuery(*this, words, options);
    const Matcher verseMatcher(*this, query.words, query.verseOptions);
    if (!verseMatcher.Fast())
        return SearchBookUncached(words, options, book);

    TPreparedBook& pb = ready ? *ready : PreparedBook(SearchCache(), book);
    const TPreparedVariant& v = VariantFor(pb, verseMatcher);

    // The verses worth a full look: those where a scanned word occurs, and those whose
    // padded text is not a slice of the mapped book.
    std::vector<std::int32_t> candidates = v.copied;
    {
        const std::string_view hay(v.mapped.constData(), std::size_t(v.mapped.size()));
        const std::size_t count = pb.entries.size();
        for (const std::string_view word : verseMatcher.ScanWords()) {
            std::size_t e = 0;
            for (std::size_t pos = 0; pos < hay.size();) {
                std::size_t p = FindBytes(hay.substr(pos), word);
                if (p == std::string_view::npos)
                    break;
                p += pos;
                while (e < count && std::size_t(pb.entries[e].end) < p)
                    ++e;
                if (e >= count)
                    break;
                candidates.push_back(std::int32_t(e));
                // the line feed after an entry is the padding before the next one
                if (std::size_t(pb.entries[e].end) == p && e + 1 < count)
                    candidates.push_back(std::int32_t(e + 1));
                pos = p + 1;
            }
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }

    std::optional<Matcher> plainMatcher;
    if (query.strongsPhrase)
        plainMatcher.emplace(*this, words, options);
    std::vector<std::int32_t> hits;
    std::string scratch;
    for (const std::int32_t c : candidates) {
        const TPreparedBook::Entry& e = pb.entries[std::size_t(c)];
        if (e.kind != TPreparedBook::Verse || e.chapter <= 0)
            continue;
        if (!verseMatcher.FindWords(EntryData(v, std::size_t(c), scratch)))
            continue;
        if (plainMatcher && !plainMatcher->MatchOwnBytes(StripStrongsBytes(
                                std::string_view(pb.text.constData() + e.begin, std::size_t(e.end - e.begin)))))
            continue;
        hits.push_back(c);
    }

    bool found = false;
    for (const std::int32_t c : hits) {
        if (SearchStopped)
            break;
        const TPreparedBook::Entry& e = pb.entries[std::size_t(c)];
        found = true;
        ++VersesFound;
        if (OnVerseFound)
            OnVerseFound(*this, VersesFound, book, e.chapter, e.verse,
                         QByteArray(pb.text.constData() + e.begin, e.end - e.begin));
    }
    return found;
}

void TBible::FillFileLines(const QStringList& words, TSearchOptions options, int book)
{
    if (book < 1 || book > MaxBooks)
        return;
    const TWorkingQuery query = WorkingQuery(*this, words, options);
    const Matcher bookMatcher(*this, query.words, query.bookOptions);
    // the book as a search prepares it (kept for the next search's end, where books are kept)
    const TPreparedBook* pb = bookMatcher.Fast() ? &PreparedBook(SearchCache(), book) : nullptr;
    if (!pb || !pb->lossless) {
        // read again: the book's entries (or its lines, when the book cannot match)
        const QString text = platform::DecodeText(ReadBookFile(book), TextCodePage());
        const std::vector<QStringView> lines = LineViews(text);
        FileLines.clear();
        if (!bookMatcher.Match(text, true)) {
            FileLines.reserve(qsizetype(lines.size()));
            for (QStringView line : lines)
                FileLines.append(line.toString());
            return;
        }
        std::vector<TPreparedBook::Kind> kinds;
        BookEntries(*this, lines, FileLines, kinds);
        return;
    }
    const platform::TSingleByteTable& sys = bookMatcher.System();
    const QByteArray whole = BookBytes(*pb);
    FileLines.clear();
    if (!bookMatcher.MatchBytes(std::string_view(whole.constData(), std::size_t(whole.size())))) {
        if (pb->entries.empty())
            return;  // an empty file has no line
        qsizetype start = 0;
        while (true) {
            const qsizetype nl = whole.indexOf('\n', start);
            const qsizetype stop = nl < 0 ? whole.size() : nl;
            FileLines.append(DecodeWith(sys, std::string_view(whole.constData() + start, std::size_t(stop - start))));
            if (nl < 0)
                break;
            start = nl + 1;
        }
        return;
    }
    FileLines.reserve(qsizetype(pb->entries.size()));
    for (const TPreparedBook::Entry& e : pb->entries)
        FileLines.append(
            DecodeWith(sys, std::string_view(pb->text.constData() + e.begin, std::size_t(e.end - e.begin))));
}

bool TBible::SearchBookUncached(const QStringList& words, TSearchOptions options, int book)
{
    // In a module with Strong's numbers an exact phrase has numbers between its words:
    // the verses are first picked by the phrase's words as parts of words, then checked
    // again without the numbers, where the phrase must stand as it is. The first check
    // looks at no order: a word's first occurrence (in the book, in the verse) may lie
    // before the phrase, or inside another word.
    const bool strongsPhrase = (options & ExactPhrase) && StrongNumbers;
    QStringList workWords;
    TSearchOptions workOptions;
    if (strongsPhrase) {
        const QString phrase = TrimText(words.join(QLatin1Char(kBlank)));
        workWords = phrase.split(QLatin1Char(kBlank), Qt::SkipEmptyParts);
        workOptions = TSearchOptions((options & ~ExactPhrase) | PartsOfWords | AnyOrder);
    } else {
        workWords = words;
        workOptions = TSearchOptions(options | AnyOrder);
    }

    const QString text = platform::DecodeText(ReadBookFile(book), TextCodePage());
    const std::vector<QStringView> lines = LineViews(text);

    // FileLines: the book's entries when the book as a whole holds the words, else its lines
    const bool bookMatches = Matcher(*this, workWords, workOptions).Match(text, true);
    if (!strongsPhrase && !(options & AnyOrder))
        workOptions = TSearchOptions(workOptions & ~AnyOrder);

    QStringList entries;
    std::vector<TPreparedBook::Kind> kinds;
    BookEntries(*this, lines, entries, kinds);
    if (bookMatches) {
        FileLines = entries;
    } else {
        FileLines.clear();
        FileLines.reserve(qsizetype(lines.size()));
        for (QStringView line : lines)
            FileLines.append(line.toString());
    }

    const Matcher verseMatcher(*this, workWords, workOptions);
    std::optional<Matcher> plainMatcher;
    if (strongsPhrase)
        plainMatcher.emplace(*this, words, options);

    bool found = false;
    int chapter = 0;
    int verse = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (SearchStopped)
            break;
        const QString& entry = entries.at(i);
        const TPreparedBook::Kind kind = kinds[std::size_t(i)];
        if (kind == TPreparedBook::Chapter) {
            ++chapter;
            verse = 0;
            continue;
        }
        if (kind != TPreparedBook::Verse)
            continue;
        ++verse;
        if (chapter <= 0 || !verseMatcher.MatchOwnText(entry))
            continue;
        if (plainMatcher && !plainMatcher->MatchOwnText(StripStrongs(entry)))
            continue;
        found = true;
        ++VersesFound;
        if (OnVerseFound) {
            const QByteArray eightBit = verseMatcher.Encode(entry);
            OnVerseFound(*this, VersesFound, book, chapter, verse, eightBit);
        }
    }
    return found;
}

bool TBible::MatchVerse(const QString& text, const QStringList& words, TSearchOptions options) const
{
    const Matcher matcher(*this, words, options);
    return matcher.MatchOwnText(text);
}

}  // namespace engine
