// The main window's commentary and cross-reference pages, the comparison of
// translations and recorded readings: the menu items and keys that open them, the
// pages following the passage on screen and the verse the reader is at, and their
// links. The logic is shell/study_pages.h over study/; the pages are study/widgets/.
#include "shell/widgets/main_form.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/study_pages.h"
#include "study/comparison.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

using engine::ELumenveraError;

namespace shell {

void TMainForm::ConnectCommentary()
{
    connect(CommentsTab, &study::TCommentsPage::chooserChanged, this, &TMainForm::CommentsCBChange);
    connect(CommentsTab, &study::TCommentsPage::linkClicked, this, &TMainForm::CommentsBrowserHotSpotClick);
    connect(XRefTab, &study::TXRefPage::linkClicked, this, &TMainForm::XRefBrowserHotSpotClick);
    connect(miComments, &QAction::triggered, this, &TMainForm::miCommentsClick);
    connect(miXref, &QAction::triggered, this, &TMainForm::miXrefClick);
    connect(miCompare, &QAction::triggered, this, &TMainForm::miCompareClick);
    connect(miSound, &QAction::triggered, this, &TMainForm::SoundButtonClick);
    connect(SoundButton, &QAction::triggered, this, &TMainForm::SoundButtonClick);
    MainView->Browser->OnKeyUp = [this](platform::THtmlView&, int& key, Qt::KeyboardModifiers modifiers) {
        BrowserKeyUp(key, modifiers);
    };
}

// ---- commentaries ------------------------------------------------------------------------

void TMainForm::ShowCommentary()
{
    TSession& s = *m_state;
    if (!s.MainBook.Bible || !MainPages->isVisible() || MainPages->currentWidget() != CommentsTab)
        return;
    if (CommentsTab->VerseOfInterest == 0)
        CommentsTab->VerseOfInterest = 1;
    const int index = CommentsTab->SelectedItem();
    const int item = CommentaryItem(s, index);
    if (index == s.Catalogue.CommentaryNames().size() && item >= 0) {
        // the separator stands for the first translation after it
        CommentsTab->SelectItem(item);
        CommentsCBChange(item);
        return;
    }
    try {
        if (const std::optional<study::TCommentaryPage> page =
                ComposeCommentaryPage(s, item, CommentsTab->VerseOfInterest))
            CommentsTab->ShowPage(*page);
    } catch (const ELumenveraError& e) {
        m_dialogs.NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
    }
}

void TMainForm::CommentsCBChange(int)
{
    ShowCommentary();
    CommentsTab->GoToVerse(CommentsTab->VerseOfInterest);
}

void TMainForm::CommentsBrowserHotSpotClick(const QString& target)
{
    NavigationPage->GoEdit->setText(target);
    GoEditDblClick();
}

// The page is built as it comes on top, so that it never shows another chapter than
// the one on screen.
void TMainForm::miCommentsClick()
{
    ShowSidePanel();
    if (MainPages->currentWidget() == CommentsTab)
        ShowCommentary();
    else
        MainPages->setCurrentWidget(CommentsTab);  // MainPagesChange builds it
}

void TMainForm::FollowPassage()
{
    const int verse = m_state->CurrentVerse;
    CommentsTab->VerseOfInterest = verse;
    XRefTab->VerseOfInterest = verse;
    // the page on top follows (each builds itself only while it is on top); a reference
    // followed from the cross-reference page keeps that page's list
    if (MainPages->isVisible() && MainPages->currentWidget() == XRefTab) {
        if (!m_followingXRef)
            ShowCrossReferences();
        return;
    }
    ShowCommentary();
}

// ---- cross-references --------------------------------------------------------------------

void TMainForm::ShowCrossReferences()
{
    TSession& s = *m_state;
    if (!CrossReferencesApply(s) || !MainPages->isVisible())
        return;
    if (XRefTab->VerseOfInterest == 0)
        XRefTab->VerseOfInterest = 1;
    if (MainPages->currentWidget() != XRefTab) {
        MainPages->setCurrentWidget(XRefTab);  // MainPagesChange builds it
        return;
    }
    try {
        if (const std::optional<study::TCrossReferencePage> page =
                ComposeCrossReferencePage(s, XRefTab->VerseOfInterest))
            XRefTab->ShowPage(*page, s.MainBook.DesiredFontCharset);
    } catch (const ELumenveraError& e) {
        m_dialogs.NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
    }
}

void TMainForm::miXrefClick()
{
    ShowSidePanel();
    XRefTab->VerseOfInterest = 1;
    if (MainPages->currentWidget() == XRefTab)
        ShowCrossReferences();
    else
        MainPages->setCurrentWidget(XRefTab);  // MainPagesChange builds it
}

void TMainForm::XRefBrowserHotSpotClick(const QString& target)
{
    m_followingXRef = true;
    ProcessCommand(target);
    m_followingXRef = false;
}

void TMainForm::ShowStudyPages()
{
    ShowCrossReferences();  // reports its own errors, so the commentary follows in any case
    ShowCommentary();
}

void TMainForm::BrowserKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_reader->PlaceIsFile())
        return;  // a file on screen: the view's own scrolling only
    if (const std::optional<TWindowAction> action = ViewKeyOf(key, modifiers, TKeyPhase::Up))
        RunViewKey(*action);
    const int verse = TopVerseOnScreen();
    if (verse < 0)
        return;
    const bool xrefChanged = XRefTab->VerseOfInterest != verse;
    const bool commentsChanged = CommentsTab->VerseOfInterest != verse;
    XRefTab->VerseOfInterest = verse;
    CommentsTab->VerseOfInterest = verse;
    if (MainPages->currentWidget() == XRefTab && xrefChanged)
        ShowCrossReferences();
    if (MainPages->currentWidget() == CommentsTab && commentsChanged)
        ShowCommentary();
}

// ---- the comparison of translations -------------------------------------------------------

void TMainForm::miCompareClick()
{
    TSession& s = *m_state;
    if (!s.MainBook.Bible || s.ContextVerse <= 0)
        return;
    std::optional<study::TComparison> comparison;
    try {
        // on a row of the comparison: that row's verse, its translation first
        const engine::TBible& book = ContextBook();
        comparison = &book == &s.MainBook ? ComposeComparisonPage(s, s.ContextVerse)
                                          : study::ComposeComparison(book, s.SecondBook, s.ContextVerse,
                                                                     TranslationDescriptors(s), s.StrongsShown);
    } catch (const ELumenveraError& e) {
        m_dialogs.NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);  // the page on screen stays
        return;
    }
    if (!comparison)
        return;
    m_comparison = std::make_shared<const study::TComparison>(*comparison);
    m_rowBook.reset();
    s.PageSource = comparison->Lines;
    platform::THtmlView& view = *MainView->Browser;
    view.SetCharSet(s.Settings.Charset);
    view.LoadLines(s.PageSource);
    view.ScrollToTop();
}

// ---- recorded readings -------------------------------------------------------------------

void TMainForm::SoundButtonClick()
{
    TSession& s = *m_state;
    if (!s.MainBook.Bible)
        return;
    const QString file = RecordingFile(s);
    if (!file.isEmpty()) {
        m_dialogs.OpenWithDesktop(QUrl::fromLocalFile(file));
        return;
    }
    m_dialogs.NavigationAsk(
        s.Text(QStringLiteral("SoundNotFound")).replace(QLatin1String("%s"), MainView->Browser->DocumentTitle()),
        windowTitle(), TAsk::Inform);
}

}  // namespace shell
