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
#include <optional>
#include <cstring>
#include <string_view>
#include <vector>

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

// Contains as the program's 1-based Pos understands it: an empty marker is never found.
bool HasMarker(QStringView text, const QString& marker)
{
    return !marker.isEmpty() && text.contains(marker);
}

// Everything a match needs that does not change from verse to verse.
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
            const platform::SingleByteTable* moduleTable = platform::SingleByteTableFor(bible.CodePage);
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
    }

    // The verse text converted to 8-bit text in the system code page.
    void Encode(QStringView text, QByteArray& out) const
    {
        if (!m_sys) {
            out = platform::Encode(text.toString(), m_systemCodePage);
            return;
        }
        out.resize(text.size());
        char* o = out.data();
        const char16_t* p = text.utf16();
        const char16_t* end = p + text.size();
        const unsigned char* enc = m_sys->encode;
        qsizetype n = 0;
        while (p < end) {
            const char16_t u = *p++;
            unsigned char b = enc[u];
            if (b == 0 && u != 0) {
                b = '?';
                // one question mark per character, also for a surrogate pair
                if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
                    ++p;
            }
            o[n++] = static_cast<char>(b);
        }
        out.resize(n);
    }

    // Matching of text already converted to 8-bit text (system code page).
    bool MatchEncoded(const QByteArray& raw) const
    {
        std::string_view data;
        if (!(m_options & PartsOfWords)) {
            // every character outside the alphabet becomes a blank
            const qsizetype n = raw.size();
            m_buffer.resize(n + 2);
            char* b = m_buffer.data();
            const unsigned char* r = reinterpret_cast<const unsigned char*>(raw.constData());
            for (qsizetype i = 0; i < n; ++i)
                b[i + 1] = static_cast<char>(m_alphabet[r[i]]);
            qsizetype from = 1;
            qsizetype to = n + 1;  // one past the last character
            if (m_bible) {
                // trimmed, without its leading number (the verse number)
                auto low = [&](qsizetype i) { return static_cast<unsigned char>(b[i]) <= 32; };
                while (from < to && low(from))
                    ++from;
                while (to > from && low(to - 1))
                    --to;
                while (from < to && b[from] >= '0' && b[from] <= '9')
                    ++from;
                while (from < to && low(from))
                    ++from;
            }
            b[from - 1] = kBlank;
            b[to] = kBlank;
            data = std::string_view(b + from - 1, std::size_t(to - from + 2));
            if (m_options & IgnoreCase)
                LowerInPlace(const_cast<char*>(data.data()), data.size());
        } else if (m_options & IgnoreCase) {
            m_buffer = raw;
            m_buffer.detach();
            LowerInPlace(m_buffer.data(), m_buffer.size());
            data = std::string_view(m_buffer.constData(), std::size_t(m_buffer.size()));
        } else {
            data = std::string_view(raw.constData(), std::size_t(raw.size()));
        }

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
        if (m_sys) {
            for (const QByteArray& w : m_anyWords)
                if (FindBytes(data, std::string_view(w.constData(), std::size_t(w.size()))) != std::string_view::npos)
                    return true;
            return false;
        }
        const QString wide = platform::Decode(QByteArray(data.data(), qsizetype(data.size())), m_systemCodePage);
        for (const QString& w : m_anyWide)
            if (!w.isEmpty() && wide.contains(w))
                return true;
        return false;
    }

    bool Match(QStringView text) const
    {
        Encode(text, m_raw);
        return MatchEncoded(m_raw);
    }

    // The text converted by the last Match.
    const QByteArray& LastEncoded() const { return m_raw; }

private:
    static QByteArray EncodeWith(const platform::SingleByteTable& table, const QString& text)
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
    static bool RoundTrips(const platform::SingleByteTable& table, const QString& text, QByteArray& out)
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
        LowerInPlace(out.data(), out.size());
        return out;
    }

    void LowerInPlace(char* p, std::size_t n) const
    {
        if (!m_sys) {
            const QByteArray lowered = platform::LowerBytes(QByteArray(p, qsizetype(n)), m_systemCodePage);
            std::memcpy(p, lowered.constData(), std::min<std::size_t>(n, std::size_t(lowered.size())));
            return;
        }
        const unsigned char* lower = m_sys->lower;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = static_cast<char>(lower[static_cast<unsigned char>(p[i])]);
    }

    TSearchOptions m_options;
    bool m_bible;
    std::array<unsigned char, 256> m_alphabet;
    int m_systemCodePage;
    const platform::SingleByteTable* m_sys;
    std::vector<QByteArray> m_allWords;
    std::vector<QByteArray> m_anyWords;
    QStringList m_anyWide;
    mutable QByteArray m_buffer;
    mutable QByteArray m_raw;
};

