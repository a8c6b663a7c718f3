/*
 * Carries out one line of text as a move of the main view: its first word picks a passage, a file
 * or a bare file name, and a handler fills the result that the window acts on. The handlers share
 * the session: they load modules into MainBook, replace the page source, set BrowserTag and add to
 * the history. The module therefore has to be settled in MainBook before a chapter is composed,
 * and the chapter has to be open before its normal form is taken. The remaining functions change
 * nothing in the session: they work out what the lists select and sort link targets, refusing file
 * names that lead out of the program folder.
 */
#include "shell/dispatcher.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/passage_command.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "shell/session.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"

#include <QDir>
#include <QFileInfo>

using engine::CutFirstWord;
using engine::EConvertError;
using engine::ELumenveraError;
using engine::ErrorMessage;
using engine::FirstWord;
using engine::StrToInt;
using engine::TBible;
using engine::TrimText;
using engine::TryStrToInt;

namespace shell {

namespace {

// Begins with the separator, so it is joined directly to a module's folder name: "Mod" gives
// "Mod/setup.ini".
const QString kSetupIni = QStringLiteral("/setup.ini");

// A path taken from a command or a link may only name something inside the module
// folders (the program folder or the second module folder).
bool InsideModuleFolders(const TSession& state, const QString& path)
{
    if (path.isEmpty())
        return false;
    // A folder that is not set is passed over rather than tested, so an empty setting cannot let a
    // path in.
    if (!state.ProgramPath.isEmpty() && platform::IsInsideFolder(path, state.ProgramPath))
        return true;
    return !state.SecondPath.isEmpty() && platform::IsInsideFolder(path, state.SecondPath);
}

// True for a name that is rooted where a relative one is wanted: "/x", or a drive form such as
// "C:x", recognised by the colon in second place.
bool IsAbsoluteRelative(const QString& relative)
{
    const QString r = platform::NormalizeSeparators(relative);
    return r.startsWith(QLatin1Char('/')) || (r.size() >= 2 && r.at(1) == QLatin1Char(':'));
}

// Descriptor of a module named after "***" or in a passage command; "" when the name
// leads nowhere safe.
QString CatalogueDescriptor(const TSession& state, const QString& module)
{
    if (module.isEmpty() || IsAbsoluteRelative(module))
        return QString();
    // The rooted forms are gone by now, but a name holding ".." can still climb, so the resolved
    // path is checked as well.
    const QString path = ResolveModuleFile(state, module + kSetupIni);
    return InsideModuleFolders(state, path) ? path : QString();
}

}  // namespace

// Letter case counts: "Go" is not "go" and comes out as Other.
TCommandForm CommandForm(const QString& command)
{
    if (command.isEmpty())
        return TCommandForm::Empty;
    const QString first = FirstWord(command);
    if (first == QLatin1String("go"))
        return TCommandForm::Passage;
    if (first == QLatin1String("file"))
        return TCommandForm::File;
    return TCommandForm::Other;
}

TFileCommand ParseFileCommand(const QString& command)
{
    TFileCommand f;
    QString rest = command;
    CutFirstWord(rest);  // "file"
    rest = TrimText(rest);
    // The blank belongs to this marker, which is why four characters are skipped to reach the
    // display text.
    const int dollars = rest.indexOf(QLatin1String(" $$$"));
    const int stars = rest.indexOf(QLatin1String("***"));
    f.HasModule = command.contains(QLatin1String("***"));
    if (dollars < 0)
        return f;  // without " $$$" there is no path
    f.Display = TrimText(rest.mid(dollars + 4));
    int pathEnd = dollars;
    // Stars count only in front of the dollars; later ones are part of the display text. In
    // "a/b.htm ***Mod $$$Title" the stars are at 8 and the dollars at 14, so the module is the 14
    // - 8 - 3 = 3 characters from 11, "Mod", and the path is the first 8, "a/b.htm" with a blank.
    if (stars >= 0 && stars < dollars) {
        pathEnd = stars;
        f.Module = TrimText(rest.mid(stars + 3, dollars - stars - 3));
    }
    f.Path = rest.left(pathEnd);
    // Takes off a single blank, the one that separates the path from "***".
    if (f.Path.endsWith(QLatin1Char(' ')))
        f.Path.chop(1);
    return f;
}

bool HasFolderPart(const QString& name)
{
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':'));
}

// Book and chapter come from what is open in the module and only the verses from the caller, so
// the chapter must be open before this is called.
QString NormalForm(const TBible& book, int verse, int verse2)
{
    navigation::TPassageCommand p;
    p.Module = book.ShortPath;
    p.Book = book.CurBook;
    p.Chapter = book.CurChapter;
    p.Verse = verse;
    p.Verse2 = verse2;
    p.Display = book.BibleShortName + QLatin1Char(' ') +
                book.FullPassageSignature(book.CurBook, book.CurChapter, verse, verse2);
    return p.Format();
}

