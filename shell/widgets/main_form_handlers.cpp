// The wiring of the main window's controls to their handlers, and the handlers whose
// work belongs to the subsystems that follow (commands and history, address entry,
// search, study pages, personal data, printing, options). Until their work lands
// they do nothing, so a click on their control is harmless.
#include "shell/widgets/main_form.h"
#include "shell/widgets/chooser_list.h"
#include "platform/code_page.h"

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

void TMainForm::ConnectHandlers()
{
    // catalogue and favourites
    connect(BooksCB, qOverload<int>(&QComboBox::activated), this, &TMainForm::BooksCB_Change);
    connect(BibleTabs, &QTabBar::tabBarClicked, this, &TMainForm::BibleTabsChange);
    connect(m_satelliteGroup, &QActionGroup::triggered, this, &TMainForm::SatelliteMenuItemClick);
    connect(m_languageGroup, &QActionGroup::triggered, this, &TMainForm::LanguageItemClick);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { Splitter2Moved(); });

    // toolbar
    connect(ToggleButton, &QAction::triggered, this, &TMainForm::ToggleButtonClick);
    connect(miToggle, &QAction::triggered, this, &TMainForm::ToggleButtonClick);
    connect(BackButton, &QAction::triggered, this, &TMainForm::BackButtonClick);
    connect(ForwardButton, &QAction::triggered, this, &TMainForm::ForwardButtonClick);
    connect(PrevChapterButton, &QAction::triggered, this, &TMainForm::PrevChapterButtonClick);
    connect(NextChapterButton, &QAction::triggered, this, &TMainForm::NextChapterButtonClick);
    connect(LinksCB, qOverload<int>(&QComboBox::activated), this, &TMainForm::LinksCBChange);
    connect(CopyButton, &QAction::triggered, this, &TMainForm::CopyButtonClick);
    connect(miCopy, &QAction::triggered, this, &TMainForm::CopyButtonClick);
    connect(miCopySelection, &QAction::triggered, this, &TMainForm::CopyButtonClick);
    connect(PrintButton, &QAction::triggered, this, &TMainForm::PrintButtonClick);
    connect(miPrint, &QAction::triggered, this, &TMainForm::PrintButtonClick);
    connect(PreviewButton, &QAction::triggered, this, &TMainForm::PreviewButtonClick);
    connect(miPrintPreview, &QAction::triggered, this, &TMainForm::PreviewButtonClick);
    connect(StrongNumbersButton, &QAction::triggered, this, &TMainForm::miStrongClick);
    connect(miStrong, &QAction::triggered, this, &TMainForm::miStrongClick);
    connect(MemosButton, &QAction::triggered, this, &TMainForm::miMemosToggleClick);
    connect(miMemosToggle, &QAction::triggered, this, &TMainForm::miMemosToggleClick);
    connect(SoundButton, &QAction::triggered, this, &TMainForm::SoundButtonClick);
    connect(miSound, &QAction::triggered, this, &TMainForm::SoundButtonClick);
    connect(CopyrightButton, &QAction::triggered, this, &TMainForm::CopyrightButtonClick);
    connect(HelpButton, &QAction::triggered, this, &TMainForm::miHelpClick);

    // menus
    connect(miOpen, &QAction::triggered, this, &TMainForm::OpenButtonClick);
    connect(miSave, &QAction::triggered, this, &TMainForm::SaveButtonClick);
    connect(miExit, &QAction::triggered, this, &TMainForm::miExitClick);
    connect(miCopyOptions, &QAction::triggered, this, &TMainForm::miCopyOptionsClick);
    connect(miOpenPassage, &QAction::triggered, this, &TMainForm::GoButtonClick);
    connect(miQuickNav, &QAction::triggered, this, &TMainForm::miQuickNavClick);
    connect(miQuickSearch, &QAction::triggered, this, &TMainForm::miQuickSearchClick);
    connect(miSearch, &QAction::triggered, this, &TMainForm::SearchButtonClick);
    connect(miDic, &QAction::triggered, this, &TMainForm::miDicClick);
    connect(miComments, &QAction::triggered, this, &TMainForm::miCommentsClick);
    connect(miXref, &QAction::triggered, this, &TMainForm::miXrefClick);
    connect(miNotepad, &QAction::triggered, this, &TMainForm::miNotepadClick);
    connect(miHotKey, &QAction::triggered, this, &TMainForm::miHotkeyClick);
    connect(miOptions, &QAction::triggered, this, &TMainForm::miOptionsClick);
    connect(miFontConfig, &QAction::triggered, this, &TMainForm::miFontConfigClick);
    connect(miBGConfig, &QAction::triggered, this, &TMainForm::miBGConfigClick);
    connect(miHrefConfig, &QAction::triggered, this, &TMainForm::miHrefConfigClick);
    connect(miFoundTextConfig, &QAction::triggered, this, &TMainForm::miFoundTextConfigClick);
    connect(miDialogFontConfig, &QAction::triggered, this, &TMainForm::miDialogFontConfigClick);
    connect(miRefFontConfig, &QAction::triggered, this, &TMainForm::miRefFontConfigClick);
    connect(miHelp, &QAction::triggered, this, &TMainForm::miHelpClick);
    connect(miAbout, &QAction::triggered, this, &TMainForm::miAboutClick);
    connect(miSearchWindow, &QAction::triggered, this, &TMainForm::miSearchWindowClick);

    // navigation page
    connect(BookLB, &QListWidget::itemClicked, this, [this] { BookLB_Click(); });
    connect(ChapterLB, &QListWidget::itemClicked, this, [this] { ChapterLBClick(); });
    // a book or chapter reached with the keyboard is chosen as a click chooses it
    static_cast<TChooserList*>(BookLB)->OnKeyboardChoice = [this] { BookLB_Click(); };
    static_cast<TChooserList*>(ChapterLB)->OnKeyboardChoice = [this] { ChapterLBClick(); };
    connect(AddressOKButton, &QPushButton::clicked, this, &TMainForm::AddressOKButtonClick);
    connect(GoEdit, &QLineEdit::returnPressed, this, &TMainForm::GoEditDblClick);
    connect(GoEdit, &QLineEdit::textChanged, this, [this] { GoEditChange(); });
    connect(HelperButton, &QPushButton::clicked, this, &TMainForm::HelperButtonClick);
    connect(HistoryLB, &QListWidget::itemClicked, this, [this] { HistoryLBClick(); });
    connect(HistoryLB, &QListWidget::itemDoubleClicked, this, [this] { HistoryLBDblClick(); });
    connect(BookmarksLB, &QListWidget::itemClicked, this, [this] { BookmarksLBClick(); });
    connect(BookmarksLB, &QListWidget::itemDoubleClicked, this, [this] { BookmarksLBDblClick(); });

    // side pages
    connect(MainPages, &QTabWidget::tabBarClicked, this, &TMainForm::MainPagesChange);
    connect(FindButton, &QPushButton::clicked, this, &TMainForm::FindButtonClick);
    connect(SearchOptionsButton, &QPushButton::clicked, this, &TMainForm::SearchOptionsButtonClick);
    connect(CBExactPhrase, &QCheckBox::clicked, this, &TMainForm::CBExactPhraseClick);
    connect(CBQty, qOverload<int>(&QComboBox::activated), this, &TMainForm::CBQtyChange);
    connect(DicFilterCB, qOverload<int>(&QComboBox::activated), this, &TMainForm::DicFilterCBChange);
    connect(DicCB, qOverload<int>(&QComboBox::activated), this, &TMainForm::DicCBChange);
    connect(CommentsCB, qOverload<int>(&QComboBox::activated), this, &TMainForm::CommentsCBChange);
    connect(FindStrongNumberPanel, &QPushButton::clicked, this, &TMainForm::FindStrongNumberPanelClick);

    // main view
    Browser->OnHotSpotClick = [this](THtmlView&, const QByteArray& target, bool& handled) {
        BrowserHotSpotClick(platform::FromSystem(target), handled);  // 8-bit text of the system code page
    };
    connect(TBSearchForward, &QAction::triggered, this, &TMainForm::TBSearchForwardClick);
    connect(TBSearchBackward, &QAction::triggered, this, &TMainForm::TBSearchBackwardClick);
    connect(SearchEdit, &QLineEdit::returnPressed, this, &TMainForm::TBSearchForwardClick);
    connect(Browser, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { BrowserPopupMenu->popup(Browser->viewport()->mapToGlobal(p)); });
}

