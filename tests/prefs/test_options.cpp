// Taking over what the options dialog gives back after OK.
#include <gtest/gtest.h>

#include "prefs/options.h"

using namespace prefs;

namespace {

// Checks how ApplyOptions merges the values chosen in the options dialog into the values in
// effect, and which changes it reports. A case takes the InEffect() baseline, builds a chosen set
// beside it and alters the fields under test. It then looks at the first argument, which
// ApplyOptions updates in place, and at the returned flags. SecondFolderEntry and CharsetChoices
// are checked on their own, without ApplyOptions.
TOptionValues InEffect()
{
    TOptionValues v;
    v.CopyOptions.CopyVerseNumbers = true;
    v.CopyOptions.AddModuleName = false;
    // Names stand at both ends and the slots between are empty, so a slot that was wrongly cleared
    // or shifted shows up in the favourites test.
    v.Favorites = {QStringLiteral("King James"),
                   QStringLiteral("World English"),
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   QStringLiteral("Old Favourite")};
    v.SecondPath = QStringLiteral("/data/more/");
    v.MinimizeToTray = false;
    v.HotKeyIndex = 0;
    return v;
}

}  // namespace

TEST(ApplyOptions, TakesOverTheCopyOptionsTheTraySwitchAndTheHotKey)
{
    TOptionValues effect = InEffect();
    TOptionValues chosen = effect;
    chosen.CopyOptions.CopyVerseNumbers = false;
    chosen.CopyOptions.AddModuleName = true;
    chosen.CopyOptions.Reference = engine::TCopyReference::FullAtEnd;
    chosen.MinimizeToTray = true;
    chosen.HotKeyIndex = 1;
    const TOptionChanges changes = ApplyOptions(effect, chosen);
    EXPECT_FALSE(effect.CopyOptions.CopyVerseNumbers);
    EXPECT_TRUE(effect.CopyOptions.AddModuleName);
    EXPECT_EQ(effect.CopyOptions.Reference, engine::TCopyReference::FullAtEnd);
    EXPECT_TRUE(effect.MinimizeToTray);
    EXPECT_EQ(effect.HotKeyIndex, 1);
    // Both fields were copied unchanged into the chosen set: the flags report a difference, not
    // merely that a value was handed over.
    EXPECT_FALSE(changes.FavoritesChanged);
    EXPECT_FALSE(changes.SecondPathChanged);
}

TEST(ApplyOptions, AHotKeyChoiceOutOfRangeKeepsTheOneInEffect)
{
    // The numbers just below and just above the indices 0 and 1. The index in effect is set to 1,
    // so a fallback to 0 would be noticed.
    for (int bad : {-1, 2}) {
        TOptionValues effect = InEffect();
        effect.HotKeyIndex = 1;
        TOptionValues chosen = effect;
        chosen.HotKeyIndex = bad;
        ApplyOptions(effect, chosen);
        EXPECT_EQ(effect.HotKeyIndex, 1) << bad;
    }
}

// A box without a choice keeps its favourite; a box with one replaces it.
TEST(ApplyOptions, FavouritesWithoutAChoiceStayAsTheyWere)
{
    TOptionValues effect = InEffect();
    // Default values rather than a copy, so the boxes not set below carry no choice. The copy
    // options and the second folder are carried over to leave the favourites as the point of the
    // test.
    TOptionValues chosen;
    chosen.CopyOptions = effect.CopyOptions;
    chosen.SecondPath = effect.SecondPath;
    chosen.Favorites[1] = QStringLiteral("Tiny Bible");  // Ctrl+2
    chosen.Favorites[9] = QString();                     // Ctrl+0: no choice
    const TOptionChanges changes = ApplyOptions(effect, chosen);
    EXPECT_TRUE(changes.FavoritesChanged);
    EXPECT_EQ(effect.Favorites[0], QStringLiteral("King James"));
    EXPECT_EQ(effect.Favorites[1], QStringLiteral("Tiny Bible"));
    EXPECT_EQ(effect.Favorites[9], QStringLiteral("Old Favourite"));

    // the same names again change nothing
    EXPECT_FALSE(ApplyOptions(effect, effect).FavoritesChanged);
}

// The catalogue is scanned again only for another second folder (a cleared one counts).
TEST(ApplyOptions, OnlyAnotherSecondFolderAsksForANewScan)
{
    struct Case {
        const char* chosen;
        bool rescan;
    };
    const Case cases[] = {
        {"/data/more/", false},
        {"/data/other/", true},
        {"", true},
        {"/data/More/", true},  // another folder on a system that tells letter case apart
    };
    for (const Case& c : cases) {
        // A fresh baseline for each row, because ApplyOptions overwrites the path that the next
        // row compares with.
        TOptionValues effect = InEffect();
        TOptionValues chosen = effect;
        chosen.SecondPath = QString::fromUtf8(c.chosen);
        EXPECT_EQ(ApplyOptions(effect, chosen).SecondPathChanged, c.rescan) << c.chosen;
        // The path is taken over in every row, the cleared one included; the flag only tells
        // whether a new scan is due.
        EXPECT_EQ(effect.SecondPath, QString::fromUtf8(c.chosen));
    }
}

TEST(SecondFolderEntry, EndsWithASeparator)
{
    struct Case {
        const char* picked;
        const char* entry;
    };
    // A picked folder gains one separator if it lacks it and is not given a second. An empty pick
    // stays empty, since "/" would name the root folder.
    const Case cases[] = {
        {"/data/more", "/data/more/"},
        {"/data/more/", "/data/more/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondFolderEntry(QString::fromUtf8(c.picked)), QString::fromUtf8(c.entry)) << c.picked;
}

// The character set of texts that name none is one the options offer; another number
// keeps the one in effect.
TEST(ApplyOptions, TheCharacterSetIsOneTheOptionsOffer)
{
    // With 204 in effect, 161 is offered and replaces it, 204 itself is no change, and 12345 and
    // -1 are refused without a flag. 0 is a real choice here, not a sign for "nothing chosen".
    const struct {
        int chosen;
        int kept;
        bool changed;
    } cases[] = {{0, 0, true},      {161, 161, true},    {1, 1, true},
                 {204, 204, false}, {12345, 204, false}, {-1, 204, false}};
    for (const auto& c : cases) {
        TOptionValues effect = InEffect();
        effect.Charset = 204;
        TOptionValues chosen = effect;
        chosen.Charset = c.chosen;
        const TOptionChanges changes = ApplyOptions(effect, chosen);
        EXPECT_EQ(effect.Charset, c.kept) << c.chosen;
        EXPECT_EQ(changes.CharsetChanged, c.changed) << c.chosen;
    }
    const auto offers = [](int charset) {
        for (const TCharsetChoice& c : CharsetChoices())
            if (c.Charset == charset)
                return true;
        return false;
    };
    for (const int charset : {0, 204, 161, 177, 1})
        EXPECT_TRUE(offers(charset)) << charset;
}
