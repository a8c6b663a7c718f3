// The main window's search page on small modules and on the real ones: a search
// from the Find button to the result pages, stopping a running search with Find and
// with Escape, the page kept safe while the search runs, and a book file that
// cannot be read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "personal/widgets/input_form.h"
#include "platform/registry.h"
#include "platform/widgets/html_view.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "tests/support/test_support.h"
#include "tests/widgets/window_test.h"

using namespace shell;

namespace {

class SearchWindow : public WindowTest {
protected:
    // The small modules: "basic" (three books), "broken" (its second book file is
    // missing), "strongs", beside the navigation fixture's "mini".
    void UseFixtures()
    {
        UseFixture(QStringLiteral("navigation/program/"));
        for (const char* name : {"basic", "broken", "strongs"})
            UseFixture(QStringLiteral("search/") + QString::fromLatin1(name), QString::fromLatin1(name));
    }
    navigation::TSearchPage& Page() { return *ui::SearchTab(*form); }
    QString ResultsText() { return Page().SearchBrowser->document()->toPlainText(); }
    QString MainText() { return ui::MainView(*form)->Browser->document()->toPlainText(); }
    void Find(const QString& query)
    {
        Start(query);
        WaitUntilFound();
    }
    // Presses Find; the search runs on while the test goes on.
    void Start(const QString& query)
    {
        Page().SetQuery(query);
        QTest::mouseClick(Page().FindButton, Qt::LeftButton);
    }
    // Lets the window run until the search has ended and its results are shown.
    void WaitUntilFound()
    {
        EXPECT_TRUE(testsupport::WaitFor([this] { return !form->Reader().Searching(); })) << "the search did not end";
    }
};

}  // namespace

TEST_F(SearchWindow, FindShowsTheHitsAndTheChapterAgain)
{
    UseFixtures();
    Open();
    form->Reader().Go(QStringLiteral("go basic 2 1 1 0"));
    const QString page = MainText();
    ASSERT_TRUE(page.contains(QStringLiteral("Nothing to see")));
    // the range list follows the module: its named ranges, then the three books
    ASSERT_EQ(Page().CBList->count(), 8 + 3);
    EXPECT_EQ(Page().CBList->itemText(8), QStringLiteral("First"));

    Find(QStringLiteral("light"));
    EXPECT_FALSE(form->Reader().Searching());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(form->Reader().SearchResults().size(), 3)
        << form->Reader().SearchResults().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form->Reader().SearchResults()[0].startsWith(
        QStringLiteral("<a href=\"go basic 1 1 1 0\">%1</a>").arg(S().MainBook.ShortPassageSignature(1, 1, 1, 1))));
    EXPECT_TRUE(form->Reader().SearchResults()[0].contains(QStringLiteral("In the beginning was the <*>light</*>")));
    EXPECT_TRUE(ResultsText().contains(QStringLiteral("In the beginning was the light")));
    EXPECT_TRUE(ResultsText().contains(QStringLiteral("1-3")));
    EXPECT_EQ(Page().SearchCB->itemText(0), QStringLiteral("light"));
    EXPECT_TRUE(Page().SearchLabel->text().startsWith(QStringLiteral("[3]")));
    // the chapter the page shows is open again, and the page is as it was
    EXPECT_EQ(MainText(), page);
    EXPECT_EQ(S().MainBook.CurBook, 2);
    EXPECT_FALSE(S().MainBook.Lines.isEmpty());

    // one book of the range list
    Page().CBList->setCurrentIndex(8 + 2);
    Find(QStringLiteral("stones"));
    ASSERT_EQ(form->Reader().SearchResults().size(), 1);
    EXPECT_TRUE(form->Reader().SearchResults()[0].contains(QStringLiteral("go basic 3 1 1 0")));

    // a link of the results moves the main view
    Page().SearchBrowser->HotSpotClick(QStringLiteral("go basic 3 1 1 0"));
    EXPECT_TRUE(MainText().contains(QStringLiteral("stones and water")));
}

// As a reader does it: the search page comes on top with its query box focused, the
// query is typed and Enter starts the search.
TEST_F(SearchWindow, TypedQueryAndEnterFromTheKeyboard)
{
    UseFixtures();
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Reader().Go(QStringLiteral("go basic 1 1 1 0"));
    ui::MainPages(*form)->setCurrentWidget(ui::GoTab(*form));
    ui::MainPages(*form)->setCurrentWidget(ui::SearchTab(*form));
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == Page().SearchCB || focused == Page().SearchCB->lineEdit());
    QTest::keyClicks(focused, QStringLiteral("light"));
    QTest::keyClick(focused, Qt::Key_Return);
    WaitUntilFound();
    EXPECT_EQ(form->Reader().SearchResults().size(), 3);
    EXPECT_TRUE(ResultsText().contains(QStringLiteral("In the beginning was the light")));
}

