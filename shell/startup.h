#pragma once
// The window-free part of the program's start and end.
//
// Start-up order (the window does what needs widgets in between):
//   1. StartUp(state, options)         folders, registry value, settings and lists,
//                                      page template, language menu, "+SAT"
//   2. the window lays itself out from state.Settings
//   3. InitialLanguage(state)          the window applies that language file
//                                      (LoadIniFile into state.InterfaceLanguage, …)
//   4. ScanModules(state)              shell/catalogue.h; the window fills its choosers
//   5. the window fills the history and bookmark lists
//   6. PlanFirstPage(state)            the window runs the command (ProcessCommand)
//                                      and/or composes book 1 chapter 1 (ComposeChapter)
//   7. DeferLexicons(state)             the lexicons are read at the first look-up
//                                      (LexiconsFor)
// At the end: ShutDown(state, screen) removes the scratch folder and saves.
#include "shell/session.h"
#include "shell/settings.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace shell {

struct TStartOptions {
    // The program folder. "" takes the environment variable LUMENVERA_PROGRAM_PATH
    // when it is set, else platform::DefaultProgramFolder: the folder of the executable,
    // or for an installed program the user's data folder (~/.local/share/lumenvera/).
    QString ProgramPath;
    // The command-line arguments without the program's own name.
    QStringList Arguments;
    // The screen the window opens on (window measures are stored relative to it).
    TScreenSize Screen;
};

// The program folder (absolute, "/" separators, final "/") by the rule of
// TStartOptions::ProgramPath.
QString ResolveProgramPath(const QString& explicitPath = QString());

// For an installed program started without a program folder named (programPath is
// then the user's data folder): makes the folder and copies into it the languages,
// help pages and templates the program ships (platform::SeedProgramFolder). Nothing for
// a program run from elsewhere. Returns what could not be written.
QStringList PrepareDefaultProgramFolder(const QString& programPath, const QString& executableFolder);

// The name of the user's folder: the login name made safe for a file name
// ("default" when there is none).
QString UserFolderName();

// ProgramPath + "users/<user>/" when that folder exists or can be created (never when
// the program folder itself does not exist: it is not made) and a file can be written
// in it, otherwise the per-user data folder of the system + "corvexal/<user>/"
// (created as well). When the first folder is there but takes no files, the user's
// files it holds that the second lacks are copied over, and *note (when given) says
// where the files are kept now, the first time only.
QString WorkOutUserPath(const QString& programPath, QString* note = nullptr);

// A new scratch folder under the system's temporary folder, private to the user and
// to this run; removing it (reset of the pointer, or at the end of the program)
// deletes what the program put there. nullptr when it cannot be made.
std::shared_ptr<QTemporaryDir> CreateScratchFolder();

// The page template: TemplatePath + "text.htm" when it exists, else the built-in
// template; then its first picture references made absolute (MakeTemplatePathsAbsolute).
QString BuildPageTemplate(const QString& templatePath);

// Inserts templatePath into the first "background=" and the first "src=" of the
// template: right after the double quote when the first occurrence followed by a
// double quote exists, else right after the first occurrence itself. Only the first
// of each is changed.
QString MakeTemplatePathsAbsolute(const QString& pageTemplate, const QString& templatePath);

// The language menu: one item per file ProgramPath + "*.lng", captioned with its name
// without the extension, capitalised; in name order.
std::vector<TLanguageMenuItem> LanguageFiles(const QString& programPath);

// The file a language file name stands for: ProgramPath + fileName (letter case
// ignored) when it exists. Otherwise (no name, or a file that has gone) the English
// texts, so that the window never shows the bare keys: "English.lng" of the program
// folder, else the installed program's shipped one, else the one beside the program,
// else the copy built into the program.
QString LanguageFilePath(const QString& programPath, const QString& fileName);
// The English texts built into the program (a resource path).
QString BuiltInLanguageFile();

// True when an argument, in capitals, is "+SAT".
bool HasSatelliteArgument(const QStringList& arguments);

// The language to apply at start-up: LastLanguageFile when set; else the file of the
// language the desktop speaks (systemLanguage, an English language name such as
// "Russian", matched with the menu's captions ignoring case), else English, else
// "Russian.lng" when the menu has an item captioned "Russian"; else the menu's last
// item is to be clicked (ClickItem). Neither when the menu is empty.
struct TLanguageChoice {
    QString FileName;    // apply this file (ProgramPath + FileName)
    int ClickItem = -1;  // or click this item of LanguageMenu
};
TLanguageChoice InitialLanguage(const TSession& state, const QString& systemLanguage);
// The desktop's language as an English name ("English", "Russian", ...).
QString SystemLanguageName();

// The window-free start-up steps: clears the state that the settings fill, sets
// SatelliteButtonVisible from "+SAT", works out ProgramPath, writes it as the
// registry value "Path" of "Software\Telmarion\Lumenvera" (a failure is ignored),
// works out UserPath, loads the settings and lists, sets TemplatePath, makes the
// scratch folder (TempPath), builds PageTemplate and LanguageMenu. Problems are
// collected in state.Messages; the start never stops.
void StartUp(TSession& state, const TStartOptions& options);
// A new session with StartUp run on it.
std::unique_ptr<TSession> StartSession(const TStartOptions& options);

// The first page after the catalogue scan.
struct TFirstPagePlan {
    // Run this command first (ProcessCommand); "" for none.
    QString Command;
    // Then compose book 1, chapter 1 from verse 1 of MainBook (no last address).
    // When false, the window selects MainBook's BibleName in the module chooser.
    bool ComposeFirstChapter = false;
};
// LastAddress when there is one and it can still be shown (its module is installed
// and its chapter can be read). Otherwise the first favourite module is made the main
// module (SwitchModule) and its first chapter is to be shown; when that favourite is
// not installed or cannot show its text, the first Bible of the catalogue that can
// stands in. An empty catalogue adds NoModulesMessage to state.Messages.
TFirstPagePlan PlanFirstPage(TSession& state);

// What the user is told when the program folder holds no module: the folder, and
// whether it exists at all.
QString NoModulesMessage(const QString& programPath);

// Loads the Hebrew and Greek Strong's lexicons from ProgramPath + "Strongs/". A
// lexicon that cannot be loaded stays empty; returns the errors, each once.
QStringList LoadLexicons(TSession& state);
// What the start-up does instead: the lexicons are left unread (empty, StrongsFolder
// "") until the first number is looked up.
void DeferLexicons(TSession& state);
// The lexicons ready for a look-up from folder (study::WantedStrongsFolder): when none
// has been read yet, those of "Strongs/" first as LoadLexicons reads them, then
// study::SwitchLexicons to folder. Returns what went wrong, for the user.
QStringList LexiconsFor(TSession& state, const QString& folder);

// The end of the program: removes the scratch folder, works out UserPath again and
// saves the settings and lists. Returns the files that could not be written.
QStringList ShutDown(TSession& state, TScreenSize screen);

}  // namespace shell
