#pragma once
// The values the options dialog edits, and what taking them over changes.
//
// The dialog is filled from the values in effect before each showing; after OK the
// values it gives back are taken over by ApplyOptions, which tells the window what it
// has to rebuild. After Cancel nothing is taken over.
#include "engine/copy_options.h"

#include <QString>
#include <array>
#include <vector>

namespace prefs {

struct TOptionValues {
    engine::TCopyOptions CopyOptions;
    // Names of the ten favourite modules (index 0..8 = Ctrl+1..Ctrl+9, 9 = Ctrl+0). In
    // values read back from the dialog "" stands for a box without a choice.
    std::array<QString, 10> Favorites;
    QString SecondPath;  // "" for none
    bool MinimizeToTray = false;
    int HotKeyIndex = 0;  // 0 = Win+B, 1 = Ctrl+Alt+B
    // The character set (a Windows character-set number) of the pages and texts the
    // user opens that name none of their own, and of modules whose font names none.
    int Charset = 204;
};

// The character sets the options offer, each with the name it is shown by.
struct TCharsetChoice {
    int Charset;
    QString Name;
};
const std::vector<TCharsetChoice>& CharsetChoices();

struct TOptionChanges {
    bool FavoritesChanged = false;
    // The second module folder is another one: the catalogue is scanned again (once).
    bool SecondPathChanged = false;
    // Another character set: the page on screen is shown again.
    bool CharsetChanged = false;
};

// Takes the confirmed choices over into the values in effect: the copy options, the
// tray switch and the hot-key index as they are (an index out of range keeps the one in
// effect), each favourite that has a choice, the second folder when it differs, and the
// character set when it is one of CharsetChoices.
TOptionChanges ApplyOptions(TOptionValues& inEffect, const TOptionValues& chosen);

// A folder chosen in the folder picker, as the second module folder is kept: with "/"
// at its end ("" stays "").
QString SecondFolderEntry(const QString& folder);

}  // namespace prefs
