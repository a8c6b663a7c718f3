#pragma once
// TMainForm: the main window. It owns the session (TSession) and the
// widgets; its handlers are named after the control and the event. The handlers
// call the window-free logic of the subsystems and put what it returns on screen.
//
// Every control is a private member under its own name, and the same name is the widget's
// objectName (the interface language addresses controls by it).
//
// The window's source is split by subject:
//   main_form.cpp          start-up, settings, shutdown, module choosers
//   main_form_language.cpp the interface language, the book and chapter lists, help
//   main_form_layout.cpp   creation and layout of the controls
//   main_form_handlers.cpp handlers whose work belongs to later subsystems
//   main_form_navigation.cpp  commands, history, the choosers and the window's keys
//   main_form_search.cpp   the search page and the find-in-page bar
//   main_form_context.cpp  the verses the main view's context menu means
//   main_form_personal.cpp memos, the notepad, bookmarks and copying
//   main_form_print.cpp    printing, the print preview and saving the page
//   main_form_options.cpp  options, fonts and colours, hot key, tray, information pages
//   main_form_study.cpp    dictionaries and the Strong's lexicons
//   main_form_commentary.cpp  commentaries, cross-references, comparison, recordings
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/compose_chapter.h"
#include "shell/startup.h"
#include "shell/window_keys.h"
#include "platform/widgets/html_view.h"

class QAction;
class QActionGroup;
class QColor;
class QFont;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QSystemTrayIcon;
class QTabBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;
class QCheckBox;
class QKeyEvent;
class QUrl;

class QPrinter;

namespace personal {
class TBookmarkStore;
class TInputForm;
class TPrintPreview;
class TMemoPage;
class TMemoStore;
struct TSaveResult;
}  // namespace personal
namespace navigation {
class TMainView;
class TNavigationPage;
class TSearchPage;
}  // namespace navigation
namespace engine {
class TBible;
}
namespace study {
struct TComparison;
struct TContextMenuItems;
struct TContextVerses;
class TDictionaryPage;
class TStrongPage;
class TCommentsPage;
class TXRefPage;
}  // namespace study
namespace prefs {
class TConfigForm;
class TCopyrightForm;
class TModuleManagerDialog;
struct TOptionValues;
}  // namespace prefs
namespace platform {
class TSysHotKey;
}

