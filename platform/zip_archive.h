#pragma once
// A reader of .zip archives (the way SWORD modules are handed around): the stored and
// deflated entries of the central directory, with bounded sizes. Entry names that lead
// out of the folder they are unpacked into (".." parts, absolute paths, drive letters)
// are refused.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct ZipEntry {
    QString name;  // "/" separated, as stored (a "\" is taken as "/")
    qint64 compressedSize = 0;
    qint64 size = 0;
    quint32 crc = 0;
    int method = 0;  // 0 stored, 8 deflated
    qint64 headerOffset = 0;
    bool IsFolder() const { return name.endsWith(QLatin1Char('/')); }
};

class ZipArchive {
public:
    // No entry is unpacked beyond this size, and no archive beyond this total.
    static constexpr qint64 kMaxEntrySize = qint64(1) << 30;
    static constexpr qint64 kMaxTotalSize = qint64(4) << 30;

    // Reads the central directory; false with *error set when the file is no archive
    // this reader can take.
    bool Open(const QString& path, QString* error);
    const QList<ZipEntry>& Entries() const { return entries_; }
    // The unpacked bytes of an entry; false with *error on a damaged or unsupported entry.
    bool Read(const ZipEntry& entry, QByteArray* out, QString* error) const;
    // Unpacks every entry under folder (which must exist). False at the first failure.
    bool ExtractAll(const QString& folder, QString* error) const;

    // True for a name that stays inside the folder it is unpacked into.
    static bool IsSafeName(const QString& name);

private:
    QString path_;
    QList<ZipEntry> entries_;
};

}  // namespace platform
