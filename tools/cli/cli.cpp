/*
 * Turns a list of arguments into the run of one command and an exit code, writing results and
 * errors through two writers the caller supplies. Run wraps Dispatch, which reads the options,
 * checks that they suit the command and calls the function for it. A command that cannot go on
 * throws Failure through Fail, and Run turns that or a standard exception into one error line and
 * a code. Reading and searching load their module by LoadModule; OpenPassage builds on it and also
 * resolves a reference to a range of verses. CommandOf and NeedsWidgets answer from the arguments
 * alone, without running anything.
 */
#include "navigation/search_results.h"
#include "tools/cli/cli.h"
#include "tools/cli/cli_copy.h"
#include "tools/cli/cli_reference.h"
#include "tools/cli/cli_study.h"
#if LV_CLI_PDF
#include "tools/cli/cli_pdf.h"
#endif

#include "platform/memory.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "shell/module_catalogue.h"
#include "study/article_text.h"
#include "study/dict.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <optional>

using engine::ErrorMessage;
using engine::FilterTags;
using engine::LineBreaksToBlanks;
using engine::RemoveFootnotes;
using engine::TBible;
using engine::TBookSet;
using engine::TrimText;
using shell::ScanCatalogue;
using shell::TCatalogue;
using shell::TCatalogueScan;
using shell::TModuleEntry;
using shell::TModuleKind;
using shell::TScannedFolder;
using study::TDict;

