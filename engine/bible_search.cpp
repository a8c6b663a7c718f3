// TBible: the search. A search reads each selected book once, checks the whole
// book against the query first and only then cuts it into verses.
//
// Matching works on 8-bit text. Where the system code page is a single-byte one
// (the usual case) the conversions run through the code page's tables, so the
// cost of a search is essentially reading the book files; other code pages go
// through the general converters.
#include "engine/bible.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <cstring>
#include <string_view>
#include <vector>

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
// With a single-byte system code page, conversion to 8-bit text, the alphabet
// mapping and lower-casing are one table look-up per character (the table is built
// once per matcher); other code pages take the general converters step by step.
class Matcher {
public:
    Matcher(const TBible& bible, const QStringList& words, TSearchOptions options)
        : m_options(options),
          m_bible(bible.Bible),
          m_alphabet(bible.AlphabetTable),
          m_systemCodePage(platform::SystemCodePage()),
          m_sys(platform::SingleByteTableFor(m_systemCodePage))
    {
        const bool ignoreCase = options & IgnoreCase;
        if (options & AllWords) {
            // the words go to 8-bit text in the module's own code page
            const platform::TSingleByteTable* moduleTable = platform::SingleByteTableFor(bible.CodePage);
            for (const QString& word : words) {
                QByteArray w = moduleTable ? EncodeWith(*moduleTable, word) : platform::Encode(word, bible.CodePage);
                if (ignoreCase)
                    w = Lower(w);
                m_allWords.push_back(std::move(w));
            }
        } else {
            for (const QString& word : words) {
                const QString w = ignoreCase ? word.toLower() : word;
                if (m_sys) {
                    // compared as wide text against the data widened again: a word
                    // that the code page cannot hold can never occur there
                    QByteArray bytes;
                    if (RoundTrips(*m_sys, w, bytes))
                        m_anyWords.push_back(std::move(bytes));
                } else {
                    m_anyWide.push_back(w);
                }
            }
        }
        if (m_sys)
            BuildSteps();
    }

    // The text converted to 8-bit text in the system code page.
    QByteArray Encode(QStringView text) const
    {
        if (!m_sys)
            return platform::Encode(text.toString(), m_systemCodePage);
        QByteArray out(text.size(), Qt::Uninitialized);
        out.resize(Convert(text, m_identity.data(), out.data(), false));
        return out;
    }

