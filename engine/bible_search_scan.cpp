// The raw scan of the cold search (see bible_search_scan.h).
#include "engine/bible_search_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LV_SCAN_AVX2 1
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

// The "<" that ForEachLineByte may leave out: those whose next byte is none of first,
// second and "n", and that do not begin "</n". With all, none is left out.
struct TTagFilter {
    bool all = true;
    char first = '<';
    char second = '<';
};

#if LV_SCAN_AVX2
// The processor runs the 32-byte steps.
bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// ForEachLineByte's steps of 32 bytes, from i on; i ends where too few are left.
template <class At>
__attribute__((target("avx2"))) bool ForEachLineByteAvx2(const char* d, std::size_t n, const TTagFilter& filter,
                                                         std::size_t& i, At& at)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lt = _mm256_set1_epi8('<');
    const __m256i first = _mm256_set1_epi8(filter.first);
    const __m256i second = _mm256_set1_epi8(filter.second);
    const __m256i note = _mm256_set1_epi8('n');
    const __m256i slash = _mm256_set1_epi8('/');
    const __m256i every = _mm256_set1_epi8(filter.all ? -1 : 0);
    for (; i + 34 <= n; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 1));
        const __m256i x2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 2));
        const __m256i worth = _mm256_or_si256(
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x1, first), _mm256_cmpeq_epi8(x1, second)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(x1, note), every)),
            _mm256_and_si256(_mm256_cmpeq_epi8(x1, slash), _mm256_cmpeq_epi8(x2, note)));
        const __m256i tags = _mm256_and_si256(_mm256_cmpeq_epi8(x, lt), worth);
        auto mask = unsigned(_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x, lf), _mm256_cmpeq_epi8(x, cr)), tags)));
        while (mask) {
            if (!at(i + std::size_t(__builtin_ctz(mask))))
                return false;
            mask &= mask - 1;
        }
    }
    return true;
}
#endif

// Calls at(position) for every line feed, carriage return and "<" of n bytes (but
// perhaps those the filter leaves out), in order, 32 or 16 bytes at a time where the
// processor allows; stops (false) when at says so.
template <class At>
bool ForEachLineByte(const char* d, std::size_t n, const TTagFilter& filter, At at)
{
    std::size_t i = 0;
#if LV_SCAN_AVX2
    if (HasAvx2() && !ForEachLineByteAvx2(d, n, filter, i, at))
        return false;
#else
    (void)filter;
#endif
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

// Whether the needle stands at start of h (start + its length within h).
bool NeedleAt(const char* h, std::size_t start, const TRawNeedle& needle)
{
    for (std::size_t k = 0; k < needle.bytes.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(h[start + k]);
        if (c != needle.bytes[k][0] && c != needle.bytes[k][1])
            return false;
    }
    return true;
}

#if LV_SCAN_AVX2
// FindRawNeedle for the starts from 0 on, 32 at a time: the bytes at two positions of the
// needle (a and b) pick the starts worth a full look. Returns the first start not looked at.
__attribute__((target("avx2"))) std::size_t FindRawNeedleAvx2(const char* h, std::size_t n, const TRawNeedle& needle,
                                                              std::size_t a, std::size_t b,
                                                              std::vector<std::size_t>& out)
{
    const std::size_t lastStart = n - needle.bytes.size();
    const std::size_t far = std::max(a, b);
    const __m256i a0 = _mm256_set1_epi8(static_cast<char>(needle.bytes[a][0]));
    const __m256i a1 = _mm256_set1_epi8(static_cast<char>(needle.bytes[a][1]));
    const __m256i b0 = _mm256_set1_epi8(static_cast<char>(needle.bytes[b][0]));
    const __m256i b1 = _mm256_set1_epi8(static_cast<char>(needle.bytes[b][1]));
    std::size_t s = 0;
    for (; s + far + 32 <= n && s <= lastStart; s += 32) {
        const __m256i xa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + s + a));
        const __m256i xb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + s + b));
        const __m256i atA = _mm256_or_si256(_mm256_cmpeq_epi8(xa, a0), _mm256_cmpeq_epi8(xa, a1));
        const __m256i atB = _mm256_or_si256(_mm256_cmpeq_epi8(xb, b0), _mm256_cmpeq_epi8(xb, b1));
        auto mask = unsigned(_mm256_movemask_epi8(_mm256_and_si256(atA, atB)));
        while (mask) {
            const std::size_t start = s + std::size_t(__builtin_ctz(mask));
            mask &= mask - 1;
            if (start <= lastStart && NeedleAt(h, start, needle))
                out.push_back(start);
        }
    }
    return std::min(s, lastStart + 1);
}
#endif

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
    const char* h = hay.data();
    const std::size_t n = hay.size();
    const std::size_t lastStart = n - m;
#if LV_SCAN_AVX2
    if (HasAvx2()) {
        // the second position: the rarest of the others
        std::size_t b = a;
        double rarest = -1;
        for (std::size_t k = 0; k < m; ++k) {
            const double r = std::min(Rarity(needle.bytes[k][0]), Rarity(needle.bytes[k][1]));
            if (k != a && r > rarest) {
                rarest = r;
                b = k;
            }
        }
        for (std::size_t s = FindRawNeedleAvx2(h, n, needle, a, b, out); s <= lastStart; ++s)
            if (NeedleAt(h, s, needle))
                out.push_back(s);
        return;
    }