QString ColourFoundMarks(QString text, const QString& selTextColor)
{
    text.replace(QLatin1String("<*>"), QStringLiteral("<font color=\"%1\">").arg(selTextColor));
    text.replace(QLatin1String("</*>"), QLatin1String("</font>"));
    return text;
}

QString ModuleMissingMessage(const QString& module)
{
    return QStringLiteral("The module %1 is not installed: no module folder of that name was found.").arg(module);
}

QString PassageDescriptorPath(const TSession& state, const QString& module)
{
    // "." and ".." have no folder part but are folders all the same
    if (HasFolderPart(module) || module == QLatin1String(".") || module == QLatin1String("..")) {
        // This branch looks under the program folder alone; the second module folder is open only
        // to plain names, through CatalogueDescriptor.
        if (IsAbsoluteRelative(module))
            return QString();
        const QString path = platform::ResolveCaseInsensitive(state.ProgramPath, module + kSetupIni);
        return platform::IsInsideFolder(path, state.ProgramPath) ? path : QString();
    }
    return CatalogueDescriptor(state, module);
}

namespace {

// Loads a descriptor into MainBook; on failure the previous one is loaded again.
// Returns false when the requested one could not be loaded.
bool LoadMainBook(TSession& state, const QString& path, const QString& previous)
{
    try {
        // An empty path is turned into a failed load, so both cases share the fallback below.
        if (path.isEmpty())
            throw ELumenveraError(QStringLiteral("TBible.LoadIniFile: Error loading file %1").arg(path));
        state.MainBook.LoadIniFile(path);
        return true;
    } catch (const std::exception&) {
        // Puts the earlier module back so that the caller can still show a page. If that fails
        // too, the error is swallowed and the caller learns only that the requested module is not
        // there.
        if (!previous.isEmpty()) {
            try {
                state.MainBook.LoadIniFile(previous);
            } catch (const std::exception&) {
            }
        }
        return false;
    }
}

void RunPassage(TSession& state, const QString& command, TCommandResult& r, const QString& previousIni,
                int previousBook, int previousChapter)
{
    navigation::TPassageCommand p = navigation::TPassageCommand::Parse(command);  // throws before anything moves
    const QString path = PassageDescriptorPath(state, p.Module);
    // The message does not end the command: the empty path makes the load below fail, and the page
    // of the earlier module is composed beside the message.
    if (path.isEmpty())  // a bookmark or history entry of a module that has gone
        r.Message = ModuleMissingMessage(p.Module);
    // A module that is already loaded is not read again. The test for an empty path matters when
    // no module is loaded yet and IniFile may be empty too.
    if (path != state.MainBook.IniFile || path.isEmpty()) {
        if (!LoadMainBook(state, path, previousIni)) {
            // The book and chapter of the command belonged to the module that did not load; the
            // one now back in MainBook returns to its own place.
            p.Book = previousBook;
            p.Chapter = previousChapter;
        }
    }
    try {
        r.Page = ComposeChapter(state, p.Book, p.Chapter, p.Verse, p.Verse2);
    } catch (const std::exception& e) {
        // the text cannot be read: the reader is told why, and a module that was just
        // loaded for it gives way to the one shown before (the page stays in step)
        r.Message = ErrorMessage(e);
        // A second attempt makes sense only if this command changed the module. The empty last
        // argument means that no further fallback is tried if the earlier module cannot be loaded.
        if (previousIni.isEmpty() || state.MainBook.IniFile == previousIni || !LoadMainBook(state, previousIni, {}))
            return;
        p.Book = previousBook;
        p.Chapter = previousChapter;
        try {
            r.Page = ComposeChapter(state, p.Book, p.Chapter, p.Verse, p.Verse2);
        } catch (const std::exception&) {
            return;
        }
    }
    // With no books in MainBook there is no page, and nothing goes into the history.
    if (!r.Page.Composed)
        return;
    r.ShowChapter = true;
    // ComposeChapter has corrected the numbers in place, so the history and LastAddress hold the
    // passage shown, not the one asked for: a verse beyond the end of its chapter is recorded as
    // verse 1.
    const QString normal = NormalForm(state.MainBook, p.Verse, p.Verse2);
    r.Recorded = state.History.Add(normal);
    state.LastAddress = normal;
}

void RunFile(TSession& state, const QString& command, TCommandResult& r)
{
    r.FileCommand = true;
    const TFileCommand f = ParseFileCommand(command);
    if (f.HasModule) {
        const QString ini = CatalogueDescriptor(state, f.Module);
        // Naming a module loads it into MainBook, though the page shown is the file and no chapter
        // is composed.
        if (ini != state.MainBook.IniFile || ini.isEmpty()) {
            try {
                if (ini.isEmpty())
                    throw ELumenveraError(
                        QStringLiteral("TBible.LoadIniFile: Error loading file %1").arg(f.Module + kSetupIni));
                state.MainBook.LoadIniFile(ini);
            } catch (const std::exception& e) {
                r.Message = ErrorMessage(e);
                r.FileCommand = false;
                return;  // nothing shown, nothing recorded, no synchronisation
            }
        }
    }
    // Set only once the module is settled, and before the file is looked for: even when the file
    // is missing, the lists must follow a module that was just loaded.
    r.Synchronise = true;
    const QString path = platform::NormalizeSeparators(f.Path);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        r.Message = state.Text(QStringLiteral("FileNotFound")).replace(QLatin1String("%s"), f.Path);
        return;
    }
    const auto text = platform::ReadUserFile(path, platform::CodePageForCharset(state.Settings.Charset));
    // A file that exists may still be unreadable; the user gets the same message, with the path as
    // the command wrote it.
    if (!text) {
        r.Message = state.Text(QStringLiteral("FileNotFound")).replace(QLatin1String("%s"), f.Path);
        return;
    }
    r.ShowFile = true;
    r.FilePath = info.absoluteFilePath();
    r.FileBaseFolder = platform::FolderOf(r.FilePath);
    r.FileCharset = state.Settings.Charset;
    // Only a command that names a module has its search marks coloured; other files are shown as
    // they were read.
    r.FileHtml = f.HasModule ? ColourFoundMarks(*text, state.Settings.SelTextColor) : *text;
    state.PageSource = platform::SplitLines(r.FileHtml);  // what "Save to File..." writes
    // Has to be asked before Add, which can put this very command at the top and so make the
    // comparison true.
    r.RestoreScroll = !state.History.IsEmpty() && state.History.Newest() == command;
    r.Recorded = state.History.Add(command);
    // ProcessCommand has set this to 0, and it stays 0 when an earlier return shows no file.
    state.BrowserTag = 1;
}

}  // namespace