TEST_F(SearchWindow, PunctuationOnlyChangesNothing)
{
    UseFixtures();
    Open();
    form->Reader().Go(QStringLiteral("go basic 1 1 1 0"));
    Find(QStringLiteral("light"));
    const QStringList before = form->Reader().SearchResults();
    Find(QStringLiteral(" .,;?\" "));
    EXPECT_EQ(form->Reader().SearchResults(), before);
    EXPECT_FALSE(form->Reader().Searching());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Page().SearchCB->count(), 1);
}

TEST_F(SearchWindow, StrongsNumbersFollowTheSwitch)
{
    UseFixtures();
    Open();
    form->Reader().Go(QStringLiteral("go strongs 1 1 1 0"));
    Page().CBExactPhrase->click();
    Find(QStringLiteral("the beginning"));
    ASSERT_GE(form->Reader().SearchResults().size(), 1);
    EXPECT_TRUE(form->Reader().SearchResults()[0].contains(QStringLiteral("In <*>the beginning</*> God created")))
        << form->Reader().SearchResults()[0].toStdString();
    S().StrongsShown = true;
    Find(QStringLiteral("the beginning"));
    ASSERT_GE(form->Reader().SearchResults().size(), 1);
    EXPECT_TRUE(form->Reader().SearchResults()[0].contains(QStringLiteral("In 1722 <*>the 3588 beginning</*> 746 God")))
        << form->Reader().SearchResults()[0].toStdString();
}

TEST_F(SearchWindow, AnUnreadableBookEndsTheSearchWithAMessage)
{
    UseFixtures();
    Open();
    form->Reader().Go(QStringLiteral("go broken 1 1 1 0"));
    ASSERT_EQ(S().MainBook.ShortPath, QStringLiteral("broken"));
    const QString page = MainText();
    Find(QStringLiteral("light"));
    EXPECT_FALSE(form->Reader().Searching());
    EXPECT_FALSE(S().MainBook.Searching);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("absent.htm"), Qt::CaseInsensitive)) << asked[0].toStdString();
    EXPECT_EQ(MainText(), page);
    // the next search runs normally
    Page().CBList->setCurrentIndex(1 + 0);  // the first book alone
    Find(QStringLiteral("light"));
    EXPECT_EQ(form->Reader().SearchResults().size(), 1);
}

TEST_F(SearchWindow, FindInPageSelectsTheHits)
{
    UseFixtures();
    Open();
    form->Reader().Go(QStringLiteral("go basic 1 1 1 0"));
    ui::Action(*form, "miSearchWindow")->trigger();
    EXPECT_TRUE(ui::MainView(*form)->SearchToolbar->isVisible());
    EXPECT_TRUE(ui::Action(*form, "miSearchWindow")->isChecked());
    ui::MainView(*form)->SearchEdit->setText(QStringLiteral("PEARS"));
    ui::MainView(*form)->TBSearchForward->trigger();
    EXPECT_EQ(ui::MainView(*form)->Browser->SelText(), QStringLiteral("pears"));
    const int first = ui::MainView(*form)->Browser->SelStart();
    ui::MainView(*form)->TBSearchForward->trigger();
    EXPECT_EQ(ui::MainView(*form)->Browser->SelText(), QStringLiteral("PEARS"));
    ui::MainView(*form)->TBSearchBackward->trigger();
    EXPECT_EQ(ui::MainView(*form)->Browser->SelStart(), first);
    ui::Action(*form, "miSearchWindow")->trigger();
    EXPECT_FALSE(ui::MainView(*form)->SearchToolbar->isVisible());
}

// ---- on the real modules: a search long enough to be stopped -------------------------------

