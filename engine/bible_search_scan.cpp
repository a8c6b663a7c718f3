// The raw scan of the cold search (see bible_search_scan.h).
#include "engine/bible_search_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr char kBlank = ' ';

bool Holds(std::string_view text, std::string_view part)
{
    if (part.empty() || part.size() > text.size())
        return false;
    return memmem(text.data(), text.size(), part.data(), part.size()) != nullptr;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.size() >= prefix.size() &&
           std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// How rare a raw byte is in running text: the letters by their share of English text,
// digits (Strong's numbers are many) and other bytes by a guess.
double Rarity(unsigned char b)
{
    // per mille, a to z
    static constexpr double letters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                           67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};
    double share = 10;
    if (b >= 'a' && b <= 'z')
        share = letters[b - 'a'];
    else if (b >= 'A' && b <= 'Z')
        share = letters[b - 'A'];
    else if (b >= '0' && b <= '9')
        share = 60;
    else if (b >= 0x80)
        share = 5;
    return std::log2(1000.0 / share);
}

// Calls at(position) for every line feed, carriage return and "<" of n bytes, in
// order, sixteen bytes at a time where the processor allows; stops (false) when at
// says so.
template <class At>
bool ForEachLineByte(const char* d, std::size_t n, At at)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lt = _mm_set1_epi8('<');
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr)), _mm_cmpeq_epi8(x, lt))));
        while (mask) {
            if (!at(i + std::size_t(__builtin_ctz(mask))))
                return false;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if ((d[i] == '\n' || d[i] == '\r' || d[i] == '<') && !at(i))
            return false;
    return true;
}

}  // namespace

std::array<unsigned char, 256> SystemBytesTable(const platform::TSingleByteTable& sys)
{
    // as the book's text decoded and encoded again: a character without a byte of its
    // own is a "?"
    std::array<unsigned char, 256> out{};
    for (int r = 0; r < 256; ++r) {
        const char16_t u = sys.decode[r];
        unsigned char b = sys.encode[u];
        if (b == 0 && u != 0)
            b = '?';
        out[std::size_t(r)] = b;
    }
    return out;
}

std::optional<TRawNeedle> RawNeedle(std::string_view word, const std::array<unsigned char, 256>& step,
                                    const platform::TSingleByteTable& sys, TRawEncoding encoding)
{
    // for each byte of matching text, the raw bytes that become it
    std::array<std::vector<unsigned char>, 256> from;
    std::array<bool, 256> unsure{};  // also a character of several raw bytes, or of none
    if (encoding == TRawEncoding::Utf8) {
        for (int r = 1; r < 0x80; ++r)
            from[step[std::size_t(r)]].push_back(static_cast<unsigned char>(r));
        // the other characters become the bytes above ASCII, or "?"
        unsure[step[static_cast<unsigned char>('?')]] = true;
        for (int b = 0x80; b < 256; ++b) {
            const char16_t u = sys.decode[b];
            if (u >= 0x80 && u != 0xFFFD && sys.encode[u] == b)
                unsure[step[std::size_t(b)]] = true;
        }
    } else {
        const std::array<unsigned char, 256> system = SystemBytesTable(sys);
        for (int r = 1; r < 256; ++r)
            from[step[system[std::size_t(r)]]].push_back(static_cast<unsigned char>(r));
    }
    unsure[step[0]] = true;
    const auto scannable = [&](unsigned char c) {
        const std::vector<unsigned char>& raw = from[c];
        if (c == kBlank || unsure[c] || raw.empty() || raw.size() > 2)
            return false;
        return std::none_of(raw.begin(), raw.end(),
                            [](unsigned char r) { return r == kBlank || r == '\n' || r == '\r'; });
    };

    std::optional<TRawNeedle> best;
    std::size_t i = 0;
    while (i < word.size()) {
        if (!scannable(static_cast<unsigned char>(word[i]))) {
            ++i;
            continue;
        }
        TRawNeedle n;
        double rarest = -1;
        for (; i < word.size() && scannable(static_cast<unsigned char>(word[i])); ++i) {
            const std::vector<unsigned char>& raw = from[static_cast<unsigned char>(word[i])];
            std::array<unsigned char, 2> at{raw[0], raw.size() > 1 ? raw[1] : raw[0]};
            const double r = std::min(Rarity(at[0]), Rarity(at[1]));
            if (r > rarest) {
                rarest = r;
                n.anchor = n.bytes.size();
            }
            n.rarity += r;
            n.bytes.push_back(at);
        }
        if (!best || n.rarity > best->rarity)
            best = std::move(n);
    }
    return best;
}

