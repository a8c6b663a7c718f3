/*
 * Reads and writes whole files as bytes, text or lines, and decides which encoding the bytes are
 * in. The reading functions build on each other: ReadFileBytes gets the bytes, DecodeText or
 * DecodeUserFile makes text of them, and SplitLines cuts it. DecodeText looks only for a byte
 * order mark before it takes a code page, while DecodeUserFile also tries a charset named in the
 * text and then UTF-8. Writing goes through WriteFileBytes, which puts a finished file in place of
 * the old one. Failed reads come back as an empty optional, so an empty file can be told from one
 * that could not be read.
 */
#include "platform/text_file.h"

#include "platform/code_page.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sys/stat.h>

#include <cctype>

namespace platform {

// The mark itself is cut off before decoding, so it does not show up as a first character. Without
// a mark a code page of 0 or less means the system's.
QString DecodeText(const QByteArray& bytes, int codePageWithoutBom)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return QStringDecoder(QStringConverter::Utf16LE).decode(QByteArrayView(bytes).sliced(2));
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return QStringDecoder(QStringConverter::Utf16BE).decode(QByteArrayView(bytes).sliced(2));
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return QString::fromUtf8(bytes.constData() + 3, n - 3);
    return Decode(bytes, codePageWithoutBom > 0 ? codePageWithoutBom : SystemCodePage());
}

namespace {

bool HasByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xEF\xBB\xBF");
}

// The character set an HTML text names near its start: <meta charset="...">, or the
// "charset=" of a <meta http-equiv="Content-Type" content="...">. Empty when none.
QByteArray NamedCharset(const QByteArray& bytes)
{
    // Only the first 4096 bytes are searched, in lower case, so the tag is found in any spelling
    // and the name comes back in lower case.
    const QByteArray head = bytes.left(4096).toLower();
    for (qsizetype meta = head.indexOf("<meta"); meta >= 0; meta = head.indexOf("<meta", meta + 5)) {
        const qsizetype end = head.indexOf('>', meta);
        // A tag without ">" in that part runs to the end of it.
        const QByteArray tag = head.mid(meta, end < 0 ? -1 : end - meta);
        const qsizetype at = tag.indexOf("charset");
        if (at < 0)
            continue;
        // Steps over the seven letters of "charset", then "=" and blanks, then an opening quote.
        // For charset="utf-8" the name starts at "u" and stops at the closing quote.
        qsizetype i = at + 7;
        while (i < tag.size() && (tag.at(i) == ' ' || tag.at(i) == '='))
            ++i;
        while (i < tag.size() && (tag.at(i) == '"' || tag.at(i) == '\''))
            ++i;
        qsizetype stop = i;
        while (stop < tag.size() && (std::isalnum(static_cast<unsigned char>(tag.at(stop))) || tag.at(stop) == '-' ||
                                     tag.at(stop) == '_' || tag.at(stop) == ':' || tag.at(stop) == '.'))
            ++stop;
        if (stop > i)
            return tag.mid(i, stop - i);
    }
    return {};
}

}  // namespace

bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const unsigned char* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p++;
        if (c < 0x80)
            continue;
        int more;
        char32_t u;
        // Lead bytes C0 and C1 could only begin overlong forms, and those above F4 only codes past
        // U+10FFFF, so both fall through to the rejection.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            u = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data makes the whole text invalid.
        if (end - p < more)
            return false;
        for (int k = 0; k < more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then
            // 0x20AC.
            u = (u << 6) | (p[k] & 0x3F);
        }
        p += more;
        // Rejects values that a shorter sequence could hold, surrogates, and codes past the
        // Unicode range.
        if ((more == 2 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) || (more == 3 && (u < 0x10000 || u > 0x10FFFF)))
            return false;
    }
    return true;
}

// The order goes from the surest sign to the weakest. UTF-8 is tested before the code page because
// text in a single-byte code page with accented letters rarely forms valid UTF-8, whereas a code
// page would accept UTF-8 and give wrong letters.
QString DecodeUserFile(const QByteArray& bytes, int fallbackCodePage)
{
    if (HasByteOrderMark(bytes))
        return DecodeText(bytes);
    const QByteArray named = NamedCharset(bytes);
    if (!named.isEmpty()) {
        QStringDecoder decoder(named.constData());
        // A charset name that the decoder does not know is ignored, and the tests below decide.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return Decode(bytes, fallbackCodePage > 0 ? fallbackCodePage : SystemCodePage());
}

std::optional<QString> ReadUserFile(const QString& path, int fallbackCodePage)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return DecodeUserFile(*bytes, fallbackCodePage);
}

// CR LF, CR and LF each end a line, and a final line end adds no empty line: "a\r\n\r\nb\n" gives
// "a", "" and "b".
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const QChar* data = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(data + start, i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QString(data + start, n - start));
    return lines;
}

// The views point into the caller's bytes and copy nothing, so those bytes must stay alive and
// unchanged while the list is used.
QList<QByteArrayView> SplitByteLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.sliced(start));
    return lines;
}

std::optional<QByteArray> ReadFileBytes(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // read straight into a buffer of the file's size (then whatever the file grew by)
    const qint64 size = file.size();
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n < 0)
            return std::nullopt;
        // The file turned out shorter than its reported size; truncate() below then removes the
        // part of the buffer that was not filled.
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    // This also covers files that report size 0 but have content. readAll() cannot signal a
    // failure through its result, hence the check of error() afterwards.
    if (done == size)
        bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> ReadTextFile(const QString& path, int codePageWithoutBom)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return DecodeText(*bytes, codePageWithoutBom);
}

std::optional<QStringList> ReadTextLines(const QString& path, int codePageWithoutBom)
{
    const std::optional<QString> text = ReadTextFile(path, codePageWithoutBom);
    if (!text)
        return std::nullopt;
    return SplitLines(*text);
}

// A missing file is not read-only, so WriteFileBytes goes on to create it.
bool IsReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // the owner's write permission stands for the read-only mark (also when run by an
    // administrator, who could write anyway)
    return !(info.permissions() & QFileDevice::WriteOwner);
}

std::optional<TFileStamp> FileStamp(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Seconds and nanoseconds are joined into one count of nanoseconds, so two changes within the
    // same second can differ where the file system records it.
    return TFileStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TWriteResult WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return TWriteResult::Failed;
    if (IsReadOnlyFile(path))
        return TWriteResult::ReadOnly;
    // the old file is replaced only by a complete new one
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return TWriteResult::Failed;
    if (file.write(bytes) != bytes.size()) {
        // After cancelWriting() the commit discards the temporary file and leaves the old file as
        // it was.
        file.cancelWriting();
        file.commit();
        return TWriteResult::Failed;
    }
    return file.commit() ? TWriteResult::Ok : TWriteResult::Failed;
}

TWriteResult WriteTextLines(const QString& path, const QStringList& lines)
{
    // Counts the UTF-16 units ahead to reserve once: one for the mark, and two per line for CR LF.
    // The lines "ab" and "c" need 1 + 4 + 3 = 8.
    qsizetype units = 1;
    for (const QString& line : lines)
        units += line.size() + 2;
    QString text;
    text.reserve(units);
    // The encoder adds no mark by default, so it is put into the text and comes out as FF FE, by
    // which DecodeText recognises the file. An empty list gives a file with the mark alone.
    text.append(QChar(0xFEFF));
    for (const QString& line : lines) {
        text.append(line);
        text.append(QLatin1String("\r\n"));
    }
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return WriteFileBytes(path, encoder.encode(text));
}

}  // namespace platform
