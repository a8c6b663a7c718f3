// The search page built alone: what the reader does with it reaches the window as
// signals; the option boxes and the range chooser give what the search needs.
#include "navigation/widgets/search_page.h"

#include "platform/widgets/html_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace navigation;

namespace {

class SearchPageTest : public ::testing::Test {
protected:
    TSearchPage page;
    void SetUp() override
    {
        page.resize(320, 400);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    // A result page long enough to scroll.
    static QString LongPage(int page)
    {
        QString html = QStringLiteral("<p>page %1</p>").arg(page);
        for (int i = 0; i < 200; ++i)
            html += QStringLiteral("<p>line %1</p>").arg(i);
        return html + QStringLiteral("<a name=\"endofsearchresults\"><p>end</p>");
    }
};

}  // namespace

TEST_F(SearchPageTest, FindAndEnterAskForASearch)
{
    QSignalSpy find(&page, &TSearchPage::findRequested);
    QTest::mouseClick(page.FindButton, Qt::LeftButton);
    // the keys go where a real keyboard sends them: to the focused widget (the box,
    // which hands them on to its line edit)
    page.SearchCB->setFocus();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, QStringLiteral("light"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(focused, key);
    EXPECT_EQ(find.count(), 3);
    EXPECT_EQ(page.Query(), QStringLiteral("light"));
    EXPECT_EQ(page.SearchCB->count(), 0);  // Enter does not add the query to the list itself
}

TEST_F(SearchPageTest, RememberedQueriesStandNewestFirstAndKeepTheTypedText)
{
    page.SetQuery(QStringLiteral("one"));
    page.RememberQuery(QStringLiteral("one"));
    page.SetQuery(QStringLiteral("two"));
    page.RememberQuery(QStringLiteral("two"));
    page.RememberQuery(QStringLiteral("one"));
    ASSERT_EQ(page.SearchCB->count(), 2);
    EXPECT_EQ(page.SearchCB->itemText(0), QStringLiteral("one"));
    EXPECT_EQ(page.SearchCB->itemText(1), QStringLiteral("two"));
    EXPECT_EQ(page.Query(), QStringLiteral("two"));
}

TEST_F(SearchPageTest, ExactPhraseClearsTheOtherBoxesOnce)
{
    for (QCheckBox* b : {page.CBAll, page.CBPhrase, page.CBParts, page.CBCase})
        b->setChecked(true);
    QTest::mouseClick(page.CBExactPhrase, Qt::LeftButton, {}, QPoint(5, page.CBExactPhrase->height() / 2));
    ASSERT_TRUE(page.CBExactPhrase->isChecked());
    const TSearchBoxes b = page.Boxes();
    EXPECT_FALSE(b.AtLeastOneWord || b.InOrder || b.WholeWords || b.CaseSensitive);
    EXPECT_TRUE(b.ExactPhrase);
    // they may be checked again afterwards
    page.CBCase->setChecked(true);
    EXPECT_TRUE(page.Boxes().CaseSensitive);
    EXPECT_EQ(int(SearchOptionsOf(page.Boxes())), int(engine::AllWords | engine::AnyOrder | engine::ExactPhrase));
}

// "Ignore accents" stands beside the case box, goes with the other boxes and asks the
// search to ignore accents.
TEST_F(SearchPageTest, IgnoreAccentsBox)
{
    EXPECT_FALSE(page.Boxes().IgnoreAccents);
    page.CBAccents->setChecked(true);
    EXPECT_TRUE(page.Boxes().IgnoreAccents);
    EXPECT_TRUE(SearchOptionsOf(page.Boxes()) & engine::IgnoreAccents);
    QTest::mouseClick(page.SearchOptionsButton, Qt::LeftButton);
    EXPECT_FALSE(page.CBAccents->isVisible());
    QTest::mouseClick(page.SearchOptionsButton, Qt::LeftButton);
    EXPECT_FALSE(page.CBAccents->isHidden());
}

TEST_F(SearchPageTest, OptionsButtonHidesAndShowsTheBoxes)
{
    ASSERT_TRUE(page.OptionsShown());
    QTest::mouseClick(page.SearchOptionsButton, Qt::LeftButton);
    EXPECT_FALSE(page.OptionsShown());
    EXPECT_FALSE(page.CBExactPhrase->isVisible());
    EXPECT_EQ(page.SearchOptionsButton->text(), QStringLiteral(">"));
    EXPECT_TRUE(page.SearchCB->hasFocus() || page.SearchCB->lineEdit()->hasFocus());
    QTest::mouseClick(page.SearchOptionsButton, Qt::LeftButton);
    EXPECT_TRUE(page.OptionsShown());
    EXPECT_EQ(page.SearchOptionsButton->text(), QStringLiteral("<"));
}

// A box's caption is what its check mark makes true; its tip says what the search does now.
TEST_F(SearchPageTest, BoxesKeepTheirCaptionAndTellTheirStateInTheTip)
{
    page.CBParts->setText(QStringLiteral("whole words"));
    page.SetOptionCaptions({QStringLiteral("parts of words"), QStringLiteral("all words"), QStringLiteral("any case"),
                            QStringLiteral("any order")});
    EXPECT_EQ(page.CBParts->text(), QStringLiteral("whole words"));
    EXPECT_EQ(page.CBParts->toolTip(), QStringLiteral("parts of words"));
    page.CBParts->setChecked(true);
    EXPECT_EQ(page.CBParts->text(), QStringLiteral("whole words"));
    EXPECT_EQ(page.CBParts->toolTip(), QStringLiteral("whole words"));
    page.CBParts->setChecked(false);
    EXPECT_EQ(page.CBParts->toolTip(), QStringLiteral("parts of words"));
    // another language: new captions and tips
    page.CBParts->setText(QStringLiteral("nur ganze W\u00F6rter"));
    page.SetOptionCaptions({QStringLiteral("auch Wortteile"), QStringLiteral("all words"), QStringLiteral("any case"),
                            QStringLiteral("any order")});
    EXPECT_EQ(page.CBParts->text(), QStringLiteral("nur ganze W\u00F6rter"));
    EXPECT_EQ(page.CBParts->toolTip(), QStringLiteral("auch Wortteile"));
}

TEST_F(SearchPageTest, RangesGiveTheirBookSets)
{
    engine::TBookSet all, second;
    all.set(0);
    all.set(1);
    second.set(1);
    page.SetRanges({{QStringLiteral("All"), all}, {QStringLiteral("Two"), second}});
    EXPECT_EQ(page.CBList->currentIndex(), 0);
    EXPECT_EQ(page.ChosenBooks(), all);
    page.CBList->setCurrentIndex(1);
    EXPECT_EQ(page.ChosenBooks(), second);
    page.SetRanges({});
    EXPECT_TRUE(page.ChosenBooks().none());
}

TEST_F(SearchPageTest, PageSizeFromTheBox)
{
    QSignalSpy changed(&page, &TSearchPage::pageSizeChanged);
    EXPECT_EQ(page.PageSize(), 50);
    page.CBQty->setCurrentIndex(page.CBQty->count() - 1);
    EXPECT_EQ(page.PageSize(), AllResultsPageSize);
    EXPECT_EQ(changed.count(), 0);  // the program's choice is no reader's choice
}

TEST_F(SearchPageTest, LinksOfTheResultViewReachTheWindow)
{
    QSignalSpy clicked(&page, &TSearchPage::resultLinkClicked);
    bool handled = false;
    page.SearchBrowser->OnHotSpotClick(*page.SearchBrowser, QStringLiteral("go kjv 1 1 1 0"), handled);
    page.SearchBrowser->OnHotSpotClick(*page.SearchBrowser, QStringLiteral("2"), handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("go kjv 1 1 1 0"));
    EXPECT_EQ(clicked.at(1).at(0).toString(), QStringLiteral("2"));
}

TEST_F(SearchPageTest, PageKeysTurnThePageOnlyAtTheEdges)
{
    QSignalSpy turn(&page, &TSearchPage::pageTurnRequested);
    page.ShowResults(LongPage(2), 2, 0);
    ASSERT_TRUE(page.SearchBrowser->hasFocus());
    ASSERT_GT(page.SearchBrowser->verticalScrollBar()->maximum(), 0);

    // Page Up at the top: the page before, to be shown from its end
    QTest::keyClick(page.SearchBrowser, Qt::Key_PageUp);
    ASSERT_EQ(turn.count(), 1);
    EXPECT_EQ(turn.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(turn.at(0).at(1).toBool());

    // Page Down in the middle of the page only scrolls; at the end it asks for the next
    turn.clear();
    QScrollBar* bar = page.SearchBrowser->verticalScrollBar();
    int presses = 0;
    while (turn.isEmpty() && presses < 100) {
        const int before = bar->value();
        QTest::keyClick(page.SearchBrowser, Qt::Key_PageDown);
        ++presses;
        // a key that scrolled turns nothing
        if (bar->value() != before) {
            EXPECT_TRUE(turn.isEmpty()) << "press " << presses;
        }
    }
    EXPECT_GT(bar->value(), bar->maximum() * 9 / 10);  // the view has come to its end
    EXPECT_GT(presses, 2);
    ASSERT_EQ(turn.count(), 1);
    EXPECT_EQ(turn.at(0).at(0).toInt(), 3);
    EXPECT_FALSE(turn.at(0).at(1).toBool());

    // on page 1 Page Up at the top asks for nothing
    turn.clear();
    page.ShowResults(LongPage(1), 1, 0);
    QTest::keyClick(page.SearchBrowser, Qt::Key_PageUp);
    EXPECT_EQ(turn.count(), 0);
}
