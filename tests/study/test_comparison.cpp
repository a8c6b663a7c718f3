// The comparison of one verse in every installed translation.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "engine/bible.h"
#include "study/comparison.h"
#include "tests/study/made_module.h"
#include "tests/support/test_support.h"

using study::ComposeComparison;

// Three modules are installed but two rows come out: the one without the New Testament is dropped,
// and the translation on screen, itself in the list, is not repeated.
TEST(Comparison, ANewTestamentVerseLeavesOutAnOldTestamentModule)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    // Keeps the first 39 books of the descriptor, and changes BookQty and the testament flag to
    // match. Genesis alone gets a file; the comparison must leave the module out for John 3.
    const QString oldOnly =
        testsupport::MakeModule(dir.path() + QStringLiteral("/oldonly"), testsupport::PlainBible(),
                                {{"NewTestament = Y", "NewTestament = N"}, {"BookQty = 66", "BookQty = 39"}}, 1,
                                {QStringLiteral("01_genesis.htm")}, 39);
    ASSERT_FALSE(oldOnly.isEmpty());
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::StrongsBible()));
    main.OpenChapter(43, 3);
    // The translation on screen is put second on purpose of the order check: its row still has to
    // come first.
    const QStringList installed = {oldOnly, testsupport::SharedDescriptor(testsupport::StrongsBible()),
                                   testsupport::SharedDescriptor(testsupport::PlainBible())};

    // The last argument decides whether Strong's numbers stay in the text. Since the verse number
    // is cut off the row, a digit in the first row can only be one of them.
    const struct {
        bool strongsShown;
        bool digitsInFirstRow;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        const auto table = ComposeComparison(main, second, 16, installed, c.strongsShown);
        // The table is optional and is dereferenced right below, so an empty one has to end the
        // test here.
        ASSERT_TRUE(table.has_value());
        // the translation on screen, then the other one that has the New Testament
        ASSERT_EQ(table->Rows.size(), 2);
        EXPECT_EQ(table->Rows.at(0).ShortPath, main.ShortPath);
        EXPECT_EQ(table->Rows.at(1).ShortPath, testsupport::PlainBible().toLower());
        for (const auto& row : table->Rows) {
            EXPECT_EQ(row.Book, 43);
            EXPECT_EQ(row.Chapter, 3);
            EXPECT_EQ(row.Verse, 16);
            EXPECT_FALSE(row.Text.isEmpty());
            EXPECT_FALSE(row.Text.startsWith(QStringLiteral("16"))) << row.Text.toStdString();
        }
        EXPECT_EQ(table->Rows.at(0).Text.contains(QRegularExpression(QStringLiteral("\\d"))), c.digitsInFirstRow)
            << table->Rows.at(0).Text.toStdString();
        // Two rows make five lines: the opening tag, the first row, a rule, the second row and the
        // closing tag. The rule stands between rows only.
        ASSERT_EQ(table->Lines.size(), 5);
        EXPECT_EQ(table->Lines.at(0), QStringLiteral("<font size=+1><table>"));
        // The link holds module, book, chapter and verse; the final 0 takes the place of a last
        // verse, as there is no range.
        EXPECT_TRUE(table->Lines.at(1).startsWith(
            QStringLiteral("<tr><td valign=top><a href=\"go %1 43 3 16 0\">").arg(main.ShortPath)));
        EXPECT_EQ(table->Lines.at(2), QStringLiteral("<tr><td></td><td><hr width=100%></td></tr>"));
        EXPECT_EQ(table->Lines.at(4), QStringLiteral("</table>"));
    }
}

TEST(Comparison, APsalmInAModuleOfAnotherNumberingShowsItsOwnVerse)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    // Psalms counted with their titles, in a module whose books are not in English order
    const QString common =
        testsupport::MakeModule(dir.path() + QStringLiteral("/common"), testsupport::PlainBible(),
                                {{"EnglishPsalms = Y", "EnglishPsalms = N"}, {"ChapterQty = 16", "ChapterQty = 17"}}, 1,
                                {QStringLiteral("19_psalms.htm")});
    ASSERT_FALSE(common.isEmpty());
    engine::TBible main;
    engine::TBible second;
    main.LoadIniFile(testsupport::SharedDescriptor(testsupport::StrongsBible()));
    main.OpenChapter(19, 51);

    // Psalm 51 is 50 in the other numbering, and its title counts as two verses: 3 becomes 5 and
    // 19 becomes 21. Verse 1 stays 1, so that the row starts with the title.
    const struct {
        int verse;
        int chapter, expectedVerse;
    } cases[] = {{3, 50, 5}, {1, 50, 1}, {19, 50, 21}};
    for (const auto& c : cases) {
        // The list names only the other module, yet the table has two rows: the translation on
        // screen is added even when it is not listed.
        const auto table = ComposeComparison(main, second, c.verse, {common}, false);
        ASSERT_TRUE(table.has_value());
        ASSERT_EQ(table->Rows.size(), 2) << c.verse;
        const auto& row = table->Rows.at(1);
        EXPECT_EQ(row.Book, 19);
        EXPECT_EQ(row.Chapter, c.chapter);
        EXPECT_EQ(row.Verse, c.expectedVerse);
        EXPECT_TRUE(
            table->Lines.at(3).contains(QStringLiteral("\"go common 19 %1 %2 0\"").arg(c.chapter).arg(c.expectedVerse)))
            << table->Lines.at(3).toStdString();
    }
}

TEST(Comparison, NothingForABook)
{
    engine::TBible main;
    engine::TBible second;
    // The flag is set by hand on a module that was never loaded. The answer is an empty optional,
    // not a table without rows, so callers have to test it before use.
    main.Bible = false;
    EXPECT_FALSE(ComposeComparison(main, second, 1, {}, false).has_value());
}
