/*
 * Checks how text files are turned into strings and lines and written back. Bytes are decoded by
 * DecodeText, or by DecodeUserFile for files the user opens, then split by SplitLines;
 * ReadTextLines covers the way from a path to lines, and WriteTextLines goes back, producing
 * UTF-16 with CR LF. Readers return an empty optional on failure and writers a TWriteResult, so a
 * missing file differs from an empty one and a read-only file from a failed write. The system code
 * page is shared state that a test must put back after changing it.
 */
#include "platform/code_page.h"
#include "platform/text_file.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Mixes accented Latin, Cyrillic and Greek letters, which neither 1251 nor 1252 can hold together,
// so a fallback to either code page would spoil the text.
const QString kMixed = QString::fromUtf8("Első sor – Ёлка\tΛόγος");

// Builds the expected bytes by hand, without a byte-order mark, so the tests do not lean on the
// code they check. U+0401 becomes 01 04 in little-endian order and 04 01 in big-endian. Characters
// beyond 16 bits come out as their two surrogates in order.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

}  // namespace

TEST(TextFile, ByteOrderMarksDecideTheEncoding)
{
    const QString text = kMixed + QStringLiteral("\r\nline 2");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16 LE", QByteArray("\xFF\xFE") + Utf16(text, false)},
        {"UTF-16 BE", QByteArray("\xFE\xFF") + Utf16(text, true)},
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeText(c.bytes), text) << c.what;
        // the code page given for text without a mark plays no part
        EXPECT_EQ(DecodeText(c.bytes, 1251), text) << c.what;
    }
}

TEST(TextFile, TextWithoutMarkIsEightBitInTheGivenOrSystemCodePage)
{
    // The same byte means different letters in different code pages: 0xC2 is "В" in 1251 and "Â"
    // in 1252. In the last case C3 A9 would be "é" as UTF-8 but must come out as two characters.
    const struct {
        int cp;
        QByteArray bytes;
        const char* utf8;
    } cases[] = {
        {1251, "\xC2 \xED\xE0\xF7\xE0\xEB\xE5", "В начале"},
        {1252, "Caf\xE9 \x80", "Café €"},
        // UTF-8 without a mark is not recognised: it is 8-bit text like any other
        {1252, "\xC3\xA9", "Ã©"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.bytes, c.cp), QString::fromUtf8(c.utf8)) << c.cp;

    // Applies to calls that name no code page, such as the one below.
    SetSystemCodePage(1251);
    EXPECT_EQ(DecodeText("\xC1\xEE\xE3"), QString::fromUtf8("Бог"));
    // The setting is global to the process, so leaving 1251 in place would change what later tests
    // decode.
    SetSystemCodePage(0);
}

