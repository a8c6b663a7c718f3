#pragma once
// TBible: one open module — its descriptor, the chapter read last, its passage
// references, its versification and its search.
//
// The descriptor's values (TBibleDescriptor, whose fields TBible carries) are read
// whole first and then taken over in one step.
#include "engine/bible_descriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

struct TPreparedBook;
struct TSearchCache;

// Search options (bits of one byte).
enum TSearchOption : std::uint8_t {
    PartsOfWords = 1,
    AllWords = 2,
    AnyOrder = 4,
    IgnoreCase = 8,
    ExactPhrase = 16,
    // letters match whatever accents they carry ("corazon" finds "corazón")
    IgnoreAccents = 32,
};
using TSearchOptions = std::uint8_t;
// Bit b-1 selects book b of the module's numbering.
using TBookSet = std::bitset<256>;

// A Strong's number as the reader types it: a whole number (optional sign, decimal
// digits, blanks around), Hebrew when it begins with "0"; with letterMarks, "H" or "G"
// in front (either case, digits right after it) says Hebrew or Greek instead. A search
// of a module with Strong's numbers reads a word so marked as the number, in the books
// of its testament. Nothing when the text does not read so.
struct TStrongNumber {
    int Number = 0;
    bool Hebrew = false;
    bool Marked = false;  // written with its letter
};
std::optional<TStrongNumber> ParseStrongNumber(const QString& text, bool letterMarks);

class TBible;
// (sender, NumVersesFound, book, chapter, verse, verse text as 8-bit text in the
// module's code page, TextCodePage)
using TBibleSearchEvent =
    std::function<void(TBible& sender, int numVersesFound, int book, int chapter, int verse, const QByteArray& text)>;
using TNotifyEvent = std::function<void(TBible& sender)>;

class TBible : public TBibleDescriptor {
public:
    // The built-in list of tags the markup filter keeps.
    static const QString DefaultHTMLFilter;
    // The letters of the default alphabet: the 52 Latin letters, then the 66 Russian
    // ones (capitals, then small letters, Ё and ё in their places).
    static const QString DefaultAlphabetLetters;
    // Those letters as 8-bit text in a code page (0: the system's); a letter the code
    // page cannot hold is left out.
    static QByteArray DefaultAlphabet(int codePage = 0);
    // The letters as 8-bit text in the code page, without those it cannot hold.
    static QByteArray AlphabetBytes(const QString& letters, int codePage);

    TBible();
    ~TBible();
    TBible(const TBible&) = delete;
    TBible& operator=(const TBible&) = delete;

    // ---- descriptor --------------------------------------------------------------
    // Reads the descriptor at the given full path and takes over its values, closing
    // the open chapter. Throws ELumenveraError "TBible.LoadIniFile: Error loading file
    // %s" when it cannot be read, EConvertError for an integer key that is not a
    // number; on an error nothing changes and OnChangeModule is not fired.
    void LoadIniFile(const QString& iniFile);
    const QString& HTMLFilter() const { return m_htmlFilter; }
    // HTMLFilter becomes the default tag list followed directly by value.
    void SetHTMLFilter(const QString& value);

    bool Filtered = true;        // chapter text goes through the markup filter; each load sets it
    bool ArabicSupport = false;  // set once at creation

    // ---- chapter reader ----------------------------------------------------------
    // Reads chapter (internal index from 1) of book into Lines. Throws ELumenveraError
    // "TBible.OpenChapter: Passage not found.\r\n\r\nIniFile = %s\r\nBook=%d Chapter=%d"
    // when the chapter yields no verse (also for a book number without a file name),
    // and the file error of ReadBookFile when the book file cannot be read.
    void OpenChapter(int book, int chapter);
    // The full path of a book's file (found ignoring letter case); "" when the book
    // has no file name or its name leads out of the module folder.
    QString BookFilePath(int book) const;
    // The bytes of a book's file. Throws ELumenveraError naming the file: "Cannot open
    // file "%s"" when it cannot be read, with ": it lies outside the module folder"
    // when PathName leads out of it; a book without a PathName names the descriptor.
    QByteArray ReadBookFile(int book) const;

