// The main window's dictionary and Strong's pages: the menu items that open them,
// the passage links of dictionary articles, the Strong's numbers shown or hidden in
// the page, every way a Strong's number is looked up, and the search for the verses
// that carry one. The logic is study/word_lookup.h and study/strong_lookup.h; the
// pages are study/widgets/.
#include "shell/widgets/main_form.h"

#include "engine/errors.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "personal/widgets/memo_page.h"
#include "shell/catalogue.h"
#include "shell/dispatcher.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "study/strong_lookup.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <iterator>

using engine::ELumenveraError;

namespace shell {

void TMainForm::ConnectStudy()
{
    DicTab->Text = [this](const QString& key) { return m_state->Text(key); };
    CommentsTab->Text = [this](const QString& key) { return m_state->Text(key); };
    DicTab->SetDictionaries(&m_state->Catalogue.Dictionaries());
    connect(DicTab, &study::TDictionaryPage::pageWanted, this, [this] { MainPages->setCurrentWidget(DicTab); });
    connect(DicTab, &study::TDictionaryPage::linkClicked, this, &TMainForm::DicBrowserHotSpotClick);
    connect(StrongTab, &study::TStrongPage::numberRequested, this, &TMainForm::LookUpStrongNumber);
    connect(StrongTab, &study::TStrongPage::wordRequested, DicTab, &study::TDictionaryPage::LookUpWord);
    connect(StrongTab, &study::TStrongPage::findVersesRequested, this, &TMainForm::FindStrongNumberPanelClick);
    connect(miDic, &QAction::triggered, this, &TMainForm::miDicClick);
    miStrong->setCheckable(true);
    connect(miStrong, &QAction::triggered, this, &TMainForm::miStrongClick);
    connect(StrongNumbersButton, &QAction::triggered, this, &TMainForm::miStrongClick);
    connect(MainPages, &QTabWidget::currentChanged, this, &TMainForm::MainPagesChange);

    platform::THtmlView* browser = MainView->Browser;
    browser->OnMouseDouble = [this](platform::THtmlView&, const QPoint&) { BrowserMouseDouble(); };
    browser->OnKeyPress = [this](platform::THtmlView&, QChar& ch) {
        if (BrowserKeyPress(ch))
            ch = QChar();
    };
    browser->OnKeyDown = [this](platform::THtmlView&, int& key, Qt::KeyboardModifiers modifiers) {
        if (BrowserKeyDown(key, modifiers))
            key = 0;
    };
}

void TMainForm::ShowSidePanel()
{
    if (!MainPages->isVisible())
        ToggleButtonClick();
}

// ---- dictionaries ----------------------------------------------------------------------

void TMainForm::miDicClick()
{
    ShowSidePanel();
    MainPages->setCurrentWidget(DicTab);
    if (DicTab->WordListEmpty())
        DicTab->FillWordList();
    DicTab->DicEdit->setFocus();  // the reader goes on typing the word
}

void TMainForm::MainPagesChange(int index)
{
    QWidget* const page = MainPages->widget(index);
    if (page == DicTab && DicTab->WordListEmpty())
        DicTab->FillWordList();
    // the commentary and the cross-references of the passage on screen, not of the one
    // they were last built for
    if (page == CommentsTab)
        ShowCommentary();
    else if (page == XRefTab)
        ShowCrossReferences();
    else if (page == SearchTab && MainPages->isVisible())
        SearchTab->SearchCB->setFocus();  // the reader goes on typing the query
    // the edit context menu acts on the page's text field
    QWidget* const editing[] = {NavigationPage->GoEdit, SearchTab->SearchCB,          DicTab->DicEdit,
                                StrongTab->StrongEdit,  CommentsTab->CommentsBrowser, XRefTab->XRefBrowser,
                                MemoTab->TREMemo};
    if (index >= 0 && index < int(std::size(editing)))
        MemoTab->SetPopupComponent(editing[index]);
}

// A link of a dictionary article names a passage: it is read as a typed address in the
// module the articles are written for, or, where that module is not installed, in
// the module on screen.
void TMainForm::DicBrowserHotSpotClick(const QString& target)
{
    TSession& s = *m_state;
    const QString ini = ResolveModuleFile(s, s.DictionaryLinkModule + QStringLiteral("/setup.ini"));
    if (!ini.isEmpty() && ini != s.MainBook.IniFile) {
        try {
            s.MainBook.LoadIniFile(ini);
        } catch (const ELumenveraError& e) {
            m_dialogs.NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
            return;
        }
    }
    NavigationPage->GoEdit->setText(target);
    GoEditDblClick();
}

// ---- Strong's numbers ------------------------------------------------------------------

void TMainForm::miStrongClick()
{
    TSession& s = *m_state;
    if (!s.MainBook.StrongNumbers) {
        miStrong->setChecked(s.StrongsShown);
        StrongNumbersButton->setChecked(s.StrongsShown);
        return;
    }
    s.StrongsShown = !s.StrongsShown;
    miStrong->setChecked(s.StrongsShown);
    StrongNumbersButton->setChecked(s.StrongsShown);
    // the page again, with or without the numbers
    if (s.BrowserTag == 0)
        RefreshPage();
    if (MainPages->isVisible() && s.StrongsShown)
        MainPages->setCurrentWidget(StrongTab);
}

void TMainForm::LookUpStrongNumber(int number, bool hebrew)
{
    TSession& s = *m_state;
    const QStringList problems = LexiconsFor(s, study::WantedStrongsFolder(s.MainBook.StrongsDirectory));
    for (const QString& problem : problems)
        m_dialogs.NavigationAsk(problem, windowTitle(), TAsk::Inform);
    const study::TStrongArticle article = study::LookUpStrongNumber(s.HebrewLexicon, s.GreekLexicon, number, hebrew);
    MainPages->setCurrentWidget(StrongTab);
    StrongTab->ShowArticle(article);
}

// The verses that carry a number: a whole-word search of the number in the Old
// Testament for a Hebrew one (listed with its "0") and in the New for a Greek one.
// The verse texts write the numbers of both testaments without leading zeros (the
// testament tells them apart), so the search is for the number so written.
void TMainForm::FindStrongNumberPanelClick(const QString& entry)
{
    const std::optional<study::TStrongNumber> n = study::ParseStrongNumber(entry);
    if (!n)
        return;
    MainPages->setCurrentWidget(SearchTab);
    SearchTab->SetQuery(QString::number(n->Number));
    SearchTab->CBParts->setChecked(true);
    SearchTab->SelectRange(n->Hebrew ? 1 : 2);
    FindButtonClick();
}

}  // namespace shell