TEST(TextFile, LinesSplitAtEveryKindOfBreak)
{
    // A break ends a line; it does not start one. So empty text has no lines, a lone CR LF has one
    // empty line, and "one\n\n" has two. In "a\r\r\nb" the first CR stands alone and the next CR
    // pairs with the LF, giving one empty line between a and b.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
        {"one\r\n", {"one"}},  // a final break adds no empty line
        {"one\n\n", {"one", ""}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(TextFile, WrittenFilesAreUtf16LittleEndianWithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    const QStringList lines = {kMixed, QString(), QStringLiteral("last")};
    ASSERT_EQ(WriteTextLines(path, lines), TWriteResult::Ok);

    // Every line gets its CR LF, the last one too. The empty middle line shows as two CR LF pairs
    // in a row.
    const QByteArray expected = QByteArray("\xFF\xFE") + Utf16(kMixed + QStringLiteral("\r\n\r\nlast\r\n"), false);
    EXPECT_EQ(testsupport::ReadFile(path), expected);
    // The optional equals the list only if it holds a value, so a failed read fails this check as
    // well.
    EXPECT_EQ(ReadTextLines(path), lines);
}

TEST(TextFile, ReadersRoundTripEveryEncoding)
{
    QTemporaryDir dir;
    const QString text = kMixed + QStringLiteral("\nsecond");
    const QStringList lines = {kMixed, QStringLiteral("second")};
    // A cp of 0 marks the files that carry a byte-order mark and hold the common text. The code
    // page files hold other words, with CR LF in one and a lone CR in the other.
    const struct {
        const char* name;
        QByteArray bytes;
        int cp;
    } cases[] = {
        {"le.txt", QByteArray("\xFF\xFE") + Utf16(text, false), 0},
        {"be.txt", QByteArray("\xFE\xFF") + Utf16(text, true), 0},
        {"utf8.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), 0},
        {"cp1251.txt", Encode(QString::fromUtf8("Ёлка\r\nБог"), 1251), 1251},
        {"cp1252.txt", Encode(QString::fromUtf8("Café\rNaïve"), 1252), 1252},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(testsupport::WriteFile(path, c.bytes));
        const std::optional<QStringList> read = ReadTextLines(path, c.cp);
        ASSERT_TRUE(read.has_value()) << c.name;
        if (c.cp == 0) {
            EXPECT_EQ(*read, lines) << c.name;
        }
        // what is read is written back and read again unchanged
        const QString copy = path + QStringLiteral(".copy");
        ASSERT_EQ(WriteTextLines(copy, *read), TWriteResult::Ok);
        EXPECT_EQ(ReadTextLines(copy), *read) << c.name;
    }
    // The loop only showed that these two files survive a round trip. Here their decoded words are
    // compared, which a wrong but stable decoding would not pass.
    EXPECT_EQ(ReadTextLines(dir.filePath(QStringLiteral("cp1251.txt")), 1251),
              QStringList({QString::fromUtf8("Ёлка"), QString::fromUtf8("Бог")}));
    EXPECT_EQ(ReadTextLines(dir.filePath(QStringLiteral("cp1252.txt")), 1252),
              QStringList({QString::fromUtf8("Café"), QString::fromUtf8("Naïve")}));
}

TEST(TextFile, MissingFilesAndFoldersCannotBeRead)
{
    QTemporaryDir dir;
    // A missing file, a folder and an empty path all give an empty optional.
    EXPECT_FALSE(ReadTextFile(dir.filePath(QStringLiteral("missing.txt"))).has_value());
    EXPECT_FALSE(ReadTextLines(dir.path()).has_value());
    EXPECT_FALSE(ReadFileBytes(QString()).has_value());
    // an empty file is read as no text at all
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    ASSERT_TRUE(testsupport::WriteFile(empty, QByteArray()));
    // The optional must hold a value here, an empty list, so callers can tell an empty file from
    // one that could not be read.
    ASSERT_TRUE(ReadTextLines(empty).has_value());
    EXPECT_TRUE(ReadTextLines(empty)->isEmpty());
}

TEST(TextFile, ReadOnlyFilesAreNeverWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.ini"));
    ASSERT_TRUE(testsupport::WriteFile(path, "keep me"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_TRUE(IsReadOnlyFile(path));

    // Both writers must report ReadOnly, not the general Failed, and the contents must be
    // unchanged afterwards.
    EXPECT_EQ(WriteTextLines(path, {QStringLiteral("new")}), TWriteResult::ReadOnly);
    EXPECT_EQ(WriteFileBytes(path, "new"), TWriteResult::ReadOnly);
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("keep me"));

    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(IsReadOnlyFile(path));
    // A file that does not exist yet does not count as read-only.
    EXPECT_FALSE(IsReadOnlyFile(dir.filePath(QStringLiteral("absent"))));
}

TEST(TextFile, WritingReplacesTheOldFileWholeOrLeavesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.ini"));
    ASSERT_EQ(WriteFileBytes(path, "old contents"), TWriteResult::Ok);
    // The second text is shorter than the first, so bytes of the old file left at the end would be
    // noticed.
    ASSERT_EQ(WriteFileBytes(path, "new"), TWriteResult::Ok);
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("new"));
    // no scratch file is left beside it
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("data.ini")}));
    // the new file keeps the permissions of the one it replaces
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, perms));
    ASSERT_EQ(WriteTextLines(path, {QStringLiteral("again")}), TWriteResult::Ok);
    // Qt also reports the rights of the current user, which were not part of what was set, so
    // those flags are masked out before comparing.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), perms);

    // a folder that does not exist: nothing is written and it says so
    EXPECT_EQ(WriteFileBytes(dir.filePath(QStringLiteral("no/such/file.ini")), "x"), TWriteResult::Failed);
    // a folder in the file's place
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_EQ(WriteFileBytes(dir.filePath(QStringLiteral("sub")), "x"), TWriteResult::Failed);
    // The failed write must not have removed or replaced the folder.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("sub"))).isDir());
}

