// What the system-wide hot key and the tray icon do to the window.
#include <gtest/gtest.h>

#include "prefs/hot_key.h"

using namespace prefs;

TEST(HotKeyCombinations, WinBFirstThenCtrlAltB)
{
    const auto& c = HotKeyCombinations();
    EXPECT_EQ(c[0].Letter, 'B');
    EXPECT_TRUE(c[0].Win);
    EXPECT_FALSE(c[0].Ctrl || c[0].Alt || c[0].Shift);
    EXPECT_EQ(c[1].Letter, 'B');
    EXPECT_TRUE(c[1].Ctrl && c[1].Alt);
    EXPECT_FALSE(c[1].Win || c[1].Shift);
}

TEST(HotKeyMove, FollowsTheChoiceTheTraySwitchAndTheWindowsState)
{
    using M = TWindowMove;
    struct Case {
        int pressed, chosen;
        bool tray, visible, active;
        M move;
    };
    const Case cases[] = {
        // the combination not chosen does nothing, whatever the state
        {0, 1, false, true, true, M::None},
        {1, 0, true, false, false, M::None},
        // with the tray: hidden comes back, active goes into the tray, behind comes forward
        {1, 1, true, false, false, M::ShowFromTray},
        {1, 1, true, false, true, M::ShowFromTray},
        {0, 0, true, true, true, M::Minimize},
        {0, 0, true, true, false, M::BringToFront},
        // without it: active goes down, anything else is restored and brought forward
        {0, 0, false, true, true, M::Minimize},
        {0, 0, false, true, false, M::BringToFront},
        {1, 1, false, false, false, M::BringToFront},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HotKeyMove(c.pressed, c.chosen, c.tray, c.visible, c.active), c.move)
            << c.pressed << c.chosen << c.tray << c.visible << c.active;
}

TEST(TrayIcon, AClickTogglesTheWindowAndTheHintIsCut)
{
    EXPECT_EQ(TrayIconMove(true), TWindowMove::Minimize);
    EXPECT_EQ(TrayIconMove(false), TWindowMove::ShowFromTray);
    EXPECT_EQ(TrayHint(QString(300, QLatin1Char('x'))).size(), 255);
    EXPECT_EQ(TrayHint(QStringLiteral("Lumenvera")), QStringLiteral("Lumenvera"));
}
