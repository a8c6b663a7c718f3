/*
 * Turns a press of a registered combination into the move the window should make; the window
 * itself is not touched here.
 */
#include "prefs/hot_key.h"

namespace prefs {

const std::array<THotKeyCombination, 2>& HotKeyCombinations()
{
    static const std::array<THotKeyCombination, 2> combinations = {{
        {'B', true, false, false, false, "Win + B"},
        {'B', false, true, true, false, "Ctrl + Alt + B"},
    }};
    return combinations;
}

TWindowMove HotKeyMove(int pressedIndex, int chosenIndex, bool minimizeToTray, bool windowVisible,
                       bool applicationActive)
{
    // With both combinations registered, a press of the one not chosen must do nothing.
    if (pressedIndex != chosenIndex)
        return TWindowMove::None;
    if (minimizeToTray) {
        // Tested before applicationActive, so that a hidden window is shown whether or not the
        // application is active.
        if (!windowVisible)
            return TWindowMove::ShowFromTray;
        return applicationActive ? TWindowMove::Minimize : TWindowMove::BringToFront;
    }
    return applicationActive ? TWindowMove::Minimize : TWindowMove::BringToFront;
}

}  // namespace prefs