TCommandResult ProcessCommand(TSession& state, const QString& command)
{
    TCommandResult r;
    // a search of MainBook keeps its state there until it ends: no command may read
    // a chapter into it meanwhile
    if (command.isEmpty() || state.MainBook.Searching)
        return r;
    r.Ran = true;
    // Kept before the command runs, because a passage may replace both the module and the open
    // chapter and then need the way back.
    const QString previousIni = state.MainBook.IniFile;
    const int previousBook = state.MainBook.CurBook;
    const int previousChapter = state.MainBook.CurChapter;
    state.BrowserTag = 0;
    try {
        switch (CommandForm(command)) {
            case TCommandForm::Passage:
                r.Synchronise = true;
                RunPassage(state, command, r, previousIni, previousBook, previousChapter);
                break;
            case TCommandForm::File: RunFile(state, command, r); break;
            case TCommandForm::Other:
                r.Synchronise = true;
                // A name with a folder part is not passed on; such a command only brings the lists
                // into line.
                if (!HasFolderPart(command))
                    r.BareFile = command;
                break;
            case TCommandForm::Empty: break;
        }
    } catch (const EConvertError& e) {
        // a number field that is not a number: nothing moves
        r = TCommandResult();
        // Synchronise was set before the numbers were parsed; starting from a fresh result drops
        // it, leaving only Ran and the message.
        r.Ran = true;
        r.Message = e.Message();
    } catch (const std::exception&) {
        // any other failure leaves the view as it is; the lists follow what is loaded
        r.ShowChapter = false;
        r.ShowFile = false;
        r.Synchronise = true;
    }
    return r;
}

QStringList ChapterLabels(const TBible& book, int bookNumber)
{
    QStringList labels;
    // The limit is MaxBooks, not the module's own BookQty; NavigationSync checks the latter before
    // it calls.
    if (bookNumber < 1 || bookNumber > TBible::MaxBooks)
        return labels;
    const int qty = book.ChapterQty[bookNumber];
    // Three chapters give "0", "1", "2" with ChapterZero and "1", "2", "3" without.
    const int first = book.ChapterZero ? 0 : 1;
    labels.reserve(qty);
    for (int i = 0; i < qty; ++i)
        labels.append(QString::number(first + i));
    return labels;
}

