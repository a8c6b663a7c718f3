// The main window's search page and find-in-page bar. The search runs on this
// thread: after every verse found the window lets pending input through, so the
// reader reads, scrolls and stops the search while it runs. Meanwhile nothing else
// reads a chapter into MainBook (MainBookBusy). The result lines and pages come from
// navigation/search_results.h; this file puts them on screen.
#include "shell/widgets/main_form.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/search_results.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/search_page.h"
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

    TBible& book = m_state->MainBook;
    book.OnVerseFound = [this](TBible&, int found, int b, int chapter, int verse, const QByteArray& text) {
        MainBookVerseFound(found, b, chapter, verse, text);
    };
    book.OnSearchComplete = [this](TBible&) { MainBookSearchComplete(); };
}

bool TMainForm::MainBookBusy() const
{
    return m_state->MainBook.Searching;
}

void TMainForm::SetWaitCursor(bool on)
{
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// ---- starting and stopping ---------------------------------------------------------------

void TMainForm::FindButtonClick()
{
    TSession& s = *m_state;
    ResultsPageSize = SearchTab->PageSize();
    if (Searching) {
        Searching = false;
        s.MainBook.StopSearch();
        SetWaitCursor(false);
        return;
    }
    const bool reverse = s.MainBook.BiDiMode == QLatin1String("RL") && !s.MainBook.ArabicSupport;
    const QString query = navigation::SearchQuery(SearchTab->Query(), reverse);
    if (query.isEmpty())
        return;
    if (s.MainBook.Searching) {
        // a search that was stopped is still ending below this call: the new one
        // starts once it has
        m_restartSearch = true;
        s.MainBook.StopSearch();
        return;
    }

    SetWaitCursor(true);
    Searching = true;
    const engine::TBookSet books = SearchTab->ChosenBooks();
    SearchTab->RememberQuery(query);
    SearchResults.clear();
    // the query and its options as they are now: the results are headed and marked by
    // them, whatever is typed into the boxes while the search runs
    const navigation::TSearchBoxes boxes = SearchTab->Boxes();
    m_searchQuery = SearchTab->Query();
    m_searchCaseSensitive = boxes.CaseSensitive;
    SearchWords = navigation::SearchWordsOf(m_searchQuery, boxes.ExactPhrase);
    m_searchInputClock.invalidate();
    m_searchProgress.clear();
    // The search reads its books through MainBook and leaves another book in it: the
    // chapter the page shows is put back afterwards, so the page stays as it is.
    TBible& b = s.MainBook;
    const QStringList lines = b.Lines;
    const QStringList fileLines = b.FileLines;
    const int book = b.CurBook, chapter = b.CurChapter, verseQty = b.VerseQty;
    try {
        b.Search(query, navigation::SearchOptionsOf(boxes), books);
    } catch (const ELumenveraError& e) {
        // a book file that cannot be read ends the search; the page stays as it was
        Searching = false;
        SetWaitCursor(false);
        NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
    }
    b.Lines = lines;
    b.FileLines = fileLines;
    b.CurBook = book;
    b.CurChapter = chapter;
    b.VerseQty = verseQty;
    AfterSearch();
}

void TMainForm::AfterSearch()
{
    if (m_closeAfterSearch) {
        m_closeAfterSearch = false;
        close();
        return;
    }
    if (m_restartSearch) {
        m_restartSearch = false;
        Searching = false;
        FindButtonClick();
    }
}

void TMainForm::miSearchWordClick()
{
    const QString selected = TrimText(MainView->Browser->SelText());
    if (selected.isEmpty())
        return;
    Searching = false;
    SearchTab->SetQuery(selected);
    SearchButtonClick();
    FindButtonClick();
}

// ---- hits and completion -----------------------------------------------------------------

void TMainForm::MainBookVerseFound(int numVersesFound, int book, int chapter, int verse, const QByteArray& text)
{
    const TSession& s = *m_state;
    const TBible& b = s.MainBook;
    const QString bookName = book >= 1 && book <= TBible::MaxBooks ? b.FullName[std::size_t(book)] : QString();
    m_searchProgress = QStringLiteral("[%1] %2").arg(numVersesFound).arg(bookName);
    if (!text.isEmpty()) {
        navigation::TResultLineOptions o;
        o.StrongsShown = s.StrongsShown;
        o.CaseSensitive = m_searchCaseSensitive;
        o.ArabicSupport = b.ArabicSupport;
        SearchResults << navigation::ResultLine(b, book, chapter, verse, text, SearchWords, o);
    }
    // Find, Escape and the reader's other moves are handled while the search runs: at
    // the first hit, and then as often as the screen is drawn (the hits between cost
    // nothing to wait for)
    if (!m_searchInputClock.isValid() || m_searchInputClock.elapsed() >= 15) {
        SearchTab->ShowProgress(m_searchProgress);
        QCoreApplication::processEvents();
        m_searchInputClock.start();
    }
}

void TMainForm::MainBookSearchComplete()
{
    Searching = false;
    SearchTab->ShowProgress(m_searchProgress);
    ShowResultsPage(1);
    SetWaitCursor(false);
}

// ---- result pages --------------------------------------------------------------------------

void TMainForm::ShowResultsPage(int page)
{
    const TSession& s = *m_state;
    navigation::TResultsPageRequest r;
    r.Query = m_searchQuery;
    r.FontName = s.MainBook.DesiredFontName;
    r.FoundColor = s.Settings.SelTextColor;
    r.PageSize = ResultsPageSize;
    r.Page = page;
    r.NothingFound = s.TextOr("NothingFound", r.NothingFound);
    const std::optional<QString> html = navigation::ResultsPageHtml(SearchResults, r);
    if (!Searching)
        SetWaitCursor(false);
    if (!html)
        return;
    SearchTab->ShowResults(*html, page, MainView->Browser->CharSet());
}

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
    if (b.ParseAddress(target, book, chapter, verse, verse2))
        ProcessCommand(
            QStringLiteral("go %1 %2 %3 %4 %5").arg(b.ShortPath).arg(book).arg(chapter).arg(verse).arg(verse2));
}

