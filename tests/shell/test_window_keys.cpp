// The window's table of keys: what a key does, and the key a menu item shows.
#include "shell/window_keys.h"

#include <gtest/gtest.h>

#include <optional>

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

// In a text field the keys it edits with are its own; the window's other keys work there
// as anywhere else.
TEST(WindowKeys, ATextFieldKeepsItsEditingKeys)
{
    using shell::TKeyFocus;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<TWindowAction> elsewhere;
        std::optional<TWindowAction> inTextField;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {Qt::Key_X, ctrl, TWindowAction::NextChapter, std::nullopt},
        {Qt::Key_Z, ctrl, TWindowAction::PrevChapter, std::nullopt},
        {Qt::Key_C, ctrl, TWindowAction::Copy, std::nullopt},
        {Qt::Key_Insert, ctrl, TWindowAction::Copy, std::nullopt},
        {Qt::Key_R, ctrl, TWindowAction::RandomPassage, TWindowAction::RandomPassage},
        {Qt::Key_F, ctrl, TWindowAction::QuickSearch, TWindowAction::QuickSearch},
        {Qt::Key_G, ctrl, TWindowAction::QuickNavigation, TWindowAction::QuickNavigation},
        {Qt::Key_M, ctrl, TWindowAction::MemosToggle, TWindowAction::MemosToggle},
        {Qt::Key_T, ctrl, TWindowAction::ToggleSidePages, TWindowAction::ToggleSidePages},
        {Qt::Key_3, ctrl, TWindowAction::Favorite, TWindowAction::Favorite},
        {Qt::Key_F5, ctrl, TWindowAction::CopyPassage, TWindowAction::CopyPassage},
        {Qt::Key_F5, Qt::ShiftModifier, TWindowAction::CopyOptions, TWindowAction::CopyOptions},
        {Qt::Key_F2, Qt::NoModifier, TWindowAction::OpenPassage, TWindowAction::OpenPassage},
        {Qt::Key_F4, ctrl, TWindowAction::Dictionary, TWindowAction::Dictionary},
        // the keypad's modifier does not make an editing key the window's
        {Qt::Key_Insert, ctrl | Qt::KeypadModifier, TWindowAction::Copy, std::nullopt},
        // never the window's keys
        {Qt::Key_V, ctrl, std::nullopt, std::nullopt},
        {Qt::Key_A, ctrl, std::nullopt, std::nullopt},
        {Qt::Key_Z, ctrl | Qt::ShiftModifier, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << int(c.modifiers));
        const auto elsewhere = shell::WindowKeyOf(c.key, c.modifiers, TKeyFocus::Elsewhere);
        const auto inField = shell::WindowKeyOf(c.key, c.modifiers, TKeyFocus::TextField);
        ASSERT_EQ(elsewhere.has_value(), c.elsewhere.has_value());
        ASSERT_EQ(inField.has_value(), c.inTextField.has_value());
        if (elsewhere) {
            EXPECT_EQ(elsewhere->Action, *c.elsewhere);
        }
        if (inField) {
            EXPECT_EQ(inField->Action, *c.inTextField);
        }
    }
    // no key a menu item shows is an editing key: every shortcut the menus show works in
    // a text field too
    for (const shell::TWindowKey& k : shell::WindowKeys()) {
        EXPECT_FALSE(k.Shown && k.Editing) << k.Key;
    }
}

TEST(WindowKeys, Escape)
{
    using shell::TEscapeAction;
    using shell::TKeyFocus;
    const struct {
        bool searching;
        TKeyFocus focus;
        TEscapeAction action;
    } cases[] = {
        {true, TKeyFocus::Elsewhere, TEscapeAction::StopSearch},
        {true, TKeyFocus::TextField, TEscapeAction::StopSearch},
        {false, TKeyFocus::TextField, TEscapeAction::LeaveField},
        {false, TKeyFocus::Elsewhere, TEscapeAction::Minimise},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::EscapeActionOf(c.searching, c.focus), c.action) << c.searching << int(c.focus);
}

// The main view's keys move through the history and the chapters: some as the key goes
// down, the arrows alone and the page keys as it comes up. The window leaves them to
// the view (a text field keeps its Backspace and arrows).
TEST(WindowKeys, TheMainViewsKeys)
{
    using shell::TKeyPhase;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        TKeyPhase phase;
        std::optional<TWindowAction> action;
    } cases[] = {
        {Qt::Key_Backspace, none, TKeyPhase::Down, TWindowAction::Back},
        {Qt::Key_Backspace, none, TKeyPhase::Up, std::nullopt},
        {Qt::Key_Left, alt, TKeyPhase::Down, TWindowAction::Back},
        {Qt::Key_Left, alt, TKeyPhase::Up, std::nullopt},  // not a second step back
        {Qt::Key_Right, alt, TKeyPhase::Down, TWindowAction::Forward},
        {Qt::Key_Left, none, TKeyPhase::Up, TWindowAction::Back},
        {Qt::Key_Left, none, TKeyPhase::Down, std::nullopt},
        {Qt::Key_Right, none, TKeyPhase::Up, TWindowAction::Forward},
        {Qt::Key_Right, Qt::ShiftModifier, TKeyPhase::Up, std::nullopt},  // selects
        {Qt::Key_PageDown, none, TKeyPhase::Up, TWindowAction::NextChapterAtEnd},
        {Qt::Key_PageDown, none, TKeyPhase::Down, std::nullopt},
        {Qt::Key_PageDown, Qt::ControlModifier, TKeyPhase::Up, std::nullopt},
        {Qt::Key_PageUp, none, TKeyPhase::Up, TWindowAction::PrevChapterAtStart},
        {Qt::Key_PageUp, none | Qt::KeypadModifier, TKeyPhase::Up, TWindowAction::PrevChapterAtStart},
        {Qt::Key_Insert, Qt::ControlModifier, TKeyPhase::Down, std::nullopt},  // the window's copy key
        {Qt::Key_X, Qt::ControlModifier, TKeyPhase::Down, std::nullopt},       // the window's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << int(c.modifiers) << " phase "
                                        << int(c.phase));
        EXPECT_EQ(shell::ViewKeyOf(c.key, c.modifiers, c.phase), c.action);
    }
    for (const shell::TWindowKey& k : shell::WindowKeys()) {
        if (!k.View)
            continue;
        SCOPED_TRACE(testing::Message() << "view key " << k.Key);
        EXPECT_FALSE(shell::WindowKeyOf(k.Key, k.Modifiers).has_value());
        EXPECT_FALSE(k.Shown);
    }
}
