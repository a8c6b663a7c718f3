#pragma once
// TMultiLanguage: a reader and writer of key-and-value text files.
//
// It holds the interface language (".lng" files), reads and writes the per-user
// settings file and reads the cross-reference files (which use sections).
//
// File format, as read:
//   - the file is read whole by the program's one text reader (UTF-16 of either
//     byte order or UTF-8 with a byte-order mark, 8-bit system code page otherwise);
//   - the key of a line is the text before its first "=", trimmed; a line without
//     "=" has the whole trimmed line as its key; the value is the text after the
//     first "=", trimmed (later "=" belong to the value);
//   - a value goes on over the lines directly after it whose first blank-separated
//     word is exactly "=": each adds one blank and its own value ("=x" does not);
//   - keys compare exactly (case counts); the first line with a key wins;
//   - "[name]" on a line of its own opens a section; only ReadSectionValue looks
//     at sections, every other lookup scans the whole file from the top.
// Saving writes UTF-16 LE with a byte-order mark and CR LF after every line,
// through a new file that replaces the old one only when complete, and never over
// a file marked read-only.
//
// Translation of forms (captions, hints, item lists of widgets) is done by
// TranslateForm in prefs/widgets/translate_form.h on top of the lookups here.
#include <QString>
#include <QList>
#include <QStringList>

#include "platform/text_file.h"

namespace prefs {

// A line of a loaded file that cannot be read as "key = value".
struct TBrokenLine {
    int Line = 0;  // counted from 1
    QString Text;  // the line as the file has it
};

class TMultiLanguage {
public:
    TMultiLanguage() = default;

    // The loaded file, one entry per line, in file order.
    QStringList Strings;
    // The name given to the last LoadIniFile ("" at creation).
    QString FileName;
    // Separator of list items in ".Items" values.
    QString Separator = QStringLiteral(",");

    // FileName := name. A missing file changes nothing else (the lines held before
    // stay). An existing file replaces Strings; when it cannot be read, Strings is
    // left empty and ELumenveraError("TMultiLanguage.LoadIniFile: Error loading
    // file <name>") is thrown. The file's own name is matched without regard to
    // letter case when no file has it exactly.
    void LoadIniFile(const QString& name);
    // Writes Strings to FileName (the file LoadIniFile found for it). ReadOnly when
    // the file is marked read-only (left unchanged), Failed when it cannot be
    // written or FileName is empty.
    platform::TWriteResult SaveIniFile() const;

    // The key's value (with its continuation lines); the key itself when no line
    // carries it.
    QString ReadValue(const QString& key) const;
    // The key's value; def when no line carries it.
    QString ReadValueDef(const QString& key, const QString& def) const;
    // The key's value between the line "[section]" and the next line that starts
    // with "["; def when the section or the key there is missing.
    QString ReadSectionValue(const QString& section, const QString& key, const QString& def) const;
    // True when some line carries the key.
    bool HasKey(const QString& key) const;

    // Replaces the first line with the key by "key = value" and returns true, or
    // appends such a line and returns false.
    bool WriteValue(const QString& key, const QString& value);

    // Blanks the lines that cannot be read as "key = value" and returns them, so that
    // each one costs only its own text: a line without "=" (which would give its whole
    // text as a key with an empty value), and a line of one of integerKeys whose value
    // is not a decimal integer. Blank lines, section lines and comment lines (starting
    // with ";" or "#") are no such lines. The numbering of the lines stays.
    QList<TBrokenLine> SetAsideBrokenLines(const QStringList& integerKeys = {});

    // --- what the translation of a form needs ---------------------------------------
    // True when the file carries the key "CodePage".
    bool HasCodePage() const;
    // The "CodePage" value as a decimal integer (0 when the key is missing). Throws
    // EConvertError when the value is not an integer.
    int CodePage() const;
    // The text a text property receives: as it stands, or, when the file names a
    // code page, reduced to what that code page holds (other characters become "?"),
    // as an 8-bit control of that character set would show it.
    QString PropertyText(const QString& text) const;
    // An ".Items" value split at Separator: each piece trimmed; two separators in a
    // row give an empty item; a trailing separator adds no empty last item. Pieces
    // pass through PropertyText.
    QStringList SplitItems(const QString& text) const;

private:
    // Index of the first line whose key is key, searching from line from; -1 if none.
    int FindKey(const QString& key, int from = 0) const;
    // The value of line index with its continuation lines.
    QString ValueAt(int index) const;
};

}  // namespace prefs
