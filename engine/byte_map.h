#pragma once
// A byte table applied to a run of bytes (the search's mapping of a book to the form
// its words are matched in). The usual tables of a search take ASCII letters to their
// lower case or keep them, keep the digits, and take everything else of ASCII to a
// blank or to itself; runs
// of plain ASCII are then mapped sixteen bytes at a time. Any other table, and any
// byte above 0x7F, goes through the table byte by byte: the result is always that of
// the table.
#include <array>
#include <cstddef>

namespace engine {

void MapBytes(const unsigned char* in, unsigned char* out, std::size_t n, const std::array<unsigned char, 256>& table);

}  // namespace engine
