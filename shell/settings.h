#pragma once
// The per-user settings file setup.ini and the personal list files of UserPath.
//
// setup.ini holds lines "Key = Value" (read and written through TMultiLanguage):
// lines the program does not write stay as they are, a key is rewritten in place,
// a new key is appended. Booleans are "0"/"1" (true only for exactly "1"), integers
// decimal, colours "#RRGGBB". Window measures are stored relative to the screen:
// horizontal ones as pixels * 25600 / screen width, vertical ones as
// pixels * 218400 / screen height (integer division), read back to the nearest pixel
// so that a measure comes back as it was saved; MainPagesWidth is a width but is
// scaled by the screen height.
//
// The list files history.ini, bookmarks.ini and memos.ini hold one entry per line.
// Every file is written as UTF-16 LE with a byte-order mark and CR LF, through a new
// file that replaces the old one only when complete; a file marked read-only is never
// written.
#include "shell/session.h"

#include <QString>
#include <QStringList>

namespace shell {

struct TScreenSize {
    int Width = 0;
    int Height = 0;
};

constexpr int HorizontalScale = 25600;
constexpr int VerticalScale = 218400;

// pixels * scale / screen (0 when the screen measure is not positive).
int ScaleToStored(int pixels, int screen, int scale);
// stored * screen / scale, to the nearest pixel: ScaleToPixels(ScaleToStored(p)) == p.
int ScaleToPixels(int stored, int screen, int scale);

// Reads UserPath + "setup.ini" into state.Settings, the favourites and LastAddress,
// LastLanguageFile, SecondPath, SatelliteBible, then the list files into History,
// BookmarkList and MemoList. UserPath must be worked out already (shell/startup.h).
// A missing file leaves the defaults (an empty list); a list file that is there but
// cannot be read is set aside (ListFilePath) and the user is told where the list goes. The favourites come from
// ProgramPath + "hotlist.txt" (its first ten lines) when HotAddress1 is empty, or
// are the three built-in names when that file is missing too.
//
// Nothing stops the start: a settings file that cannot be read, or a value that is
// not a number, adds its message to state.Messages (each message once) and leaves
// the default of that key. A value that is not a number is reported with its key and
// file (InvalidSettingMessage), and the key goes into state.InvalidSettingKeys so that
// SaveSettings writes the default back.
void LoadSettings(TSession& state, TScreenSize screen);

// Writes the settings in effect into UserPath + "setup.ini" (keeping its other lines)
// and the three list files. With Settings.MainFormMaximized only "MainFormMaximized"
// is written of the window's measures, so the size saved earlier stays. History
// entries of shown files tied to a module ("file" … "***" …) are dropped first.
// A settings file that exists but cannot be read is not overwritten. Returns the
// files that could not be written (read-only files are skipped silently, as intended).
QStringList SaveSettings(TSession& state, TScreenSize screen);

// What the user is told at exit about the files SaveSettings could not write: each
// file with the reason (its folder is missing or cannot be written, a folder stands in
// its place, it could not be read).
QString UnsavedFilesMessage(const QStringList& files);

// The message for a setting whose value is not a number: the key, the file, the
// platform's conversion message and the default used in its place.
QString InvalidSettingMessage(const QString& key, const QString& file, const QString& value, int def);

// The files of the user folder (settings, lists, the notepad's text), as a folder that
// takes over from another carries them.
QStringList UserFileNames();
// The notepad's text, kept between sessions.
extern const QString NotepadFileName;

// Where the list file name ("memos.ini", "bookmarks.ini", "history.ini") of the user
// folder is read and written: the file itself, or the file beside it that took its
// place when it could not be read at the start (a file that was there but could not be
// read is never written over). The name beside it is the list's name with ".new"
// before the extension ("memos.new.ini"), or ".new2", ... when that one cannot be read
// either; a file that an earlier session wrote there is read and carried on.
QString ListFilePath(const TSession& state, const QString& name);

// The three favourites of a first start without "hotlist.txt".
extern const std::array<QString, 3> BuiltInFavorites;

}  // namespace shell
