#pragma once
// The 66 books of the Protestant canon in their usual English order, with the
// names a converted module uses for them.
#include <QString>

namespace lvimport {

struct BookInfo {
    const char* osis;        // OSIS book identifier ("Gen", "1Sam")
    const char* fileStem;    // book file name without number and extension ("genesis")
    const char* fullName;    // "Genesis"
    const char* shortNames;  // abbreviations with and without dot, separated by blanks
    const char* refName;     // the book's name in cross-reference lists ("Ge")
};

constexpr int kBookCount = 66;

// Book n (1 to 66); nullptr outside that range.
const BookInfo* BookAt(int n);
// 1 to 66 for an OSIS book identifier (exact, case-insensitive), 0 when it is none of them.
int BookByOsis(const QString& osis);
// "01_genesis.htm": the book file name of book n.
QString BookFileName(int n, const QString& extension);
// The name written into passage links: the first abbreviation without its dot ("Gen").
QString LinkName(int n);

}  // namespace lvimport
