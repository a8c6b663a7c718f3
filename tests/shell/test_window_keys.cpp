// The window's table of keys: what a key does, and the key a menu item shows.
#include "shell/window_keys.h"

#include <gtest/gtest.h>

using shell::TWindowAction;

TEST(WindowKeys, WhatAKeyDoes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        TWindowAction action;
        int index;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, true, TWindowAction::Copy, 0},
        {Qt::Key_Insert, Qt::ControlModifier, true, TWindowAction::Copy, 0},
        {Qt::Key_1, Qt::ControlModifier, true, TWindowAction::Favorite, 0},
        {Qt::Key_0, Qt::ControlModifier, true, TWindowAction::Favorite, 9},
        {Qt::Key_F5, Qt::NoModifier, true, TWindowAction::Strong, 0},
        {Qt::Key_F5, Qt::ControlModifier, true, TWindowAction::CopyPassage, 0},
        {Qt::Key_F5, Qt::ShiftModifier, true, TWindowAction::CopyOptions, 0},
        // a function key whose modifiers have no key of their own: the key alone
        {Qt::Key_F7, Qt::ShiftModifier, true, TWindowAction::CrossReferences, 0},
        {Qt::Key_F4, Qt::ControlModifier, true, TWindowAction::Dictionary, 0},
        {Qt::Key_F5, Qt::AltModifier, true, TWindowAction::Strong, 0},
        // the keypad's modifier does not count
        {Qt::Key_R, Qt::ControlModifier | Qt::KeypadModifier, true, TWindowAction::RandomPassage, 0},
        // left to the focused control or the window
        {Qt::Key_F4, Qt::AltModifier, false, TWindowAction::Copy, 0},
        {Qt::Key_C, Qt::NoModifier, false, TWindowAction::Copy, 0},
        {Qt::Key_V, Qt::ControlModifier, false, TWindowAction::Copy, 0},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false, TWindowAction::Copy, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << int(c.modifiers));
        const auto k = shell::WindowKeyOf(c.key, c.modifiers);
        ASSERT_EQ(k.has_value(), c.taken);
        if (!k)
            continue;
        EXPECT_EQ(k->Action, c.action);
        EXPECT_EQ(k->Index, c.index);
    }
}

TEST(WindowKeys, EveryShownKeyIsTheKeyThatRunsIt)
{
    // a menu item shows a key that, pressed, runs that item
    for (const shell::TWindowKey& shown : shell::WindowKeys()) {
        if (!shown.Shown)
            continue;
        const auto k = shell::WindowKeyOf(shown.Key, shown.Modifiers);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->Action, shown.Action);
        EXPECT_EQ(k->Index, shown.Index);
        // and no action shows two keys
        const auto again = shell::ShownKeyOf(shown.Action, shown.Index);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->Key, shown.Key);
        EXPECT_EQ(again->Modifiers, shown.Modifiers);
    }
    EXPECT_EQ(shell::ShownKeyOf(TWindowAction::Favorite, 9)->Key, int(Qt::Key_0));
    EXPECT_FALSE(shell::ShownKeyOf(TWindowAction::Copy).has_value());
}