void TMainForm::SearchBrowserPageTurn(int page, bool toEnd)
{
    const int before = SearchTab->ResultsPage();
    ShowResultsPage(page);
    if (toEnd && SearchTab->ResultsPage() != before)
        SearchTab->ScrollResultsToEnd();
}

void TMainForm::CBQtyChange()
{
    ResultsPageSize = SearchTab->PageSize();
    ShowResultsPage(1);
}

// ---- options ---------------------------------------------------------------------------------

void TMainForm::CBExactPhraseClick()
{
    SearchTab->ExactPhraseClick();
}

void TMainForm::SearchOptionsButtonClick()
{
    SearchTab->ToggleOptions();
}

void TMainForm::SearchButtonClick()
{
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(SearchTab);
    SearchTab->SearchCB->setFocus();
}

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
    if (!selected.isEmpty()) {
        MainView->SearchEdit->setText(selected);
        TBSearchForwardClick();
    }
}

void TMainForm::ShowFoundInPage(int length)
{
    platform::THtmlView* view = MainView->Browser;
    const int start = view->FindDisplayPos(PageFindPos);
    const int end = view->FindDisplayPos(PageFindPos + length);
    if (start < 0 || end < start)
        return;
    view->SetSelStart(start);
    view->SetSelLength(end - start);
    // the hit's line stands 10 pixels below the top of the view
    const int y = view->PointOfPosition(start).y() + view->VScrollPos();
    view->SetVScrollPos(y < 10 ? 0 : y - 10);
}

void TMainForm::TBSearchForwardClick()
{
    const QString what = MainView->SearchEdit->text();
    const QString source = m_state->PageSource.join(QStringLiteral("\r\n"));
    PageFindPos = navigation::FindInPageForward(source, what, PageFindPos);
    if (PageFindPos > 0)
        ShowFoundInPage(int(what.size()));
}

void TMainForm::TBSearchBackwardClick()
{
    const QString what = MainView->SearchEdit->text();
    const QString source = m_state->PageSource.join(QStringLiteral("\r\n"));
    PageFindPos = navigation::FindInPageBackward(source, what, PageFindPos);
    if (PageFindPos > 0)
        ShowFoundInPage(int(what.size()));
}

}  // namespace shell
