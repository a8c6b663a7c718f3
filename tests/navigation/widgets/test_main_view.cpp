// The reading side built alone: the title line, the find bar and the favourite tabs.
#include "navigation/widgets/main_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace navigation;

// Each test builds its own view and drives it by simulated input or by its setters, then reads the
// result from signal spies and the child widgets. Input has to give one signal, while setting
// captions or selecting a tab from code has to leave favoriteTabClicked silent.
TEST(MainView, TheReadersActionsBecomeSignals)
{
    TMainView view;
    view.resize(800, 600);
    view.show();
    QSignalSpy tab(&view, &TMainView::favoriteTabClicked);
    QSignalSpy title(&view, &TMainView::titleClicked);
    QSignalSpy forward(&view, &TMainView::findForward);

    QTest::mouseClick(view.BibleTabs, Qt::LeftButton, {}, view.BibleTabs->tabRect(2).center());
    // Stops the test when no signal came, because at(0) on an empty spy would be out of range.
    ASSERT_EQ(tab.count(), 1);
    EXPECT_EQ(tab.at(0).at(0).toInt(), 2);
    QTest::mouseClick(view.TitleLabel, Qt::LeftButton);
    EXPECT_EQ(title.count(), 1);
    view.SearchEdit->setFocus();
    QTest::keyClick(view.SearchEdit, Qt::Key_Return);
    EXPECT_EQ(forward.count(), 1);
}

TEST(MainView, TitleAndFavouriteTabs)
{
    TMainView view;
    QSignalSpy tab(&view, &TMainView::favoriteTabClicked);
    std::array<QString, 11> captions;
    // Fills 0 to 9 with M0 to M9, leaving index 10 for the last caption.
    for (int k = 0; k < 10; ++k)
        captions[size_t(k)] = QStringLiteral("M%1").arg(k);
    captions[10] = QStringLiteral("***");
    view.SetFavoriteTabs(captions);
    EXPECT_EQ(view.BibleTabs->tabText(0), QStringLiteral("M0"));
    EXPECT_EQ(view.BibleTabs->tabText(10), QStringLiteral("***"));
    // an index past the tabs selects the last, and says nothing
    view.SelectFavoriteTab(40);
    EXPECT_EQ(view.BibleTabs->currentIndex(), 10);
    // The spy was attached before the captions were set, so zero covers that call too.
    EXPECT_EQ(tab.count(), 0);

    view.SetTitle(QStringLiteral("Genesis 1"), QStringLiteral("KJV Genesis 1"));
    EXPECT_EQ(view.TitleLabel->text(), QStringLiteral("Genesis 1"));
    EXPECT_EQ(view.TitleLabel->toolTip(), QStringLiteral("KJV Genesis 1"));
    EXPECT_TRUE(view.TitleLabel->font().bold());
}