namespace cli {

// Never returns: the throw unwinds to Run, so callers need no return after it. The code becomes
// the exit code of the run.
void Fail(const QString& message, int code)
{
    throw Failure{message, code};
}

// A relative path is taken from the current directory, so "mods" started from /home/u gives
// "/home/u/mods/". The closing slash lets callers append a name directly.
QString ProgramFolder(const QString& programPath)
{
    return platform::WithTrailingSlash(QFileInfo(programPath).absoluteFilePath());
}

namespace {

// Messages of the engine may hold line breaks; the tool reports one line.
QString OneLine(const QString& text)
{
    // simplified also trims the ends and turns each run of white space, tabs included, into one
    // blank.
    return LineBreaksToBlanks(text).simplified();
}

// The Bibles and books of the program folder (no second folder, no dictionaries).
TCatalogue ScanProgramFolder(const QString& programPath)
{
    return ScanCatalogue(ProgramFolder(programPath), QString(), TCatalogueScan::ModulesOnly);
}

bool IsCommentary(const TScannedFolder& folder)
{
    return folder.Module.Kind == TModuleKind::Commentary;
}

// The folder name as on disk.
QString FolderName(const TScannedFolder& folder)
{
    return platform::LastFolderName(folder.Module.Folder);
}

// The descriptor of the listed module whose short name, else whose name, is MODULE
// (letter case ignored).
QString FindModuleByName(const TCatalogue& catalogue, const QString& module)
{
    // Short names are tried over the whole catalogue before names, so a module's short name wins
    // over another module's equal name.
    for (const auto find : {&TCatalogue::FindByShortName, &TCatalogue::FindByName}) {
        const TModuleEntry* entry = (catalogue.*find)(module, Qt::CaseInsensitive);
        // A commentary does not count as a match; the loop then goes on to the next kind of name.
        if (entry && entry->Kind != TModuleKind::Commentary) {
            // The entry is traced back to its scanned folder by the folder path, because the path
            // of the descriptor is taken from there.
            for (const TScannedFolder& folder : catalogue.Scanned())
                if (folder.Module.Folder == entry->Folder)
                    return folder.IniFile;
        }
    }
    // An empty result means no match, which LoadModule turns into the "unknown module" failure.
    return QString();
}

// The descriptor in the folder of the program folder that module names, letter case
// ignored, found without reading any other module (also of a folder the catalogue
// leaves out, whose load then tells what is wrong); "" when module names no such folder.
QString ModuleFolderDescriptor(const QString& programPath, const QString& module)
{
    // Only a plain folder name goes further. An empty name, a dot name or one holding a slash of
    // either kind could point at the program folder itself or out of it, so the lookup is kept to
    // its direct subfolders.
    if (module.isEmpty() || module == QLatin1String(".") || module == QLatin1String("..") ||
        module.contains(QLatin1Char('/')) || module.contains(QLatin1Char('\\')))
        return QString();
    const QString ini =
        platform::ResolveCaseInsensitive(ProgramFolder(programPath), module + QStringLiteral("/setup.ini"));
    // The descriptor must be a file: a directory that happens to be called setup.ini does not
    // count.
    return !ini.isEmpty() && QFileInfo(ini).isFile() ? ini : QString();
}

// The folder name is tried first, so it wins over another module's equal short name or name.
// Throws Failure when neither way finds a descriptor; an exception from loading the descriptor
// passes through to the caller.
void LoadModule(TBible& bible, const QString& programPath, const QString& module)
{
    // a folder name, the usual way to name a module, is found without the scan of every
    // module, which costs more than the search of a book
    QString iniFile = ModuleFolderDescriptor(programPath, module);
    if (iniFile.isEmpty())
        iniFile = FindModuleByName(ScanProgramFolder(programPath), module);
    if (iniFile.isEmpty())
        Fail(QStringLiteral("unknown module \"%1\" in %2").arg(module, programPath));
    bible.LoadIniFile(iniFile);
}

// Every folder of the program folder that holds a descriptor: also one that names no
// module or holds no book (the reader sees what it says), while one that cannot be
// loaded is reported and skipped.
int CmdModules(const QString& programPath, const Writer& out, const Writer& err)
{
    const TCatalogue catalogue = ScanProgramFolder(programPath);
    for (const TScannedFolder& folder : catalogue.Scanned()) {
        // Tested before the error, so a folder marked as a commentary is left out without a
        // message even when it also carries an error.
        if (IsCommentary(folder))
            continue;
        // The message goes to err, which keeps the listing on out purely tab-separated, and the
        // remaining folders are still listed.
        if (!folder.Error.isEmpty()) {
            err(QStringLiteral("lumenvera-cli: skipped %1: %2\n").arg(FolderName(folder), OneLine(folder.Error)));
            continue;
        }
        const TModuleEntry& m = folder.Module;
        // The values go in by one arg call, which replaces all the places at once, so a module
        // name that itself holds "%1" is printed as it stands.
        out(QStringLiteral("%1\t%2\t%3\t%4\n")
                .arg(FolderName(folder), m.ShortName, m.Name,
                     m.Kind == TModuleKind::Bible ? QStringLiteral("Bible") : QStringLiteral("book")));
    }
    // Skipped folders do not change the exit code.
    return ExitOk;
}

// The internal chapter index of a chapter number as the user writes it.
int ChapterIndex(const TBible& bible, int typed)
{
    // Indexes start at 1. With ChapterZero a typed 0 becomes index 1 and a typed 3 becomes 4;
    // without it a typed 3 stays 3.
    return bible.ChapterZero ? typed + 1 : typed;
}

}  // namespace

// Leaves the chapter open in bible, so the caller can read bible.Lines at once with the returned
// range, which counts from 1 and includes both ends. Loading, parsing, chapter and verse are
// checked in that order, and the first that fails gives the message.
TPassageVerses OpenPassage(TBible& bible, const QString& programPath, const QString& module, const QString& reference)
{
    LoadModule(bible, programPath, module);
    int book = 0, chapter = 0, verse = 0, verse2 = 0;
    if (!bible.ParseAddress(reference, book, chapter, verse, verse2))
        Fail(QStringLiteral("reference not understood: \"%1\"").arg(reference));
    const int index = ChapterIndex(bible, chapter);
    // The order of the tests matters: book is held to the module's count and to MaxBooks before it
    // is used as an index into ChapterQty. A typed chapter 0 fails here as index 0 unless the
    // module has a chapter zero, which makes it index 1.
    if (book < 1 || book > std::min(bible.BookQty, TBible::MaxBooks) || index < 1 || index > bible.ChapterQty[book])
        Fail(QStringLiteral("no such chapter in %1: \"%2\"").arg(module, reference));
    bible.OpenChapter(book, index);

    // Starts as the whole chapter. A chapter without lines gives 1 to 0, which a loop from first
    // to last passes over.
    TPassageVerses verses{1, int(bible.Lines.size())};
    // verse is still 0 when the reference named no verse, and the whole chapter then stands.
    if (verse > 0) {
        // A first verse beyond the chapter is an error, while a last verse beyond it is only cut
        // back below.
        if (verse > verses.last)
            Fail(QStringLiteral("no such verse in %1: \"%2\"").arg(module, reference));
        verses.first = verse;
        // In a chapter of 36 verses, 16-18 gives 16 to 18 and 30-40 gives 30 to 36. A verse2 below
        // verse, such as the 0 it starts with, gives the single verse.
        verses.last = verse2 >= verse ? std::min(verse2, verses.last) : verse;
    }
    return verses;
}

namespace {

int CmdRead(const QString& programPath, const QString& module, const QString& reference, const Writer& out)
{
    TBible bible;
    const TPassageVerses verses = OpenPassage(bible, programPath, module, reference);
    // Verses count from 1 and Lines from 0, hence the v - 1 below.
    for (int v = verses.first; v <= verses.last; ++v) {
        // The empty test below must come before the look at the first character. A verse with no
        // text left still gets a line: verse 5 prints as its number and a blank.
        QString text = TrimText(FilterTags(RemoveFootnotes(bible.Lines.at(v - 1)), QString()));
        // the verse keeps the number the module prints; one without a number gets its own
        if (text.isEmpty() || text.at(0) < u'0' || text.at(0) > u'9')
            text = QString::number(v) + QLatin1Char(' ') + text;
        out(text + QLatin1Char('\n'));
    }
    return ExitOk;
}

// Dispatch fills the boxes and the book range while it walks the options, and the module and query
// only once it knows the command is search. CmdSearch then reads the whole.
struct SearchArgs {
    QString module;
    QString query;
    // the search page's boxes: whole words, all of them, in any order, any case
    navigation::TSearchBoxes boxes{.WholeWords = true};
    // Book numbers count from 1 and the range includes both ends. ParseBookRange refuses numbers
    // below 1, so 0 can only mean that no range was given.
    int firstBook = 0;  // 0: every book
    int lastBook = 0;
};

// "40" gives 40 to 40 and "40-66" gives 40 to 66. "66-40", "1-2-3" and "-5" all fail, the last
// because the part before the dash is empty. Blanks around a number are allowed.
void ParseBookRange(const QString& text, SearchArgs& args)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    // ok1 starts false so that text with more than two parts fails, as neither branch sets it. ok2
    // starts true because the form with a single number never touches it.
    bool ok1 = false, ok2 = true;
    if (parts.size() == 1) {
        args.firstBook = args.lastBook = parts[0].trimmed().toInt(&ok1);
    } else if (parts.size() == 2) {
        args.firstBook = parts[0].trimmed().toInt(&ok1);
        args.lastBook = parts[1].trimmed().toInt(&ok2);
    }
    // No module is loaded yet, so the range is held only to MaxBooks; CmdSearch compares it with
    // the module's own count.
    if (!ok1 || !ok2 || args.firstBook < 1 || args.lastBook < args.firstBook || args.lastBook > TBible::MaxBooks)
        Fail(QStringLiteral("--books needs a book number or a range such as 40-66, not \"%1\"").arg(text), ExitUsage);
}

// Verses are printed from the callback while the search runs, and the count follows as the last
// line. The callback must therefore be set before Search is called.
int CmdSearch(const QString& programPath, const SearchArgs& args, const Writer& out)
{
    // one search of many files: the same memory serves book after book
    platform::PrepareHeapForBulkWork();
    TBible bible;
    bible.KeepSearchData = false;  // nothing to keep for a next search
    LoadModule(bible, programPath, args.module);
    TBookSet books;
    if (args.firstBook == 0) {
        books.set();
    } else {
        // Only the start of the range is held to the module: 40-66 is accepted for a module of 50
        // books and refused for one of 39.
        if (args.firstBook > bible.BookQty)
            Fail(QStringLiteral("%1 has %2 books").arg(args.module).arg(bible.BookQty), ExitUsage);
        // Book b is bit b - 1, so book 40 sets bit 39.
        for (int b = args.firstBook; b <= args.lastBook; ++b)
            books.set(std::size_t(b - 1));
    }
    // out is captured by reference, which holds because bible, and the callback with it, lives no
    // longer than this function.
    bible.OnVerseFound = [&out](TBible& sender, int, int book, int chapter, int verse, const QByteArray& text) {
        if (chapter == 0)
            return;  // the progress report at the start of a book
        // The text arrives as bytes in the module's code page, so it is decoded before the tags
        // are filtered out.
        const QString plain = TrimText(FilterTags(platform::Decode(text, sender.TextCodePage()), QString()));
        out(sender.ShortPassageSignature(book, chapter, verse, verse) + QLatin1Char('\t') + plain + QLatin1Char('\n'));
    };
    // the search the window's search page starts for the same text and boxes
    const navigation::TSearchRequest request = navigation::SearchRequestOf(bible, args.query, args.boxes, books, false);
    // The request can come back with an empty query. Nothing is searched then, and the count
    // printed below is 0.
    if (!request.Query.isEmpty())
        bible.Search(request.Query, request.Options, request.Books);
    out(QString::number(request.Query.isEmpty() ? 0 : bible.VersesFound) + QLatin1Char('\n'));
    // Finding nothing is not an error; a script has to read the count to tell.
    return ExitOk;
}

// Works from the path of the index alone, without a program folder; a relative path is taken from
// the current directory.
int CmdDict(const QString& indexFile, const QString& word, const Writer& out)
{
    const QFileInfo info(indexFile);
    if (!info.isFile())
        Fail(QStringLiteral("dictionary index not found: %1").arg(indexFile));
    const QString folder = platform::WithTrailingSlash(info.absolutePath());
    // The articles are looked for beside the index under the same base name, letter case ignored.
    // completeBaseName drops only the last suffix, so "a.b.idx" leads to "a.b.htm".
    const QString articleFile =
        platform::ResolveCaseInsensitive(folder, info.completeBaseName() + QStringLiteral(".htm"));
    if (!QFileInfo(articleFile).isFile())
        Fail(QStringLiteral("article file not found: %1").arg(articleFile));
    TDict dict;
    if (!dict.LoadIndex(info.absoluteFilePath(), articleFile))
        Fail(QStringLiteral("no entries in %1").arg(indexFile));
    const QString article = dict.Lookup(word);
    if (article.isEmpty())
        Fail(QStringLiteral("no article for \"%1\" in %2").arg(word, indexFile));
    out(study::ArticlePlainText(article) + QLatin1Char('\n'));
    return ExitOk;
}

// Being noreturn lets a function with a result, such as Dispatch, end on this call without a
// return statement.
[[noreturn]] void BadArguments(const QString& what)
{
    Fail(what + QStringLiteral(" (see lumenvera-cli --help)"), ExitUsage);
}

// Works in two passes: the loop collects all options and plain words, then the command is picked,
// its options are checked and it is run. Options may therefore stand before or after the command
// and its arguments.
int Dispatch(const QStringList& arguments, const QString& defaultProgramPath, const Writer& out, const Writer& err)
{
    QString programPath = defaultProgramPath;
    QStringList positional;
    SearchArgs search;
    // The names of the search options seen, kept so that one given to another command can be
    // refused by name; copyFlags does this for copy and is also handed to CmdCopy.
    QStringList searchFlags;
    QStringList copyFlags;
    QString parallel;    // pdf --parallel MODULE
    QString commentary;  // commentary --commentary NAME
    QString compared;    // compare --module MODULE
    // Counted by index because the value lambda moves i past the word it takes.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // the value that follows an option
        const auto value = [&](const char* what) -> QString {
            if (i + 1 >= arguments.size())
                BadArguments(QStringLiteral("%1 needs %2").arg(a, QLatin1String(what)));
            // The next word is taken whatever it looks like: "--program-path --help" uses --help
            // as the folder. Moving i keeps the value from being read again as a plain word.
            return arguments.at(++i);
        };
        // Acts as soon as it is reached, so later words are not looked at, while a faulty option
        // before it is reported first.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out(Usage());
            return ExitOk;
        }
        if (a == QLatin1String("--program-path")) {
            programPath = value("a folder");
        } else if (a == QLatin1String("--books")) {
            ParseBookRange(value("a range"), search);
            searchFlags.append(a);
        } else if (a == QLatin1String("--parts")) {
            search.boxes.WholeWords = false;
            searchFlags.append(a);
        } else if (a == QLatin1String("--any")) {
            search.boxes.AtLeastOneWord = true;
            searchFlags.append(a);
        } else if (a == QLatin1String("--order")) {
            search.boxes.InOrder = true;
            searchFlags.append(a);
        } else if (a == QLatin1String("--case")) {
            search.boxes.CaseSensitive = true;
            searchFlags.append(a);
        } else if (a == QLatin1String("--accents")) {
            search.boxes.IgnoreAccents = true;
            searchFlags.append(a);
        } else if (a == QLatin1String("--phrase")) {
            search.boxes.ExactPhrase = true;
            searchFlags.append(a);
        } else if (a == QLatin1String("--parallel")) {
            parallel = value("a module");
        } else if (a == QLatin1String("--commentary")) {
            commentary = value("a name");
        } else if (a == QLatin1String("--module")) {
            compared = value("a module");
        } else if (IsCopyOption(a)) {
            // Only collected here; the copy command reads their meaning. The test must stay above
            // the general one for "--", which would refuse them as unknown.
            copyFlags.append(a);
        } else if (a.startsWith(QLatin1String("--"))) {
            BadArguments(QStringLiteral("unknown option %1").arg(a));
        } else {
            // A word with a single dash, such as -x, also lands here; -h was taken above.
            positional.append(a);
        }
    }
    if (positional.isEmpty())
        BadArguments(QStringLiteral("no command given"));

    const QString command = positional.takeFirst();
    // This check and those after it refuse an option that belongs to another command instead of
    // ignoring it.
    if (command != QLatin1String("search") && !searchFlags.isEmpty())
        BadArguments(QStringLiteral("%1 is an option of search only").arg(searchFlags.first()));
    if (command != QLatin1String("copy") && !copyFlags.isEmpty())
        BadArguments(QStringLiteral("%1 is an option of copy only").arg(copyFlags.first()));
    if (command != QLatin1String("pdf") && !parallel.isEmpty())
        BadArguments(QStringLiteral("--parallel is an option of pdf only"));
    if (command != QLatin1String("commentary") && !commentary.isEmpty())
        BadArguments(QStringLiteral("--commentary is an option of commentary only"));
    if (command != QLatin1String("compare") && !compared.isEmpty())
        BadArguments(QStringLiteral("--module is an option of compare only"));
    // dict is exempt because it is given the path of its index and uses no program folder.
    if (command != QLatin1String("dict") && !QFileInfo(programPath).isDir())
        Fail(QStringLiteral("program folder not found: %1").arg(programPath));

    if (command == QLatin1String("modules")) {
        if (!positional.isEmpty())
            BadArguments(QStringLiteral("modules takes no arguments"));
        return CmdModules(programPath, out, err);
    }
    if (command == QLatin1String("read")) {
        if (positional.size() != 2)
            BadArguments(QStringLiteral("read needs MODULE and REFERENCE"));
        return CmdRead(programPath, positional[0], positional[1], out);
    }
    if (command == QLatin1String("search")) {
        if (positional.size() != 2)
            BadArguments(QStringLiteral("search needs MODULE and QUERY"));
        // Can be tested only after the loop, since the two options may come in either order.
        if (search.boxes.ExactPhrase && !search.boxes.WholeWords)
            BadArguments(QStringLiteral("--phrase and --parts cannot be combined"));
        search.module = positional[0];
        search.query = positional[1];
        return CmdSearch(programPath, search, out);
    }
    if (command == QLatin1String("copy"))
        return CmdCopy(programPath, positional, copyFlags, out, err);
    if (command == QLatin1String("pdf")) {
#if LV_CLI_PDF
        return CmdPdf(programPath, positional, parallel, out, err);
#else
        // Ends with ExitError and not ExitUsage, as the arguments themselves are not at fault.
        Fail(QStringLiteral("pdf is not in this build (it needs the window's libraries)"));
#endif
    }
    if (command == QLatin1String("lookup"))
        return CmdLookup(programPath, positional, out);
    if (command == QLatin1String("strong"))
        return CmdStrong(programPath, positional, out);
    if (command == QLatin1String("commentary"))
        return CmdCommentary(programPath, positional, commentary, out, err);
    if (command == QLatin1String("xref"))
        return CmdXref(programPath, positional, out);
    if (command == QLatin1String("compare"))
        return CmdCompare(programPath, positional, compared, out);
    if (command == QLatin1String("dict")) {
        if (positional.size() != 2)
            BadArguments(QStringLiteral("dict needs FILE.idx and WORD"));
        return CmdDict(positional[0], positional[1], out);
    }
    BadArguments(QStringLiteral("unknown command \"%1\"").arg(command));
}

}  // namespace