#endif
    const unsigned char x = needle.bytes[a][0];
    const unsigned char y = needle.bytes[a][1];
    const auto next = [&](unsigned char c, std::size_t from) -> std::size_t {
        if (from >= n)
            return std::string_view::npos;
        const void* p = std::memchr(h + from, c, n - from);
        return p ? std::size_t(static_cast<const char*>(p) - h) : std::string_view::npos;
    };
    std::size_t nx = next(x, a);
    std::size_t ny = x == y ? std::string_view::npos : next(y, a);
    while (true) {
        const std::size_t p = std::min(nx, ny);
        if (p == std::string_view::npos || p - a > lastStart)
            return;
        if (NeedleAt(h, p - a, needle))
            out.push_back(p - a);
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
    static constexpr std::string_view noteEnd = "</n>";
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
    // a marker may also be made where a note is cut out: before a byte of a marker
    std::array<bool, 256> markerByte{};
    for (const std::string_view sign : {chapterSign, verseSign})
        for (std::size_t k = 1; k < sign.size(); ++k)
            markerByte[static_cast<unsigned char>(sign[k])] = true;

    entries.clear();
    entries.reserve(raw.size() / 64 + 1);
    // per entry: its kind needs a look at its text without the notes (a marker after a
    // note, or a note cut out before a byte of a marker)
    std::vector<unsigned char> unsure;
    unsure.reserve(entries.capacity());
    const char* d = raw.data();
    const std::size_t n = raw.size();

    struct LineFacts {
        TPreparedBook::Kind kind = TPreparedBook::Other;
        bool note = false;
        bool unsure = false;
        bool joins = false;
    };
    // a "</n>" at at: what the byte after it may make
    const auto noteEndAt = [&](std::size_t at, LineFacts& line) {
        if (at + noteEnd.size() >= n)
            return;
        const auto next = static_cast<unsigned char>(d[at + noteEnd.size()]);
        line.unsure = line.unsure || markerByte[next];
        line.joins = line.joins || (next != kBlank && next != '\n' && next != '\r');
    };
    bool started = false;
    const auto addLine = [&](std::size_t start, std::size_t end, const LineFacts& line) {
        if (line.kind != TPreparedBook::Other || !started) {
            TRawEntry e;
            e.begin = std::int32_t(start);
            e.kind = line.kind;
            e.noted = line.note;
            e.joinsAfterNote = line.joins;
            entries.push_back(e);
            unsure.push_back(line.unsure);
        } else {
            TRawEntry& e = entries.back();
            e.noted = e.noted || line.note;
            e.joinsAfterNote = e.joinsAfterNote || line.joins;
            unsure.back() = unsure.back() || line.unsure;
        }
        entries.back().end = std::int32_t(end);
        started = true;
    };
    const bool breakInMarker = chapterSign.find_first_of("\r\n") != std::string_view::npos ||
                               verseSign.find_first_of("\r\n") != std::string_view::npos;
    if (oneScan && !breakInMarker) {
        // one pass over the bytes that matter: line breaks and the starts of tags
        std::size_t lineStart = 0;
        bool chapterMark = false, verseMark = false;
        LineFacts line;
        const auto endLine = [&](std::size_t stop) {
            std::size_t end = stop;
            if (end > lineStart && d[end - 1] == '\r')
                --end;
            line.kind = chapterMark ? TPreparedBook::Chapter : verseMark ? TPreparedBook::Verse : TPreparedBook::Other;
            addLine(lineStart, end, line);
            chapterMark = verseMark = false;
            line = LineFacts{};
            lineStart = stop + 1;
        };
        // the "<" worth a look: the markers' (told by their second byte) and the notes'
        TTagFilter filter;
        filter.all = chapterSign.size() < 2 || verseSign.size() < 2;
        if (!filter.all) {
            filter.first = chapterSign[1];
            filter.second = verseSign[1];
        }
        const bool whole = ForEachLineByte(d, n, filter, [&](std::size_t at) {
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
                if (second == 'n' && !line.note)
                    line.note = StartsWith(rest, footnote);
                else if (second == '/' && StartsWith(rest, noteEnd))
                    noteEndAt(at, line);
                // after a note of the line every marker counts (the kind is looked at again)
                bool here = false;
                if ((!chapterMark || line.note) && (chapterSign.size() < 2 || second == chapterSign[1]) &&
                    StartsWith(rest, chapterSign))
                    here = chapterMark = true;
                if ((!verseMark || line.note) && (verseSign.size() < 2 || second == verseSign[1]) &&
                    StartsWith(rest, verseSign))
                    here = verseMark = true;
                line.unsure = line.unsure || (here && line.note);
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
            const std::string_view text(d + start, end - start);
            if (std::memchr(text.data(), '\r', text.size()))
                return false;
            LineFacts line;
            line.kind = kindOf(text);
            const std::size_t note = text.find(footnote);
            line.note = note != std::string_view::npos;
            if (line.note)
                line.unsure = Holds(text.substr(note), chapterSign) || Holds(text.substr(note), verseSign);
            for (std::size_t c = text.find(noteEnd); c != std::string_view::npos; c = text.find(noteEnd, c + 1))
                noteEndAt(start + c, line);
            addLine(start, end, line);
            if (!nl)
                break;
            start = stop + 1;
        }
    }

    std::int32_t chapter = 0;
    std::int32_t verse = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TRawEntry& e = entries[i];
        // the kind of the text without its footnotes, where the notes may change it
        if (e.noted && (blankInMarker || unsure[i]))
            e.kind = kindOf(RemoveFootnotesBytes(JoinedRawEntry(raw, e)));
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
