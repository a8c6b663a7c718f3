// Reading a module descriptor into a TBibleDescriptor.
#include "engine/bible_descriptor.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// A descriptor line split at its first "=", both parts trimmed; nullopt for a
// line that carries no value.
struct KeyValue {
    QString key;
    QString value;
};

std::optional<KeyValue> SplitDescriptorLine(const QString& line)
{
    if (!line.contains(QLatin1Char('=')))
        return std::nullopt;
    KeyValue kv{KeyOfLine(line), ValueOfLine(line)};
    if (kv.value.isEmpty())
        return std::nullopt;
    return kv;
}

// Whether a line gives a book's name or file name other than its PathName: keys that
// a summary neither keeps nor checks, so it passes over them without splitting the line.
bool IsBookNameLine(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i).unicode() <= 32)
        ++i;
    const QStringView rest = QStringView(line).sliced(i);
    return rest.startsWith(u"FullName") || rest.startsWith(u"ShortName") || rest.startsWith(u"HTMLName");
}

bool YesValue(const QString& value)
{
    return value.toLower() == QLatin1String("y");
}

// The number of the last "CodePage" line of 8-bit descriptor text (the key and the
// number are ASCII in every code page the program reads); 0 when there is none.
int NamedCodePage(const QByteArray& bytes)
{
    int found = 0;
    for (const QByteArrayView line : platform::SplitByteLines(bytes)) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.first(eq).trimmed() != "CodePage")
            continue;
        bool ok = false;
        const int cp = line.sliced(eq + 1).trimmed().toInt(&ok);
        if (ok && cp > 0)
            found = cp;
    }
    return found;
}

}  // namespace

QString DecodeBibleDescriptor(const QByteArray& bytes)
{
    // a byte-order mark wins over the CodePage line; 0 stands for the system code page
    return platform::DecodeText(bytes, NamedCodePage(bytes));
}

int TBibleDescriptor::TextCodePage() const
{
    return CodePageGiven && CodePage > 0 ? CodePage : platform::SystemCodePage();
}

TBibleDescriptor ParseBibleDescriptor(const QStringList& lines, TDescriptorPart part)
{
    constexpr int MaxBooks = TBibleDescriptor::MaxBooks;
    const bool whole = part == TDescriptorPart::Whole;
    TBibleDescriptor d;
    d.AlphabetLetters = TBible::DefaultAlphabetLetters;
    bool alphabetGiven = false;

    // Books beyond the last slot are counted but their keys have nowhere to go.
    int book = 0;
    const auto inBook = [&book]() { return book >= 1 && book <= MaxBooks; };

    for (const QString& line : lines) {
        if (!whole && IsBookNameLine(line))
            continue;
        const std::optional<KeyValue> kv = SplitDescriptorLine(line);
        if (!kv)
            continue;
        const QString& key = kv->key;
        const QString& value = kv->value;

        if (key == QLatin1String("PathName")) {
            if (book <= MaxBooks)
                ++book;
            if (inBook() && whole)
                d.PathName[book] = value;
        } else if (key == QLatin1String("FullName")) {
            if (inBook())
                d.FullName[book] = value;
        } else if (key == QLatin1String("ShortName")) {
            if (inBook()) {
                d.ShortNames[book] = value;
                d.ShortName[book] = FirstWord(value);
            }
        } else if (key == QLatin1String("ChapterQty")) {
            if (inBook())
                d.ChapterQty[book] = StrToInt(value);
        } else if (key == QLatin1String("HTMLName")) {
            if (inBook())
                d.HTMLName[book] = value;
        } else if (key == QLatin1String("BibleName")) {
            d.BibleName = value;
        } else if (key == QLatin1String("BibleShortName")) {
            d.BibleShortName = value;
        } else if (key == QLatin1String("Copyright")) {
            d.Copyright = value;
        } else if (key == QLatin1String("Bible")) {
            d.Bible = YesValue(value);
        } else if (key == QLatin1String("OldTestament")) {
            d.OldTestament = YesValue(value);
        } else if (key == QLatin1String("NewTestament")) {
            d.NewTestament = YesValue(value);
        } else if (key == QLatin1String("Apocrypha")) {
            d.Apocrypha = YesValue(value);
        } else if (key == QLatin1String("ChapterZero")) {
            d.ChapterZero = YesValue(value);
        } else if (key == QLatin1String("EnglishPsalms")) {
            d.EnglishPsalms = YesValue(value);
        } else if (key == QLatin1String("StrongNumbers")) {
            d.StrongNumbers = YesValue(value);
        } else if (key == QLatin1String("NoForcedLineBreaks")) {
            d.NoForcedLineBreaks = YesValue(value);
        } else if (key == QLatin1String("HTMLFilter")) {
            d.ModuleHTMLFilter = value;
        } else if (key == QLatin1String("Alphabet")) {
            if (whole) {
                d.AlphabetLetters = value;
                alphabetGiven = true;
            }
        } else if (key == QLatin1String("DesiredFontName")) {
            d.DesiredFontName = value;
        } else if (key == QLatin1String("DesiredFontCharset")) {
            d.DesiredFontCharset = StrToInt(value);
        } else if (key == QLatin1String("CodePage")) {
            d.CodePage = StrToInt(value);
            d.CodePageGiven = true;
        } else if (key == QLatin1String("BiDiMode")) {
            d.BiDiMode = value;
        } else if (key == QLatin1String("ChapterSign")) {
            d.ChapterSign = value;
        } else if (key == QLatin1String("VerseSign")) {
            d.VerseSign = value;
        } else if (key == QLatin1String("BookQty")) {
            // Every user of the book arrays walks 1..BookQty; a number beyond the
            // arrays is held to their size.
            d.BookQty = std::clamp(StrToInt(value), 0, MaxBooks);
        } else if (key == QLatin1String("SoundDirectory")) {
            d.SoundDirectory = value;
        } else if (key == QLatin1String("StrongsDirectory")) {
            d.StrongsDirectory = value;
        }
    }

    if (!whole) {
        d.AlphabetLetters.clear();
        return d;
    }
    const int cp = d.TextCodePage();
    d.Alphabet = alphabetGiven ? TBible::AlphabetBytes(d.AlphabetLetters, cp) : TBible::DefaultAlphabet(cp);
    d.Alphabet += QByteArrayLiteral("0123456789");
    d.AlphabetLetters += QLatin1String("0123456789");
    d.AlphabetTable.fill(32);
    for (const char c : std::as_const(d.Alphabet)) {
        const unsigned char code = static_cast<unsigned char>(c);
        d.AlphabetTable[code] = code;
    }
    return d;
}

TBibleDescriptor ParseBibleDescriptorText(const QString& text, TDescriptorPart part)
{
    return ParseBibleDescriptor(platform::SplitLines(text), part);
}

TBibleDescriptor ReadBibleDescriptor(const QString& iniFile, TDescriptorPart part)
{
    const std::optional<QByteArray> bytes = platform::ReadFileBytes(iniFile);
    if (!bytes)
        throw ELumenveraError(QStringLiteral("TBible.LoadIniFile: Error loading file %1").arg(iniFile));
    TBibleDescriptor d = ParseBibleDescriptor(platform::SplitLines(DecodeBibleDescriptor(*bytes)), part);
    d.IniFile = platform::NormalizeSeparators(iniFile);
    d.Path = platform::FolderOf(d.IniFile);
    d.ShortPath = platform::LastFolderName(d.Path).toLower();
    return d;
}

}  // namespace engine
