/*
 * Works on text passed in, with no state kept between calls. The functions that cut a front piece
 * off return it and leave the rest in the caller's string, so a line can be taken apart by
 * repeated calls. Case changes and the reading of colours go through the system code page.
 * SplitAddress, the longest of them, first tries to find the numbers from the end of the text and
 * falls back on a split at a dot or blank.
 */
#include "engine/string_procs.h"

#include "engine/errors.h"
#include "platform/code_page.h"
#include "platform/system_info.h"
#include "platform/text_file.h"

namespace engine {

namespace {

// Narrower than QChar::isDigit, which also accepts the decimal digits of other scripts.
inline bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

// --- trimming -------------------------------------------------------------------

QString LineBreaksToBlanks(QString text)
{
    // The pair must go first: replaced singly, its CR and LF would leave two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString TrimText(const QString& text)
{
    const QChar* p = text.constData();
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Tabs, line ends and other control characters go as well as blanks; a no-break space (160)
    // stays.
    while (begin < end && p[begin].unicode() <= 32)
        ++begin;
    while (end > begin && p[end - 1].unicode() <= 32)
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

QByteArray TrimBytes(const QByteArray& text)
{
    // Read as unsigned, since where char is signed the bytes from 128 up would be negative and
    // would be trimmed as "32 or below".
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && p[begin] <= 32)
        ++begin;
    while (end > begin && p[end - 1] <= 32)
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

// --- key and value lines, words and separators ----------------------------------

QString KeyOfLine(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return TrimText(eq < 0 ? line : line.left(eq));
}

QString ValueOfLine(const QString& line)
{
    // Only the first "=" splits, so "a = b=c" has the key "a" and the value "b=c". A line without
    // one is all key and has no value.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : TrimText(line.mid(eq + 1));
}

QString FirstWord(const QString& text)
{
    const QString t = TrimText(text);
    const qsizetype sp = t.indexOf(QLatin1Char(' '));
    return sp < 0 ? t : t.left(sp);
}

// The rest is left untrimmed, which does no harm because the next call trims first: "go  KJV 1"
// returns "go" and leaves " KJV 1". Only a blank ends a word, not a tab. Once the text is used up,
// further calls return an empty string, by which TPassageCommand::Parse knows a missing number.
QString CutFirstWord(QString& text)
{
    const QString t = TrimText(text);
    const qsizetype sp = t.indexOf(QLatin1Char(' '));
    if (sp < 0) {
        text.clear();
        return t;
    }
    text = t.mid(sp + 1);
    return t.left(sp);
}

QString PartAfterSeparator(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1String("$$$"));
    return at < 0 ? QString() : TrimText(line.mid(at + 3));
}

// --- search and replace ---------------------------------------------------------

namespace {

// The search always goes on in the part not yet looked at, so a replacement that
// holds the pattern is never replaced again.
template <typename Text>
bool ReplaceIn(Text& text, const Text& pattern, const Text& replacement, bool all)
{
    // An empty pattern is found at every offset, so the loop below would never move on.
    if (pattern.isEmpty())
        return false;
    qsizetype at = text.indexOf(pattern);
    if (at < 0)
        return false;
    Text result;
    qsizetype from = 0;
    do {
        // Copies the stretch between the last match and this one. Since matches are sought in the
        // source text only, "aaa" with "aa" replaced by "a" gives "aa", not "a".
        result.append(text.constData() + from, at - from);
        result.append(replacement);
        from = at + pattern.size();
        if (!all)
            break;
        at = text.indexOf(pattern, from);
    } while (at >= 0);
    result.append(text.constData() + from, text.size() - from);
    text = result;
    return true;
}

}  // namespace

bool ReplaceInText(QByteArray& text, const QByteArray& pattern, const QByteArray& replacement, bool all)
{
    return ReplaceIn(text, pattern, replacement, all);
}

bool WideReplaceInText(QString& text, const QString& pattern, const QString& replacement, bool all)
{
    return ReplaceIn(text, pattern, replacement, all);
}

int LastPos(const QString& pattern, const QString& text)
{
    // The search restarts at offsets that step by the pattern's length, each pass
    // taking the first match at or after its offset, and ends at the first pass that
    // finds nothing. That is: the last offset (a multiple of the length) that still
    // lies at or before the last match, and the first match from there.
    const qsizetype m = pattern.size();
    if (m == 0)
        return 0;
    const qsizetype last = text.lastIndexOf(pattern);
    if (last < 0)
        return 0;
    // Overlapping matches make the result differ from the plain last one: "aa" in "aaaaa" matches
    // last at index 3, the offset becomes 2, and the match found there gives position 3 instead of
    // 4.
    const qsizetype offset = (last / m) * m;
    return int(text.indexOf(pattern, offset) + 1);
}

int FindPrefixSorted(const QStringList& list, const QString& key)
{
    const qsizetype n = key.size();
    // Compares just the first n characters of a line, so any line that begins with key counts as
    // equal. The list must be sorted in the same case-sensitive order.
    auto probe = [&](qsizetype i) { return QStringView(list.at(i)).left(n).compare(key, Qt::CaseSensitive); };
    int result = -1;
    int low = 0;
    int high = int(list.size()) - 1;
    // Stops when low and high are neighbours, as middle would then equal low and nothing would
    // move; the two ends are therefore probed afterwards. With several matching lines the result
    // is one of them, not necessarily the first.
    while (low < high - 1 && result == -1) {
        const int middle = (low + high) / 2;
        const int c = probe(middle);
        if (c < 0)
            low = middle;
        else if (c > 0)
            high = middle;
        else
            result = middle;
    }
    // Reached with a match only for a list of one line. An empty list has high at -1, passes both
    // tests by and returns -1.
    if (low == high && probe(low) == 0)
        result = low;
    if (high == low + 1) {
        // When both neighbours match, the later one wins: key "a" in "ab", "ac" gives 1.
        if (probe(low) == 0)
            result = low;
        if (probe(high) == 0)
            result = high;
    }
    return result;
}

// --- numbers and Strong's numbers -----------------------------------------------

QString LeadingDigits(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && IsDigit(text.at(n)))
        ++n;
    return text.left(n);
}

QByteArray SplitLeadingNumber(QByteArray& text)
{
    qsizetype n = 0;
    while (n < text.size() && IsDigit(text.at(n)))
        ++n;
    const QByteArray number = text.left(n);
    // The rest is trimmed even when there was no number. Blanks in front of the digits are not
    // skipped, so " 12 a" gives an empty number and leaves "12 a".
    text = TrimBytes(text.mid(n));
    return number;
}

QString WideSplitLeadingNumber(QString& text, const QString& defaultNumber)
{
    const QString number = LeadingDigits(text);
    text = TrimText(text.mid(number.size()));
    return number.isEmpty() ? defaultNumber : number;
}

QString StripStrongs(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (IsDigit(c))
            continue;
        // The blank before a number goes with it and the one after it stays, so "God 430 made"
        // becomes "God made".
        if (c == QLatin1Char(' ') && i + 1 < n && IsDigit(text.at(i + 1)))
            continue;
        out.append(c);
    }
    return out;
}

QString StrongsToLinks(const QString& text, bool small, TStrongLinks links)
{
    QString out;
    out.reserve(text.size() * 2);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!IsDigit(text.at(i))) {
            out.append(text.at(i++));
            continue;
        }
        const qsizetype start = i;
        while (i < n && IsDigit(text.at(i)))
            ++i;
        const QStringView digits = QStringView(text).mid(start, i - start);
        if (small)
            out.append(QLatin1String("<font size=1>"));
        out.append(QLatin1String("<a href=s"));
        // A number that already starts with "0" is left alone. Otherwise the letter in front
        // decides before the article does: "G26" in a Hebrew article gets no "0", while "H433" in
        // a Greek one links to "s0433". The digits shown stay "433", and the letter has already
        // been copied in front of the link.
        if (links != TStrongLinks::Plain && !digits.startsWith(QLatin1Char('0'))) {
            const QChar before = start > 0 ? text.at(start - 1).toUpper() : QChar();
            if (before == QLatin1Char('H') || (before != QLatin1Char('G') && links == TStrongLinks::InHebrewArticle))
                out.append(QLatin1Char('0'));
        }
        out.append(digits);
        out.append(QLatin1Char('>'));
        out.append(digits);
        out.append(QLatin1String("</a>"));
        if (small)
            out.append(QLatin1String("</font>"));
        out.append(QLatin1Char(' '));
    }
    return out;
}