TNavigationSync NavigationSync(const TSession& state, bool fileCommand)
{
    TNavigationSync s;
    const TBible& b = state.MainBook;
    s.StrongEnabled = b.StrongNumbers;
    s.BibleName = b.BibleName;
    // Rows count from 0 and books from 1, so book 3 selects row 2. With no valid book open, both
    // rows stay at -1 and the chapter list is empty.
    if (b.BookQty > 0 && b.CurBook >= 1 && b.CurBook <= b.BookQty) {
        s.BookRow = b.CurBook - 1;
        s.ChapterLabels = ChapterLabels(b, b.CurBook);
        if (b.CurChapter >= 1 && b.CurChapter <= s.ChapterLabels.size())
            s.ChapterRow = b.CurChapter - 1;
    }
    // The last tab is the one for files. It is preselected and left out of the search below, so it
    // also serves a module that has no tab of its own.
    const int last = static_cast<int>(state.BibleTabs.size()) - 1;
    s.TabIndex = last;
    if (!fileCommand) {
        for (int i = 0; i < last; ++i) {
            if (!b.BibleShortName.isEmpty() && state.BibleTabs[i] == b.BibleShortName) {
                s.TabIndex = i;
                break;
            }
        }
    }
    return s;
}

QString ReadablePageFile(const QString& name, const QString& baseFolder, const QString& programPath)
{
    const QString path = platform::NormalizeSeparators(name);
    if (path.isEmpty() || programPath.isEmpty())
        return QString();
    // Stays empty for a relative name without a base folder, which then counts as refused.
    QString full;
    if (QDir::isAbsolutePath(path))
        full = path;
    else if (!baseFolder.isEmpty())
        full = platform::ResolveCaseInsensitive(baseFolder, path);
    return !full.isEmpty() && platform::IsReallyInsideFolder(full, programPath) ? full : QString();
}

TLinkAction ClassifyLink(const QString& target, const QString& programPath, const QString& baseFolder)
{
    TLinkAction a;
    if (target.startsWith(QLatin1String("go "))) {
        a.Kind = TLinkKind::Command;
        a.Handled = true;
        a.Text = target;
    } else if (target.startsWith(QLatin1String("http://"))) {
        a.Kind = TLinkKind::Web;
        a.Handled = true;
        a.Text = target;
    } else if (target.startsWith(QLatin1String("mailto:"))) {
        a.Kind = TLinkKind::Mail;
        a.Handled = true;
        a.Text = target;
    } else if (target.startsWith(QLatin1String("verse "))) {
        // Handled stays false here and for Strong's numbers, so the caller has to act on Kind as
        // well.
        a.Kind = TLinkKind::Verse;
        a.Number = StrToInt(target.mid(6));
    } else if (target.startsWith(QLatin1Char('s'))) {
        // One letter is a weak sign, so the rest must be a number: "s25" gives 25, while
        // "start.htm" keeps the kind None and goes on to the file check at the end.
        int n = 0;
        if (TryStrToInt(target.mid(1), n)) {
            a.Kind = TLinkKind::Strongs;
            a.Number = n;
        }
    } else if (target.startsWith(QLatin1String("file://"))) {
        a.Kind = TLinkKind::ProgramFile;
        a.Handled = true;
        const QString relative = platform::NormalizeSeparators(target.mid(7));
        // Handled is already set, so a refused target leaves Text empty and is not followed by the
        // view either.
        if (!relative.isEmpty() && !IsAbsoluteRelative(relative) && !programPath.isEmpty()) {
            const QString path = platform::ResolveCaseInsensitive(programPath, relative);
            if (platform::IsReallyInsideFolder(path, programPath))
                a.Text = path;
        }
    }
    if (a.Kind == TLinkKind::None && !target.startsWith(QLatin1Char('#'))) {
        // a link the view follows itself when it names an HTML file (its part
        // before any "#"): only one of the program folder
        const QString file = target.left(target.indexOf(QLatin1Char('#')));
        // Without a "#" the index is -1, and left(-1) yields the whole target. Names that are not
        // HTML files pass through unhandled.
        if (platform::IsHtmlFileName(file) && ReadablePageFile(file, baseFolder, programPath).isEmpty())
            a.Handled = true;
    }
    return a;
}

QString VerseLinkCommand(const TBible& book, int verse)
{
    // A second verse of 0 stands for the whole chapter, with verse as the place to scroll to.
    return NormalForm(book, verse, 0);
}

bool StrongsIsHebrew(const TBible& book)
{
    // Books 1 to 39 count as Hebrew only if the module holds an Old Testament; in a module without
    // one, book 1 already gives Greek.
    return book.CurBook < 40 && book.OldTestament;
}

}  // namespace shell
