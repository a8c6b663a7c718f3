// The "Go" page built alone: what the reader does with it reaches the window as
// signals, and what the window shows there says nothing back.
#include "navigation/widgets/navigation_page.h"

#include "shell/dispatcher.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace navigation;

namespace {

class NavigationPageTest : public ::testing::Test {
protected:
    TNavigationPage page;
    void SetUp() override
    {
        page.resize(320, 600);
        page.show();
        page.SetModules({QStringLiteral("Alpha"), QStringLiteral("Beta")}, 0);
        page.BookLB->addItems({QStringLiteral("Genesis"), QStringLiteral("Exodus"), QStringLiteral("Leviticus")});
        page.SetChapterLabels({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        page.ShowHistory({QStringLiteral("Genesis 1"), QStringLiteral("Exodus 2")}, 0);
    }
};

}  // namespace

TEST_F(NavigationPageTest, WhatTheWindowShowsSaysNothingBack)
{
    QSignalSpy module(&page, &TNavigationPage::moduleChosen);
    QSignalSpy book(&page, &TNavigationPage::bookChosen);
    QSignalSpy chapter(&page, &TNavigationPage::chapterChosen);
    shell::TNavigationSync sync;
    sync.BibleName = QStringLiteral("Beta");
    sync.BookRow = 1;
    sync.ChapterLabels = {QStringLiteral("1"), QStringLiteral("2")};
    sync.ChapterRow = 1;
    page.ShowPlace(sync);
    page.SelectPassage(2, 5);  // a chapter past the list selects the first
    page.ShowHistory({QStringLiteral("a")}, 3);
    EXPECT_EQ(page.BooksCB->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(page.BookRow(), 2);
    EXPECT_EQ(page.ChapterRow(), 0);
    EXPECT_EQ(page.HistoryRow(), -1);
    EXPECT_EQ(module.count() + book.count() + chapter.count(), 0);
    // a module the chooser does not hold selects nothing
    page.SelectModule(QStringLiteral("Gamma"));
    EXPECT_EQ(page.BooksCB->currentIndex(), -1);
}

TEST_F(NavigationPageTest, TheReadersChoicesBecomeSignals)
{
    QSignalSpy book(&page, &TNavigationPage::bookChosen);
    QSignalSpy chapter(&page, &TNavigationPage::chapterChosen);
    QSignalSpy history(&page, &TNavigationPage::historyActivated);
    QSignalSpy deleted(&page, &TNavigationPage::historyDeleteRequested);
    QSignalSpy entered(&page, &TNavigationPage::addressEntered);

    // a row reached with the keyboard is chosen as a click chooses it
    page.BookLB->setFocus();
    page.BookLB->setCurrentRow(0);
    QTest::keyClick(page.BookLB, Qt::Key_Down);
    EXPECT_EQ(book.count(), 1);
    QTest::mouseClick(page.ChapterLB->viewport(), Qt::LeftButton, {},
                      page.ChapterLB->visualItemRect(page.ChapterLB->item(2)).center());
    EXPECT_EQ(chapter.count(), 1);
    EXPECT_EQ(page.ChapterRow(), 2);

    // Enter runs the selected history entry; Delete asks for it to go
    page.HistoryLB->setFocus();
    QTest::keyClick(page.HistoryLB, Qt::Key_Return);
    EXPECT_EQ(history.count(), 1);
    QTest::keyClick(page.HistoryLB, Qt::Key_Delete);
    EXPECT_EQ(deleted.count(), 1);

    // Enter and a double click in the address box
    page.GoEdit->setFocus();
    QTest::keyClick(page.GoEdit, Qt::Key_Return);
    QTest::mouseDClick(page.GoEdit, Qt::LeftButton);
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(NavigationPageTest, TypingAnAddressTakesThePassageFromTheBox)
{
    EXPECT_TRUE(page.UseChoosers());
    page.GoEdit->setFocus();
    QTest::keyClicks(page.GoEdit, QStringLiteral("Jn 3:16"));
    EXPECT_FALSE(page.UseChoosers());
    EXPECT_EQ(page.Address(), QStringLiteral("Jn 3:16"));
    page.SetUseChoosers(true);
    page.SetAddress(QStringLiteral("Gen 1"));  // a text put there counts as typed
    EXPECT_FALSE(page.UseChoosers());
}