TEST(TextFile, ReadsARealBookFile)
{
    LV_REQUIRE_SHARED_DATA();
    const std::optional<QStringList> lines =
        ReadTextLines(testsupport::SharedProgramDir() + testsupport::StrongsBible() + QStringLiteral("/43_john.htm"));
    ASSERT_TRUE(lines.has_value());
    ASSERT_FALSE(lines->isEmpty());
    EXPECT_FALSE(lines->first().startsWith(QChar(0xFEFF)));  // the mark is not text
    // The lines are joined first, so the check does not depend on which line holds the verse.
    EXPECT_TRUE(lines->join(QLatin1Char('\n'))
                    .contains(QStringLiteral("<p>1 In 1722 the beginning 746 was 2258 the Word 3056")));
}

// A file the user opens says what it is: a byte-order mark, a <meta> character set,
// valid UTF-8; only a file that says nothing is read in the chosen character set.
TEST(TextFile, FilesTheUserOpensAreDecodedByWhatTheySay)
{
    const QString song = QString::fromUtf8("Canción de José — Привет");
    const QString russian = QString::fromUtf8("Привет, мир");
    const QByteArray meta8 = QByteArray("<html><head><meta charset=\"utf-8\"></head><body>") + song.toUtf8();
    const QByteArray httpHead =
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">";
    const QByteArray metaHttp = httpHead + Encode(russian, 1251);
    // Where the file says what it is, the fallback is one that would give wrong text, so a pass
    // proves that the file's own word won. Text in 1251 reaches the fallback because it is not
    // valid UTF-8: "Пр" is CF F0, and F0 cannot follow the lead byte CF. Markup is kept, so the
    // expected strings include the <meta> tags.
    const struct {
        const char* what;
        QByteArray bytes;
        int fallback;
        QString expected;
    } cases[] = {
        {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF") + song.toUtf8(), 1251, song},
        {"UTF-16 LE with a mark", QByteArray("\xFF\xFE") + Utf16(song, false), 1251, song},
        {"UTF-16 BE with a mark", QByteArray("\xFE\xFF") + Utf16(song, true), 1252, song},
        {"meta charset utf-8", meta8, 1251, QString::fromUtf8(meta8)},
        {"meta http-equiv windows-1251", metaHttp, 1252, QString::fromLatin1(httpHead) + russian},
        {"valid UTF-8 without a mark", song.toUtf8(), 1251, song},
        {"1251 saying nothing, read in 1251", Encode(russian, 1251), 1251, russian},
        {"1252 saying nothing, read in 1252", Encode(QStringLiteral("Caf\u00E9"), 1252), 1252,
         QStringLiteral("Caf\u00E9")},
        {"plain ASCII", QByteArray("just text"), 1251, QStringLiteral("just text")},
        {"a charset Qt does not know falls through to UTF-8", QByteArray("<meta charset=\"x-none\">") + song.toUtf8(),
         1251, QStringLiteral("<meta charset=\"x-none\">") + song},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUserFile(c.bytes, c.fallback), c.expected) << c.what;

    // the same bytes of a 1251 file read in another character set: the option decides
    EXPECT_NE(DecodeUserFile(Encode(russian, 1251), 1252), russian);
}

TEST(TextFile, ValidUtf8)
{
    // The refused sequences follow the UTF-8 bit layout but break its limits: C0 AF would be "/"
    // (U+002F) in two bytes instead of one, ED A0 80 would be U+D800, and F4 90 80 80 would be
    // U+110000. The lone E9 announces two more bytes that never come.
    const struct {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"ascii", true},
        {QString::fromUtf8("é Ж ב 😀").toUtf8(), true},
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // over-long
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"caf\xE9", false},           // 1252
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().constData();
}
