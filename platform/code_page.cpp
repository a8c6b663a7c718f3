#include "platform/code_page.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace platform {

namespace {

constexpr int kUtf8 = Utf8CodePage;
constexpr int kUtf16Le = Utf16LeCodePage;
constexpr int kUtf16Be = Utf16BeCodePage;

std::atomic<int> g_override{0};
std::atomic<int> g_default{0};  // 0: not worked out yet

int EnvironmentCodePage()
{
    bool ok = false;
    const int cp = qEnvironmentVariable("LUMENVERA_CODEPAGE").trimmed().toInt(&ok);
    return ok && cp > 0 ? cp : 0;
}

int DefaultCodePage()
{
    int cp = g_default.load(std::memory_order_relaxed);
    if (cp != 0)
        return cp;
    cp = EnvironmentCodePage();
#ifdef Q_OS_WIN
    if (cp == 0)
        cp = int(GetACP());
#endif
    if (cp == 0) {
        const QLocale sys = QLocale::system();
        QString name = QLocale::languageToCode(sys.language());
        if (sys.script() != QLocale::AnyScript)
            name += QLatin1Char('_') + QLocale::scriptToCode(sys.script());
        if (sys.territory() != QLocale::AnyTerritory)
            name += QLatin1Char('_') + QLocale::territoryToCode(sys.territory());
        cp = CodePageForLocale(name);
    }
    g_default.store(cp, std::memory_order_relaxed);
    return cp;
}

bool KnownMultiByte(int cp)
{
    switch (cp) {
        case 932:
        case 936:
        case 949:
        case 950:
        case 54936:
        case 20932:
        case 51949:
        case kUtf8:
        case kUtf16Le:
        case kUtf16Be:
        case 12000:
        case 12001: return true;
        default: return false;
    }
}

// The table of a code page (0: the system's) when it is single-byte; cp is set to
// the code page to convert with otherwise.
const TSingleByteTable* TableOrUsable(int& cp);

// Numbers that name no code page, the last few asked for: a file may name any
// number, so they are not kept for good, only so that the same number asked again and
// again is not looked up each time.
class TUnknownNumbers {
public:
    bool Has(int cp) const
    {
        for (int n : m_numbers)
            if (n == cp)
                return true;
        return false;
    }
    void Add(int cp)
    {
        m_numbers[m_next] = cp;
        m_next = (m_next + 1) % kCount;
    }

private:
    static constexpr int kCount = 8;
    int m_numbers[kCount] = {};  // 0 is never looked up
    int m_next = 0;
};

std::mutex g_cacheMutex;  // guards the caches below

// The code pages that exist and that the program converts with.
std::set<int>& UsableSet()
{
    static std::set<int> usable;
    return usable;
}

// Windows-1252 (Western), the code page of most modules and the fallback of every unknown
// number, is built in: opening the converter library costs a short command more than its
// whole search. Its bytes 0x80-0x9F; every other byte is the character of its number (the
// bytes the code page leaves undefined are the control characters of their number, as the
// converter library reads them).
constexpr int kWestern = 1252;
constexpr char16_t kWestern80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool Exists(int cp)
{
    if (cp == kWestern)
        return true;
    static TUnknownNumbers unknown;
    if (unknown.Has(cp))
        return false;
    const bool valid = QStringDecoder(CodePageName(cp).constData()).isValid();
    if (!valid)
        unknown.Add(cp);
    return valid;
}

// A code page the program can convert with: unknown or unusable numbers fall back to 1252.
int Usable(int cp)
{
    if (cp <= 0)
        cp = SystemCodePage();
    if (cp == kUtf8 || cp == kUtf16Le || cp == kUtf16Be)
        return cp;
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (UsableSet().count(cp))
        return cp;
    if (!Exists(cp))
        return 1252;
    UsableSet().insert(cp);
    return cp;
}

// The characters of the bytes 0..255 of a code page ("" when it has no converter).
QString CharactersOfEveryByte(int cp)
{
    if (cp == kWestern) {
        QString chars(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            chars[b] = QChar(b >= 0x80 && b < 0xA0 ? kWestern80[b - 0x80] : char16_t(b));
        return chars;
    }
    QStringDecoder decoder(CodePageName(cp).constData());
    if (!decoder.isValid())
        return QString();
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    return decoder.decode(all);
}

std::unique_ptr<TSingleByteTable> BuildTable(int cp)
{
    const QString chars = CharactersOfEveryByte(cp);
    if (chars.size() != 256)
        return nullptr;  // not one character per byte

    auto table = std::make_unique<TSingleByteTable>();
    table->codePage = cp;
    for (int b = 0; b < 256; ++b) {
        char16_t c = chars.at(b).unicode();
        // converters mark bytes the code page leaves undefined with SUB or U+FFFD
        if ((c == 0x1A && b != 0x1A) || QChar::isSurrogate(c))
            c = 0xFFFD;
        table->decode[b] = c;
    }
    // first byte wins when two bytes share a character
    for (int b = 255; b >= 1; --b) {
        const char16_t c = table->decode[b];
        if (c != 0xFFFD && c != 0)
            table->encode[c] = static_cast<unsigned char>(b);
    }
    for (int b = 0; b < 256; ++b) {
        table->lower[b] = table->upper[b] = static_cast<unsigned char>(b);
        const char16_t c = table->decode[b];
        if (c == 0xFFFD)
            continue;
        // the lower case compares letters: a letter whose case folding differs from its
        // lower case (the Greek final sigma) takes the folding when the code page holds it
        char16_t lo = QChar::toLower(c);
        const char16_t folded = QChar::toCaseFolded(c);
        if (folded != lo && table->encode[folded] != 0)
            lo = folded;
        const char16_t up = QChar::toUpper(c);
        if (lo != c && table->encode[lo] != 0)
            table->lower[b] = table->encode[lo];
        if (up != c && table->encode[up] != 0)
            table->upper[b] = table->encode[up];
    }
    for (int b = 0; b < 256; ++b) {
        table->base[b] = static_cast<unsigned char>(b);
        const char16_t c = table->decode[b];
        if (c < 0x80 || c == 0xFFFD)
            continue;
        const QString folded = FoldAccents(QString(QChar(c)));
        if (folded.size() == 1 && folded.at(0).unicode() != c && table->encode[folded.at(0).unicode()] != 0)
            table->base[b] = table->encode[folded.at(0).unicode()];
    }
    return table;
}

QString DecodeMultiByte(const QByteArray& bytes, int cp)
{
    switch (cp) {
        case kUtf8: return QString::fromUtf8(bytes);
        case kUtf16Le: return QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
        case kUtf16Be: return QStringDecoder(QStringConverter::Utf16BE).decode(bytes);
        default: break;
    }
    QStringDecoder decoder(CodePageName(cp).constData());
    return decoder.decode(bytes);
}

QByteArray EncodeMultiByte(const QString& text, int cp)
{
    switch (cp) {
        case kUtf8: return text.toUtf8();
        case kUtf16Le: return QStringEncoder(QStringConverter::Utf16LE).encode(text);
        case kUtf16Be: return QStringEncoder(QStringConverter::Utf16BE).encode(text);
        default: break;
    }
    const QByteArray name = CodePageName(cp);
    QByteArray whole = QStringEncoder(name.constData()).encode(text);
    // the usual case: everything fits
    if (QStringDecoder(name.constData()).decode(whole) == text)
        return whole;
    // otherwise character by character, so that what does not fit becomes '?'
    QByteArray out;
    out.reserve(whole.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            n = 2;
        const QString one = text.mid(i, n);
        i += n;
        if (n == 1 && one.at(0).unicode() < 0x80) {
            out.append(char(one.at(0).unicode()));
            continue;
        }
        const QByteArray enc = QStringEncoder(name.constData()).encode(one);
        if (!enc.isEmpty() && QStringDecoder(name.constData()).decode(enc) == one)
            out.append(enc);
        else
            out.append('?');
    }
    return out;
}

// The single-byte tables of the code pages that exist (null entry: not single-byte).
std::map<int, std::unique_ptr<TSingleByteTable>>& Tables()
{
    static std::map<int, std::unique_ptr<TSingleByteTable>> tables;
    return tables;
}

const TSingleByteTable* TableOrUsable(int& cp)
{
    if (cp <= 0)
        cp = SystemCodePage();
    if (const TSingleByteTable* table = SingleByteTableFor(cp))
        return table;
    cp = Usable(cp);
    return SingleByteTableFor(cp);
}

}  // namespace

int SystemCodePage()
{
    const int cp = g_override.load(std::memory_order_relaxed);
    return cp > 0 ? cp : DefaultCodePage();
}

void SetSystemCodePage(int cp)
{
    g_override.store(cp > 0 ? cp : 0, std::memory_order_relaxed);
    if (cp <= 0)
        g_default.store(0, std::memory_order_relaxed);  // read the environment and locale again
}

int CodePageForLocale(const QString& localeName)
{
    // "ru_RU", "sr-Cyrl-RS", "zh_TW.UTF-8", "sr_RS@latin", "el"
    QString name = localeName.trimmed().toLower();
    bool latinModifier = false;
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        latinModifier = name.mid(at + 1).startsWith(QLatin1String("latin"));
        name.truncate(at);
    }
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parts = name.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return 1252;
    const QString lang = parts.first();
    QString script;
    QString region;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4)
            script = parts[i];
        else if (region.isEmpty())
            region = parts[i];
    }
    if (latinModifier)
        script = QStringLiteral("latn");
    const bool cyrillic = script == QLatin1String("cyrl");
    const bool latin = script == QLatin1String("latn");

    auto in = [&lang](std::initializer_list<const char*> list) {
        for (const char* l : list)
            if (lang == QLatin1String(l))
                return true;
        return false;
    };

    // languages written in either script
    if (lang == QLatin1String("sr"))
        return latin ? 1250 : 1251;
    if (lang == QLatin1String("bs"))
        return cyrillic ? 1251 : 1250;
    if (in({"az", "uz"}))
        return cyrillic ? 1251 : 1254;
    if (lang == QLatin1String("mn"))
        return 1251;
    if (lang == QLatin1String("zh")) {
        if (script == QLatin1String("hant"))
            return 950;
        if (script == QLatin1String("hans"))
            return 936;
        const bool traditional =
            region == QLatin1String("tw") || region == QLatin1String("hk") || region == QLatin1String("mo");
        return traditional ? 950 : 936;
    }

    if (in({"ru", "uk", "be", "bg", "mk", "kk", "ky", "tt", "ba", "sah", "tg", "cv", "os", "ce"}))
        return 1251;
    if (in({"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "tk", "hsb", "dsb"}))
        return 1250;
    if (lang == QLatin1String("el"))
        return 1253;
    if (lang == QLatin1String("tr"))
        return 1254;
    if (in({"he", "iw", "yi"}))
        return 1255;
    if (in({"ar", "fa", "ur", "ps", "sd", "ug", "ckb", "prs"}))
        return 1256;
    if (in({"lt", "lv", "et"}))
        return 1257;
    if (lang == QLatin1String("vi"))
        return 1258;
    if (lang == QLatin1String("th"))
        return 874;
    if (lang == QLatin1String("ja"))
        return 932;
    if (lang == QLatin1String("ko"))
        return 949;
    return 1252;
}

int CodePageForCharset(int charset)
{
    switch (charset) {
        case 0: return 1252;               // ANSI_CHARSET
        case 204: return 1251;             // RUSSIAN_CHARSET
        case 238: return 1250;             // EASTEUROPE_CHARSET
        case 161: return 1253;             // GREEK_CHARSET
        case 162: return 1254;             // TURKISH_CHARSET
        case 177: return 1255;             // HEBREW_CHARSET
        case 178: return 1256;             // ARABIC_CHARSET
        case 186: return 1257;             // BALTIC_CHARSET
        case 163: return 1258;             // VIETNAMESE_CHARSET
        case 222: return 874;              // THAI_CHARSET
        case 128: return 932;              // SHIFTJIS_CHARSET
        case 134: return 936;              // GB2312_CHARSET
        case 129: return 949;              // HANGUL_CHARSET
        case 136: return 950;              // CHINESEBIG5_CHARSET
        default: return SystemCodePage();  // DEFAULT_CHARSET and anything unknown
    }
}

QByteArray CodePageName(int codePage)
{
    switch (codePage) {
        case kUtf8: return QByteArrayLiteral("UTF-8");
        case kUtf16Le: return QByteArrayLiteral("UTF-16LE");
        case kUtf16Be: return QByteArrayLiteral("UTF-16BE");
        case 932: return QByteArrayLiteral("Shift_JIS");
        case 936: return QByteArrayLiteral("GBK");
        case 949: return QByteArrayLiteral("windows-949");
        case 950: return QByteArrayLiteral("Big5");
        case 20127: return QByteArrayLiteral("US-ASCII");
        case 20866: return QByteArrayLiteral("KOI8-R");
        case 21866: return QByteArrayLiteral("KOI8-U");
        case 54936: return QByteArrayLiteral("GB18030");
        case 437: return QByteArrayLiteral("IBM437");
        case 866: return QByteArrayLiteral("IBM866");
        default: break;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return "windows-" + QByteArray::number(codePage);
}

std::size_t CachedCodePageCount()
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    return Tables().size() + UsableSet().size();
}

bool IsSingleByteCodePage(int codePage)
{
    return SingleByteTableFor(codePage) != nullptr;
}

const TSingleByteTable* SingleByteTableFor(int codePage)
{
    if (codePage <= 0)
        codePage = SystemCodePage();
    // hot loops ask for the same few code pages again and again: the usual numbers
    // (874, 125x, the DOS ones) are answered without a lock once their table exists
    constexpr int kFast = 1300;
    static std::atomic<const TSingleByteTable*> fast[kFast] = {};
    if (codePage < kFast) {
        if (const TSingleByteTable* hit = fast[codePage].load(std::memory_order_acquire))
            return hit;
    }
    if (KnownMultiByte(codePage))
        return nullptr;

    std::lock_guard<std::mutex> lock(g_cacheMutex);
    auto& tables = Tables();
    auto it = tables.find(codePage);
    if (it == tables.end()) {
        std::unique_ptr<TSingleByteTable> table = BuildTable(codePage);
        if (!table && !Exists(codePage))
            return nullptr;  // no such code page: nothing is kept
        it = tables.emplace(codePage, std::move(table)).first;
    }
    const TSingleByteTable* table = it->second.get();
    if (table && codePage < kFast)
        fast[codePage].store(table, std::memory_order_release);
    return table;
}

QString Decode(const QByteArray& bytes, int codePage)
{
    if (bytes.isEmpty())
        return QString();
    int cp = codePage;
    const TSingleByteTable* table = TableOrUsable(cp);
    if (!table)
        return DecodeMultiByte(bytes, cp);
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const unsigned char* src = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = table->decode[src[i]];
    return out;
}

QByteArray Encode(const QString& text, int codePage)
{
    if (text.isEmpty())
        return QByteArray();
    int cp = codePage;
    const TSingleByteTable* table = TableOrUsable(cp);
    if (!table)
        return EncodeMultiByte(text, cp);
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char* dst = out.data();
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        const unsigned char b = table->encode[c];
        if (b != 0 || c == 0) {
            dst[o++] = char(b);
            continue;
        }
        // one '?' for a character outside the code page, also for a surrogate pair
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]))
            ++i;
        dst[o++] = '?';
    }
    out.truncate(o);
    return out;
}

