/*
 * Replaces each byte by its entry in a 256-byte table, 16 bytes at a time where SSE2 is available
 * and the table treats ASCII in one of four known ways. MapBytes has AsciiForm recognise the
 * table, then computes pure ASCII blocks with vector operations. Blocks with higher bytes, the
 * tail and all other tables go through MapByTable, so both paths must give the same bytes.
 */
#include "engine/byte_map.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

bool AsciiLetter(int b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
bool AsciiWordChar(int b)
{
    return AsciiLetter(b) || (b >= '0' && b <= '9');
}
int AsciiLower(int b)
{
    return b >= 'A' && b <= 'Z' ? b + 32 : b;
}

// What a table does to ASCII, where it does one of the usual things.
enum class TAsciiForm {
    Other,
    WordLowerElseBlank,  // whole words (letters and digits), any case
    WordElseBlank,       // whole words, case kept
    Lower,               // parts of words, any case
    Same,                // parts of words, case kept
};

// Only the lower 128 entries are compared; higher bytes may map to anything, as the vector code
// never computes them. One deviating entry rules a form out.
TAsciiForm AsciiForm(const std::array<unsigned char, 256>& t)
{
    bool wordLowerElseBlank = true, wordElseBlank = true, lower = true, same = true;
    for (int b = 0; b < 0x80; ++b) {
        const int v = t[std::size_t(b)];
        wordLowerElseBlank = wordLowerElseBlank && v == (AsciiWordChar(b) ? AsciiLower(b) : ' ');
        wordElseBlank = wordElseBlank && v == (AsciiWordChar(b) ? b : ' ');
        lower = lower && v == AsciiLower(b);
        same = same && v == b;
    }
    return wordLowerElseBlank ? TAsciiForm::WordLowerElseBlank
           : wordElseBlank    ? TAsciiForm::WordElseBlank
           : lower            ? TAsciiForm::Lower
           : same             ? TAsciiForm::Same
                              : TAsciiForm::Other;
}

void MapByTable(const unsigned char* in, unsigned char* out, std::size_t n, const unsigned char* t)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = t[in[i]];
}

}  // namespace

void MapBytes(const unsigned char* in, unsigned char* out, std::size_t n, const std::array<unsigned char, 256>& table)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Recognising a table takes 128 steps, more than mapping a short text outright.
    const TAsciiForm form = n >= 64 ? AsciiForm(table) : TAsciiForm::Other;
    if (form != TAsciiForm::Other) {
        const __m128i blank = _mm_set1_epi8(' ');
        const __m128i caseBit = _mm_set1_epi8(0x20);
        const __m128i beforeA = _mm_set1_epi8('a' - 1);
        const __m128i afterZ = _mm_set1_epi8('z' + 1);
        const __m128i beforeUpperA = _mm_set1_epi8('A' - 1);
        const __m128i afterUpperZ = _mm_set1_epi8('Z' + 1);
        const __m128i before0 = _mm_set1_epi8('0' - 1);
        const __m128i after9 = _mm_set1_epi8('9' + 1);
        for (; i + 16 <= n; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            // The mask collects the top bit of each byte. Besides needing the table, such bytes
            // would be negative in the signed comparisons below.
            if (_mm_movemask_epi8(x) != 0) {  // a byte above 0x7F: the table itself
                MapByTable(in + i, out + i, 16, table.data());
                continue;
            }
            __m128i y;
            switch (form) {
                case TAsciiForm::WordLowerElseBlank:
                case TAsciiForm::WordElseBlank: {
                    // x | 0x20 lies in 'a'..'z' exactly for the ASCII letters, and leaves
                    // the digits as they are
                    const __m128i folded = _mm_or_si128(x, caseBit);
                    const __m128i letter =
                        _mm_and_si128(_mm_cmpgt_epi8(folded, beforeA), _mm_cmplt_epi8(folded, afterZ));
                    // Digits are tested on x, not folded: 0x10 | 0x20 is 0x30, so a control
                    // character would pass as '0'.
                    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, before0), _mm_cmplt_epi8(x, after9));
                    const __m128i word = _mm_or_si128(letter, digit);
                    const __m128i kept = form == TAsciiForm::WordLowerElseBlank ? folded : x;
                    // Picks kept where the mask is set and a blank elsewhere: "G5-" becomes "g5 "
                    // when lowering.
                    y = _mm_or_si128(_mm_and_si128(word, kept), _mm_andnot_si128(word, blank));
                    break;
                }
                case TAsciiForm::Lower: {
                    const __m128i upper =
                        _mm_and_si128(_mm_cmpgt_epi8(x, beforeUpperA), _mm_cmplt_epi8(x, afterUpperZ));
                    // Capitals have the 0x20 bit clear, so setting it adds 32: 'Q' (0x51) becomes
                    // 'q' (0x71).
                    y = _mm_or_si128(x, _mm_and_si128(upper, caseBit));
                    break;
                }
                // Only Same gets here, since Other was excluded before the loop.
                default: y = x; break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), y);
        }
    }
#endif
    // Maps what the blocks left: 6 bytes for n = 70, or everything when no block ran and i is
    // still 0.
    MapByTable(in + i, out + i, n - i, table.data());
}

}  // namespace engine
