// The main window's search page and find-in-page bar. The search runs in the reader
// (shell/reader.h) on a thread of its own: the window stays free to read, scroll and
// move while it runs, and Find or Escape stops it. The result lines and pages come
// from navigation/search_results.h; this file puts them on screen.
#include "shell/widgets/main_form.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/passage_command.h"
#include "navigation/search_results.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/search_page.h"
#include "shell/reader.h"
#include "shell/session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

using engine::ELumenveraError;
using engine::TBible;
using engine::TrimText;
using navigation::TSearchPage;

namespace shell {

// To be called once, since repeated connections would run each handler several times.
void TMainForm::ConnectSearch()
{
    TSearchPage* page = SearchTab;
    connect(page, &TSearchPage::findRequested, this, &TMainForm::FindButtonClick);
    connect(page, &TSearchPage::pageSizeChanged, this, &TMainForm::CBQtyChange);
    connect(page, &TSearchPage::resultLinkClicked, this, &TMainForm::SearchBrowserHotSpotClick);
    connect(page, &TSearchPage::pageTurnRequested, this, &TMainForm::SearchBrowserPageTurn);
    connect(miSearch, &QAction::triggered, this, &TMainForm::SearchButtonClick);
    connect(miSearchWord, &QAction::triggered, this, &TMainForm::miSearchWordClick);
    connect(miSearchWindow, &QAction::triggered, this, &TMainForm::miSearchWindowClick);
    connect(MainView, &navigation::TMainView::findForward, this, &TMainForm::TBSearchForwardClick);
    connect(MainView, &navigation::TMainView::findBackward, this, &TMainForm::TBSearchBackwardClick);
    // With Qt's automatic connection these two slots run in the window's thread even when the
    // signal comes from the search thread, which is why they may touch widgets.
    connect(m_reader, &TReader::searchProgress, this, &TMainForm::SearchProgress);
    connect(m_reader, &TReader::searchFinished, this, &TMainForm::SearchFinished);
}

void TMainForm::SetWaitCursor(bool on)
{
    // Qt keeps override cursors on a stack. This test allows one entry at most, so switching off
    // twice, as SearchFinished and then ShowResultsPage do, restores the cursor just once.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// ---- starting and stopping ---------------------------------------------------------------

void TMainForm::FindButtonClick()
{
    // The same button starts and stops. Stopping only asks the reader to end; the wait cursor is
    // taken off later, in SearchFinished.
    if (m_reader->Searching()) {
        // the hits so far are shown when the search has stopped
        m_reader->StopSearch();
        return;
    }
    StartFind();
}

void TMainForm::StartFind()
{
    TSession& s = *m_state;
    // the query and its options as they are now: the results are headed and marked by
    // them, whatever is typed into the boxes while the search runs
    const TSearchRequest request = navigation::SearchRequestOf(s.MainBook, SearchTab->Query(), SearchTab->Boxes(),
                                                               SearchTab->ChosenBooks(), s.StrongsShown);
    // An empty query leaves the cursor, the progress line and the earlier results as they were.
    if (request.Query.isEmpty())
        return;

    SetWaitCursor(true);
    SearchTab->RememberQuery(request.Query);
    // The text of the last search is cleared first, because SearchFinished shows m_searchProgress
    // again and a search without any progress signal would otherwise end under the old count.
    m_searchProgress.clear();
    SearchTab->ShowProgress(m_searchProgress);
    m_reader->StartSearch(request);
}

void TMainForm::miSearchWordClick()
{
    const QString selected = TrimText(MainView->Browser->SelText());
    if (selected.isEmpty())
        return;
    // The query goes into the box before StartFind, which reads it from there together with the
    // options and books chosen on the page.
    SearchTab->SetQuery(selected);
    SearchButtonClick();
    StartFind();
}

// ---- hits and completion -----------------------------------------------------------------

void TMainForm::SearchProgress(int found, const QString& bookName, int)
{
    // For 12 hits and the book "Genesis" the line reads "[12] Genesis".
    m_searchProgress = QStringLiteral("[%1] %2").arg(found).arg(bookName);
    SearchTab->ShowProgress(m_searchProgress);
}

void TMainForm::SearchFinished(const QString& error)
{
    SearchTab->ShowProgress(m_searchProgress);
    SetWaitCursor(false);
    if (!error.isEmpty()) {
        // a book file that cannot be read ends the search
        m_dialogs.NavigationAsk(error, windowTitle(), TAsk::Inform);
        // The results already on the page stay, as ShowResultsPage is not reached.
        return;
    }
    ShowResultsPage(1);
}

void TMainForm::WaitForSearch()
{
    m_reader->WaitForSearch();
}

// ---- result pages --------------------------------------------------------------------------

void TMainForm::ShowResultsPage(int page)
{
    const TSession& s = *m_state;
    navigation::TResultsPageRequest r;
    // The heading uses the query of the last search, not the box, which may have been edited
    // since.
    r.Query = m_reader->LastSearch().Typed;
    r.FontName = s.MainBook.DesiredFontName;
    r.FoundColor = s.Settings.SelTextColor;
    r.PageSize = SearchTab->PageSize();
    r.Page = page;
    r.NothingFound = s.TextOr("NothingFound", r.NothingFound);
    // The lines are fetched through the callback by their number. An empty optional means there is
    // no page to show, and the one on screen stays.
    const std::optional<QString> html = navigation::ResultsPageHtml(
        m_reader->SearchHitCount(), [this](int k) { return m_reader->SearchResultLine(k); }, r);
    // This can also run during a search, for instance when the page size is changed, and the busy
    // cursor must then remain.
    if (!m_reader->Searching())
        SetWaitCursor(false);
    if (!html)
        return;
    SearchTab->ShowResults(*html, page, MainView->Browser->CharSet());
}

// A link is one of three things, tried in this order: a number turns to that results page, so "3"
// shows page 3; text beginning with "go " is already a command and is run unchanged; anything else
// is read as an address in the current book.
void TMainForm::SearchBrowserHotSpotClick(const QString& target)
{
    bool isNumber = false;
    const int page = target.toInt(&isNumber);
    if (isNumber) {
        ShowResultsPage(page);
        return;
    }
    if (target.startsWith(QLatin1String("go "))) {
        ProcessCommand(target);
        return;
    }
    const TBible& b = m_state->MainBook;
    int book = 0, chapter = 0, verse = 0, verse2 = 0;
    // An address the book cannot parse is ignored without a message.
    if (!b.ParseAddress(target, book, chapter, verse, verse2))
        return;
    // The address becomes a command naming the current module, so it takes the same route through
    // ProcessCommand as a "go " link.
    navigation::TPassageCommand command;
    command.Module = b.ShortPath;
    command.Book = book;
    command.Chapter = chapter;
    command.Verse = verse;
    command.Verse2 = verse2;
    ProcessCommand(command.Format());
}

void TMainForm::SearchBrowserPageTurn(int page, bool toEnd)
{
    // ShowResultsPage may leave the old page standing, so the page is compared before and after.
    // Going from page 3 to page 2 with toEnd scrolls to the end; a refused turn does not move the
    // reader's place.
    const int before = SearchTab->ResultsPage();
    ShowResultsPage(page);
    if (toEnd && SearchTab->ResultsPage() != before)
        SearchTab->ScrollResultsToEnd();
}

// Another page size puts the hits on other pages: hit 25 is on page 3 with 10 to a page but on
// page 1 with 50. The old page number means nothing then, so the list starts again at the first.
void TMainForm::CBQtyChange()
{
    ShowResultsPage(1);
}

// ---- options ---------------------------------------------------------------------------------

void TMainForm::SearchButtonClick()
{
    // ToggleButtonClick switches the panel either way, so it is called only when the panel is not
    // visible.
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(SearchTab);
    SearchTab->SearchCB->setFocus();
}

// The ranges come from the current book and the interface texts, so they have to be built again
// when either changes.
void TMainForm::UpdateSearchRanges()
{
    const TSession& s = *m_state;
    SearchTab->SetRanges(navigation::SearchRanges(s.MainBook, [&s](const QString& key) { return s.Text(key); }));
}

// ---- find in page ----------------------------------------------------------------------------

void TMainForm::miSearchWindowClick()
{
    const bool show = !MainView->SearchToolbar->isVisible();
    MainView->SearchToolbar->setVisible(show);
    miSearchWindow->setChecked(show);
    if (!show)
        return;
    MainView->SearchEdit->setFocus();
    const QString selected = TrimText(MainView->Browser->SelText());
    // A selection is searched for at once; without one the text of the last find stays in the
    // field.
    if (!selected.isEmpty()) {
        MainView->SearchEdit->setText(selected);
        TBSearchForwardClick();
    }
}

// PageFindPos counts characters of the page source, while the view selects by displayed position.
// Both ends of the hit are converted, because markup inside it counts in the source but not on
// screen.
void TMainForm::ShowFoundInPage(int length)
{
    platform::THtmlView* view = MainView->Browser;
    const int start = view->FindDisplayPos(PageFindPos);
    const int end = view->FindDisplayPos(PageFindPos + length);
    // A hit that cannot be placed in the displayed text leaves the selection and scrolling alone,
    // yet PageFindPos has moved, so the next find goes on from there.
    if (start < 0 || end < start)
        return;
    view->SetSelStart(start);
    view->SetSelLength(end - start);
    // the hit's line stands 10 pixels below the top of the view
    const int y = view->PointOfPosition(start).y() + view->VScrollPos();
    // A line at 300 scrolls the view to 290, and one at 4 to 0, never to a negative value.
    view->SetVScrollPos(y < 10 ? 0 : y - 10);
}

void TMainForm::TBSearchForwardClick()
{
    const QString what = MainView->SearchEdit->text();
    // Each line break counts as two characters in PageFindPos. Both directions share that
    // position, so they must join the lines in the same way.
    const QString source = m_state->PageSource.join(QStringLiteral("\r\n"));
    // The last position is passed in and replaced by the new one, so repeated clicks go from hit
    // to hit. A result of 0 or less shows nothing and becomes the next starting position.
    PageFindPos = navigation::FindInPageForward(source, what, PageFindPos);
    if (PageFindPos > 0)
        ShowFoundInPage(int(what.size()));
}

void TMainForm::TBSearchBackwardClick()
{
    const QString what = MainView->SearchEdit->text();
    const QString source = m_state->PageSource.join(QStringLiteral("\r\n"));
    // This starts from the same PageFindPos as the forward search, so the direction can be changed
    // at the current hit.
    PageFindPos = navigation::FindInPageBackward(source, what, PageFindPos);
    if (PageFindPos > 0)
        ShowFoundInPage(int(what.size()));
}

}  // namespace shell
