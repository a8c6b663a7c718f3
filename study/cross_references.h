#pragma once
// The cross-reference page: for one verse of the chapter on screen, the passages the
// cross-reference library ("TSK" under the program folder, one key-and-value file per
// book in English book order and English numbering: "[chapter]" sections, "verse =
// references") names, each read from the module on screen.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace engine {
class TBible;
}

namespace study {

// The library file of a book in English numbering: the first file (by name) in the
// folder "TSK" under programPath whose name is the book's two digits, "_", anything,
// ".ini" (letter case ignored); "" when there is none.
QString CrossReferenceFile(const QString& programPath, int englishBook);

struct TCrossReference {
    int Book = 0;  // in the module's numbering
    int Chapter = 0;
    int First = 0;
    int Last = 0;       // equal to First for a single verse
    QString Signature;  // the short name of the passage in the module
    QString Text;       // the verses, each after the first introduced by its number
};

struct TCrossReferencePage {
    int Verse = 0;      // the verse shown in the head (the verse of interest, at most the last verse)
    QString VerseText;  // its text, without numbers
    QList<TCrossReference> References;
    QStringList Lines;  // the page: the head with every reference, then "</font><br><br>"
};

// Builds the page for verse (0 is taken as 1) of the chapter mainBook shows. second is
// loaded with mainBook's descriptor and used to read the passages. The library's
// references are converted from English numbering through the common numbering into
// the module's; a range keeps its length when the numbering shifts it; a reference the
// module cannot place, whose chapter cannot be opened or whose first verse is beyond
// its chapter is left out, and so is one with a chapter or verse number below 0 or
// above 9999. Nothing when the library has no file for the book.
// Errors of loading the descriptor, of opening the chapter on screen and of a library
// value with text where a number belongs reach the caller.
std::optional<TCrossReferencePage> ComposeCrossReferences(const engine::TBible& mainBook, engine::TBible& second,
                                                          const QString& programPath, int verse);

}  // namespace study
