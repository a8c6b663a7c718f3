#include "tools/cli/cli_reference.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/paths.h"
#include "shell/module_catalogue.h"
#include "shell/session.h"
#include "shell/study_pages.h"
#include "study/article_text.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>

using engine::TBible;
using shell::TSession;

namespace cli {

namespace {

// A session over the program folder: its modules and commentaries, nothing open yet.
void OpenSession(TSession& state, const QString& programPath)
{
    state.ProgramPath = ProgramFolder(programPath);
    state.Catalogue = shell::ScanCatalogue(state.ProgramPath, QString(), shell::TCatalogueScan::ModulesOnly);
}

// Opens the chapter of reference in MainBook and gives the verse the pages are built
// for: the first the reference names, verse 1 of a chapter named alone. The module
// must be a Bible.
int OpenVerse(TSession& state, const QString& programPath, const QString& module, const QString& reference)
{
    const TPassageVerses verses = OpenPassage(state.MainBook, programPath, module, reference);
    if (!state.MainBook.Bible)
        Fail(QStringLiteral("%1 is not a Bible").arg(module));
    return verses.first;
}

// A verse's text (or a passage's) on one plain line, without its footnotes.
QString PlainLine(const QString& html)
{
    return study::ArticlePlainText(engine::RemoveFootnotes(html)).simplified();
}

// A commentary entry as plain text. The module's line breaks are gone by the time the
// entry is read, so a heading runs straight into the text after it ("Verses 1-8</b>
// Nicodemus"): a blank is kept where an end tag stood between two words.
QString EntryText(QString entry)
{
    static const QRegularExpression glued(QStringLiteral("(?<=\\S)(</[A-Za-z][^>]*>)(?=(?:<[^>]*>)*[\\p{L}\\p{N}])"));
    entry.replace(glued, QStringLiteral("\\1 "));
    return study::ArticlePlainText(entry);
}

// The folder name of the module whose descriptor is iniFile.
QString ModuleFolder(const QString& iniFile)
{
    return QFileInfo(iniFile).absoluteDir().dirName();
}

// The first Bible, in the order of the names, whose book names read reference; "" when
// none does.
QString FirstBibleReading(const TSession& state, const QString& reference)
{
    for (const QString& descriptor : shell::TranslationDescriptors(state)) {
        TBible bible;
        try {
            bible.LoadIniFile(descriptor);
        } catch (const std::exception&) {
            continue;  // the comparison itself reports it
        }
        int book = 0, chapter = 0, verse = 0, verse2 = 0;
        if (bible.ParseAddress(reference, book, chapter, verse, verse2))
            return ModuleFolder(descriptor);
    }
    return {};
}

}  // namespace

int CmdCommentary(const QString& programPath, const QStringList& positional, const QString& commentary,
                  const Writer& out, const Writer& err)
{
    if (positional.size() != 2)
        Fail(QStringLiteral("commentary needs MODULE and REFERENCE (see lumenvera-cli --help)"), ExitUsage);
    TSession state;
    OpenSession(state, programPath);
    const int commentaries = int(state.Catalogue.CommentaryNames().size());
    if (commentaries == 0)
        Fail(QStringLiteral("no commentaries in %1").arg(state.ProgramPath + QStringLiteral("Commentaries")));
    int first = 0;
    int last = commentaries - 1;
    if (!commentary.isEmpty()) {
        first = last = shell::FindCommentaryItem(state, commentary);
        if (first < 0)
            Fail(QStringLiteral("unknown commentary \"%1\" in %2")
                     .arg(commentary, state.ProgramPath + QStringLiteral("Commentaries")));
    }
    const int verse = OpenVerse(state, programPath, positional[0], positional[1]);

    bool found = false;
    for (int item = first; item <= last; ++item) {
        const std::optional<shell::TCommentarySource> source = shell::CommentarySource(state, item);
        if (!source)
            continue;
        std::optional<study::TCommentaryPage> page;
        try {
            page = shell::ComposeCommentaryPage(state, item, verse);
        } catch (const std::exception& e) {
            if (first == last)
                throw;  // the one asked for
            err(QStringLiteral("lumenvera-cli: skipped %1: %2\n")
                    .arg(source->Name, engine::ErrorMessage(e).simplified()));
            continue;
        }
        if (!page || !page->OwnChapter)
            continue;
        const QString entry = shell::CoveringEntry(*page);
        if (entry.isEmpty())
            continue;
        out((found ? QStringLiteral("\n") : QString()) + source->Name + QLatin1Char('\n') + EntryText(entry) +
            QLatin1Char('\n'));
        found = true;
    }
    if (!found)
        Fail(commentary.isEmpty() ? QStringLiteral("no commentary covers \"%1\"").arg(positional[1])
                                  : QStringLiteral("%1 does not cover \"%2\"")
                                        .arg(shell::CommentarySource(state, first)->Name, positional[1]));
    return ExitOk;
}

int CmdXref(const QString& programPath, const QStringList& positional, const Writer& out)
{
    if (positional.size() != 2)
        Fail(QStringLiteral("xref needs MODULE and REFERENCE (see lumenvera-cli --help)"), ExitUsage);
    TSession state;
    OpenSession(state, programPath);
    const int verse = OpenVerse(state, programPath, positional[0], positional[1]);
    const std::optional<study::TCrossReferencePage> page = shell::ComposeCrossReferencePage(state, verse);
    if (!page)
        Fail(QStringLiteral("no cross-references for the book of \"%1\" in %2")
                 .arg(positional[1], state.ProgramPath + QStringLiteral("TSK")));
    for (const study::TCrossReference& reference : page->References)
        out(reference.Signature + QLatin1Char('\t') + PlainLine(reference.Text) + QLatin1Char('\n'));
    return ExitOk;
}

int CmdCompare(const QString& programPath, const QStringList& positional, const QString& module, const Writer& out)
{
    if (positional.size() != 1)
        Fail(QStringLiteral("compare needs one REFERENCE (see lumenvera-cli --help)"), ExitUsage);
    const QString& reference = positional[0];
    TSession state;
    OpenSession(state, programPath);
    QString reader = module;
    if (reader.isEmpty()) {
        reader = FirstBibleReading(state, reference);
        if (reader.isEmpty())
            Fail(QStringLiteral("reference not understood: \"%1\"").arg(reference));
    }
    const int verse = OpenVerse(state, programPath, reader, reference);
    const std::optional<study::TComparison> comparison = shell::ComposeComparisonPage(state, verse);
    if (!comparison)
        Fail(QStringLiteral("%1 is not a Bible").arg(reader));
    for (const study::TComparisonRow& row : comparison->Rows)
        out(row.BibleShortName + QLatin1Char('\t') + row.Signature + QLatin1Char('\t') + PlainLine(row.Text) +
            QLatin1Char('\n'));
    return ExitOk;
}

QString ReferenceUsage()
{
    return QStringLiteral(
        "  lumenvera-cli [--program-path DIR] commentary MODULE REFERENCE [--commentary NAME]\n"
        "      the entry that covers the verse (of a chapter alone: verse 1) in every\n"
        "      commentary, each headed by the commentary's name; --commentary NAME only\n"
        "      the commentary of that name or folder\n"
        "  lumenvera-cli [--program-path DIR] xref MODULE REFERENCE\n"
        "      one line per cross-reference of the verse: reference, tab, its text in MODULE\n"
        "  lumenvera-cli [--program-path DIR] compare REFERENCE [--module MODULE]\n"
        "      the verse in every translation, one line each: short name, tab, reference,\n"
        "      tab, text; REFERENCE is read in MODULE (default: the first Bible that reads\n"
        "      it), which comes first\n");
}

}  // namespace cli