namespace shell {

struct TSession;
struct TCommandResult;
class TModuleManager;
class TReader;

// The options main() passes on: "--program-path DIR" names the program folder; every
// argument is kept for the start-up rules ("+SAT").
TStartOptions StartOptionsFromArguments(const QStringList& arguments);
// The options with the primary screen's size when they name no screen.
TStartOptions WithScreen(TStartOptions options);

// The text size "+" and "-" move a reading view's text between.
constexpr int MinViewFontSize = 6;
constexpr int MaxViewFontSize = 48;

// The main window: menus, toolbars, pages and the connections between them and the
// reader. Everything it shows is reached as a user reaches it: through its controls,
// found by their object names, and through Reader().
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // A window over a session already started (StartSession) with these options.
    TMainForm(std::unique_ptr<TSession> session, const TStartOptions& options, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The dialogs created after the main window (start-up order: main window, input
    // dialog, options dialog, information dialog).
    void AttachForms(personal::TInputForm* inputForm, prefs::TConfigForm* configForm,
                     prefs::TCopyrightForm* copyrightForm);

    // Where the reader is: the place on screen and the history (shell/reader.h).
    TReader& Reader() { return *m_reader; }

    // The questions the window asks and the desktop's handler: message boxes, the print,
    // save, font and colour dialogs, the About box and the default handler of a link.
    // Each has its dialog by default; a caller that answers itself (a test, a script)
    // replaces it.
    enum class TAsk { Inform, OkCancel, YesNo };
    struct TDialogs {
        std::function<bool(const QString& text, const QString& caption, TAsk buttons)> NavigationAsk;
        std::function<void(const QUrl& url)> OpenWithDesktop;
        // false: cancelled
        std::function<bool(QPrinter& printer)> AskPrinter;
        // "" when cancelled; it starts in folder with fileName proposed
        std::function<QString(const QString& folder, const QString& fileName)> AskSaveFile;
        // font, colour and character set in and out; false: cancelled
        std::function<bool(QFont& font, QColor& color, int& charset)> AskFont;
        // an invalid colour: cancelled
        std::function<QColor(const QColor& start)> AskColor;
        std::function<void(const QString& text)> AskAbout;
    };
    TDialogs& Dialogs() { return m_dialogs; }

private:
    // ---- start, settings, end ---------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void LoadSettings();
    void SaveSettings();

    // ---- catalogue and page ---------------------------------------------------------
    void ScanModules();
    void UpdateFavoriteTabs();
    void SwitchModule(const QString& name);
    // Tells why a module was not chosen and brings the chooser back to MainBook.
    void ModuleNotSwitched(const QString& problem);
    // Carries a command out through the dispatcher and puts its result on screen (the
    // page, the history list, the choosers, a message).
    void ProcessCommand(const QString& command);

    // ---- interface language -----------------------------------------------------------
    void ApplyLanguage(const QString& fileName);
    void LanguageItemClick(QAction* item);
    void FillBookAndChapterLists();
    void MainBookChangeModule();
    // Button's hint := the menu item's caption and its shortcut in parentheses.
    void SetButtonHint(QAction* button, QAction* menuItem);
    // Shows the language's help page (HelpFile of the program's "help" folder).
    void miHelpClick();

    // ---- handlers of this window ------------------------------------------------------
    void BooksCB_Change(int index);
    void BibleTabsChange(int index);
    void SatelliteMenuItemClick(QAction* item);
    void SatelliteButtonClick();
    void HotItemClick(QAction* item);
    void ToggleButtonClick();

    // commands, history, address entry (main_form_navigation.cpp)
    void BrowserHotSpotClick(const QString& target, bool& handled);
    void BackButtonClick();
    void ForwardButtonClick();
    void PrevChapterButtonClick();
    void NextChapterButtonClick();
    void HistoryLBClick();
    void HistoryLBDblClick();
    void BookLB_Click();
    void ChapterLBClick();
    void AddressOKButtonClick();
    void GoEditDblClick();
    void LinksCBChange(int index);
    void OpenButtonClick();
    void GoButtonClick();
    void miQuickNavClick();
    void miQuickSearchClick();
    void miAboutClick();
    void miExitClick();

    // search page and find in page (main_form_search.cpp)
    void FindButtonClick();
    // Waits for the running search to end and shows its results (for a caller that
    // needs them at once).
    void WaitForSearch();
    void ShowResultsPage(int page);
    void SearchBrowserHotSpotClick(const QString& target);
    void SearchBrowserPageTurn(int page, bool toEnd);
    void CBQtyChange();
    void SearchButtonClick();
    void UpdateSearchRanges();
    void miSearchWordClick();
    void miSearchWindowClick();
    void TBSearchForwardClick();
    void TBSearchBackwardClick();

    // the main view's context menu, double click and keys (main_form_context.cpp)
    void BrowserPopupMenuPopup();
    void BrowserMouseDouble();
    // A character typed in the main view; true when consumed ("+" and "-").
    bool BrowserKeyPress(QChar ch);
    // A key pressed in the main view; true when consumed (the view's keys of the
    // window's key table, shell/window_keys.h).
    bool BrowserKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // dictionaries and Strong's lexicons (main_form_study.cpp)
    void miDicClick();
    void MainPagesChange(int index);
    void DicBrowserHotSpotClick(const QString& target);
    void miStrongClick();
    void LookUpStrongNumber(int number, bool hebrew);
    void FindStrongNumberPanelClick(const QString& entry);

    // commentaries, cross-references, the comparison of translations and recorded
    // readings (main_form_commentary.cpp)
    void ShowCommentary();
    void CommentsCBChange(int index);
    void CommentsBrowserHotSpotClick(const QString& target);
    void miCommentsClick();
    void ShowCrossReferences();
    void miXrefClick();
    void XRefBrowserHotSpotClick(const QString& target);
    // A key released in the main view: its key of the key table, then the study page on
    // top follows the verse at the top of the view.
    void BrowserKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void miCompareClick();
    void SoundButtonClick();
    // Both study pages for the verse of interest: the cross-references, then the
    // commentary (also when the former fails).
    void ShowStudyPages();

    // memos, the notepad, bookmarks and copying (main_form_personal.cpp)
    void miAddMemoClick();
    void miMemosToggleClick();
    void miNotepadClick();
    void miAddBookmarkClick();
    void BookmarksLBClick();
    void BookmarksLBDblClick();
    void BookmarksLBKeyUp(int key);
    void miCopyVerseClick();
    void miCopyPassageClick();
    void CopyButtonClick();
    void miRefCopyClick();
    void miCopyOptionsClick();
    void ApplyCopyFontParams();

    // ---- commands, history, address entry and keys ------------------------------------
    void ConnectNavigation();
    void GoPrevChapter();
    void GoNextChapter();
    void GoRandomPassage();
    void HistoryLBKeyUp(int key);
    // The main window's keys, seen before the focused control; true when consumed.
    bool FormKeyDown(QObject* receiver, QKeyEvent* event);
    bool FormKeyPress(QObject* receiver, QKeyEvent* event);
    // Starting folder of the "Open File..." dialog ("" until the first use).
    QString OpenDialogFolder;

    // ---- printing, preview and saving (main_form_print.cpp) -----------------------------
    void ConnectPrint();
    void PrintButtonClick();
    void miRefPrintClick();
    void PreviewButtonClick();
    void miPrintPreviewClick();
    void SaveButtonClick();
    bool PreviewShown() const;
    // The HTML view the side panel's context menu RefPopupMenu was last opened on.
    QPointer<platform::THtmlView> RefPopupView;

    // ---- options, fonts and colours, hot key, tray, information pages ------------------
    //      (main_form_options.cpp)
    void ConnectOptions();
    // Fills, shows and applies the options dialog on one of its pages (TConfigForm::Page).
    void ShowOptionsDialog(int page);
    void miOptionsClick();
    void miHotkeyClick();
    void miFontConfigClick();
    void miBGConfigClick();
    void miHrefConfigClick();
    void miFoundTextConfigClick();
    void miDialogFontConfigClick();
    void miRefFontConfigClick();
    QColor PickColor(const QColor& start);
    void SysHotKeyHotKey(int index);
    void TrayIconClick();
    void HelperButtonClick();
    void CopyrightButtonClick();
    platform::TSysHotKey* SysHotKey = nullptr;
    // Why the system-wide hot key cannot be used ("" when it can); said once per run.
    QString HotKeyNotice;

private:
    prefs::TOptionValues OptionsInEffect() const;
    bool RunFontDialog(QFont& font, QColor& color, int& charset);
    QList<platform::THtmlView*> PageViews() const;
    // A colour every reading view shares, chosen starting from the main view's: kept in
    // setting (and marked chosen when it changed) and shown at once.
    void ChoosePageColor(QColor (platform::THtmlView::*current)() const, std::uint32_t& setting, bool& chosen);
    void EnsureTrayIcon();
    bool TrayUsable();
    // Notes how the window is shown (maximised, or its normal bounds) while it is on
    // the screen and not minimised, so that it comes back so after the tray or the hot key.
    void NoteWindowState();
    bool m_restoreMaximized = false;
    QRect m_restoreGeometry;
    // The desktop's palette is a dark one.
    static bool DesktopIsDark();
    void HideToTray();
    void ShowFromTray();
    void MoveWindow(int move);
    void WindowStateChanged();
    void TellHotKeyNotice();
    bool m_hotKeyNoticeTold = false;

    void PrintView(platform::THtmlView* view);
    void OpenPreview();
    void ClosePreview();
    void ShowError(const QString& message);
    bool m_pagesShownBeforePreview = true;
    QList<QPointer<QAction>> m_enabledBeforePreview;

    void SynchroniseNavigation(bool fileCommand);
    // Puts what a command of the reader did on screen (refresh: the same place again,
    // the verse at the top of the view kept).
    void ShowCommandResult(const TCommandResult& result, bool refresh);
    // The history list and the back and forward buttons as the reader's history is.
    void SyncHistoryList();
    // The verse at the top of the main view (-1: a file, or no place there).
    int TopVerseOnScreen() const;
    void CopyKey(QObject* receiver);
    // Carries out a key of the main view (Page Down and Page Up turn the chapter only
    // when the view did not scroll since the key went down).
    void RunViewKey(TWindowAction action);
    QObject* m_navigationKeys = nullptr;
    // The input dialog with the caption of the item that opens it, one line or several,
    // and text to change; the text as confirmed, none when cancelled (or there is no
    // dialog).
    enum class TTextLines { One, Several };
    std::optional<QString> AskText(const QAction* item, TTextLines lines, const QString& text);

    // ---- controls (objectName = member name) ------------------------------------------
    // menu bar
    QMenu* miFile = nullptr;
    QAction* miOpen = nullptr;
    QAction* miSave = nullptr;
    QAction* miPrint = nullptr;
    QAction* miPrintPreview = nullptr;
    QAction* miExit = nullptr;
    QMenu* miEdit = nullptr;
    QAction* miCopy = nullptr;
    QAction* miCopyOptions = nullptr;
    QMenu* miGo = nullptr;
    QAction* miOpenPassage = nullptr;
    QAction* miQuickNav = nullptr;
    QAction* miQuickSearch = nullptr;
    QAction* miRandomPassage = nullptr;
    QMenu* miView = nullptr;
    QAction* miToggle = nullptr;
    QAction* miSearch = nullptr;
    QAction* miDic = nullptr;
    QAction* miStrong = nullptr;
    QAction* miComments = nullptr;
    QAction* miXref = nullptr;
    QAction* miNotepad = nullptr;
    QAction* miSound = nullptr;
    QMenu* miFavorites = nullptr;
    QAction* miHotKey = nullptr;
    std::array<QAction*, 10> miHot{};  // miHot1 … miHot9, miHot0 (index 0..9)
    QMenu* miService = nullptr;
    QAction* miOptions = nullptr;
    QAction* miFontConfig = nullptr;
    QAction* miRefFontConfig = nullptr;
    QAction* miDialogFontConfig = nullptr;
    QAction* miBGConfig = nullptr;
    QAction* miHrefConfig = nullptr;
    QAction* miFoundTextConfig = nullptr;
    QMenu* miLanguage = nullptr;
    QActionGroup* m_languageGroup = nullptr;
    QMenu* miHelpMenu = nullptr;
    QAction* miHelp = nullptr;
    QAction* miAbout = nullptr;

    // main toolbar
    QToolBar* MainToolbar = nullptr;
    QAction* ToggleButton = nullptr;
    QAction* BackButton = nullptr;
    QAction* ForwardButton = nullptr;
    QAction* PrevChapterButton = nullptr;
    QAction* NextChapterButton = nullptr;
    QComboBox* LinksCB = nullptr;
    QAction* m_linksCBAction = nullptr;  // shows and hides LinksCB in the toolbar
    QAction* CopyButton = nullptr;
    QAction* PrintButton = nullptr;
    QAction* PreviewButton = nullptr;
    QAction* StrongNumbersButton = nullptr;
    QAction* MemosButton = nullptr;
    QAction* SoundButton = nullptr;
    QAction* SatelliteButton = nullptr;
    QAction* CopyrightButton = nullptr;
    QAction* HelpButton = nullptr;
    QMenu* SatelliteMenu = nullptr;
    QActionGroup* m_satelliteGroup = nullptr;

    // the two halves of the window
    QWidget* m_client = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* MainPages = nullptr;

    // the "Go" page and the reading side
    navigation::TNavigationPage* NavigationPage = nullptr;
    navigation::TMainView* MainView = nullptr;

    // search page (its controls are the page's: SearchTab->SearchCB, …)
    navigation::TSearchPage* SearchTab = nullptr;

    // dictionary and Strong's pages (their controls are the pages': DicTab->DicEdit,
    // StrongTab->StrongBrowser, …)
    study::TDictionaryPage* DicTab = nullptr;
    study::TStrongPage* StrongTab = nullptr;

    // commentary and cross-reference pages (their controls are the pages':
    // CommentsTab->CommentsCB, XRefTab->XRefBrowser). Each page's VerseOfInterest is
    // the verse it is about.
    study::TCommentsPage* CommentsTab = nullptr;
    study::TXRefPage* XRefTab = nullptr;

    // notepad page (its controls are the page's: MemoTab->TREMemo, MemoTab->TBMemoOpen,
    // …, and the edit context menu MemoTab->MemoPopupMenu)
    personal::TMemoPage* MemoTab = nullptr;

    // print preview (hidden until opened; its controls are the page's:
    // PreviewBox->ContainPanel, PagePanel, PB1)
    personal::TPrintPreview* PreviewBox = nullptr;

    // context menus
    QMenu* BrowserPopupMenu = nullptr;
    QAction* miSearchWord = nullptr;
    QAction* miSearchWindow = nullptr;
    QAction* miCompare = nullptr;
    QAction* miCopySelection = nullptr;
    QAction* miCopyPassage = nullptr;
    QAction* miCopyVerse = nullptr;
    QAction* miAddBookmark = nullptr;
    QAction* miAddMemo = nullptr;
    QAction* miMemosToggle = nullptr;
    QMenu* HistoryPopupMenu = nullptr;
    QMenu* RefPopupMenu = nullptr;
    QAction* miRefCopy = nullptr;
    QAction* miRefPrint = nullptr;

    // the module manager (main_form_modules.cpp): File > Modules…, offered at a start
    // without modules; what it imports shows at once in the choosers and lists
    QAction* miModules = nullptr;
    QPointer<prefs::TModuleManagerDialog> ModuleManagerForm;
    TModuleManager* ModuleManager = nullptr;
    void ConnectModules();
    void miModulesClick();
    void ShowModuleManager(const QString& intro);
    // At a start without modules: the manager instead of the message that there are none.
    void OfferModulesIfNone();
    // The first page: the last passage shown, or the first favourite at its beginning;
    // false when it composed nothing itself (a command, or nothing, showed the page).
    bool ShowFirstPage();
    // The catalogue, the lexicons and the lists read again from the program folder.
    void RefreshModules();

    // hidden helpers
    QTextEdit* TRE = nullptr;  // makes rich clipboard text
    QSystemTrayIcon* TrayIcon = nullptr;

    // the dialogs made after this window
    QPointer<personal::TInputForm> InputForm;
    QPointer<prefs::TConfigForm> ConfigForm;
    QPointer<prefs::TCopyrightForm> CopyrightForm;

    // Source position of the last find-in-page hit (0: none).
    int PageFindPos = 0;
    // The main view's scroll position when the last key went down in it.
    int ScrollPosAtKeyDown = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // main_form_navigation.cpp
    // After a move through the history: the study pages follow, the view has the focus.
    void AfterHistoryMove();
    // Shows the place on screen again after a setting changed (shell/reader.h).
    void RefreshPage();

    // main_form_search.cpp
    void ConnectSearch();
    // Starts a search of the query and options the search page shows (a running one
    // stops first).
    void StartFind();
    void SetWaitCursor(bool on);
    // The reader's search reports (shell/reader.h).
    void SearchProgress(int found, const QString& bookName, int first);
    void SearchFinished(const QString& error);
    void ShowFoundInPage(int length);
    bool m_waitCursor = false;
    int m_contextPos = -1;     // the main view's display position the context menu was opened at
    QString m_searchProgress;  // the search page's count and book, shown when due

    // main_form_personal.cpp
    void ConnectPersonal();
    // Tells the reader once that a memo or bookmark file could not be written.
    void ReportSave(const personal::TSaveResult& result);
    // Puts text on the clipboard as 8-bit text, then the rich copy when it is chosen.
    void CopyPassageText(const QString& text);

    // main_form_commentary.cpp
    void ConnectCommentary();
    // The context menu's verse items for verses of book, captioned from the menu.
    study::TContextMenuItems ContextMenuItems(const engine::TBible& book, const study::TContextVerses& verses) const;
    // The comparison of translations on screen (its rows and page), or none.
    bool ComparisonOnScreen() const;
    // The row of the comparison on screen at a position of its source (-1: none).
    int ComparisonRowAt(int sourcePos) const;
    // The context menu opened on the comparison page: the verse items mean the row's
    // verse in the row's translation (none off a row).
    void ComparisonPopupMenuPopup(int sourcePos);
    // The module whose verse ContextVerse is: the row's translation when the context
    // menu was opened on a row of the comparison still on screen, otherwise MainBook.
    const engine::TBible& ContextBook() const;
    std::shared_ptr<const study::TComparison> m_comparison;
    std::unique_ptr<engine::TBible> m_rowBook;  // the translation of the row, when not MainBook's
    // After the main view has moved to another passage: the study page on top follows.
    void FollowPassage();
    bool m_followingXRef = false;  // a link of the cross-reference page is being followed

    // main_form_study.cpp
    void ConnectStudy();
    // Shows the side panel when it is hidden.
    void ShowSidePanel();

    // main_form_layout.cpp
    void CreateControls();
    void CreateMenus();
    void CreateToolbars();
    QWidget* CreateDictionaryPage();
    QWidget* CreateStrongPage();
    QWidget* CreateCommentsPage();
    QWidget* CreateXRefPage();
    QWidget* CreateMemoPage();
    void CreatePreview();
    void CreatePopupMenus();
    void ShowPageNamesAsHints();
    void ConnectHandlers();
    QAction* NewAction(const char* name, const QString& text, const QString& icon = QString());
    // The menu item or button a key of the window's table triggers (none for the keys
    // that call a handler of their own).
    QAction* ActionOf(shell::TWindowAction action, int index) const;

    // main_form.cpp: state -> widgets
    void FillSatelliteMenu();
    void FillHistoryAndBookmarks();
    void SyncFavoriteItems();
    void ShowComposedPage(const TComposedPage& page);
    void SetTitleLine(const QString& signatureLine);
    // Checks the language menu's item of the file and unchecks the others.
    void CheckLanguageItems(const QString& fileName);
    // The fonts and colours of the settings given to every reading view (the reader's
    // styleChanged).
    void ApplyStyle();
    void CollectSettings();
    void PutCopyOptionsIntoDialog();
    void LayOutWindow();
    void ShowMessages();
    // The window's font given to the controls that a style sheet cuts off from it.
    void SpreadFont();
    TScreenSize CurrentScreen() const;

    std::unique_ptr<TSession> m_state;
    TReader* m_reader = nullptr;
    TDialogs m_dialogs;
    TStartOptions m_options;
    bool m_formShown = false;
    bool m_closed = false;
    QRect m_normalGeometry;  // restored bounds of the window as laid out at start-up
};

}  // namespace shell
