#pragma once
// The keys of the main window: one table of which key does what, used for the
// shortcuts the menus show, for the keys the window takes before the focused control
// (menus and editors do not get them), and for carrying a key out.
#include <QList>
#include <Qt>
#include <optional>

namespace shell {

// What a key of the window does. Most name a menu item or toolbar button; Copy copies
// from the control that has the focus.
enum class TWindowAction {
    Copy,             // the selection of the focused view or editor
    Favorite,         // a favourite module (TWindowKey::Index 0..9: Ctrl+1 … Ctrl+9, Ctrl+0)
    QuickSearch,      // miQuickSearch
    QuickNavigation,  // miQuickNav
    Sound,            // miSound
    MemosToggle,      // miMemosToggle
    Open,             // miOpen
    PrintButton,      // PrintButton
    RandomPassage,    // miRandomPassage
    Save,             // miSave
    ToggleSidePages,  // miToggle
    PreviewButton,    // PreviewButton
    NextChapter,      // not while typing in the notepad
    PrevChapter,      // not while typing in the notepad
    CopyPassage,      // miCopy
    PrintPreview,     // miPrintPreview
    CopyOptions,      // miCopyOptions
    Help,             // miHelp
    OpenPassage,      // miOpenPassage
    Search,           // miSearch
    Dictionary,       // miDic
    Strong,           // miStrong
    Commentary,       // miComments
    CrossReferences,  // miXref
    Notepad,          // miNotepad
    HotKey,           // miHotKey
    Options,          // miOptions
    Print,            // miPrint
};

struct TWindowKey {
    int Key = 0;                      // Qt::Key
    Qt::KeyboardModifiers Modifiers;  // exactly these of Ctrl, Shift, Alt, Meta
    TWindowAction Action = TWindowAction::Copy;
    int Index = 0;       // the favourite's index
    bool Shown = false;  // the shortcut the action's menu item shows
};

// The whole table, in the order keys are looked up.
const QList<TWindowKey>& WindowKeys();

// The entry of a key (only Ctrl, Shift, Alt and Meta of modifiers count); a function
// key with modifiers that have no entry of their own gives the key's entry without
// them. None for a key the window leaves to the focused control (Alt+F4 closes the
// window).
std::optional<TWindowKey> WindowKeyOf(int key, Qt::KeyboardModifiers modifiers);

// The key an action's menu item shows (the favourite's index for Favorite); none when
// it shows none.
std::optional<TWindowKey> ShownKeyOf(TWindowAction action, int index = 0);

}  // namespace shell