    QStringList Lines;      // the open chapter, one entry per verse
    QStringList FileLines;  // the last book file read
    int CurBook = 1;
    int CurChapter = 1;
    int VerseQty = 0;

    // ---- references ----------------------------------------------------------------
    bool ParseAddress(const QString& text, int& book, int& chapter, int& verse, int& verse2) const;
    bool ParseEnglishAddress(const QString& text, int& book, int& chapter, int& verse, int& verse2) const;
    // "Jn. 3:16", "John 3:16": the short name, with a blank where it has no dot.
    QString ShortPassageSignature(int book, int chapter, int verse, int verse2) const;
    // "John3:16": the short form without the blank, as memo keys are stored.
    QString KeyPassageSignature(int book, int chapter, int verse, int verse2) const;
    QString FullPassageSignature(int book, int chapter, int verse, int verse2) const;
    QString HTMLPassageSignature(int book, int chapter, int verse, int verse2) const;
    // The 66 entries of English book names (index 1..66; 0 unused).
    static const std::array<QString, 67>& EnglishBookNames();

    // ---- versification ---------------------------------------------------------------
    int VerseCount(int book, int chapter);
    static void EnglishToCommon(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse);
    static void CommonToEnglish(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse);
    bool ModuleToCommon(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse) const;
    bool CommonToModule(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse) const;
    bool ModuleToEnglish(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse) const;
    bool NewTestamentOnly() const;
    bool EnglishOrder() const;

    // ---- search --------------------------------------------------------------------
    void Search(const QString& text, TSearchOptions options, const TBookSet& books);
    void StopSearch() { SearchStopped = true; }
    bool SearchBook(const QStringList& words, TSearchOptions options, int book);
    bool MatchVerse(const QString& text, const QStringList& words, TSearchOptions options) const;
    int VersesFound = 0;
    std::atomic<bool> SearchStopped = false;
    bool Searching = false;  // true while Search runs (other users of this instance wait)
    // What a search reads of each book (its bytes cut into verses; converted as well for
    // a query the raw scan cannot decide) is kept for the next search of this module.
    // Off, each book's is let go once the search is past it, so one search touches little
    // memory (a single search, as of a command line).
    bool KeepSearchData = true;
    // A search scans each book's raw bytes for the verses that can hold a hit and
    // converts only those; off, every book is read, converted and cut whole. Both find
    // the same verses.
    bool ScanRawBytes = true;

    // ---- events ----------------------------------------------------------------------
    TBibleSearchEvent OnVerseFound;
    TNotifyEvent OnSearchComplete;
    TNotifyEvent OnChangeModule;

private:
    // The values of a read descriptor become this module's; the chapter is closed.
    void TakeDescriptor(TBibleDescriptor&& descriptor) noexcept;

    // The search of one book without touching FileLines; FileLines is filled once, for
    // the book searched last, by FillFileLines.
    // ready: the book as already prepared for this search (else it is prepared here).
    bool SearchOneBook(const QStringList& words, TSearchOptions options, int book, TPreparedBook* ready = nullptr);
    bool SearchBookUncached(const QStringList& words, TSearchOptions options, int book);
    void FillFileLines(const QStringList& words, TSearchOptions options, int book);
    // What the searches keep, made anew when the module, its markers or its code
    // page changed.
    TSearchCache& SearchCache();
    // The book as prepared for searching, read (again) when it is not kept or has changed.
    // Touches only the book's own slot of cache (so books can be prepared side by side).
    TPreparedBook& PreparedBook(TSearchCache& cache, int book) const;

    std::unique_ptr<TSearchCache> m_searchCache;  // what the searches of this module keep

    QString m_htmlFilter;
};

}  // namespace engine
