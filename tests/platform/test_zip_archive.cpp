// The .zip reader: stored and deflated entries, damage, and names that would lead out of
// the folder an archive is unpacked into.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

#include "platform/zip_archive.h"

using platform::ZipArchive;

namespace {

// Zip numbers are stored low byte first: 20 becomes 14 00. Only the low 16 bits of v are kept.
void Put16(QByteArray* b, int v)
{
    b->append(char(v & 0xFF));
    b->append(char((v >> 8) & 0xFF));
}

// The low half goes first, so the signature 0x04034b50 is written as 50 4B 03 04.
void Put32(QByteArray* b, quint32 v)
{
    Put16(b, int(v & 0xFFFF));
    Put16(b, int(v >> 16));
}

// One entry for MakeZip. The delta is added to the true checksum, so any value but 0 yields an
// archive whose data is whole but whose checksum does not match.
struct Item {
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    quint32 crcDelta = 0;  // a wrong checksum
};

// Negative window bits make zlib write a raw deflate stream without its own header and trailer,
// which is the form a zip entry holds. The buffer gets the size from deflateBound, so one call
// with Z_FINISH completes the stream, and it is then cut to the bytes really written.
QByteArray Deflated(const QByteArray& data)
{
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&s, uLong(data.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(int(s.total_out));
    deflateEnd(&s);
    return out;
}

// a .zip of the items, written the way common tools write one
QByteArray MakeZip(const QList<Item>& items)
{
    // Entries and directory records grow side by side, because each record repeats its entry's
    // checksum and sizes and adds its offset. The directory is appended after the last entry.
    QByteArray zip, dir;
    for (const Item& it : items) {
        const QByteArray packed = it.deflate ? Deflated(it.data) : it.data;
        // The checksum covers the unpacked data, also for deflated entries.
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(it.data.constData()), uInt(it.data.size()))) + it.crcDelta;
        // Taken before the entry's header is appended, since the directory must point at the start
        // of that header.
        const quint32 offset = quint32(zip.size());
        // The local header is 30 bytes, followed by the name and then the packed data. A test
        // below relies on this layout to find a byte to damage.
        Put32(&zip, 0x04034b50);
        Put16(&zip, 20);
        Put16(&zip, 0);
        Put16(&zip, it.deflate ? 8 : 0);
        Put32(&zip, 0);
        Put32(&zip, crc);
        Put32(&zip, quint32(packed.size()));
        Put32(&zip, quint32(it.data.size()));
        Put16(&zip, int(it.name.size()));
        Put16(&zip, 0);
        zip += it.name + packed;
        Put32(&dir, 0x02014b50);
        Put16(&dir, 20);
        Put16(&dir, 20);
        Put16(&dir, 0);
        Put16(&dir, it.deflate ? 8 : 0);
        Put32(&dir, 0);
        Put32(&dir, crc);
        Put32(&dir, quint32(packed.size()));
        Put32(&dir, quint32(it.data.size()));
        Put16(&dir, int(it.name.size()));
        Put16(&dir, 0);
        Put16(&dir, 0);
        Put16(&dir, 0);
        Put16(&dir, 0);
        Put32(&dir, 0);
        Put32(&dir, offset);
        dir += it.name;
    }
    // Taken before the directory is appended, for the end record to point at its start.
    const quint32 dirOffset = quint32(zip.size());
    zip += dir;
    // The end record is 22 bytes long and closes the file, as its comment length is 0.
    Put32(&zip, 0x06054b50);
    Put16(&zip, 0);
    Put16(&zip, 0);
    Put16(&zip, int(items.size()));
    Put16(&zip, int(items.size()));
    Put32(&zip, quint32(dir.size()));
    Put32(&zip, dirOffset);
    Put16(&zip, 0);
    return zip;
}

// The file object is closed when it goes out of scope, so the bytes are on disk before the caller
// opens the returned path.
QString Write(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

}  // namespace

