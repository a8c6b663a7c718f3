#pragma once
// What a search of a module keeps from one search to the next: each book's file read
// once and cut into entries as the raw scan reads it; for the queries the scan cannot
// decide, the book converted to 8-bit text in the module's code page and cut into verse
// entries, and the entries normalised for matching under the options searched so far.
//
// A TBible holds one of these while its module stays loaded; loading a descriptor
// drops it. Each search checks it against what it was made from (the markers, the
// alphabet, the module's code page, each book's file name, size and time of change), so
// it is never used stale.
#include <QByteArray>
#include <QString>

#include "platform/text_file.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The matching text of a prepared book under one byte mapping (the alphabet for
// whole words, lower case when case is ignored).
struct TPreparedVariant {
    std::array<unsigned char, 256> step{};
    bool wholeWords = false;
    bool trimNumber = false;  // a Bible module: each verse is trimmed and loses its leading number
    QByteArray mapped;        // the book's entries through step, each followed by a separator
    // per entry, the part of mapped a match looks at (after trimming; without padding)
    std::vector<std::int32_t> from;
    std::vector<std::int32_t> to;
    // per entry: mapped holds a blank right before from and right at to, so the padded
    // text of the entry is a plain slice of mapped
    std::vector<bool> paddedInPlace;
    std::vector<std::int32_t> copied;  // the entries that are not
};

struct TPreparedBook {
    enum Kind : unsigned char { Other, Chapter, Verse };
    struct Entry {
        std::int32_t begin = 0;  // in text
        std::int32_t end = 0;
        Kind kind = Other;
        std::int32_t chapter = 0;
        std::int32_t verse = 0;
        bool noted = false;  // its lines held a footnote mark: its text may differ from the book's
    };

    // what the book was made from
    QString file;
    platform::TFileStamp stamp;

    // the entries as 8-bit text (lines joined with blanks, footnotes removed), each
    // followed by a line feed
    QByteArray text;
    std::vector<Entry> entries;
    // the whole book as 8-bit text, lines joined with line feeds: kept only where it
    // differs from text in more than the line feeds (a book with footnotes)
    QByteArray bookText;
    bool hasNotes = false;
    std::int32_t firstNoted = -1;  // the first and last entry with a footnote mark; -1: none
    std::int32_t lastNoted = -1;
    bool lossless = true;             // every character has a byte of its own: the text decodes back exactly
    std::vector<std::int32_t> joins;  // positions in text where a blank joins two lines of one entry

    std::vector<std::unique_ptr<TPreparedVariant>> variants;
};

// An entry of a book found in its raw bytes (bible_search_scan.h).
struct TRawEntry {
    std::int32_t begin = 0;  // the start of its first line
    std::int32_t end = 0;    // the end of its last line (without the line break)
    TPreparedBook::Kind kind = TPreparedBook::Other;
    bool noted = false;  // holds a footnote mark
    // a "</n>" in it is followed by a byte other than a blank or a line break: cutting
    // the note out may join that byte to what stood before the note
    bool joinsAfterNote = false;
    std::int32_t chapter = 0;
    std::int32_t verse = 0;
};

// How the bytes of a book file are written.
enum class TRawEncoding : unsigned char {
    Utf8,         // after a byte order mark
    SystemBytes,  // 8-bit text of the module's code page
    Utf16,        // after its byte order mark: not scanned
};

// A book as the raw scan reads it: the file's bytes, cut into entries by the module's
// markers (which the whole search cache depends on).
struct TRawBook {
    QString file;
    platform::TFileStamp stamp;
    QByteArray bytes;  // the whole file
    TRawEncoding encoding = TRawEncoding::SystemBytes;
    std::size_t skip = 0;  // the byte order mark
    bool cut = false;      // false: the raw bytes cannot show the cut (a lone carriage return)
    std::vector<TRawEntry> entries;

    // the bytes without a byte order mark
    std::string_view Text() const
    {
        return std::string_view(bytes.constData() + skip, std::size_t(bytes.size()) - skip);
    }
};

// Numbers an entry (a prepared or a raw one) after the one before it: a chapter
// heading starts the next chapter, a verse is the next verse of the chapter.
template <class TEntry>
void NumberEntry(TEntry& e, std::int32_t& chapter, std::int32_t& verse)
{
    if (e.kind == TPreparedBook::Chapter) {
        ++chapter;
        verse = 0;
    } else if (e.kind == TPreparedBook::Verse) {
        ++verse;
    }
    e.chapter = chapter;
    e.verse = verse;
}

struct TSearchCache {
    // what every book depends on
    int codePage = 0;
    QString path;
    QString chapterSign;
    QString verseSign;
    std::array<unsigned char, 256> alphabet{};
    bool bible = false;

    std::vector<std::unique_ptr<TPreparedBook>> books;  // by book number
    std::vector<std::unique_ptr<TRawBook>> raws;        // by book number: the books as the raw scan keeps them
};

}  // namespace engine
