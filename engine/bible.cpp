// TBible: creation, taking over a module descriptor and the location of book files.
#include "engine/bible.h"

#include "engine/bible_search_cache.h"
#include "engine/errors.h"
#include "engine/mini_reg.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <optional>
#include <utility>

using platform::TRegRoot;

namespace engine {

const QString TBible::DefaultHTMLFilter = QStringLiteral(
    "<b></b><i></i><u></u><h1></h1><h2></h2><h3></h3><h4></h4><h5></h5><h6></h6><br/>"
    "<ol><ol type=\"I\"><ol type=\"1\"><ol type=\"i\"></ol><li></li><n></n>"
    "<blockquote></blockquote><sup></sup><dd></dd><dt></dt><dl></dl>");

const QString TBible::DefaultAlphabetLetters = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E\u041F"
    "\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D\u042E\u042F"
    "\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F"
    "\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D\u044E\u044F");

QByteArray TBible::AlphabetBytes(const QString& letters, int codePage)
{
    // Each letter on its own: one that the code page cannot hold would come out as
    // "?", which would make the question mark a letter of every word.
    QByteArray out;
    out.reserve(letters.size());
    for (const QChar letter : letters) {
        const QString one(letter);
        const QByteArray bytes = platform::Encode(one, codePage);
        if (platform::Decode(bytes, codePage) == one)
            out += bytes;
    }
    return out;
}

QByteArray TBible::DefaultAlphabet(int codePage)
{
    // Every descriptor load starts from it, and converting the letters one by one costs
    // more than the rest of a load under a multi-byte code page: it is made once for
    // each code page (per thread, so no lock is needed).
    thread_local int cachedCodePage = 0;
    thread_local QByteArray cached;
    const int cp = codePage > 0 ? codePage : platform::SystemCodePage();
    if (cp == cachedCodePage)
        return cached;
    cached = AlphabetBytes(DefaultAlphabetLetters, cp);
    cachedCodePage = cp;
    return cached;
}

TBible::TBible() : m_htmlFilter(DefaultHTMLFilter)
{
    AlphabetLetters = DefaultAlphabetLetters;
    Alphabet = DefaultAlphabet();
    // The system shows right-to-left text itself when it has the Arabic language
    // pack; only whether the value can be read matters, not what it holds.
    std::uint32_t value = 0;
    ArabicSupport = RegReadDWORD(TRegRoot::LocalMachine,
                                 QByteArrayLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\"
                                                   "LanguagePack\\ARABIC"),
                                 value);
}

TBible::~TBible() = default;

void TBible::SetHTMLFilter(const QString& value)
{
    m_htmlFilter = DefaultHTMLFilter + value;
}

void TBible::LoadIniFile(const QString& iniFile)
{
    // Everything that can fail happens before the first field changes.
    TakeDescriptor(ReadBibleDescriptor(iniFile));
    if (OnChangeModule)
        OnChangeModule(*this);
}

void TBible::TakeDescriptor(TBibleDescriptor&& descriptor) noexcept
{
    static_cast<TBibleDescriptor&>(*this) = std::move(descriptor);
    m_htmlFilter = DefaultHTMLFilter + ModuleHTMLFilter;
    Filtered = true;
    SearchStopped = false;
    Lines.clear();
    FileLines.clear();
    m_searchCache.reset();
    CurBook = 1;
    CurChapter = 1;
}

QString TBible::BookFilePath(int book) const
{
    if (book < 1 || book > MaxBooks || PathName[book].isEmpty() || Path.isEmpty())
        return {};
    const QString relative = platform::NormalizeSeparators(PathName[book]);
    if (relative.startsWith(QLatin1Char('/')))
        return {};
    const QString file = platform::ResolveCaseInsensitive(Path, relative);
    // A book file lies inside its module's folder; a name that climbs out of it
    // (or is absolute) names no book of this module.
    if (!platform::IsInsideFolder(file, Path))
        return {};
    return file;
}

QByteArray TBible::ReadBookFile(int book) const
{
    if (book < 1 || book > MaxBooks || PathName[book].isEmpty())
        throw ELumenveraError(
            QStringLiteral("Cannot open file: book %1 has no PathName in \"%2\"").arg(QString::number(book), IniFile));
    const QString file = BookFilePath(book);
    if (file.isEmpty()) {
        // a name that leads out of the module folder: the error names it as written
        const QString written = platform::NormalizeSeparators(PathName[book]);
        const QString named = written.startsWith(QLatin1Char('/')) ? written : Path + written;
        throw ELumenveraError(QStringLiteral("Cannot open file \"%1\": it lies outside the module folder").arg(named));
    }
    std::optional<QByteArray> bytes = platform::ReadFileBytes(file);
    if (!bytes)
        throw ELumenveraError(QStringLiteral("Cannot open file \"%1\"").arg(file));
    return std::move(*bytes);
}

}  // namespace engine