// The whole book as one text, lines joined with line feeds (any CR LF or CR of the
// file counts as one line break; a final break adds no empty line).
QString JoinedBook(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (c == u'\r') {
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
            out.append(u'\n');
        } else {
            out.append(c);
        }
    }
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

// The lines of a text as views into it.
std::vector<QStringView> LineViews(const QString& text)
{
    std::vector<QStringView> lines;
    lines.reserve(text.size() / 64 + 1);
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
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

// Removes footnotes: from "<n>" through the next "</n>", as long as the first "</n>"
// stands after the first "<n>".
void RemoveFootnotes(QString& entry)
{
    static const QString open = QStringLiteral("<n>");
    static const QString close = QStringLiteral("</n>");
    for (;;) {
        const qsizetype p = entry.indexOf(open);
        if (p < 0)
            return;
        const qsizetype q = entry.indexOf(close);
        if (q <= p)
            return;
        entry.remove(p, q + close.size() - p);
    }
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
    // the verses are first picked by the phrase's words as parts of words in their order,
    // then checked again without the numbers.
    const bool strongsPhrase = (options & ExactPhrase) && StrongNumbers;
    QStringList workWords;
    TSearchOptions workOptions;
    if (strongsPhrase) {
        const QString phrase = TrimText(words.join(QLatin1Char(kBlank)));
        workWords = phrase.split(QLatin1Char(kBlank), Qt::SkipEmptyParts);
        workOptions = TSearchOptions((options & ~ExactPhrase) | PartsOfWords);
    } else {
        workWords = words;
        workOptions = TSearchOptions(options | AnyOrder);
    }

    const QString path = BookFilePath(book);
    const std::optional<QByteArray> bytes = platform::ReadFileBytes(path);
    if (!bytes)
        throw ELumenveraError(QStringLiteral("Cannot open file \"%1\"").arg(path));
    const QString text = platform::DecodeText(*bytes);
    const std::vector<QStringView> lines = LineViews(text);

    // Whole-book check: a book that does not hold the words holds no verse with them.
    {
        const Matcher bookMatcher(*this, workWords, workOptions);
        if (!bookMatcher.Match(JoinedBook(text))) {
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
    QStringList entries;
    entries.reserve(qsizetype(lines.size()));
    {
        QString current;
        bool started = false;
        for (QStringView line : lines) {
            if (HasMarker(line, ChapterSign) || HasMarker(line, VerseSign)) {
                if (started || !current.isEmpty())
                    entries.append(current);
                current = line.toString();
                started = true;
            } else if (!started && current.isEmpty()) {
                current = line.toString();
                started = true;
            } else {
                current.append(QLatin1Char(kBlank));
                current.append(line);
            }
        }
        if (started)
            entries.append(current);
    }
    for (QString& entry : entries)
        if (entry.contains(QLatin1String("<n>")))
            RemoveFootnotes(entry);
    FileLines = entries;

    const Matcher verseMatcher(*this, workWords, workOptions);
    std::optional<Matcher> plainMatcher;
    if (strongsPhrase)
        plainMatcher.emplace(*this, words, options);

    bool found = false;
    int chapter = 0;
    int verse = 0;
    for (const QString& entry : std::as_const(entries)) {
        if (SearchStopped)
            break;
        if (HasMarker(entry, ChapterSign)) {
            ++chapter;
            verse = 0;
            continue;
        }
        if (!HasMarker(entry, VerseSign))
            continue;
        ++verse;
        if (chapter <= 0 || !verseMatcher.Match(entry))
            continue;
        if (plainMatcher && !plainMatcher->Match(StripStrongs(entry)))
            continue;
        found = true;
        ++VersesFound;
        if (OnVerseFound) {
            const QByteArray eightBit = verseMatcher.LastEncoded();  // a copy: the handler may keep it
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
