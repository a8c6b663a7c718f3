// The wiring of the main window's menus, toolbars and pages to their handlers.
#include "shell/widgets/main_form.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "personal/widgets/input_form.h"
#include "shell/widgets/window_parts.h"

using platform::THtmlView;

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

using navigation::TMainView;
using navigation::TNavigationPage;

namespace shell {

// Expects CreateControls to have run, since a sender that does not exist yet cannot be connected.
// It is meant for one call: a second one would connect each signal again, and one click would then
// run its handler twice.
void TMainForm::ConnectHandlers()
{
    // catalogue and favourites
    connect(m_satelliteGroup, &QActionGroup::triggered, this, &TMainForm::SatelliteMenuItemClick);
    // The group reports the clicked item itself, so this one connection also serves languages
    // added to the group later.
    connect(m_languageGroup, &QActionGroup::triggered, this, &TMainForm::LanguageItemClick);
    connect(miHelp, &QAction::triggered, this, &TMainForm::miHelpClick);
    connect(HelpButton, &QAction::triggered, this, &TMainForm::miHelpClick);
    // Each item is captured by value, because the signal carries only the checked state and
    // HotItemClick has to know which favourite was meant.
    for (QAction* item : miHot)
        connect(item, &QAction::triggered, this, [this, item] { HotItemClick(item); });

    // toolbar
    connect(ToggleButton, &QAction::triggered, this, &TMainForm::ToggleButtonClick);
    connect(miToggle, &QAction::triggered, this, &TMainForm::ToggleButtonClick);
    connect(BackButton, &QAction::triggered, this, &TMainForm::BackButtonClick);
    connect(ForwardButton, &QAction::triggered, this, &TMainForm::ForwardButtonClick);
    connect(PrevChapterButton, &QAction::triggered, this, &TMainForm::PrevChapterButtonClick);
    connect(NextChapterButton, &QAction::triggered, this, &TMainForm::NextChapterButtonClick);
    // The activated signal comes only from a choice the user makes, so filling the box or setting
    // its index from code does not run LinksCBChange.
    connect(LinksCB, qOverload<int>(&QComboBox::activated), this, &TMainForm::LinksCBChange);

    // menus
    connect(miOpen, &QAction::triggered, this, &TMainForm::OpenButtonClick);
    connect(miExit, &QAction::triggered, this, &TMainForm::miExitClick);
    connect(miOpenPassage, &QAction::triggered, this, &TMainForm::GoButtonClick);
    connect(miQuickNav, &QAction::triggered, this, &TMainForm::miQuickNavClick);
    connect(miQuickSearch, &QAction::triggered, this, &TMainForm::miQuickSearchClick);
    connect(miAbout, &QAction::triggered, this, &TMainForm::miAboutClick);

    // the "Go" page
    TNavigationPage* go = NavigationPage;
    connect(go, &TNavigationPage::moduleChosen, this, &TMainForm::BooksCB_Change);
    connect(go, &TNavigationPage::bookChosen, this, &TMainForm::BookLB_Click);
    connect(go, &TNavigationPage::chapterChosen, this, &TMainForm::ChapterLBClick);
    connect(go, &TNavigationPage::addressConfirmed, this, &TMainForm::AddressOKButtonClick);
    connect(go, &TNavigationPage::addressEntered, this, &TMainForm::GoEditDblClick);
    connect(go, &TNavigationPage::historyClicked, this, &TMainForm::HistoryLBClick);
    connect(go, &TNavigationPage::historyActivated, this, &TMainForm::HistoryLBDblClick);
    // The signal carries no key, while the handler works by key code, so Delete is supplied here.
    connect(go, &TNavigationPage::historyDeleteRequested, this, [this] { HistoryLBKeyUp(Qt::Key_Delete); });

    // the reading side
    connect(MainView, &TMainView::favoriteTabClicked, this, &TMainForm::BibleTabsChange);
    // The handled flag is passed on by reference, so what BrowserHotSpotClick decides gets back to
    // the view.
    MainView->Browser->OnHotSpotClick = [this](THtmlView&, const QString& target, bool& handled) {
        BrowserHotSpotClick(target, handled);
    };
    ConnectSearch();
    connect(MainView->Browser, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // the menu means the verse it is opened on
        m_contextPos = MainView->Browser->PositionAtPoint(p);
        // Reads m_contextPos to name and enable the items, so it has to come after the position is
        // stored and before the menu appears.
        BrowserPopupMenuPopup();
        // The requested point counts from the viewport of a scrolling view, so it is the viewport
        // that maps it to the screen.
        BrowserPopupMenu->popup(MainView->Browser->viewport()->mapToGlobal(p));
    });
}

void TMainForm::miExitClick()
{
    // Closing goes through the window's close event, as the title bar's button does, rather than
    // ending the application directly.
    close();
}

// Returns no value when there is no dialog or when it ends with a result other than 1. A confirmed
// empty text is still a value, so callers must test the optional and not the string.
std::optional<QString> TMainForm::AskText(const QAction* item, TTextLines lines, const QString& text)
{
    if (!InputForm)
        return std::nullopt;
    // The tag is 0 for one line and 1 otherwise; it is set, like the caption, font and text,
    // before the dialog is shown, because ShowModal returns only after the user has finished.
    InputForm->Tag = lines == TTextLines::One ? 0 : 1;
    InputForm->setWindowTitle(PlainCaption(item));
    InputForm->setFont(font());
    InputForm->SetText(text);
    if (InputForm->ShowModal() != 1)
        return std::nullopt;
    return InputForm->Text();
}

}  // namespace shell