TEST_F(SearchWindow, FindWhileSearchingStopsAndShowsTheHitsSoFar)
{
    LV_REQUIRE_SHARED_DATA();
    UseSharedModules();
    Open();
    const QString module = testsupport::StrongsBible();
    form->Reader().Go(QStringLiteral("go %1 43 3 16 0").arg(module));
    const QString page = MainText();
    Find(QStringLiteral("the"));
    const int every = int(form->Reader().SearchResults().size());
    // Find again at once: the search stops where it is
    Start(QStringLiteral("the"));
    EXPECT_TRUE(form->Reader().Searching());
    QTest::mouseClick(Page().FindButton, Qt::LeftButton);
    WaitUntilFound();
    const int complete = int(form->Reader().SearchResults().size());
    EXPECT_TRUE(form->Reader().SearchStopped());
    EXPECT_LT(complete, every);  // not every verse with "the"
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(MainText(), page);
    // the next search runs to its end
    Find(QStringLiteral("the"));
    EXPECT_FALSE(form->Reader().SearchStopped());
    EXPECT_EQ(form->Reader().SearchResults().size(), every);
}

TEST_F(SearchWindow, TheQueryIsTheOneFindRead)
{
    LV_REQUIRE_SHARED_DATA();
    UseSharedModules();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(testsupport::StrongsBible()));
    // the boxes are changed while the search runs: the results still head and mark "water"
    Start(QStringLiteral("water"));
    ASSERT_TRUE(form->Reader().Searching());
    Page().SetQuery(QStringLiteral("zzzz"));
    Page().CBCase->setChecked(!Page().CBCase->isChecked());
    WaitUntilFound();
    ASSERT_FALSE(form->Reader().SearchResults().isEmpty());
    EXPECT_EQ(form->Reader().LastSearch().Words, QStringList{QStringLiteral("water")});
    EXPECT_TRUE(form->Reader().SearchResults().first().contains(QStringLiteral("<*>water</*>")) ||
                form->Reader().SearchResults().first().contains(QStringLiteral("<*>Water</*>")));
    EXPECT_TRUE(ResultsText().contains(QStringLiteral("water")));
    EXPECT_FALSE(ResultsText().contains(QStringLiteral("zzzz")));
    // the next result page too
    emit ui::SearchTab(*form)->resultLinkClicked(QStringLiteral("2"));  // the link to result page 2
    EXPECT_FALSE(ResultsText().contains(QStringLiteral("zzzz")));
}

TEST_F(SearchWindow, EscapeStopsARunningSearch)
{
    LV_REQUIRE_SHARED_DATA();
    UseSharedModules();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(testsupport::StrongsBible()));
    Start(QStringLiteral("and"));
    Page().SearchBrowser->setFocus();
    QTest::keyClick(Page().SearchBrowser, Qt::Key_Escape);
    WaitUntilFound();
    EXPECT_TRUE(form->Reader().SearchStopped());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_LT(form->Reader().SearchResults().size(), 10000);  // "and" is in about 24000 verses
}

// The search runs beside the reader: every move stays possible meanwhile, and the
// search still finds every hit of the module it was started in.
TEST_F(SearchWindow, TheReaderMovesWhileTheSearchRuns)
{
    LV_REQUIRE_SHARED_DATA();
    UseSharedModules();
    Open();
    const QString module = testsupport::StrongsBible();
    form->Reader().Go(QStringLiteral("go %1 19 23 1 0").arg(module));
    Find(QStringLiteral("shepherd"));
    const QStringList every = form->Reader().SearchResults();
    ASSERT_GT(every.size(), 50);

    Start(QStringLiteral("shepherd"));
    ASSERT_TRUE(form->Reader().Searching());
    // the reader moves meanwhile: a command, the chapter keys, a book of the list
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(module));
    EXPECT_EQ(S().MainBook.CurBook, 1);
    ui::Action(*form, "NextChapterButton")->trigger();
    EXPECT_EQ(S().MainBook.CurChapter, 2);
    WaitUntilFound();
    EXPECT_EQ(form->Reader().SearchResults(), every);
    EXPECT_EQ(S().MainBook.CurBook, 1);
    EXPECT_EQ(S().MainBook.CurChapter, 2);
}

TEST_F(SearchWindow, QuickSearchRunsTheSearch)
{
    UseFixtures();
    Open();
    form->Reader().Go(QStringLiteral("go basic 1 1 1 0"));
    ASSERT_NE(m_forms.InputForm, nullptr);
    QTimer::singleShot(0, form, [this] {
        m_forms.InputForm->Edit1->setText(QStringLiteral("pears"));
        m_forms.InputForm->OKButton->click();
    });
    ui::Action(*form, "miQuickSearch")->trigger();
    WaitUntilFound();
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::SearchTab(*form));
    EXPECT_EQ(Page().Query(), QStringLiteral("pears"));
    EXPECT_EQ(form->Reader().SearchResults().size(), 2);
}
