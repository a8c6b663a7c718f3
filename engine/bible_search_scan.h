#pragma once
// The cold search of a book: one pass over the raw bytes of its file (as read, never
// converted whole) cuts it into entries and finds the entries that can hold a hit by
// a case-insensitive scan for one word, in the file's own encoding. Only those
// entries are then converted and matched by the full rules (bible_search.cpp).
//
// A scan must never miss a verse the full rules find: a byte of a word takes part in
// the scan only when just one or two raw bytes (the two cases of a letter) can turn
// into it, and never a blank or a line break, which the verse's own text holds where
// the file has markup, line breaks or footnotes.
#include "engine/bible_search_cache.h"
#include "platform/code_page.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of a word as raw bytes may hold it: at each position one or two raw bytes.
struct TRawNeedle {
    std::vector<std::array<unsigned char, 2>> bytes;
    std::size_t anchor = 0;  // the position whose bytes are rarest: searched for first
    double rarity = 0;       // the more, the fewer places the needle is expected at
};

// The 8-bit text (the module's code page) that each raw byte of a SystemBytes file becomes.
std::array<unsigned char, 256> SystemBytesTable(const platform::TSingleByteTable& sys);

// The longest piece of word (matching text: 8-bit text of the module's code page after
// step) that the raw scan can look for; nothing when no byte of it can be scanned.
std::optional<TRawNeedle> RawNeedle(std::string_view word, const std::array<unsigned char, 256>& step,
                                    const platform::TSingleByteTable& sys, TRawEncoding encoding);

// The start of every occurrence of needle in hay, in order (appended to out).
void FindRawNeedle(std::string_view hay, const TRawNeedle& needle, std::vector<std::size_t>& out);
bool HoldsRawNeedle(std::string_view hay, const TRawNeedle& needle);

// The entries of a book's raw bytes (without a byte order mark), cut, kinded and
// numbered as the prepared book has them. The markers are ASCII text without "?".
// False when raw bytes cannot show the cut (a lone carriage return).
bool CutRawBook(std::string_view raw, std::string_view chapterSign, std::string_view verseSign,
                std::vector<TRawEntry>& entries);

// The raw text of an entry: its lines joined with blanks.
std::string JoinedRawEntry(std::string_view raw, const TRawEntry& entry);

// RemoveFootnotes on 8-bit text (the marks are ASCII: the same on bytes as on
// characters, and on the raw bytes of UTF-8 as on their 8-bit text).
std::string RemoveFootnotesBytes(std::string_view text);

}  // namespace engine
