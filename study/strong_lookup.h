#pragma once
// The Strong's lexicons: the headword of a number, the notation of numbers in the
// interface (Hebrew ones begin with "0": 07225; Greek ones do not: 7225), the folder
// the lexicons are read from and the page of a number's article.
#include "study/dict.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace study {

// The headword of a number: its decimal digits, padded on the left with "0" to five
// characters (a longer number is not cut).
QString StrongKey(int number);

struct TStrongNumber {
    int Number = 0;
    bool Hebrew = false;
};
// A number as the reader types or lists it: a whole number (optional sign, decimal
// digits, blanks around), Hebrew when the text trimmed begins with "0". With
// letterMarks, "H" or "G" in front (either case) says Hebrew or Greek instead.
// Nothing when the text does not read so.
std::optional<TStrongNumber> ParseStrongNumber(const QString& text, bool letterMarks = false);

// The entry of a number in the list of numbers looked up: the number unpadded, with a
// "0" in front when Hebrew.
QString StrongListEntry(int number, bool hebrew);

// The two lexicons and the folder (under the program folder) they were read from.
struct TLexicons {
    QString Folder = QStringLiteral("Strongs");
    TDict Hebrew;
    TDict Greek;
};

// The folder a module wants its lexicons from: its StrongsDirectory, or "Strongs".
QString WantedStrongsFolder(const QString& strongsDirectory);

// Reads both lexicons from folder under programPath (letter case of the names
// ignored; a folder leading out of the program folder reads nothing) when folder is
// not the one they were read from; Folder becomes folder either way. Returns the
// messages of the lexicons that did not load ("Error in <path>/hebrew.*").
QStringList SwitchLexicons(TDict& hebrew, TDict& greek, QString& currentFolder, const QString& programPath,
                           const QString& folder);
QStringList SwitchLexicons(TLexicons& lexicons, const QString& programPath, const QString& folder);

struct TStrongArticle {
    QString Key;        // the headword looked up (00430)
    QString Article;    // "" when the lexicon has no article for it
    QString Lexicon;    // the lexicon's name
    QString Page;       // the page shown ("" when there is no article)
    QString ListEntry;  // the number as listed (0430 or 430)
};
// The article of a number: the Hebrew lexicon when hebrew is true or the number is 0,
// the Greek one otherwise. The page is the article with every run of digits made a
// Strong's link, a line break, and the lexicon's name in small type.
TStrongArticle LookUpStrongNumber(const TDict& hebrewLexicon, const TDict& greekLexicon, int number, bool hebrew);

}  // namespace study
