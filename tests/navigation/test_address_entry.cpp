#include "navigation/address_entry.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace navigation;

namespace {

QString ModuleIni(const QString& folder)
{
    return testsupport::FixturesDir() + QStringLiteral("navigation/program/") + folder + QStringLiteral("/setup.ini");
}

// "Mini": Alpha (2 chapters), Beta (1), Gamma (3); "zero": one book whose chapters
// are labelled from 0.
struct Modules : ::testing::Test {
    TBible mini;
    TBible zero;
    void SetUp() override
    {
        mini.LoadIniFile(ModuleIni(QStringLiteral("Mini")));
        zero.LoadIniFile(ModuleIni(QStringLiteral("zero")));
    }
};

}  // namespace

TEST_F(Modules, TypedAddresses)
{
    struct Case {
        const char* typed;
        QStringList links;
        bool showLinks;
        const char* edit;
        const char* command;
    };
    const Case cases[] = {
        // a book and a chapter only: verse 1, and the box shows the reference with ":1"
        {"Ga 2", {"Ga 2:1"}, false, "Ga 2:1", "go mini 3 2 1 0"},
        {"gam 3:2-3", {"gam 3:2-3"}, false, "gam 3:2-3", "go mini 3 3 2 3"},
        // two references: both listed, the first is the one shown
        {"Ga 3:2; Be 1:4", {"Ga 3:2", "Be 1:4"}, true, "Ga 3:2", "go mini 3 3 2 0"},
        {"Al 1:1-2, 3; 2:1", {"Al 1:1-2", "Al 1:3", "Al 2:1"}, true, "Al 1:1-2", "go mini 1 1 1 2"},
        // a book name the module does not know: the reference itself is handed on
        {"Xy 1:1", {"Xy 1:1"}, false, "Xy 1:1", "Xy 1:1"},
        // blank: nothing at all
        {"   ", {}, false, "   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TTypedAddress t = ParseTypedAddress(mini, QString::fromUtf8(c.typed));
        EXPECT_EQ(t.Links, c.links);
        EXPECT_EQ(t.ShowLinks, c.showLinks);
        EXPECT_EQ(t.EditText, QString::fromUtf8(c.edit));
        EXPECT_EQ(t.Command, QString::fromUtf8(c.command));
    }
}

TEST_F(Modules, ChoosingAnotherReferenceOfTheList)
{
    const TTypedAddress t = ParseTypedAddress(mini, QStringLiteral("Ga 3:2; Be 1:4"));
    ASSERT_EQ(t.Links.size(), 2);
    EXPECT_EQ(ReferenceCommand(mini, t.Links.at(1)), QStringLiteral("go mini 2 1 4 0"));
}

TEST_F(Modules, ATextWhereANumberBelongsIsAConversionError)
{
    try {
        ParseTypedAddress(mini, QStringLiteral("Ga 2:x"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid integer value"));
    }
}

TEST_F(Modules, ChapterZeroModule)
{
    // the list starts with "0", and its first row is chapter index 1
    EXPECT_EQ(ChooserCommand(zero, 0, 0), QStringLiteral("go zero 1 1"));
    EXPECT_EQ(ChooserCommand(zero, 0, 1), QStringLiteral("go zero 1 2"));
    // a typed chapter is the label the reader sees
    EXPECT_EQ(ParseTypedAddress(zero, QStringLiteral("Pro 0")).Command, QStringLiteral("go zero 1 1 1 0"));
    EXPECT_EQ(ParseTypedAddress(zero, QStringLiteral("Pro 1:1")).Command, QStringLiteral("go zero 1 2 1 0"));
    // and the quick navigation box offers the labels, so its text leads back to the same chapter
    zero.OpenChapter(1, 2);
    const QString shown = QuickNavigationText(zero, 1, 1);
    EXPECT_EQ(shown, QStringLiteral("Pro.1"));
    EXPECT_EQ(ParseTypedAddress(zero, shown).Command, QStringLiteral("go zero 1 2 1 0"));
}

TEST_F(Modules, PreviousAndNextChapterAcrossBooks)
{
    struct Case {
        int book, chapter;
        const char* prev;
        const char* next;
    };
    const Case cases[] = {
        {1, 1, "", "go mini 1 2"},             // the very first chapter has no previous one
        {1, 2, "go mini 1 1", "go mini 2 1"},  // last chapter of a book: first of the next
        {2, 1, "go mini 1 2", "go mini 3 1"},  // first chapter: last chapter of the previous book
        {3, 1, "go mini 2 1", "go mini 3 2"},
        {3, 3, "go mini 3 2", ""},  // the very last chapter has no next one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.book << " " << c.chapter);
        mini.OpenChapter(c.book, c.chapter);
        EXPECT_EQ(PrevChapterCommand(mini), QString::fromUtf8(c.prev));
        EXPECT_EQ(NextChapterCommand(mini), QString::fromUtf8(c.next));
    }
}

TEST_F(Modules, RandomPassageStaysInsideTheModule)
{
    // the lowest and the highest draw of every choice
    EXPECT_EQ(RandomPassageCommand(mini, [](int) { return 0; }), QStringLiteral("go mini 1 1 1"));
    EXPECT_EQ(RandomPassageCommand(mini, [](int n) { return n - 1; }), QStringLiteral("go mini 3 3 3"));
    for (int i = 0; i < 200; ++i) {
        const QStringList f = RandomPassageCommand(mini).split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 5);
        const int b = f[2].toInt(), c = f[3].toInt(), v = f[4].toInt();
        ASSERT_TRUE(b >= 1 && b <= 3);
        ASSERT_TRUE(c >= 1 && c <= mini.ChapterQty[b]);
        ASSERT_GE(v, 1);
    }
}

TEST_F(Modules, QuickNavigationOffersWhatThePageShows)
{
    mini.OpenChapter(3, 3);
    EXPECT_EQ(QuickNavigationText(mini, 1, 3), QStringLiteral("Ga.3"));
    EXPECT_EQ(QuickNavigationText(mini, 2, 3), QStringLiteral("Ga.3:2,3"));
    EXPECT_EQ(QuickNavigationText(mini, 3, 3), QStringLiteral("Ga.3:3"));
}

// A folder name is written as it is, even one that looks like a place holder.
TEST_F(Modules, AFolderNameWithAPercentSignStaysAsItIs)
{
    mini.ShortPath = QStringLiteral("my%1%2");
    mini.OpenChapter(2, 1);
    const QString folder = QStringLiteral("go my%1%2 ");
    EXPECT_EQ(ChooserCommand(mini, 2, 1), folder + QStringLiteral("3 2"));
    EXPECT_EQ(NextChapterCommand(mini), folder + QStringLiteral("3 1"));
    EXPECT_EQ(ParseTypedAddress(mini, QStringLiteral("Gam 3:2")).Command, folder + QStringLiteral("3 3 2 0"));
    EXPECT_EQ(RandomPassageCommand(mini, [](int) { return 0; }), folder + QStringLiteral("1 1 1"));
}