QString FoldAccents(const QString& text)
{
    // plain ASCII has nothing to fold
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.normalized(QString::NormalizationForm_C);
}

QByteArray FoldAccentBytes(const QByteArray& bytes, int codePage)
{
    int cp = codePage;
    const TSingleByteTable* table = TableOrUsable(cp);
    if (!table)
        return Encode(FoldAccents(Decode(bytes, cp)), cp);
    QByteArray out = bytes;
    unsigned char* p = reinterpret_cast<unsigned char*>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i)
        p[i] = table->base[p[i]];
    return out;
}

QByteArray LowerBytes(const QByteArray& bytes, int codePage)
{
    int cp = codePage;
    const TSingleByteTable* table = TableOrUsable(cp);
    if (!table)
        return Encode(Decode(bytes, cp).toCaseFolded(), cp);
    QByteArray out = bytes;
    unsigned char* p = reinterpret_cast<unsigned char*>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i)
        p[i] = table->lower[p[i]];
    return out;
}

QByteArray UpperBytes(const QByteArray& bytes, int codePage)
{
    int cp = codePage;
    const TSingleByteTable* table = TableOrUsable(cp);
    if (!table)
        return Encode(Decode(bytes, cp).toUpper(), cp);
    QByteArray out = bytes;
    unsigned char* p = reinterpret_cast<unsigned char*>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i)
        p[i] = table->upper[p[i]];
    return out;
}

}  // namespace platform
