#pragma once
// The command dispatcher: every move of the main view is one line of text, and
// ProcessCommand carries it out on the application state. It loads the module a
// passage names, composes the chapter, records the move and says what the window
// has to do (show a page or a file, show a message, bring the lists into line).
//
// Command forms (the first word decides, compared exactly):
//   "go" module book chapter verse verse2 [free text]   a passage of a module
//                                                      (navigation::TPassageCommand)
//   "file" path [" ***" module] " $$$" display text      an HTML file
//   anything else without a folder part                  a file of the view's base folder
#include "shell/compose_chapter.h"

#include <QString>
#include <QStringList>

namespace engine {
class TBible;
}
namespace shell {

struct TSession;

// ---- the parts of a command -----------------------------------------------------------

enum class TCommandForm { Empty, Passage, File, Other };
TCommandForm CommandForm(const QString& command);

struct TFileCommand {
    QString Path;  // as written ("" without " $$$")
    bool HasModule = false;
    QString Module;  // the module after "***"
    QString Display;
};
TFileCommand ParseFileCommand(const QString& command);

// True when a name carries a folder part ("\", "/" or ":").
bool HasFolderPart(const QString& name);

// The normal form of the passage now open in book: "go %s %d %d %d %d $$$%s %s".
QString NormalForm(const engine::TBible& book, int verse, int verse2);

// The marks a search left around found words ("<*>", "</*>") as coloured text.
QString ColourFoundMarks(QString text, const QString& selTextColor);

// The descriptor a passage command's module field names: a plain folder name is
// looked up in the catalogue's folders, a name with a folder part is taken under the
// program folder. A name that leads out of the module folders gives "".
QString PassageDescriptorPath(const TSession& state, const QString& module);
// What a passage command of a module that cannot be found says (its module field).
QString ModuleMissingMessage(const QString& module);

// ---- carrying out a command -------------------------------------------------------------

// What the window does after a command.
struct TCommandResult {
    bool Ran = false;  // false for an empty command: nothing at all happens

    // A chapter was composed (TSession::PageSource holds it as well).
    bool ShowChapter = false;
    TComposedPage Page;

    // A file command showed its file.
    bool ShowFile = false;
    QString FilePath;
    QString FileHtml;
    QString FileBaseFolder;      // relative links and pictures of the file resolve here
    int FileCharset = 0;         // Windows character set of the file page
    bool RestoreScroll = false;  // the same file again keeps its place

    // A bare file name to load from the view's own base folder.
    QString BareFile;

    // The command was a file command (the "***" tab is selected).
    bool FileCommand = false;
    // The command was recorded at the top of the history (the list selects item 0).
    bool Recorded = false;
    // Bring the navigation pane into line (TNavigationSync).
    bool Synchronise = false;

    // A message for the user ("" for none).
    QString Message;
};

// Carries out one command on the state (MainBook, the history, LastAddress,
// BrowserTag). Never throws. While MainBook is searching nothing happens (Ran false).
TCommandResult ProcessCommand(TSession& state, const QString& command);

// What the navigation pane shows after a command.
struct TNavigationSync {
    bool StrongEnabled = false;
    QString BibleName;          // entry of the module chooser to select ("" or unknown: none)
    int BookRow = -1;           // BookLB
    QStringList ChapterLabels;  // ChapterLB for that book
    int ChapterRow = -1;
    int TabIndex = 10;  // BibleTabs
};
TNavigationSync NavigationSync(const TSession& state, bool fileCommand);

// The entries of the chapter list for a book of the module: "1".."n", or "0".."n-1"
// in a module whose chapter 1 is the chapter labelled 0.
QStringList ChapterLabels(const engine::TBible& book, int bookNumber);

// ---- links of the main view -------------------------------------------------------------

enum class TLinkKind {
    None,         // nothing here (the view may follow "#anchors" and file names itself)
    Command,      // "go ...": ProcessCommand
    Web,          // "http://...": ask, then open with the desktop
    Mail,         // "mailto:...": open with the desktop
    Verse,        // "verse n": cross-references and commentary of verse n
    Strongs,      // "s<number>": Strong's lookup
    ProgramFile,  // "file://...": a file of the program folder, opened with the desktop
};
struct TLinkAction {
    TLinkKind Kind = TLinkKind::None;
    bool Handled = false;  // the view is not to follow the link itself
    QString Text;          // the command, address or full file path ("" when refused)
    int Number = 0;        // verse or Strong's number
};
// Classifies a link target of the main view, whose pages resolve relative names
// against baseFolder. A "verse " link whose number is not a number throws
// EConvertError. Nothing outside the program folder is read: a "file://" target
// leading out of it gives ProgramFile with an empty Text (handled, nothing opens); a
// plain link to an HTML file out of it ("../../x.htm", "/abs/x.htm") gives None,
// handled, so the view does not follow it.
TLinkAction ClassifyLink(const QString& target, const QString& programPath, const QString& baseFolder);

// The file that a page names (a link's file part or a bare file name): relative
// names against the view's base folder (letter case ignored), absolute ones as they
// are. "" when it lies outside the program folder (symbolic links followed), or
// when a relative name has no base folder to go with.
QString ReadablePageFile(const QString& name, const QString& baseFolder, const QString& programPath);

// The history entry a "verse n" link records for the chapter open in book.
QString VerseLinkCommand(const engine::TBible& book, int verse);
// Whether a Strong's number of the page is a Hebrew one (else Greek).
bool StrongsIsHebrew(const engine::TBible& book);

}  // namespace shell
