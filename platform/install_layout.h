#pragma once
// Where the program finds what it ships and where it keeps what the user adds.
//
// A program run from its build folder keeps everything in one program folder: the
// folder of the executable, beside which the build puts the interface languages and
// the help pages. An installed program (<prefix>/bin/lumenvera with the shipped data in
// <prefix>/share/lumenvera/) cannot write there: its program folder is the user's data
// folder, into which the shipped languages, help pages and templates are copied.
#include <QString>
#include <QStringList>

namespace platform {

// <prefix>/share/lumenvera/ (absolute, final "/") when executableFolder is <prefix>/bin
// and that folder exists; "" for a program that is not installed that way.
QString InstalledDataFolder(const QString& executableFolder);

// The user's data folder of the program: xdgDataHome + "/lumenvera/" when xdgDataHome
// is an absolute path, else home + "/.local/share/lumenvera/" (the rule of the XDG base
// directories). Final "/".
QString UserDataFolder(const QString& xdgDataHome, const QString& home);
// The same from $XDG_DATA_HOME and the home folder.
QString UserDataFolder();

// The program folder when none is named: the user's data folder for an installed
// program (InstalledDataFolder is not ""), else executableFolder. Final "/".
QString DefaultProgramFolder(const QString& executableFolder);

// Copies what the program ships (dataFolder: the interface languages "*.lng" at its top,
// and everything under "help/" and "templates/") into programFolder, each file when the
// program folder lacks it or holds an older copy. A language file of the same name in
// other letter case is the same file (it is replaced where it is). Other files of the
// program folder are left alone. Returns the files that could not be written.
QStringList SeedProgramFolder(const QString& dataFolder, const QString& programFolder);

}  // namespace platform
