#pragma once
// The system-wide hot key and the tray icon: which combinations are registered, and
// what a press or a click does to the window. The window (and the platform piece that
// grabs the keys) carries the answer out.
#include <QString>
#include <array>

namespace prefs {

// One combination of the system-wide hot key: the letter key and its modifiers.
struct THotKeyCombination {
    char Letter;  // 'B'
    bool Win;
    bool Ctrl;
    bool Alt;
    bool Shift;
    const char* Caption;  // the choice in the options dialog
};

// Both are registered at start-up, in this order (index 0 = Win+B, 1 = Ctrl+Alt+B);
// the index chosen in the options selects the one that acts.
const std::array<THotKeyCombination, 2>& HotKeyCombinations();

enum class TWindowMove {
    None,          // the press is ignored
    ShowFromTray,  // show the hidden window (visible, restored, in front)
    Minimize,      // minimise the application (into the tray when that is on)
    BringToFront,  // restore it and bring it forward
};

// What a press of the registered combination pressedIndex does, with chosenIndex the
// index in effect, the tray switch, and the window's state.
TWindowMove HotKeyMove(int pressedIndex, int chosenIndex, bool minimizeToTray, bool windowVisible,
                       bool applicationActive);

// A click on the tray icon hides a visible window into the tray and shows a hidden one.
inline TWindowMove TrayIconMove(bool windowVisible)
{
    return windowVisible ? TWindowMove::Minimize : TWindowMove::ShowFromTray;
}

// The tray icon's hint: the window's caption cut to 255 characters.
inline QString TrayHint(const QString& caption)
{
    return caption.left(255);
}

}  // namespace prefs
