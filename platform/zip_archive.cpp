/*
 * Reads .zip archives in two stages: Open checks the central directory and fills entries_, then
 * Read unpacks one entry into memory and ExtractAll writes them all below a folder. Names, sizes
 * and packing methods are judged in Open, before any data is unpacked, and the later stages rely
 * on that. Only the path is kept between calls, so Read opens the file anew each time and checks
 * the data against the directory's size and checksum. Failures go through Fail, which fills the
 * optional error text and returns false.
 */
#include "platform/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <zlib.h>

namespace platform {
namespace {

// Zip numbers are little-endian: the bytes 50 4B give 0x4B50. The casts to quint8 keep bytes from
// 0x80 up from being sign-extended.
quint16 U16(const char* p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

quint32 U32(const char* p)
{
    return quint32(U16(p)) | (quint32(U16(p + 2)) << 16);
}

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

}  // namespace

// Refuses empty names, absolute paths, drive prefixes such as "C:", NUL characters and any ".."
// component. Only whole components count: "a/../b" is refused, "a..b" passes. Backslashes are not
// treated as separators here, so Open converts them first.
bool ZipArchive::IsSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        return false;
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool ZipArchive::Open(const QString& path, QString* error)
{
    path_ = path;
    entries_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("cannot open %1: %2").arg(path, f.errorString()));
    const qint64 size = f.size();
    // the end-of-central-directory record sits within the last 64 KB + 22 bytes
    const qint64 tail = qMin<qint64>(size, 65535 + 22);
    f.seek(size - tail);
    const QByteArray end = f.read(tail);
    int at = -1;
    // Searched from the end, so the last signature in the file is taken. Starting 22 bytes before
    // the end leaves room for the record's fixed fields; a file shorter than that never enters the
    // loop.
    for (int i = int(end.size()) - 22; i >= 0; --i)
        if (U32(end.constData() + i) == 0x06054b50) {
            at = i;
            break;
        }
    if (at < 0)
        return Fail(error, QStringLiteral("%1 is not a .zip file").arg(path));
    const char* e = end.constData() + at;
    const int count = U16(e + 10);
    const qint64 dirSize = U32(e + 12);
    const qint64 dirOffset = U32(e + 16);
    // The sum is made in 64 bits, so two large 32-bit values cannot wrap past the test. The
    // directory's size is limited before it is read into memory.
    if (dirOffset + dirSize > size || dirSize > 64 * 1024 * 1024)
        return Fail(error, QStringLiteral("%1 is damaged (its directory lies outside the file)").arg(path));
    f.seek(dirOffset);
    const QByteArray dir = f.read(dirSize);
    if (dir.size() != dirSize)
        return Fail(error, QStringLiteral("%1 is damaged").arg(path));
    qint64 pos = 0, total = 0;
    for (int n = 0; n < count; ++n) {
        // The fixed part of an entry is 46 bytes; its presence is checked before the fields are
        // read, and the name's length separately below.
        if (pos + 46 > dir.size() || U32(dir.constData() + pos) != 0x02014b50)
            return Fail(error, QStringLiteral("%1 is damaged (entry %2)").arg(path).arg(n + 1));
        const char* c = dir.constData() + pos;
        const int flags = U16(c + 8);
        ZipEntry z;
        z.method = U16(c + 10);
        z.crc = U32(c + 16);
        z.compressedSize = U32(c + 20);
        z.size = U32(c + 24);
        const int nameLen = U16(c + 28), extraLen = U16(c + 30), commentLen = U16(c + 32);
        z.headerOffset = U32(c + 42);
        if (pos + 46 + nameLen > dir.size())
            return Fail(error, QStringLiteral("%1 is damaged (entry %2)").arg(path).arg(n + 1));
        const QByteArray rawName(c + 46, nameLen);
        // Flag bit 11 (0x800) says that the name is UTF-8.
        z.name = (flags & 0x800) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        z.name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        pos += 46 + nameLen + extraLen + commentLen;
        if (!IsSafeName(z.name))
            return Fail(error,
                        QStringLiteral("%1 holds the entry \"%2\", which leads out of its folder").arg(path, z.name));
        if (flags & 1)
            return Fail(error, QStringLiteral("%1 is encrypted").arg(path));
        // 0xFFFFFFFF is the Zip64 mark for a size stored elsewhere, which is not read here.
        if (z.size == 0xFFFFFFFFu || z.compressedSize == 0xFFFFFFFFu || z.size > kMaxEntrySize)
            return Fail(error, QStringLiteral("%1: the entry %2 is too large").arg(path, z.name));
        total += z.size;
        if (total > kMaxTotalSize)
            return Fail(error, QStringLiteral("%1 unpacks to more than %2 GB").arg(path).arg(kMaxTotalSize >> 30));
        // Folders pass with any method, since ExtractAll creates them without calling Read.
        if (!z.IsFolder() && z.method != 0 && z.method != 8)
            return Fail(error, QStringLiteral("%1: the entry %2 is packed with method %3, which is not supported")
                                   .arg(path, z.name)
                                   .arg(z.method));
        entries_ << z;
    }
    return true;
}

// Expects an entry from the last Open and a non-null out. After a failure out may hold partial or
// wrong data, so it counts only when true is returned.
bool ZipArchive::Read(const ZipEntry& entry, QByteArray* out, QString* error) const
{
    out->clear();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(entry.headerOffset))
        return Fail(error, QStringLiteral("cannot read %1").arg(path_));
    const QByteArray head = f.read(30);
    if (head.size() != 30 || U32(head.constData()) != 0x04034b50)
        return Fail(error, QStringLiteral("%1 is damaged at %2").arg(path_, entry.name));
    // The local header has its own name and extra lengths, and the extra field may differ from the
    // directory's. A header at 0 with a 5-byte name and 28 extra bytes puts the data at 30 + 5 +
    // 28 = 63.
    const qint64 dataAt = entry.headerOffset + 30 + U16(head.constData() + 26) + U16(head.constData() + 28);
    if (dataAt + entry.compressedSize > f.size() || !f.seek(dataAt))
        return Fail(error, QStringLiteral("%1 is damaged at %2").arg(path_, entry.name));
    const QByteArray packed = f.read(entry.compressedSize);
    if (packed.size() != entry.compressedSize)
        return Fail(error, QStringLiteral("%1 is damaged at %2").arg(path_, entry.name));
    if (entry.method == 0) {
        if (entry.compressedSize != entry.size)
            return Fail(error, QStringLiteral("%1 is damaged at %2").arg(path_, entry.name));
        *out = packed;
    } else {
        out->resize(entry.size);
        z_stream s{};
        // Negative window bits select raw deflate data, as zip stores it, without a zlib header.
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return Fail(error, QStringLiteral("cannot unpack %1").arg(entry.name));
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        s.avail_in = uInt(packed.size());
        s.next_out = reinterpret_cast<Bytef*>(out->data());
        s.avail_out = uInt(out->size());
        // All input and the whole output buffer are given at once, so a single call must reach the
        // end of the stream. The state is released before the result is judged, so the error
        // return does not leak it.
        const int rc = inflate(&s, Z_FINISH);
        const qint64 produced = qint64(s.total_out);
        inflateEnd(&s);
        // the output buffer is exactly the size the directory gives: more data is damage
        if (rc != Z_STREAM_END || produced != entry.size)
            return Fail(error, QStringLiteral("%1 is damaged at %2").arg(path_, entry.name));
    }
    const quint32 crc =
        quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out->constData()), uInt(out->size())));
    if (crc != entry.crc)
        return Fail(error, QStringLiteral("%1 is damaged at %2 (checksum)").arg(path_, entry.name));
    return true;
}

// Stops at the first failure; what was written before it stays in the folder.
bool ZipArchive::ExtractAll(const QString& folder, QString* error) const
{
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    for (const ZipEntry& z : entries_) {
        const QString target = root + z.name;
        if (z.IsFolder()) {
            if (!QDir().mkpath(target))
                return Fail(error, QStringLiteral("cannot create %1").arg(target));
            continue;
        }
        QByteArray bytes;
        if (!Read(z, &bytes, error))
            return false;
        // An archive need not list its folders, so the file's parents are made here. If that
        // fails, opening the file below reports it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QSaveFile puts the new content in place only at commit, so a failed write leaves an
        // existing file as it was.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return Fail(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    }
    return true;
}

}  // namespace platform
