#pragma once

namespace engine {

// The six copy options: how copying a verse or a passage formats its text.

// Where the reference of a copied passage goes (CopyOptionsAddReferenceRadio).
enum class TCopyReference {
    ShortEachVerse = 0,  // "Short reference at the beginning of each verse"
    ShortAtEnd = 1,      // "Short reference at the end of passage"
    FullAtEnd = 2,       // "Full reference at the end of passage"
};

struct TCopyOptions {
    bool CopyVerseNumbers = true;  // each verse starts with its number (or its reference)
    bool CopyFontParams = false;   // also copied as rich text with the module's font
    bool AddReference = true;
    TCopyReference Reference = TCopyReference::ShortAtEnd;
    bool AddLineBreaks = true;   // one line per verse
    bool AddModuleName = false;  // the module's short name before each reference
};

}  // namespace engine