// The four places are filled with the copy, pdf, study and reference texts in that order, by one
// arg call. The pdf place stays empty unless the build defines one of the two pdf macros.
QString Usage()
{
    return QStringLiteral(
               "Usage:\n"
               "  lumenvera-cli [--program-path DIR] modules\n"
               "      one line per module: folder, short name, name, Bible or book\n"
               "  lumenvera-cli [--program-path DIR] read MODULE REFERENCE\n"
               "      the passage, one verse a line (REFERENCE as \"Jn 3:16-18\" or \"Ps 23\")\n"
               "  lumenvera-cli [--program-path DIR] search MODULE QUERY [options]\n"
               "      one line per verse found (reference, tab, text), then the count; the\n"
               "      verses' own text is searched (no markup, no verse numbers); in a module\n"
               "      with Strong's numbers H430 or G26 finds the number in its testament\n"
               "      --parts     match parts of words (default: whole words)\n"
               "      --any       any of the words (default: all words)\n"
               "      --order     words in the given order (default: any order)\n"
               "      --case      case-sensitive (default: ignore case)\n"
               "      --accents   ignore accents: letters match whatever accents they carry\n"
               "      --phrase    the query is one exact phrase\n"
               "      --books A-B only books A to B (numbers of the module; one number for one book)\n"
               "%1"
               "%2"
               "%3"
               "%4"
               "  lumenvera-cli dict FILE.idx WORD\n"
               "      the article of WORD (article file: FILE.htm)\n"
               "  lumenvera-cli --help\n"
               "\n"
               "MODULE is a module's folder name, short name or name (letter case ignored).\n"
               "The program folder defaults to the folder of this executable; for an installed\n"
               "program, to the user's data folder (~/.local/share/lumenvera).\n")
        .arg(CopyUsage(),
#if LV_CLI_PDF || defined(LV_CLI_PDF_HELPER)
             PdfUsage(),
#else
             QString(),
#endif
             StudyUsage(), ReferenceUsage());
}

