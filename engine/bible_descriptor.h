#pragma once
// The values of a module descriptor (setup.ini), read whole into a plain value before
// any of them reaches a TBible, so that a descriptor that fails half-way through
// leaves the module that was loaded before untouched.
//
// Paths are wide text with "/" separators; Path ends with "/". Book arrays are
// indexed 1..MaxBooks (index 0 is unused).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace engine {

struct TBibleDescriptor {
    static constexpr int MaxBooks = 256;

    // Where the descriptor was read from; empty for one parsed from text alone.
    QString IniFile;
    QString Path;       // folder of IniFile, ending with "/"
    QString ShortPath;  // last folder name of Path, lower-cased

    QString BibleName;
    QString BibleShortName;
    QString Copyright;
    bool Bible = true;
    bool OldTestament = true;
    bool NewTestament = true;
    bool Apocrypha = false;
    bool ChapterZero = false;
    bool EnglishPsalms = false;
    bool StrongNumbers = false;
    bool NoForcedLineBreaks = false;
    // The module's own tags (key HTMLFilter, the last one given); the markup filter
    // keeps the built-in list followed by them.
    QString ModuleHTMLFilter;
    // The module's letters (key Alphabet, else the default alphabet) followed by the
    // ten digits: as wide text, and as 8-bit text in the module's text code page
    // (TextCodePage) for the single-byte search.
    QString AlphabetLetters;
    QByteArray Alphabet;
    // Per 8-bit code: the code itself when it occurs in Alphabet, otherwise 32.
    std::array<unsigned char, 256> AlphabetTable{};
    QString DesiredFontName;
    int DesiredFontCharset = 204;
    int CodePage = 1250;
    // Whether the descriptor names its CodePage; a module that names none is read in
    // the system code page.
    bool CodePageGiven = false;
    QString BiDiMode = QStringLiteral("LR");
    QString ChapterSign;
    QString VerseSign;
    int BookQty = 0;
    QString SoundDirectory;
    QString StrongsDirectory;

    std::array<QString, MaxBooks + 1> PathName;
    std::array<QString, MaxBooks + 1> FullName;
    std::array<QString, MaxBooks + 1> ShortNames;
    std::array<QString, MaxBooks + 1> ShortName;
    std::array<QString, MaxBooks + 1> HTMLName;
    std::array<int, MaxBooks + 1> ChapterQty{};

    // The code page of the module's text: its descriptor (without a byte-order mark),
    // its book files, its search and the marking of found words. CodePage when the
    // descriptor names one, else the system code page.
    int TextCodePage() const;
};

// How much of a descriptor a read keeps.
enum class TDescriptorPart {
    Whole,
    // What a list of the installed modules shows: the module's names, whether it is a
    // Bible, BookQty and CodePage (and the location fields). The book names, file
    // names and the alphabet stay empty; every value is still checked, so that a
    // descriptor fails (with the same error) exactly when its whole read would.
    Summary,
};

// The text of a descriptor file: by its byte-order mark when it has one, else in the
// code page its own "CodePage" line names, else in the system code page.
QString DecodeBibleDescriptor(const QByteArray& bytes);

// The values of the descriptor lines; the location fields stay empty. Throws
// EConvertError "'%s' is not a valid integer value" for an integer key that is not a
// number.
TBibleDescriptor ParseBibleDescriptor(const QStringList& lines, TDescriptorPart part = TDescriptorPart::Whole);
// The same for the whole text of a descriptor (lines split at CR LF, CR or LF).
TBibleDescriptor ParseBibleDescriptorText(const QString& text, TDescriptorPart part = TDescriptorPart::Whole);
// Reads and parses the descriptor at the given full path and fills the location
// fields. Throws ELumenveraError "TBible.LoadIniFile: Error loading file %s" when it
// cannot be read, and the errors of ParseBibleDescriptor.
TBibleDescriptor ReadBibleDescriptor(const QString& iniFile, TDescriptorPart part = TDescriptorPart::Whole);

}  // namespace engine