// --- files, folders and names -----------------------------------------------------

QString LoadTextFile(const QString& fileName)
{
    const std::optional<QStringList> lines = platform::ReadTextLines(fileName);
    if (!lines)
        return QString();
    QString out;
    // Adds up the lengths first, two more per line for its CR LF, so that the text is allocated
    // once.
    qsizetype size = 0;
    for (const QString& line : *lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString& line : *lines) {
        out.append(line);
        out.append(QLatin1String("\r\n"));
    }
    return out;
}

QByteArray SafeFileName(const QByteArray& name)
{
    QByteArray out = name;
    for (const char c : {':', '"', '?', '*', '\\', '/'})
        out.replace(c, ' ');
    // One pass turns each pair of blanks into one and does not look at its own output again, so it
    // about halves a run: 8 blanks become 4, then 2, then 1.
    for (int pass = 0; pass < 3; ++pass)
        ReplaceInText(out, QByteArrayLiteral("  "), QByteArrayLiteral(" "), true);
    return TrimBytes(out);
}

QString CapitalizeWord(const QString& word)
{
    if (word.isEmpty())
        return word;
    // Case is changed on the bytes of the system code page, so the result holds what that page can
    // express. "gENESIS" becomes "Genesis".
    const int cp = platform::SystemCodePage();
    const QByteArray first = platform::UpperBytes(platform::Encode(word.left(1), cp), cp);
    const QByteArray rest = platform::LowerBytes(platform::Encode(word.mid(1), cp), cp);
    return platform::Decode(first + rest, cp);
}