void FindRawNeedle(std::string_view hay, const TRawNeedle& needle, std::vector<std::size_t>& out)
{
    const std::size_t m = needle.bytes.size();
    const std::size_t a = needle.anchor;
    if (m == 0 || hay.size() < m)
        return;
    const unsigned char x = needle.bytes[a][0];
    const unsigned char y = needle.bytes[a][1];
    const char* h = hay.data();
    const std::size_t n = hay.size();
    const auto next = [&](unsigned char c, std::size_t from) -> std::size_t {
        if (from >= n)
            return std::string_view::npos;
        const void* p = std::memchr(h + from, c, n - from);
        return p ? std::size_t(static_cast<const char*>(p) - h) : std::string_view::npos;
    };
    std::size_t nx = next(x, a);
    std::size_t ny = x == y ? std::string_view::npos : next(y, a);
    const std::size_t lastStart = n - m;
    while (true) {
        const std::size_t p = std::min(nx, ny);
        if (p == std::string_view::npos || p - a > lastStart)
            return;
        const std::size_t start = p - a;
        bool match = true;
        for (std::size_t k = 0; k < m && match; ++k) {
            const unsigned char c = static_cast<unsigned char>(h[start + k]);
            match = c == needle.bytes[k][0] || c == needle.bytes[k][1];
        }
        if (match)
            out.push_back(start);
        if (p == nx)
            nx = next(x, p + 1);
        if (p == ny)
            ny = next(y, p + 1);
    }
}

bool HoldsRawNeedle(std::string_view hay, const TRawNeedle& needle)
{
    std::vector<std::size_t> found;
    FindRawNeedle(hay, needle, found);
    return !found.empty();
}

