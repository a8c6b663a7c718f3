/*
 * Turns a Strong's number into the page shown for it. SwitchLexicons has to fill the two lexicons
 * first; LookUpStrongNumber then picks one, asks it for the padded key and builds the page around
 * the article. Nothing is held here between calls: the lexicons and the name of their folder
 * belong to the caller.
 */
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
    // Hebrew 430 becomes "0430" and Greek 430 stays "430", so ParseStrongNumber can tell the two
    // apart when an entry is read back.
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
    // Noted before loading, so a folder that fails is neither read nor reported again until a
    // different one is asked for.
    currentFolder = folder;
    const QString base = platform::WithTrailingSlash(programPath);
    const QString dir =
        platform::WithTrailingSlash(platform::ResolveCaseInsensitive(base, platform::NormalizeSeparators(folder)));
    const bool inside = platform::IsInsideFolder(dir, base);
    auto load = [&](TDict& lexicon, const QString& name) {
        // LoadIndex changes nothing when a file is missing; without this reset the articles of the
        // former folder would still be found.
        lexicon = TDict();
        bool loaded = false;
        if (inside) {
            try {
                loaded = lexicon.LoadIndex(platform::ResolveCaseInsensitive(dir, name + QStringLiteral(".idx")),
                                           platform::ResolveCaseInsensitive(dir, name + QStringLiteral(".htm")));
            } catch (const engine::ELumenveraError&) {
                // The file names are already set when LoadIndex throws, so the object is emptied
                // again.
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

TStrongArticle LookUpStrongNumber(const TDict& hebrewLexicon, const TDict& greekLexicon, int number, bool hebrew)
{
    const TDict& lexicon = hebrew || number == 0 ? hebrewLexicon : greekLexicon;
    TStrongArticle r;
    r.Key = StrongKey(number);
    r.Article = lexicon.Lookup(r.Key);
    r.Lexicon = lexicon.Name;
    r.ListEntry = StrongListEntry(number, hebrew);
    // References are decoded before the digits become links, or the 233 of "&#233;" would be made
    // a link too. The lexicon's address, not the hebrew flag, chooses the kind of link, because
    // number 0 reads the Hebrew lexicon even with hebrew false.
    if (!r.Article.isEmpty())
        r.Page = engine::StrongsToLinks(DecodeCharacterReferences(r.Article), false,
                                        &lexicon == &hebrewLexicon ? engine::TStrongLinks::InHebrewArticle
                                                                   : engine::TStrongLinks::InGreekArticle) +
                 QStringLiteral("<br><p><font size=-1>") + r.Lexicon + QStringLiteral("</font>");
    return r;
}

}  // namespace study