QString GetLoginName()
{
    const QString name = TrimText(platform::LoginName());
    return name.isEmpty() ? QStringLiteral("default") : name;
}

namespace {

QString FolderWithSlash(QString folder)
{
    folder = TrimText(folder);
    // Backslashes are turned before the end is checked, so a folder that ends in one does not get
    // a second separator. An empty folder becomes "/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

QString GetTempFolder()
{
    return FolderWithSlash(platform::TempFolder());
}

QString GetWindowsFolder()
{
    return FolderWithSlash(platform::SystemFolder());
}

QByteArray ShortPathName(const QByteArray& path)
{
    return path;
}

// --- colours ------------------------------------------------------------------------

int HexDigitValue(QChar c)
{
    const int code = c.unicode();
    // 55 is the code of "A" less 10, so "A" gives 10 and "F" gives 15. Small letters give other
    // values, which is why ReadHtmlColor changes the text to capitals first. The character is not
    // checked.
    return code > '9' ? code - 55 : code - 48;
}

std::optional<std::uint32_t> ReadHtmlColor(const QString& text)
{
    if (text.size() < 7)
        return std::nullopt;
    const int cp = platform::SystemCodePage();
    const QString up = platform::Decode(platform::UpperBytes(platform::Encode(text, cp), cp), cp);
    // the conversion may shorten the text (a pair of UTF-16 units becomes one '?')
    if (up.size() < 7)
        return std::nullopt;
    auto byteAt = [&up](int i) {  // i: position of the high digit, counting from 1
        // The mask holds the result to one byte even for characters that are no hex digits: "GG"
        // gives 16 * 16 + 16 = 272, cut to 16.
        return std::uint32_t((HexDigitValue(up.at(i - 1)) * 16 + HexDigitValue(up.at(i))) & 0xFF);
    };
    const std::uint32_t red = byteAt(2);
    const std::uint32_t green = byteAt(4);
    const std::uint32_t blue = byteAt(6);
    // "#FF8000" has red 255, green 128 and blue 0, which makes 128 * 256 + 255 = 33023.
    return blue * 65536 + green * 256 + red;
}

std::uint32_t HtmlColorToColor(const QString& text)
{
    return ReadHtmlColor(text).value_or(0);  // too short to hold a colour: black
}

QString ColorToHtmlColor(std::uint32_t color)
{
    // Undoes ReadHtmlColor: the lowest byte is written first, as red. Bits above the low 24 are
    // ignored.
    return QString::asprintf("#%.2X%.2X%.2X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// --- passage references -----------------------------------------------------------

namespace {

// "C", "C:V", "C:V-V2" or "C:V,V2" (blanks around the signs allowed).
bool SplitNumbers(const QString& numbers, int& chapter, int& verse, int& verse2)
{
    const QString t = TrimText(numbers);
    const qsizetype c = t.indexOf(QLatin1Char(':'));
    // A lone chapter leaves verse and verse2 as the caller set them.
    if (c < 0)
        return TryStrToInt(t, chapter);
    // Sought from the colon on. A comma counts only when no dash follows the colon, so in
    // "1:2-3,5" the last part is "3,5", which is no number, and the result is false.
    qsizetype h = t.indexOf(QLatin1Char('-'), c);
    if (h < 0)
        h = t.indexOf(QLatin1Char(','), c);
    bool ok = TryStrToInt(TrimText(t.left(c)), chapter);
    if (h < 0)
        return TryStrToInt(TrimText(t.mid(c + 1)), verse) && ok;
    // The conversion stands before "&& ok" so that it runs even after an earlier part has failed;
    // the other way round it would be skipped.
    ok = TryStrToInt(TrimText(t.mid(c + 1, h - c - 1)), verse) && ok;
    return TryStrToInt(TrimText(t.mid(h + 1)), verse2) && ok;
}

}  // namespace

// Returns false when a number cannot be read; name and the numbers that could be read are set all
// the same, so a caller must look at the result before using them.
bool SplitAddress(const QString& text, QString& name, int& chapter, int& verse, int& verse2)
{
    chapter = 1;
    verse = 0;
    verse2 = 0;
    const QString t = TrimText(text);
    // positions below count from 1; 0 is "none"
    auto pos = [&t](QChar c, qsizetype from = 0) { return t.indexOf(c, from) + 1; };
    // the text between positions a and b (both excluded), trimmed
    auto between = [&t](qsizetype a, qsizetype b) { return b - a - 1 > 0 ? TrimText(t.mid(a, b - a - 1)) : QString(); };

    // The numbers are the last run of digits, blanks and ":-," that starts after a blank
    // or a dot; what stands before them is the name, blanks and all ("1 Samuel 22:5",
    // "Song of Songs 2:1"). A text without such a run is split at its first blank or dot.
    qsizetype tail = t.size();
    while (tail > 0) {
        const QChar ch = t.at(tail - 1);
        if (!(ch.isDigit() || ch == QLatin1Char(' ') || ch == QLatin1Char(':') || ch == QLatin1Char('-') ||
              ch == QLatin1Char(',')))
            break;
        --tail;
    }
    // Moves over the blanks and signs at the front of the run to its first digit. In "1 Samuel
    // 22:5" the scan stops after the "l", this step passes the blank, and the split falls between
    // "1 Samuel" and "22:5".
    while (tail < t.size() && !t.at(tail).isDigit())
        ++tail;
    if (tail > 0 && tail < t.size() && (t.at(tail - 1) == QLatin1Char(' ') || t.at(tail - 1) == QLatin1Char('.'))) {
        name = TrimText(t.left(tail));
        if (!name.isEmpty())
            return SplitNumbers(t.mid(tail), chapter, verse, verse2);
    }

    // Comes here when no digits stand at the end behind a blank or dot, as in "3:16", which has no
    // name, or "Gen.3:16a", which yields the name "Gen." and chapter 3 but fails on the verse.
    qsizetype d = pos(QLatin1Char('.'));
    if (d > 0) {
        const qsizetype second = pos(QLatin1Char('.'), d);
        if (second > 0)
            d = second;
    }
    const qsizetype b = pos(QLatin1Char(' '));
    // A blank before the dot, or right after it, does not end the name: "1 Sam. 3a" splits at the
    // dot, position 6, and the name is "1 Sam.". With a blank further on, the split is there. With
    // neither sign s is 0, the name is empty and the numbers are read from the start.
    const qsizetype s = (d > 0 && (b == 0 || b <= d + 1)) ? d : b;
    name = TrimText(t.left(s));

    const qsizetype c = pos(QLatin1Char(':'));
    qsizetype h = pos(QLatin1Char('-'));
    if (h == 0)
        h = pos(QLatin1Char(','));

    bool ok = true;
    if (c > 0) {
        ok = TryStrToInt(between(s, c), chapter);
        if (h > 0) {
            ok = TryStrToInt(between(c, h), verse) && ok;
            ok = TryStrToInt(TrimText(t.mid(h)), verse2) && ok;
        } else {
            ok = TryStrToInt(TrimText(t.mid(c)), verse) && ok;
            verse2 = 0;
        }
    } else {
        ok = TryStrToInt(TrimText(t.mid(s)), chapter);
    }
    return ok;
}

}  // namespace engine