// For "--program-path /p read X" the folder /p is skipped as a value and "read" is returned.
QString CommandOf(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // These must be the options for which Dispatch takes a value. An option missing here would
        // have its value mistaken for the command.
        if (a == QLatin1String("--program-path") || a == QLatin1String("--books") || a == QLatin1String("--parallel") ||
            a == QLatin1String("--commentary") || a == QLatin1String("--module")) {
            // When the value is missing, i runs past the end, the loop stops and "" is returned.
            ++i;  // the option's value
            continue;
        }
        if (!a.startsWith(QLatin1String("--")))
            return a;
    }
    return QString();
}

// Looks at the command word only, so a "pdf" that stands as an argument of another command gives
// false.
bool NeedsWidgets(const QStringList& arguments)
{
    return CommandOf(arguments) == QLatin1String("pdf");
}

// Stands here and not beside CmdPdf, so the usage text can be built without the graphical
// libraries.
QString PdfUsage()
{
    return QStringLiteral(
        "  lumenvera-cli [--program-path DIR] pdf MODULE REFERENCE FILE.pdf [--parallel MODULE]\n"
        "      the chapter page as the window shows it, printed to a PDF file (no display needed)\n"
        "      --parallel MODULE  a second column with that module, verse by verse\n");
}

// The place where failures end: each becomes a single line on err. Text a command wrote to out
// before it failed has already been passed on.
int Run(const QStringList& args, const QString& defaultProgramPath, const Writer& out, const Writer& err)
{
    const auto report = [&err](const QString& message) {
        err(QStringLiteral("lumenvera-cli: ") + OneLine(message) + QLatin1Char('\n'));
    };
    try {
        return Dispatch(args, defaultProgramPath, out, err);
    } catch (const Failure& f) {
        // Failure does not derive from std::exception, so it needs a handler of its own, and it
        // brings its own exit code.
        report(f.message);
        return f.code;
    } catch (const std::exception& e) {
        // Other exceptions carry no exit code and end with the ExitError below.
        report(ErrorMessage(e));
    }
    return ExitError;
}

}  // namespace cli