// ---- bookmarks ---------------------------------------------------------------------------
void TMainForm::BookmarksLBClick() {}
void TMainForm::BookmarksLBDblClick() {}

// ---- search ---------------------------------------------------------------------------
void TMainForm::FindButtonClick() {}
void TMainForm::SearchOptionsButtonClick() {}
void TMainForm::CBExactPhraseClick() {}
void TMainForm::CBQtyChange(int) {}
void TMainForm::SearchButtonClick() {}
void TMainForm::miSearchWindowClick() {}
void TMainForm::TBSearchForwardClick() {}
void TMainForm::TBSearchBackwardClick() {}

// ---- study pages ------------------------------------------------------------------------
void TMainForm::DicFilterCBChange(int) {}
void TMainForm::DicCBChange(int) {}
void TMainForm::CommentsCBChange(int) {}
void TMainForm::FindStrongNumberPanelClick() {}
void TMainForm::MainPagesChange(int) {}
void TMainForm::miStrongClick() {}
void TMainForm::miDicClick() {}
void TMainForm::miCommentsClick() {}
void TMainForm::miXrefClick() {}
void TMainForm::SoundButtonClick() {}

// ---- personal data and output ------------------------------------------------------------
void TMainForm::CopyButtonClick() {}
void TMainForm::PrintButtonClick() {}
void TMainForm::PreviewButtonClick() {}
void TMainForm::SaveButtonClick() {}
void TMainForm::miMemosToggleClick() {}
void TMainForm::miNotepadClick() {}

// ---- options and information pages -------------------------------------------------------
void TMainForm::miCopyOptionsClick() {}
void TMainForm::miHotkeyClick() {}
void TMainForm::miOptionsClick() {}
void TMainForm::miFontConfigClick() {}
void TMainForm::miBGConfigClick() {}
void TMainForm::miHrefConfigClick() {}
void TMainForm::miFoundTextConfigClick() {}
void TMainForm::miDialogFontConfigClick() {}
void TMainForm::miRefFontConfigClick() {}
void TMainForm::HelperButtonClick() {}
void TMainForm::CopyrightButtonClick() {}
void TMainForm::miHelpClick() {}

void TMainForm::miAboutClick()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("About"),
                    QStringLiteral("5.8.0 \r\n\r\nBuild date: 2009.05.01\r\n\r\n"), QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::miExitClick() { close(); }
