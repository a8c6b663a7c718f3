// TDict: the index is held in memory, articles are read from the article file on
// demand (one seek and one read per look-up).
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

bool TDict::LoadIndex(const QString& indexFile, const QString& articleFile)
{
    if (!QFileInfo(indexFile).isFile() || !QFileInfo(articleFile).isFile())
        return false;

    IndexFile = indexFile;
    ArticleFile = articleFile;

    const std::optional<QStringList> read = platform::ReadTextLines(indexFile);
    if (!read)
        throw ELumenveraError(QStringLiteral("Cannot open file \"%1\"").arg(indexFile));
    const QStringList& lines = *read;
    if (lines.isEmpty())
        throw ELumenveraError(QStringLiteral("List index out of bounds (0)"));

    Name = lines.first();
    Words.clear();
    // pairs of headword and offset after the name; a headword without its offset line is left out
    const qsizetype pairs = (lines.size() - 1) / 2;
    Words.reserve(pairs);
    for (qsizetype k = 0; k < pairs; ++k) {
        const QString& word = lines.at(1 + 2 * k);
        const QString& offsetLine = lines.at(2 + 2 * k);
        int offset = 0;
        if (!TryStrToInt(offsetLine, offset))
            throw InvalidIntegerError(platform::FromSystem(platform::ToSystem(offsetLine)));
        Words.append(Entry{word, offset});
    }
    return !Words.isEmpty();
}

QString TDict::Lookup(const QString& word) const
{
    // letter case is ignored by the rules of the user's locale
    const QLocale locale = QLocale::system();
    const QString key = locale.toLower(word);
    qsizetype index = -1;
    for (qsizetype i = 0; i < Words.size(); ++i) {
        if (locale.toLower(Words.at(i).word) == key) {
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
    const qint64 offset = Words.at(index).offset;
    if (offset < 0 || offset >= size)
        return QString();
    const qint64 end = index + 1 < Words.size() ? qint64(Words.at(index + 1).offset) : size;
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