    // MatchVerse on text. With joinLines, the line breaks of text (CR LF, CR, LF)
    // count as single line feeds and a final one is left out.
    bool Match(QStringView text, bool joinLines = false) const
    {
        if (!m_sys) {
            const QString t = joinLines ? JoinedBook(text.toString()) : text.toString();
            return MatchGeneral(platform::Encode(t, m_systemCodePage));
        }
        // one blank of room on either side for the padding of whole words
        m_buffer.resize(text.size() + 2);
        char* b = m_buffer.data();
        const qsizetype n = Convert(text, m_step.data(), b + 1, joinLines);
        std::string_view data;
        if (m_options & PartsOfWords) {
            data = std::string_view(b + 1, std::size_t(n));
        } else {
            qsizetype from = 1;
            qsizetype to = n + 1;  // one past the last character
            if (m_bible)
                TrimLeadingNumber(b, from, to);
            b[from - 1] = kBlank;
            b[to] = kBlank;
            data = std::string_view(b + from - 1, std::size_t(to - from + 2));
        }
        return FindWords(data);
    }

private:
    // Writes the bytes of text in the system code page, each passed through step;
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
            m_step[std::size_t(b)] = c;
        }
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

    // The steps one by one, for code pages without a single-byte table.
    bool MatchGeneral(QByteArray data) const
    {
        if (!(m_options & PartsOfWords)) {
            for (char& c : data)
                c = static_cast<char>(m_alphabet[static_cast<unsigned char>(c)]);
            if (m_bible) {
                data = TrimBytes(data);
                SplitLeadingNumber(data);
            }
            data = kBlank + data + kBlank;
        }
        if (m_options & IgnoreCase)
            data = platform::LowerBytes(data, m_systemCodePage);
        if (m_options & AllWords)
            return FindWords(std::string_view(data.constData(), std::size_t(data.size())));
        const QString wide = platform::Decode(data, m_systemCodePage);
        for (const QString& w : m_anyWide)
            if (!w.isEmpty() && wide.contains(w))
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

    // True when every character of text has a byte of its own in the table.
    static bool RoundTrips(const platform::TSingleByteTable& table, const QString& text, QByteArray& out)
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

    QByteArray Lower(const QByteArray& bytes) const
    {
        if (!m_sys)
            return platform::LowerBytes(bytes, m_systemCodePage);
        QByteArray out = bytes;
        for (char& c : out)
            c = static_cast<char>(m_sys->lower[static_cast<unsigned char>(c)]);
        return out;
    }

    TSearchOptions m_options;
    bool m_bible;
    std::array<unsigned char, 256> m_alphabet;
    int m_systemCodePage;
    const platform::TSingleByteTable* m_sys;
    std::array<unsigned char, 256> m_step{};
    std::array<unsigned char, 256> m_identity{};
    bool m_asciiSafe = false;  // the code page keeps ASCII as it is
    std::vector<QByteArray> m_allWords;
    std::vector<QByteArray> m_anyWords;
    QStringList m_anyWide;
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

}  // namespace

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
    if (!(options & PartsOfWords))
        for (QString& word : words)
            word = QLatin1Char(kBlank) + word + QLatin1Char(kBlank);

    Lines.clear();
    VersesFound = 0;
    SearchStopped = false;

    if (!words.isEmpty()) {
        const int last = std::min(BookQty, MaxBooks);
        for (int b = 1; b <= last; ++b) {
            if (!books.test(std::size_t(b - 1)))
                continue;
            if (SearchStopped)
                break;
            if (OnVerseFound)
                OnVerseFound(*this, VersesFound, b, 0, 0, QByteArray());
            SearchBook(words, options, b);
        }
    }
    if (OnSearchComplete)
        OnSearchComplete(*this);
}

bool TBible::SearchBook(const QStringList& words, TSearchOptions options, int book)
{
    if (book < 1 || book > MaxBooks)
        return false;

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

    const QString text = platform::DecodeText(ReadBookFile(book));
    const std::vector<QStringView> lines = LineViews(text);

    // Whole-book check: a book that does not hold the words holds no verse with them.
    {
        const Matcher bookMatcher(*this, workWords, workOptions);
        if (!bookMatcher.Match(text, true)) {
            FileLines.clear();
            FileLines.reserve(qsizetype(lines.size()));
            for (QStringView line : lines)
                FileLines.append(line.toString());
            return false;
        }
    }
    if (!strongsPhrase && !(options & AnyOrder))
        workOptions = TSearchOptions(workOptions & ~AnyOrder);

    // Entries: a line with either marker starts one, other lines join the current one.
    enum Kind : unsigned char { Other, Chapter, Verse };
    static const QString footnote = QStringLiteral("<n>");
    const auto kindOf = [this](QStringView t) {
        return HasMarker(t, ChapterSign) ? Chapter : HasMarker(t, VerseSign) ? Verse : Other;
    };
    struct LineFacts {
        Kind kind;
        bool note;  // holds the start of a footnote
    };
    // When both markers begin like a footnote mark (as tags do), one pass over the
    // line finds all three.
    const bool oneScan = !ChapterSign.isEmpty() && !VerseSign.isEmpty() && ChapterSign.front() == u'<' &&
                         VerseSign.front() == u'<';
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
            chapterMark = chapterMark || rest.startsWith(ChapterSign);
            verseMark = verseMark || rest.startsWith(VerseSign);
            note = note || rest.startsWith(footnote);
        }
        return {chapterMark ? Chapter : verseMark ? Verse : Other, note};
    };
    QStringList entries;
    std::vector<Kind> kinds;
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
    FileLines = entries;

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
        const Kind kind = kinds[std::size_t(i)];
        if (kind == Chapter) {
            ++chapter;
            verse = 0;
            continue;
        }
        if (kind != Verse)
            continue;
        ++verse;
        if (chapter <= 0 || !verseMatcher.Match(entry))
            continue;
        if (plainMatcher && !plainMatcher->Match(StripStrongs(entry)))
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
    return matcher.Match(text);
}

}  // namespace engine
