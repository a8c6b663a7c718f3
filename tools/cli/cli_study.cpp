/*
 * Answers a dictionary lookup and a Strong's number query by loading what it needs from the
 * program folder, settling on one headword or number, and writing the articles as plain text
 * through the writer it is given. Both commands check their arguments before any folder is read,
 * so a usage error ends early with ExitUsage. Later failures go through Fail as well; it must not
 * return, because the code after each call relies on the check having passed.
 */
#include "tools/cli/cli_study.h"

#include "study/article_text.h"

#include "engine/string_procs.h"
#include "platform/paths.h"
#include "shell/module_catalogue.h"
#include "study/strong_lookup.h"
#include "study/word_lookup.h"

#include <QFileInfo>

namespace cli {

int CmdLookup(const QString& programPath, const QStringList& positional, const Writer& out)
{
    if (positional.size() != 1 || positional[0].trimmed().isEmpty())
        Fail(QStringLiteral("lookup needs one WORD (see lumenvera-cli --help)"), ExitUsage);
    const shell::TCatalogue catalogue = shell::ScanCatalogue(ProgramFolder(programPath), QString());
    const std::vector<study::TDict>& dictionaries = catalogue.Dictionaries();
    if (dictionaries.empty())
        Fail(QStringLiteral("no dictionaries in %1").arg(ProgramFolder(programPath) + QStringLiteral("Dictionaries")));

    const QString word = positional[0].trimmed();
    QString headword = word;
    // The word as typed is tried first; the merged headword list is built only when no dictionary
    // has it.
    study::TWordArticles found = study::LookUpWord(dictionaries, word);
    if (found.Articles.isEmpty()) {
        // as the dictionary page selects: the nearest headword of the merged list
        const QStringList words = study::FillWordList(dictionaries);
        const study::TNearestWord nearest = study::SelectNearestWord(words, word);
        // A negative index means no headword came near: found stays empty, and the check below
        // then reports the word as typed, not a substitute.
        if (nearest.Index >= 0) {
            headword = words.at(nearest.Index);
            found = study::LookUpWord(dictionaries, headword);
        }
    }
    if (found.Articles.isEmpty())
        Fail(QStringLiteral("no article for \"%1\"").arg(word));
    bool first = true;
    for (const study::TDictionaryArticle& a : found.Articles) {
        out((first ? QString() : QStringLiteral("\n")) + a.Dictionary + QStringLiteral(": ") + headword +
            QLatin1Char('\n') + study::ArticlePlainText(a.Article) + QLatin1Char('\n'));
        first = false;
    }
    return ExitOk;
}

int CmdStrong(const QString& programPath, const QStringList& positional, const Writer& out)
{
    if (positional.size() != 1)
        Fail(QStringLiteral("strong needs one NUMBER (see lumenvera-cli --help)"), ExitUsage);
    const std::optional<study::TStrongNumber> n = study::ParseStrongNumber(positional[0], true);
    if (!n || n->Number < 0)
        Fail(QStringLiteral("not a Strong's number: %1 (see lumenvera-cli --help)").arg(positional[0]), ExitUsage);
    study::TLexicons lexicons;
    lexicons.Folder.clear();  // nothing read yet
    const QStringList problems =
        study::SwitchLexicons(lexicons, ProgramFolder(programPath), study::WantedStrongsFolder(QString()));
    // Number 0 counts as Hebrew here whatever its flag says. This choice only decides which
    // lexicon must have loaded; the lookup below gets the flag unchanged.
    const bool hebrew = n->Hebrew || n->Number == 0;
    const study::TDict& lexicon = hebrew ? lexicons.Hebrew : lexicons.Greek;
    // Hebrew takes the first problem and Greek the last, so a single problem is reported for both.
    // With no problems the index (0 or -1) is out of range and value gives "lexicon not found".
    if (lexicon.Words().isEmpty())
        Fail(problems.value(hebrew ? 0 : problems.size() - 1, QStringLiteral("lexicon not found")));
    const study::TStrongArticle a = study::LookUpStrongNumber(lexicons.Hebrew, lexicons.Greek, n->Number, n->Hebrew);
    if (a.Article.isEmpty())
        Fail(QStringLiteral("no article for %1 in %2").arg(a.ListEntry, a.Lexicon));
    out(a.Lexicon + QStringLiteral(": ") + a.Key + QLatin1Char('\n') + study::ArticlePlainText(a.Article) +
        QLatin1Char('\n'));
    return ExitOk;
}

QString StudyUsage()
{
    return QStringLiteral(
        "  lumenvera-cli [--program-path DIR] lookup WORD\n"
        "      the article of WORD from every dictionary that has it, each headed by\n"
        "      \"DICTIONARY: HEADWORD\"; where none has it, those of the nearest headword\n"
        "  lumenvera-cli [--program-path DIR] strong NUMBER\n"
        "      the Strong's lexicon article: 07225 or H7225 Hebrew, 7225 or G7225 Greek\n");
}

}  // namespace cli