bool CutRawBook(std::string_view raw, std::string_view chapterSign, std::string_view verseSign,
                std::vector<TRawEntry>& entries)
{
    static constexpr std::string_view footnote = "<n>";
    const bool oneScan =
        !chapterSign.empty() && !verseSign.empty() && chapterSign.front() == '<' && verseSign.front() == '<';
    const auto kindOf = [&](std::string_view t) {
        return Holds(t, chapterSign) ? TPreparedBook::Chapter
               : Holds(t, verseSign) ? TPreparedBook::Verse
                                     : TPreparedBook::Other;
    };
    // a marker with a blank may be made by the joining of lines, which only the text
    // of a noted entry, looked at again, shows
    const bool blankInMarker =
        chapterSign.find(kBlank) != std::string_view::npos || verseSign.find(kBlank) != std::string_view::npos;
    entries.clear();
    entries.reserve(raw.size() / 64 + 1);
    const char* d = raw.data();
    const std::size_t n = raw.size();
    bool started = false;
    const auto addLine = [&](std::size_t start, std::size_t end, TPreparedBook::Kind kind, bool lineNote) {
        if (kind != TPreparedBook::Other || !started) {
            TRawEntry e;
            e.begin = std::int32_t(start);
            e.kind = kind;
            e.noted = lineNote;
            entries.push_back(e);
        } else {
            entries.back().noted = entries.back().noted || lineNote;
        }
        entries.back().end = std::int32_t(end);
        started = true;
    };
    const bool breakInMarker = chapterSign.find_first_of("\r\n") != std::string_view::npos ||
                               verseSign.find_first_of("\r\n") != std::string_view::npos;
    if (oneScan && !breakInMarker) {
        // one pass over the bytes that matter: line breaks and the starts of tags
        std::size_t lineStart = 0;
        bool chapterMark = false, verseMark = false, lineNote = false;
        const auto endLine = [&](std::size_t stop) {
            std::size_t end = stop;
            if (end > lineStart && d[end - 1] == '\r')
                --end;
            addLine(lineStart, end,
                    chapterMark ? TPreparedBook::Chapter
                    : verseMark ? TPreparedBook::Verse
                                : TPreparedBook::Other,
                    lineNote);
            chapterMark = verseMark = lineNote = false;
            lineStart = stop + 1;
        };
        const bool whole = ForEachLineByte(d, n, [&](std::size_t at) {
            const char c = d[at];
            if (c == '\n') {
                endLine(at);
            } else if (c == '\r') {
                if (at + 1 < n && d[at + 1] != '\n')
                    return false;  // a lone carriage return
            } else if (at + 1 < n) {
                // most tags are told apart by the byte after the "<"
                const char second = d[at + 1];
                const std::string_view rest(d + at, n - at);
                if (!chapterMark && (chapterSign.size() < 2 || second == chapterSign[1]))
                    chapterMark = StartsWith(rest, chapterSign);
                if (!verseMark && (verseSign.size() < 2 || second == verseSign[1]))
                    verseMark = StartsWith(rest, verseSign);
                if (!lineNote && second == 'n')
                    lineNote = StartsWith(rest, footnote);
            }
            return true;
        });
        if (!whole)
            return false;
        if (lineStart < n)
            endLine(n);
    } else {
        std::size_t start = 0;
        while (start < n) {
            const void* nl = std::memchr(d + start, '\n', n - start);
            const std::size_t stop = nl ? std::size_t(static_cast<const char*>(nl) - d) : n;
            std::size_t end = stop;
            if (end > start && d[end - 1] == '\r')
                --end;
            const std::string_view line(d + start, end - start);
            if (std::memchr(line.data(), '\r', line.size()))
                return false;
            addLine(start, end, kindOf(line), Holds(line, footnote));
            if (!nl)
                break;
            start = stop + 1;
        }
    }

    std::int32_t chapter = 0;
    std::int32_t verse = 0;
    for (TRawEntry& e : entries) {
        if (e.noted) {
            // the kind of the text without its footnotes, where a marker follows a note
            const std::string_view text(d + e.begin, std::size_t(e.end - e.begin));
            const std::size_t note = text.find(footnote);
            const std::string_view after = text.substr(note == std::string_view::npos ? text.size() : note);
            // a marker may also be made where a note is cut out: before a byte of a marker
            bool joinsMarker = false;
            for (std::size_t c = after.find("</n>"); c != std::string_view::npos && !joinsMarker;
                 c = after.find("</n>", c + 1)) {
                const char next = c + 4 < after.size() ? after[c + 4] : '\0';
                joinsMarker = next != '\0' && (chapterSign.substr(1).find(next) != std::string_view::npos ||
                                               verseSign.substr(1).find(next) != std::string_view::npos);
            }
            if (blankInMarker || joinsMarker || Holds(after, chapterSign) || Holds(after, verseSign))
                e.kind = kindOf(RemoveFootnotesBytes(JoinedRawEntry(raw, e)));
        }
        NumberEntry(e, chapter, verse);
    }
    return true;
}

std::string JoinedRawEntry(std::string_view raw, const TRawEntry& entry)
{
    std::string out;
    out.reserve(std::size_t(entry.end - entry.begin));
    std::size_t start = std::size_t(entry.begin);
    const std::size_t end = std::size_t(entry.end);
    while (true) {
        const void* nl = std::memchr(raw.data() + start, '\n', end - start);
        if (!nl) {
            out.append(raw.substr(start, end - start));
            return out;
        }
        std::size_t stop = std::size_t(static_cast<const char*>(nl) - raw.data());
        const std::size_t next = stop + 1;
        if (stop > start && raw[stop - 1] == '\r')
            --stop;
        out.append(raw.substr(start, stop - start));
        out.push_back(kBlank);
        start = next;
    }
}

std::string RemoveFootnotesBytes(std::string_view text)
{
    static constexpr std::string_view open = "<n>";
    static constexpr std::string_view close = "</n>";
    const std::size_t first = text.find(open);
    const std::size_t firstClose = text.find(close);
    if (first == std::string_view::npos || firstClose == std::string_view::npos || firstClose < first)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, first));
    std::size_t noteStart = std::string::npos;
    const auto endsWith = [&out](std::string_view mark) {
        return out.size() >= mark.size() && std::string_view(out).substr(out.size() - mark.size()) == mark;
    };
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        out.push_back(c);
        if (c == '>' && endsWith(close)) {
            if (noteStart == std::string::npos) {
                out.append(text.substr(i + 1));
                return out;
            }
            out.resize(noteStart);
            noteStart = std::string::npos;
        } else if (c == '>' && noteStart == std::string::npos && endsWith(open)) {
            noteStart = out.size() - open.size();
        }
    }
    return out;
}

}  // namespace engine
