// TDict: the index is held in memory once read, articles are read from the article
// file on demand (one seek and one read per look-up).
#include "study/dict.h"

#include "study/article_text.h"

#include "engine/errors.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

using engine::ELumenveraError;
using engine::InvalidIntegerError;
using engine::TryStrToInt;

namespace study {

namespace {

// The pairs of headword and offset after the name line; a headword without its offset
// line is left out. Throws EConvertError at the first offset that is no integer, the
// pairs before it kept.
void ReadPairs(const QStringList& lines, QVector<TDict::Entry>& words)
{
    words.clear();
    const qsizetype pairs = (lines.size() - 1) / 2;
    words.reserve(pairs);
    for (qsizetype k = 0; k < pairs; ++k) {
        const QString& word = lines.at(1 + 2 * k);
        const QString& offsetLine = lines.at(2 + 2 * k);
        int offset = 0;
        if (!TryStrToInt(offsetLine, offset))
            throw InvalidIntegerError(platform::FromSystem(platform::ToSystem(offsetLine)));
        words.append(TDict::Entry{word, offset});
    }
}

// An offset line that every integer reading takes as it is: one to nine ASCII digits.
bool PlainOffset(QByteArrayView line)
{
    if (line.isEmpty() || line.size() > 9)
        return false;
    for (const char c : line)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

bool TDict::LoadIndex(const QString& indexFile, const QString& articleFile)
{
    if (!QFileInfo(indexFile).isFile() || !QFileInfo(articleFile).isFile())
        return false;

    IndexFile = indexFile;
    ArticleFile = articleFile;
    m_wordsPending = false;

    const std::optional<QStringList> read = platform::ReadTextLines(indexFile);
    if (!read)
        throw ELumenveraError(QStringLiteral("Cannot open file \"%1\"").arg(indexFile));
    const QStringList& lines = *read;
    if (lines.isEmpty())
        throw ELumenveraError(QStringLiteral("List index out of bounds (0)"));

    Name = lines.first();
    ReadPairs(lines, m_words);
    return !m_words.isEmpty();
}

bool TDict::OpenIndex(const QString& indexFile, const QString& articleFile)
{
    if (!QFileInfo(indexFile).isFile() || !QFileInfo(articleFile).isFile())
        return false;
    const std::optional<QByteArray> read = platform::ReadFileBytes(indexFile);
    if (!read)
        throw ELumenveraError(QStringLiteral("Cannot open file \"%1\"").arg(indexFile));

    // The index is walked as bytes: an 8-bit or UTF-8 one whose offsets are plain
    // digits is sound, and only its name is decoded now. Any other (UTF-16, an offset
    // written otherwise) is read whole, which also raises its error.
    QByteArrayView bytes(*read);
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return LoadIndex(indexFile, articleFile);
    if (utf8Mark)
        bytes = bytes.sliced(3);

    const QList<QByteArrayView> lines = platform::SplitByteLines(bytes);
    for (qsizetype k = 2; k < lines.size(); k += 2)
        if (!PlainOffset(lines.at(k)))
            return LoadIndex(indexFile, articleFile);
    const qsizetype lineCount = lines.size();
    if (lineCount == 0)
        throw ELumenveraError(QStringLiteral("List index out of bounds (0)"));

    IndexFile = indexFile;
    ArticleFile = articleFile;
    Name = utf8Mark ? QString::fromUtf8(lines.first()) : platform::DecodeText(lines.first().toByteArray());
    m_words.clear();
    m_wordsPending = true;
    return (lineCount - 1) / 2 > 0;
}

const QVector<TDict::Entry>& TDict::Words() const
{
    if (m_wordsPending) {
        m_wordsPending = false;
        const std::optional<QStringList> read = platform::ReadTextLines(IndexFile);
        try {
            if (read && !read->isEmpty())
                ReadPairs(*read, m_words);
        } catch (const std::exception&) {
            m_words.clear();  // the file changed since it was opened
        }
    }
    return m_words;
}

QString TDict::Lookup(const QString& word) const
{
    // letter case is ignored by the rules of the user's locale
    const QVector<Entry>& words = Words();
    const QLocale locale = QLocale::system();
    const QString key = locale.toLower(word);
    qsizetype index = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (locale.toLower(words.at(i).word) == key) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return QString();

    QFile file(ArticleFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();

    // Offsets come from a file and are checked before anything is read: an article
    // must start inside the article file and end no earlier than it starts.
    const qint64 size = file.size();
    const qint64 offset = words.at(index).offset;
    if (offset < 0 || offset >= size)
        return QString();
    const qint64 end = index + 1 < words.size() ? qint64(words.at(index + 1).offset) : size;
    const qint64 length = end - offset;
    if (length <= 0 || length > MaxArticleBytes)
        return QString();
    if (!file.seek(offset))
        return QString();
    const QByteArray bytes = file.read(length);  // stops at the end of the file
    file.close();
    if (bytes.isEmpty())
        return QString();

    QString text = platform::FromSystem(bytes);
    // the article's own heading "<h4>word</h4>" goes, its letters plain or written as
    // character references ("<h4>caf&#233;</h4>")
    static const QString open = QStringLiteral("<h4>"), close = QStringLiteral("</h4>");
    if (text.startsWith(open)) {
        const qsizetype end = text.indexOf(close, open.size());
        if (end > 0 && DecodeCharacterReferences(text.mid(open.size(), end - open.size())) == word)
            text.remove(0, end + close.size());
    }
    return text;
}

}  // namespace study
