#pragma once
// The keys of the main window: one table of which key does what, used for the
// shortcuts the menus show, for the keys the window takes before the focused control,
// for the keys of the main view, and for carrying a key out. A text field keeps the
// keys it edits with (cut, copy, undo); everywhere else the window's keys win.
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
    NextChapter,      // NextChapterButton
    PrevChapter,      // PrevChapterButton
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
    // the main view's own keys (TWindowKey::View)
    Back,                // BackButton
    Forward,             // ForwardButton
    NextChapterAtEnd,    // Page Down that did not scroll: the view is at the chapter's end
    PrevChapterAtStart,  // Page Up that did not scroll: the view is at the chapter's start
};

// When a key of the main view acts: as it goes down, or as it comes up (after the view
// has scrolled with it, so that a key that did not scroll can be told apart).
enum class TKeyPhase { Down, Up };

struct TWindowKey {
    int Key = 0;                      // Qt::Key
    Qt::KeyboardModifiers Modifiers;  // exactly these of Ctrl, Shift, Alt, Meta
    TWindowAction Action = TWindowAction::Copy;
    int Index = 0;         // the favourite's index
    bool Shown = false;    // the shortcut the action's menu item shows
    bool Editing = false;  // a text field's own key (cut, copy, undo): the field keeps it
    // A key of the main view only, acting in Phase; the window leaves it to the view
    // everywhere (WindowKeyOf does not give it).
    bool View = false;
    TKeyPhase Phase = TKeyPhase::Down;
};

// Where the focus is when a key is pressed: in a text field (a line edit, an editable
// combo box, an editor that is not read-only) or anywhere else (views, lists, buttons).
enum class TKeyFocus { Elsewhere, TextField };

// The whole table, in the order keys are looked up.
const QList<TWindowKey>& WindowKeys();

// The entry of a key (only Ctrl, Shift, Alt and Meta of modifiers count); a function
// key with modifiers that have no entry of their own gives the key's entry without
// them. None for a key the window leaves to the focused control: Alt+F4 closes the
// window, and in a text field its editing keys are its own.
std::optional<TWindowKey> WindowKeyOf(int key, Qt::KeyboardModifiers modifiers, TKeyFocus focus = TKeyFocus::Elsewhere);

// The action of a key of the main view as it goes down or comes up (only Ctrl, Shift,
// Alt and Meta of modifiers count); none for a key the view handles itself.
std::optional<TWindowAction> ViewKeyOf(int key, Qt::KeyboardModifiers modifiers, TKeyPhase phase);

// What Escape does in the window (a dialog, a menu and the print preview take it first):
// a running search stops; in a text field the focus leaves the field for the main view,
// its text kept; anywhere else the window is minimised.
enum class TEscapeAction { StopSearch, LeaveField, Minimise };
TEscapeAction EscapeActionOf(bool searching, TKeyFocus focus);

// The key an action's menu item shows (the favourite's index for Favorite); none when
// it shows none.
std::optional<TWindowKey> ShownKeyOf(TWindowAction action, int index = 0);

}  // namespace shell
