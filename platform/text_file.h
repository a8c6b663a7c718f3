#pragma once
// The one reader and the one writer of text files.
//
// Reading: a file is read whole. With a byte-order mark it is UTF-16 LE (FF FE),
// UTF-16 BE (FE FF) or UTF-8 (EF BB BF); otherwise it is 8-bit text in the system
// code page (or the code page the caller gives). Lines are split at CR LF, CR or LF.
//
// Writing: UTF-16 LE with a byte-order mark, CR LF after every line, through a new
// file that replaces the old one only when it is complete. A file marked read-only
// is never written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Decodes the bytes of a whole text file by the byte-order-mark rules above.
QString DecodeText(const QByteArray& bytes, int codePageWithoutBom = 0 /* 0: system */);
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool IsValidUtf8(const QByteArray& bytes);
// The text of a file the user opens (a page, a notepad text): by its byte-order mark,
// else by the character set its HTML names in a <meta> tag, else as UTF-8 when it is
// valid UTF-8, else in fallbackCodePage (0: the system code page).
QString DecodeUserFile(const QByteArray& bytes, int fallbackCodePage);
// The same for a file; nullopt when it cannot be opened or read.
std::optional<QString> ReadUserFile(const QString& path, int fallbackCodePage);
// Splits text into lines at CR LF, CR or LF. A final line break does not add an empty line.
QStringList SplitLines(const QString& text);
// The same lines of 8-bit text, as views into bytes (no line is decoded).
QList<QByteArrayView> SplitByteLines(QByteArrayView bytes);

// The whole file as wide text; nullopt when it cannot be opened or read.
std::optional<QString> ReadTextFile(const QString& path, int codePageWithoutBom = 0);
// The file's lines; nullopt when it cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString& path, int codePageWithoutBom = 0);
// The file's raw bytes; nullopt when it cannot be opened or read.
std::optional<QByteArray> ReadFileBytes(const QString& path);

enum class TWriteResult { Ok, ReadOnly, Failed };
// Writes the lines as UTF-16 LE with BOM and CR LF after each line, atomically.
TWriteResult WriteTextLines(const QString& path, const QStringList& lines);
// Writes bytes atomically (same read-only rule).
TWriteResult WriteFileBytes(const QString& path, const QByteArray& bytes);
// True when the file exists and is marked read-only.
bool IsReadOnlyFile(const QString& path);

// What tells one state of a file from another: its size and its time of change (in
// nanoseconds). Cheap enough to check before every use of something made from it.
struct TFileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};
// The stamp of the file; nullopt when there is no such file.
std::optional<TFileStamp> FileStamp(const QString& path);

}  // namespace platform
