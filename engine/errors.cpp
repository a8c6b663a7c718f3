/*
 * Turns text from data files into 32-bit integers and words the errors raised on the way.
 * TryStrToInt does the parsing; StrToInt adds the exception, whose message passes the offending
 * value through PrintableValue. ErrorMessage goes the other way, from a caught exception to text
 * for the user.
 */
#include "engine/errors.h"

namespace engine {

QString PrintableValue(const QString& value)
{
    constexpr qsizetype kMost = 60;
    QString out;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (shown == kMost) {
            out += QStringLiteral("...");
            break;
        }
        const QChar c = value.at(i);
        // A valid pair is copied whole and counts as one of the 60 characters; a lone half falls
        // through to the escape.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if (c.isPrint() && !c.isSurrogate() && c.category() != QChar::Separator_Line &&
                   c.category() != QChar::Separator_Paragraph) {
            out += c;
        } else {
            const int width = c.unicode() > 0xFF ? 4 : 2;
            out += QStringLiteral("\\x") +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(width, QLatin1Char('0'));
        }
        ++shown;
    }
    return out;
}

QString ErrorMessage(const std::exception& error)
{
    const auto* own = dynamic_cast<const ELumenveraError*>(&error);
    // The stored QString is preferred because what() holds it as UTF-8, which fromLocal8Bit could
    // garble under another code page.
    return own ? own->Message() : QString::fromLocal8Bit(error.what());
}

EConvertError InvalidIntegerError(const QString& value)
{
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(PrintableValue(value)));
}

bool TryStrToInt(const QString& value, int& out)
{
    const QChar* p = value.constData();
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && p[begin].unicode() <= 32)
        ++begin;
    while (end > begin && p[end - 1].unicode() <= 32)
        --end;
    bool negative = false;
    if (begin < end && (p[begin] == QLatin1Char('+') || p[begin] == QLatin1Char('-'))) {
        negative = p[begin] == QLatin1Char('-');
        ++begin;
    }
    if (begin == end)
        return false;
    qint64 n = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
        // Stopping here keeps n far from 64-bit overflow however long the digits run. The bound is
        // one above the largest int so that -2147483648 gets through; the check after the sign
        // turns away +2147483648.
        if (n > qint64(2147483648LL))
            return false;
    }
    if (negative)
        n = -n;
    if (n > 2147483647LL)
        return false;
    out = int(n);
    return true;
}

int StrToInt(const QString& value)
{
    int n = 0;
    if (!TryStrToInt(value, n))
        throw InvalidIntegerError(value);
    return n;
}

}  // namespace engine
