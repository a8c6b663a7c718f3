/*
 * Decides what a key does, from one table that is built at the first use and then only read. Each
 * lookup walks the rows in order and takes the first match. Rows marked View answer only
 * ViewKeyOf, which also asks whether the key is going down or coming up; the others answer
 * WindowKeyOf. ShownKeyOf goes the other way, from an action to the key to display for it. Escape
 * is not in the table and has its own rule, which depends on a running search and the focus.
 */
#include "shell/window_keys.h"

namespace shell {

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// Other modifier bits, such as the keypad's, are masked off before comparing, as an exact match
// would fail on them.
constexpr Qt::KeyboardModifiers kCounted = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

QList<TWindowKey> BuildTable()
{
    using A = TWindowAction;
    // After the action come its index, Shown and Editing. Where several keys share an action, at
    // most one is marked Shown: Ctrl+F is displayed for QuickSearch, while Ctrl+F3 works without
    // being displayed.
    QList<TWindowKey> t = {
        {Qt::Key_C, kCtrl, A::Copy, 0, false, true},
        {Qt::Key_Insert, kCtrl, A::Copy, 0, false, true},
        {Qt::Key_F, kCtrl, A::QuickSearch, 0, true},
        {Qt::Key_F3, kCtrl, A::QuickSearch, 0, false},
        {Qt::Key_G, kCtrl, A::QuickNavigation, 0, true},
        {Qt::Key_F2, kCtrl, A::QuickNavigation, 0, false},
        {Qt::Key_L, kCtrl, A::Sound, 0, false},
        {Qt::Key_M, kCtrl, A::MemosToggle, 0, true},
        {Qt::Key_O, kCtrl, A::Open, 0, true},
        {Qt::Key_F12, kCtrl, A::Open, 0, false},
        {Qt::Key_P, kCtrl, A::PrintButton, 0, false},
        {Qt::Key_R, kCtrl, A::RandomPassage, 0, true},
        {Qt::Key_S, kCtrl, A::Save, 0, false},
        {Qt::Key_T, kCtrl, A::ToggleSidePages, 0, false},
        {Qt::Key_F1, kCtrl, A::ToggleSidePages, 0, true},
        {Qt::Key_W, kCtrl, A::PreviewButton, 0, false},
        {Qt::Key_X, kCtrl, A::NextChapter, 0, false, true},
        {Qt::Key_Z, kCtrl, A::PrevChapter, 0, false, true},
        {Qt::Key_F5, kCtrl, A::CopyPassage, 0, true},
        {Qt::Key_F10, kCtrl, A::Sound, 0, true},
        {Qt::Key_F11, kCtrl, A::PrintPreview, 0, true},
        {Qt::Key_F5, kShift, A::CopyOptions, 0, true},
        {Qt::Key_F1, kNone, A::Help, 0, true},
        {Qt::Key_F2, kNone, A::OpenPassage, 0, true},
        {Qt::Key_F3, kNone, A::Search, 0, true},
        {Qt::Key_F4, kNone, A::Dictionary, 0, true},
        {Qt::Key_F5, kNone, A::Strong, 0, true},
        {Qt::Key_F6, kNone, A::Commentary, 0, true},
        {Qt::Key_F7, kNone, A::CrossReferences, 0, true},
        {Qt::Key_F8, kNone, A::Notepad, 0, true},
        {Qt::Key_F9, kNone, A::HotKey, 0, true},
        {Qt::Key_F10, kNone, A::Options, 0, true},
        {Qt::Key_F11, kNone, A::Print, 0, true},
        {Qt::Key_F12, kNone, A::Save, 0, true},
    };
    // Ctrl+1 … Ctrl+9, Ctrl+0: the ten favourites
    for (int k = 0; k < 10; ++k)
        t.append({k < 9 ? Qt::Key_1 + k : Qt::Key_0, kCtrl, A::Favorite, k, true});
    // the main view's: the history as the key goes down, the arrows alone and the
    // chapters as it comes up
    constexpr TKeyPhase down = TKeyPhase::Down;
    constexpr TKeyPhase up = TKeyPhase::Up;
    // The value before the phase is View, which keeps these rows out of WindowKeyOf.
    t.append({
        {Qt::Key_Backspace, kNone, A::Back, 0, false, false, true, down},
        {Qt::Key_Left, kAlt, A::Back, 0, false, false, true, down},
        {Qt::Key_Right, kAlt, A::Forward, 0, false, false, true, down},
        {Qt::Key_Left, kNone, A::Back, 0, false, false, true, up},
        {Qt::Key_Right, kNone, A::Forward, 0, false, false, true, up},
        {Qt::Key_PageDown, kNone, A::NextChapterAtEnd, 0, false, false, true, up},
        {Qt::Key_PageUp, kNone, A::PrevChapterAtStart, 0, false, false, true, up},
    });
    return t;
}

}  // namespace

const QList<TWindowKey>& WindowKeys()
{
    static const QList<TWindowKey> table = BuildTable();
    return table;
}

std::optional<TWindowKey> WindowKeyOf(int key, Qt::KeyboardModifiers modifiers, TKeyFocus focus)
{
    modifiers &= kCounted;
    for (const TWindowKey& k : WindowKeys()) {
        if (!k.View && k.Key == key && k.Modifiers == modifiers) {
            // In a text field Ctrl+C, Ctrl+X and Ctrl+Z, among others, are left to the field, so
            // typing there does not change the chapter.
            if (k.Editing && focus == TKeyFocus::TextField)
                return std::nullopt;
            return k;
        }
    }
    // a function key with modifiers that have no key of their own does what the key
    // alone does; Alt+F4 is left to closing the window
    const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F12;
    // Shift+F3 has no row, so it is looked up again as F3 and gives Search, while Shift+F5 was
    // already found above as CopyOptions. The second call has no modifiers and so cannot recurse
    // further.
    if (!functionKey || modifiers == kNone || (key == Qt::Key_F4 && modifiers == Qt::AltModifier))
        return std::nullopt;
    return WindowKeyOf(key, kNone, focus);
}

// Unlike WindowKeyOf this has no fallback: key, modifiers and phase must all match. The plain Left
// key gives Back as it comes up and nothing as it goes down.
std::optional<TWindowAction> ViewKeyOf(int key, Qt::KeyboardModifiers modifiers, TKeyPhase phase)
{
    modifiers &= kCounted;
    for (const TWindowKey& k : WindowKeys()) {
        if (k.View && k.Phase == phase && k.Key == key && k.Modifiers == modifiers)
            return k.Action;
    }
    return std::nullopt;
}

TEscapeAction EscapeActionOf(bool searching, TKeyFocus focus)
{
    // A running search comes first, even when the focus is in a text field.
    if (searching)
        return TEscapeAction::StopSearch;
    return focus == TKeyFocus::TextField ? TEscapeAction::LeaveField : TEscapeAction::Minimise;
}

// The index tells the favourites apart: index 0 gives Ctrl+1 and index 9 gives Ctrl+0. An action
// without a Shown row, such as Copy, gives nothing.
std::optional<TWindowKey> ShownKeyOf(TWindowAction action, int index)
{
    for (const TWindowKey& k : WindowKeys()) {
        if (k.Shown && k.Action == action && k.Index == index)
            return k;
    }
    return std::nullopt;
}

}  // namespace shell
