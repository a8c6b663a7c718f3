/*
 * Turns the markup of an article into characters and plain text. ArticlePlainText works in a fixed
 * order: source line breaks are flattened, block tags become line breaks, the remaining tags are
 * filtered out, and only then are references decoded, numeric ones through
 * DecodeCharacterReferences and named ones after it. The decoder keeps markup characters escaped,
 * so its output can still be read as HTML.
 */
#include "study/article_text.h"

#include "engine/string_procs.h"

#include <QRegularExpression>
#include <QStringList>

namespace study {

QString DecodeCharacterReferences(const QString& html)
{
    // The digit limits keep the number within a uint; a longer run does not match and stays in the
    // text.
    static const QRegularExpression reference(QStringLiteral("&#([xX][0-9a-fA-F]{1,6}|[0-9]{1,7});"));
    QString out;
    out.reserve(html.size());
    qsizetype from = 0;
    auto it = reference.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString code = m.captured(1);
        bool ok = false;
        const uint value =
            code.startsWith(QLatin1Char('x'), Qt::CaseInsensitive) ? code.mid(1).toUInt(&ok, 16) : code.toUInt(&ok, 10);
        QString replacement;
        if (!ok || value < 0x20 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            replacement = m.captured(0);  // not a character: kept as written
        else if (value == '<')
            replacement = QStringLiteral("&lt;");
        else if (value == '>')
            replacement = QStringLiteral("&gt;");
        else if (value == '&')
            replacement = QStringLiteral("&amp;");
        else if (value == '"')
            replacement = QStringLiteral("&quot;");
        else
            replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&value), 1);
        out.append(QStringView(html).mid(from, m.capturedStart() - from));
        out.append(replacement);
        from = m.capturedEnd();
    }
    out.append(QStringView(html).mid(from));
    return out;
}

QString ArticlePlainText(const QString& html)
{
    static const QRegularExpression breaks(QStringLiteral("<\\s*/?\\s*(br|p|h[1-6]|li|tr|div)\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    // These must go first: once tags become line breaks, the source's own could not be told apart.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(breaks, QStringLiteral("\n"));
    text = engine::FilterTags(text, QString());
    // Decoding after the tag filter keeps a coded bracket from being taken for a tag: &#60;
    // becomes &lt; here and a plain bracket below.
    text = DecodeCharacterReferences(text);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // The ampersand comes last, so that &amp;lt; ends as the text &lt; and is not decoded twice.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    QStringList lines;
    bool emptyBefore = true;  // no empty line at the start
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.simplified();
        if (trimmed.isEmpty() && emptyBefore)
            continue;
        emptyBefore = trimmed.isEmpty();
        lines << trimmed;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace study
