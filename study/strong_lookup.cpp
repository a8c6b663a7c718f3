#include "study/strong_lookup.h"

#include "study/article_text.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/paths.h"

#include <QDir>
#include <QRegularExpression>

namespace study {

QString StrongKey(int number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

std::optional<TStrongNumber> ParseStrongNumber(const QString& text, bool letterMarks)
{
    const std::optional<engine::TStrongNumber> n = engine::ParseStrongNumber(text, letterMarks);
    if (!n)
        return std::nullopt;
    return TStrongNumber{n->Number, n->Hebrew};
}

QString StrongListEntry(int number, bool hebrew)
{
    return (hebrew ? QStringLiteral("0") : QString()) + QString::number(number);
}

QString WantedStrongsFolder(const QString& strongsDirectory)
{
    return strongsDirectory.isEmpty() ? QStringLiteral("Strongs") : strongsDirectory;
}

QStringList SwitchLexicons(TDict& hebrew, TDict& greek, QString& currentFolder, const QString& programPath,
                           const QString& folder)
{
    QStringList problems;
    if (folder == currentFolder)
        return problems;
    currentFolder = folder;
    const QString base = platform::WithTrailingSlash(programPath);
    const QString dir =
        platform::WithTrailingSlash(platform::ResolveCaseInsensitive(base, platform::NormalizeSeparators(folder)));
    const bool inside = platform::IsInsideFolder(dir, base);
    auto load = [&](TDict& lexicon, const QString& name) {
        lexicon = TDict();
        bool loaded = false;
        if (inside) {
            try {
                loaded = lexicon.LoadIndex(platform::ResolveCaseInsensitive(dir, name + QStringLiteral(".idx")),
                                           platform::ResolveCaseInsensitive(dir, name + QStringLiteral(".htm")));
            } catch (const engine::ELumenveraError&) {
                lexicon = TDict();
            }
        }
        if (!loaded)
            problems.append(QStringLiteral("Error in ") +
                            QDir::toNativeSeparators(base + platform::NormalizeSeparators(folder) + QLatin1Char('/') +
                                                     name + QStringLiteral(".*")));
    };
    load(hebrew, QStringLiteral("hebrew"));
    load(greek, QStringLiteral("greek"));
    return problems;
}

QStringList SwitchLexicons(TLexicons& lexicons, const QString& programPath, const QString& folder)
{
    return SwitchLexicons(lexicons.Hebrew, lexicons.Greek, lexicons.Folder, programPath, folder);
}

namespace {

}  // namespace

namespace {

// The article's numbers as links to their articles. A number reads as Hebrew or Greek
// by the letter in front of it ("H433", "G26"), else by the lexicon it stands in; a
// Hebrew number's link begins with "0", as the interface writes Hebrew numbers.
QString ArticleLinks(const QString& text, bool hebrewLexicon)
{
    QString out;
    out.reserve(text.size() * 2);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > 127) {
            out.append(text.at(i++));
            continue;
        }
        const qsizetype start = i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() <= 127)
            ++i;
        const QStringView digits = QStringView(text).mid(start, i - start);
        const QChar before = start > 0 ? text.at(start - 1).toUpper() : QChar();
        const bool hebrew = before == QLatin1Char('H') || (before != QLatin1Char('G') && hebrewLexicon);
        out.append(QLatin1String("<a href=s"));
        if (hebrew && !digits.startsWith(QLatin1Char('0')))
            out.append(QLatin1Char('0'));
        out.append(digits);
        out.append(QLatin1Char('>'));
        out.append(digits);
        out.append(QLatin1String("</a> "));
    }
    return out;
}

}  // namespace

TStrongArticle LookUpStrongNumber(const TDict& hebrewLexicon, const TDict& greekLexicon, int number, bool hebrew)
{
    const TDict& lexicon = hebrew || number == 0 ? hebrewLexicon : greekLexicon;
    TStrongArticle r;
    r.Key = StrongKey(number);
    r.Article = lexicon.Lookup(r.Key);
    r.Lexicon = lexicon.Name;
    r.ListEntry = StrongListEntry(number, hebrew);
    if (!r.Article.isEmpty())
        r.Page = ArticleLinks(DecodeCharacterReferences(r.Article), &lexicon == &hebrewLexicon) +
                 QStringLiteral("<br><p><font size=-1>") + r.Lexicon + QStringLiteral("</font>");
    return r;
}

}  // namespace study