TEST(ZipArchive, UnpacksStoredAndDeflatedEntriesIntoTheirFolders)
{
    QTemporaryDir dir;
    const QByteArray text = QByteArray("In the beginning God created the heaven and the earth. ").repeated(50);
    // Covers a folder entry, a stored file, a deflated file and an empty deflated file whose name
    // uses backslashes.
    const QString path = Write(dir, MakeZip({{"mods.d/", ""},
                                             {"mods.d/a.conf", "[A]\nModDrv=RawText\n"},
                                             {"modules/texts/a/ot", text, true},
                                             {"modules\\texts\\a\\nt", "", true}}));
    ZipArchive zip;
    QString error;
    ASSERT_TRUE(zip.Open(path, &error)) << error.toStdString();
    ASSERT_EQ(zip.Entries().size(), 4);
    // Backslashes in entry names come out as slashes, so the file lands in the nested folders.
    EXPECT_EQ(zip.Entries()[3].name, QStringLiteral("modules/texts/a/nt"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(zip.ExtractAll(out, &error)) << error.toStdString();
    QFile ot(out + QStringLiteral("/modules/texts/a/ot"));
    ASSERT_TRUE(ot.open(QIODevice::ReadOnly));
    EXPECT_EQ(ot.readAll(), text);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/mods.d/a.conf")));
    // An entry without data must still produce a file.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/modules/texts/a/nt")));
}

TEST(ZipArchive, ReadsAnArchiveMadeByTheZipTool)
{
    ZipArchive zip;
    QString error;
    // MakeZip and the reader could share a mistaken idea of the format. An archive from elsewhere,
    // compared byte by byte with an unpacked copy, guards against that.
    ASSERT_TRUE(zip.Open(QStringLiteral(LV_FIXTURES "/sword/tinydict.zip"), &error)) << error.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(zip.ExtractAll(dir.path(), &error)) << error.toStdString();
    for (const char* file : {"mods.d/tinydict.conf", "modules/lexdict/rawld/tinydict/tinydict.dat"}) {
        QFile a(dir.filePath(QString::fromLatin1(file))), b(QStringLiteral(LV_FIXTURES "/sword/library/") + file);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << file;
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << file;
        EXPECT_EQ(a.readAll(), b.readAll()) << file;
    }
}

TEST(ZipArchive, RefusesNamesLeadingOutAndDamagedArchives)
{
    struct Case {
        const char* what;
        QByteArray zip;
        bool opens;  // the directory is accepted; reading the entry fails
    };
    const QByteArray good = MakeZip({{"a.txt", "hello hello hello", true}});
    QByteArray cut = good;
    // Removing 30 bytes takes away the whole 22-byte end record and part of the directory before
    // it.
    cut.truncate(cut.size() - 30);
    QByteArray badData = good;
    // The data starts at 30 + 5 = 35, after the header and the name "a.txt", so offset 37 is the
    // third deflated byte. Header and directory stay intact, which is why the archive still opens.
    badData[37] = char(badData[37] ^ 0x55);  // inside the deflated bytes
    // "mods.d/../../evil.txt" goes down one folder and up two, so a check of the first part alone
    // would miss it. Names that lead out are refused by Open, before anything is unpacked.
    const Case cases[] = {
        {"parent folder", MakeZip({{"../evil.txt", "x"}}), false},
        {"parent folder inside", MakeZip({{"mods.d/../../evil.txt", "x"}}), false},
        {"parent folder with backslashes", MakeZip({{"mods.d\\..\\..\\evil.txt", "x"}}), false},
        {"absolute path", MakeZip({{"/tmp/evil.txt", "x"}}), false},
        {"drive letter", MakeZip({{"C:/evil.txt", "x"}}), false},
        {"no archive", QByteArray("this is not a zip file at all, just some text"), false},
        {"cut short", cut, false},
        {"wrong checksum", MakeZip({{"a.txt", "hello", false, 1}}), true},
        {"damaged deflate data", badData, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = Write(dir, c.zip);
        ZipArchive zip;
        QString error;
        const bool opened = zip.Open(path, &error);
        EXPECT_EQ(opened, c.opens) << c.what;
        // A refused archive must say why, and there is nothing to extract from it.
        if (!opened) {
            EXPECT_FALSE(error.isEmpty()) << c.what;
            continue;
        }
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        EXPECT_FALSE(zip.ExtractAll(out, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // An entry that fails its check must not leave a file behind under its final name.
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/a.txt"))) << c.what;
    }
    QTemporaryDir dir;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("../evil.txt"))));
}
