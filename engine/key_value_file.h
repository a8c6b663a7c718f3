#pragma once
// TKeyValueFile: a reader and writer of key-and-value text files ("key = value"
// lines, optionally under "[section]" headers): the cross-reference files, the
// settings file and, extended by prefs::TMultiLanguage, the interface languages.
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
#include "platform/text_file.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>

namespace engine {

class TKeyValueFile {
public:
    // owner names the reader in the message of a file that cannot be read
    // ("<owner>.LoadIniFile: Error loading file <name>").
    explicit TKeyValueFile(QString owner = QStringLiteral("TKeyValueFile")) : m_owner(std::move(owner)) {}

    // The loaded file, one entry per line, in file order.
    QStringList Strings;
    // The name given to the last LoadIniFile ("" at creation).
    QString FileName;

    // FileName := name. A missing file changes nothing else (the lines held before
    // stay). An existing file replaces Strings; when it cannot be read, Strings is
    // left empty and ELumenveraError("<owner>.LoadIniFile: Error loading file
    // <name>") is thrown. The file's own name is matched without regard to letter
    // case when no file has it exactly.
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

protected:
    // The key of a line, trimmed, as a view into the line.
    static QStringView KeyOfLine(const QString& line);
    // Index of the first line whose key is key, searching from line from; -1 if none.
    int FindKey(const QString& key, int from = 0) const;
    // The value of line index with its continuation lines.
    QString ValueAt(int index) const;

private:
    QString m_owner;
};

}  // namespace engine
