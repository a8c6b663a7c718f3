// The main window: start-up, settings, shutdown, the module choosers and the
// interface language. The work is done by the shell's logic on the session; the
// handlers here put its results on screen.
#include "shell/widgets/main_form.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/dictionary_page.h"

using platform::THtmlView;

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/paths.h"
#include "navigation/history.h"
#include "personal/bookmark_store.h"
#include "personal/memo_store.h"
#include "personal/widgets/input_form.h"
#include "personal/widgets/memo_page.h"
#include "prefs/multi_language.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/copyright_form.h"
#include "prefs/widgets/translate_form.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"
#include "shell/dispatcher.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/widgets/window_parts.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/xref_page.h"

using engine::ELumenveraError;
using engine::PartAfterSeparator;
using engine::StrToInt;
using engine::TBible;
using personal::TInputForm;
using prefs::TConfigForm;
using prefs::TCopyrightForm;
using prefs::TranslateForm;
using prefs::TViewSettings;

namespace shell {

namespace {

QSize PrimaryScreenSize()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1280, 1024);
}

}  // namespace

TStartOptions StartOptionsFromArguments(const QStringList& arguments)
{
    TStartOptions options;
    options.Arguments = arguments;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--program-path") && i + 1 < arguments.size())
            options.ProgramPath = arguments[i + 1];
        else if (a.startsWith(QLatin1String("--program-path=")))
            options.ProgramPath = a.mid(int(qstrlen("--program-path=")));
    }
    return options;
}

TStartOptions WithScreen(TStartOptions options)
{
    if (options.Screen.Width <= 0 || options.Screen.Height <= 0) {
        const QSize screen = PrimaryScreenSize();
        options.Screen = TScreenSize{screen.width(), screen.height()};
    }
    return options;
}

TMainForm::TMainForm(std::unique_ptr<TSession> session, const TStartOptions& options, QWidget* parent)
    : QMainWindow(parent), m_state(std::move(session)), m_options(WithScreen(options))
{
    m_state->MainBook.OnChangeModule = [this](TBible&) { MainBookChangeModule(); };
    m_reader = new TReader(*m_state, this);
    connect(m_reader, &TReader::pageComposed, this, &TMainForm::ShowCommandResult);
    connect(m_reader, &TReader::moduleChanged, this, &TMainForm::MainBookChangeModule);
    connect(m_reader, &TReader::historyChanged, this, [this] { SyncHistoryList(); });
    connect(m_reader, &TReader::styleChanged, this, &TMainForm::ApplyStyle);
    CreateControls();
    ConnectHandlers();
    ConnectNavigation();
    ConnectPrint();
    ConnectPersonal();
    ConnectOptions();
    ConnectStudy();
    ConnectCommentary();
    ConnectModules();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // a window that is destroyed without being closed (tests) still ends its run
    if (!m_closed)
        FormClose();
    // a search still running ends before the session it was started from
    delete m_reader;
    m_reader = nullptr;
}

void TMainForm::AttachForms(TInputForm* inputForm, TConfigForm* configForm, TCopyrightForm* copyrightForm)
{
    InputForm = inputForm;
    ConfigForm = configForm;
    CopyrightForm = copyrightForm;
    // the copy options are saved from the dialog's controls: they hold the values in
    // effect from the start
    PutCopyOptionsIntoDialog();
}

// The copy options in effect go into the options dialog's controls, and the choices of
// the reference position get their texts from the interface language.
void TMainForm::PutCopyOptionsIntoDialog()
{
    if (!ConfigForm)
        return;
    const TSession& s = *m_state;
    const TViewSettings& st = s.Settings;
    ConfigForm->CopyVerseNumbers->setChecked(st.CopyOptions.CopyVerseNumbers);
    ConfigForm->CopyFontParams->setChecked(st.CopyOptions.CopyFontParams);
    ConfigForm->AddReference->setChecked(st.CopyOptions.AddReference);
    ConfigForm->AddModuleName->setChecked(st.CopyOptions.AddModuleName);
    ConfigForm->AddLineBreaks->setChecked(st.CopyOptions.AddLineBreaks);
    if (!s.InterfaceLanguage.Strings.isEmpty())
        ConfigForm->AddReferenceRadio->SetItems({s.Text(QStringLiteral("CopyOptionsAddReference_ShortAtBeginning")),
                                                 s.Text(QStringLiteral("CopyOptionsAddReference_ShortAtEnd")),
                                                 s.Text(QStringLiteral("CopyOptionsAddReference_FullAtEnd"))});
    ConfigForm->AddReferenceRadio->SetItemIndex(int(st.CopyOptions.Reference));
    ConfigForm->MinimizeToTray->setChecked(st.MinimizeToTray);
    ConfigForm->HotKeyChoice->SetItemIndex(st.ConfigFormHotKeyChoiceItemIndex);
}

TScreenSize TMainForm::CurrentScreen() const
{
    return m_options.Screen;
}

// ---- start-up ----------------------------------------------------------------------------

void TMainForm::FormCreate()
{
    TSession& s = *m_state;
    m_formShown = false;

    // the session was started before the window (folders, registry value, settings and
    // personal lists, page template and language menu); the parallel text is always on
    // offer, on the toolbar and in the View menu
    SatelliteButton->setVisible(true);
    miMemosToggle->setChecked(false);
    MemosButton->setChecked(false);
    MainPages->setCurrentWidget(NavigationPage);
    NavigationPage->SetUseChoosers(true);

    LoadSettings();
    LayOutWindow();

    // the language menu: one item per language file of the program folder
    for (const TLanguageMenuItem& item : s.LanguageMenu) {
        QAction* a = miLanguage->addAction(item.Caption);
        a->setObjectName(QString());
        a->setCheckable(true);
        a->setData(item.FileName);
        m_languageGroup->addAction(a);
    }
    const TLanguageChoice language = InitialLanguage(s, SystemLanguageName());
    try {
        if (!language.FileName.isEmpty())
            ApplyLanguage(language.FileName);
        else if (language.ClickItem >= 0 && language.ClickItem < miLanguage->actions().size())
            LanguageItemClick(miLanguage->actions().at(language.ClickItem));
        else
            ApplyLanguage(QString());  // no language file: the English texts
    } catch (const ELumenveraError& e) {
        s.Messages << e.Message();
    }

    ScanModules();
    FillHistoryAndBookmarks();

    // what a page shows may come from the program folder and the second module folder only
    for (platform::THtmlView* view : findChildren<platform::THtmlView*>())
        view->SetReadableFolders({s.ProgramPath, s.SecondPath});

    if (!ShowFirstPage()) {
        if (NavigationPage->BooksCB->findText(s.MainBook.BibleName) >= 0)
            NavigationPage->SelectModule(s.MainBook.BibleName);
    }

    shell::DeferLexicons(s);
}

void TMainForm::LayOutWindow()
{
    const TViewSettings& st = m_state->Settings;
    if (st.MainPagesWidth != 0) {
        const int total = qMax(Splitter1->width(), st.MainPagesWidth + 400);
        Splitter1->setSizes({st.MainPagesWidth, total - st.MainPagesWidth});
    }
    if (st.Panel2Height != 0) {
        const int total = qMax(NavigationPage->Splitter2->height(), st.Panel2Height + 150);
        NavigationPage->Splitter2->setSizes({st.Panel2Height, total - st.Panel2Height});
    }
    const QSize screen = PrimaryScreenSize();
    if (st.MainFormWidth != 0) {
        m_normalGeometry = QRect(st.MainFormLeft, st.MainFormTop, st.MainFormWidth, st.MainFormHeight);
        setGeometry(m_normalGeometry);
        if (st.MainFormMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // first start: maximized, with the normal bounds centred on the screen
        const QSize normal(qMin(1200, screen.width()), qMin(800, screen.height()));
        m_normalGeometry = QRect((screen.width() - normal.width()) / 2, (screen.height() - normal.height()) / 2,
                                 normal.width(), normal.height());
        setGeometry(m_normalGeometry);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_formShown)
        FormShow();
}

void TMainForm::FormShow()
{
    if (m_formShown)
        return;
    m_formShown = true;
    TSession& s = *m_state;

    NavigationPage->HistoryBookmarkPages->setCurrentWidget(NavigationPage->HistoryTab);
    m_linksCBAction->setVisible(false);
    SearchTab->CBQty->setCurrentIndex(0);

    // favourite boxes of the options dialog: all Bibles, then all other modules
    QStringList names = s.Catalogue.BibleNames();
    names += s.Catalogue.BookNames();
    for (QString& favorite : s.Favorites) {
        if (favorite.isEmpty() && !names.isEmpty())
            favorite = names.first();
    }
    if (ConfigForm) {
        ConfigForm->setFont(font());
        try {
            TranslateForm(s.InterfaceLanguage, ConfigForm);
        } catch (const ELumenveraError& e) {
            s.Messages << e.Message();
        }
        PutCopyOptionsIntoDialog();
        for (int k = 0; k < 10; ++k) {
            ConfigForm->HotCB[k]->clear();
            ConfigForm->HotCB[k]->addItems(names);
            ConfigForm->HotCB[k]->setCurrentIndex(ConfigForm->HotCB[k]->findText(s.Favorites[k]));
        }
    }
    SyncFavoriteItems();

    // the parallel text: the saved choice, or none; the page shows it at once
    if (ApplySatelliteSetting(s) && s.SatelliteChecked >= 0 && s.SatelliteChecked < SatelliteMenu->actions().size())
        SatelliteMenuItemClick(SatelliteMenu->actions().at(s.SatelliteChecked));
    MainView->Browser->setFocus();
    // what start-up has to say is said over the window, once it is on the screen (the
    // dictionary list is made when its page is first shown)
    QTimer::singleShot(0, this, [this] {
        OfferModulesIfNone();
        ShowMessages();
        TellHotKeyNotice();
    });
}

void TMainForm::ShowMessages()
{
    TSession& s = *m_state;
    if (s.Messages.isEmpty() || !m_formShown)
        return;  // kept until the window is on the screen
    const QStringList messages = s.Messages;
    s.Messages.clear();
    // one box for all of them
    m_dialogs.NavigationAsk(messages.join(QStringLiteral("\n\n")), QGuiApplication::applicationName(), TAsk::Inform);
}

// ---- settings ----------------------------------------------------------------------------

// The settings were read by the start-up; here they reach the widgets.
void TMainForm::LoadSettings()
{
    TSession& s = *m_state;
    const TViewSettings& st = s.Settings;

    QFont f(st.MainFormFontName);
    f.setPointSize(st.MainFormFontSize > 0 ? st.MainFormFontSize : 9);
    setFont(f);

    ApplyStyle();
    MainView->Browser->SetCharSet(st.Charset);

    SyncFavoriteItems();
}

void TMainForm::ApplyStyle()
{
    const TViewSettings& st = m_state->Settings;
    THtmlView* main = MainView->Browser;
    main->SetDefFontName(st.DefFontName);
    main->SetDefFontSize(st.DefFontSize);
    main->SetDefFontColor(ToQColor(st.DefFontColor));
    main->SetUnderlineLinks(st.HrefUnderline);
    for (THtmlView* v : PageViews()) {
        if (v != main) {
            v->SetDefFontName(st.RefFontName);
            v->SetDefFontSize(st.RefFontSize);
            v->SetDefFontColor(ToQColor(st.RefFontColor));
        }
        v->SetDefBackground(ToQColor(st.DefBackground));
        v->SetDefHotSpotColor(ToQColor(st.DefHotSpotColor));
        v->viewport()->update();
    }
    XRefTab->XRefBrowser->SetUnderlineLinks(false);
}

// The layout of the window is the one setting its widgets hold; every other setting
// is held by the session and reaches the widgets from there.
void TMainForm::CollectSettings()
{
    TSession& s = *m_state;
    TViewSettings& st = s.Settings;

    st.MainFormMaximized = isMaximized();
    if (!st.MainFormMaximized) {
        const QRect g = geometry();
        st.MainFormWidth = g.width();
        st.MainFormHeight = g.height();
        st.MainFormLeft = g.x();
        st.MainFormTop = g.y();
    }
    const QList<int> sizes1 = Splitter1->sizes();
    if (MainPages->isVisible() && !sizes1.isEmpty() && sizes1[0] > 0)
        st.MainPagesWidth = sizes1[0];
    const QList<int> sizes2 = NavigationPage->Splitter2->sizes();
    if (!sizes2.isEmpty() && sizes2[0] > 0 && NavigationPage->isVisible())
        st.Panel2Height = sizes2[0];
}

void TMainForm::SaveSettings()
{
    CollectSettings();
    shell::SaveSettings(*m_state, CurrentScreen());
}

// A widget under a style sheet does not take its parent's font (Qt resolves the font
// of such a widget without its parent), so the window's font would stop at the
// title line, the tabs, the toolbars and the passage box with the module chooser, the
// book and chapter lists and the address box. They are given the font themselves,
// keeping only their own boldness (the title line is bold). Page views keep the
// fonts of their pages.
void TMainForm::SpreadFont()
{
    const QFont f = font();
    QList<QWidget*> targets;
    for (QWidget* styled : findChildren<QWidget*>()) {
        if (styled->styleSheet().isEmpty() || styled->window() != this)
            continue;
        targets.append(styled);
        targets.append(styled->findChildren<QWidget*>());
    }
    for (QWidget* w : targets) {
        if (w->isWindow() || qobject_cast<QTextEdit*>(w))
            continue;
        QFont g = f;
        g.setBold(w->font().bold());
        if (w->font() != g)
            w->setFont(g);
    }
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SpreadFont();
    else if (event->type() == QEvent::WindowStateChange)
        WindowStateChanged();
}

// ---- shutdown ------------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!m_closed)
        FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!isMaximized() && height() < 100 && m_normalGeometry.height() >= 100)
        resize(width(), m_normalGeometry.height());
    CollectSettings();
    // removes the scratch folder and saves; what could not be saved is said once
    QStringList unsaved = shell::ShutDown(*m_state, CurrentScreen());
    if (MemoTab && !MemoTab->SaveKeptText())
        unsaved.append(MemoTab->KeptTextFile());
    if (!unsaved.isEmpty())
        m_dialogs.NavigationAsk(UnsavedFilesMessage(unsaved), QGuiApplication::applicationName(), TAsk::Inform);
    if (TrayIcon)
        TrayIcon->hide();
}

// ---- catalogue -----------------------------------------------------------------------------

void TMainForm::ScanModules()
{
    const TCatalogueView view = shell::ScanModules(*m_state);
    NavigationPage->SetModules(view.BooksCB, view.BooksCBIndex);
    CommentsTab->SetChooser(view.CommentsCB, view.CommentsCBIndex);
    DicTab->DicFilterCB->clear();
    DicTab->DicFilterCB->addItems(view.DicFilterCB);
    DicTab->DicFilterCB->setCurrentIndex(view.DicFilterCBIndex);
    DicTab->SetDictionaries(&m_state->Catalogue.Dictionaries());

    FillSatelliteMenu();
    for (int i = 0; i < SatelliteMenu->actions().size() && i < view.SatelliteMenuVisible.size(); ++i)
        SatelliteMenu->actions().at(i)->setVisible(view.SatelliteMenuVisible[i]);
    UpdateFavoriteTabs();
}

namespace {

// The caption of the parallel-text menu's first item, which shows one column only.
QString SatelliteNoneText(const TSession& s)
{
    return s.TextOr("SatelliteNone", QStringLiteral("None (one column)"));
}

}  // namespace

void TMainForm::FillSatelliteMenu()
{
    const TSession& s = *m_state;
    for (QAction* a : SatelliteMenu->actions()) {
        m_satelliteGroup->removeAction(a);
        delete a;
    }
    for (int i = 0; i < s.SatelliteMenu.size(); ++i) {
        // the first item turns the parallel text off and says so in the interface language
        QAction* a = SatelliteMenu->addAction(i == 0 ? SatelliteNoneText(s) : s.SatelliteMenu[i]);
        a->setCheckable(true);
        a->setChecked(i == s.SatelliteChecked);
        m_satelliteGroup->addAction(a);
    }
}

void TMainForm::UpdateFavoriteTabs()
{
    TSession& s = *m_state;
    shell::UpdateFavoriteTabs(s);
    for (int i = 0; i < int(s.BibleTabs.size()) && i < MainView->BibleTabs->count(); ++i)
        MainView->BibleTabs->setTabText(i, s.BibleTabs[i]);
}

// The favourite items show the favourites of the session.
void TMainForm::SyncFavoriteItems()
{
    for (int k = 0; k < 10; ++k)
        miHot[k]->setText(m_state->Favorites[k]);
}

void TMainForm::HotItemClick(QAction* item)
{
    for (int k = 0; k < 10; ++k) {
        if (miHot[k] == item)
            SwitchModule(m_state->Favorites[k]);
    }
}

// A module that cannot show its text stays unchosen: the user is told why, and the
// chooser and the tabs go back to the module on screen.
void TMainForm::ModuleNotSwitched(const QString& problem)
{
    if (problem.isEmpty())
        return;
    if (m_formShown)
        m_dialogs.NavigationAsk(problem, windowTitle(), TAsk::Inform);
    else
        m_state->Messages << problem;
    SynchroniseNavigation(m_state->BrowserTag != 0);
}

void TMainForm::SwitchModule(const QString& name)
{
    std::optional<QString> command;
    QString problem;
    try {
        command = shell::SwitchModule(*m_state, name, &problem);
    } catch (const ELumenveraError&) {
        return;
    }
    if (command)
        ProcessCommand(*command);
    else
        ModuleNotSwitched(problem);
}

void TMainForm::BooksCB_Change(int index)
{
    if (index < 0)
        return;
    std::optional<QString> command;
    QString problem;
    try {
        command = shell::BooksCB_Change(*m_state, NavigationPage->BooksCB->itemText(index), &problem);
    } catch (const ELumenveraError&) {
        return;
    }
    if (command)
        ProcessCommand(*command);
    else
        ModuleNotSwitched(problem);
}

void TMainForm::BibleTabsChange(int index)
{
    if (index < 0)
        return;
    std::optional<QString> command;
    QString problem;
    try {
        command = shell::BibleTabsChange(*m_state, MainView->BibleTabs->tabText(index), &problem);
    } catch (const ELumenveraError&) {
        return;
    }
    if (!command) {
        ModuleNotSwitched(problem);
        return;
    }
    ProcessCommand(*command);
    m_linksCBAction->setVisible(false);
}

void TMainForm::SatelliteMenuItemClick(QAction* item)
{
    const int index = SatelliteMenu->actions().indexOf(item);
    if (index < 0)
        return;
    const QString before = SatelliteChoice(*m_state);
    CheckSatelliteItem(*m_state, index);
    for (int i = 0; i < SatelliteMenu->actions().size(); ++i)
        SatelliteMenu->actions().at(i)->setChecked(i == index);
    // the page changes only with the module beside the text ("no parallel text" checked
    // at start-up leaves the first page as it is)
    if (SatelliteChoice(*m_state) != before)
        RefreshPage();
}

void TMainForm::SatelliteButtonClick()
{
    // the menu opens under the button (or under the toolbar's start when the button is
    // out of sight)
    QWidget* button = MainToolbar->widgetForAction(SatelliteButton);
    const QPoint at = button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height()))
                                                    : MainToolbar->mapToGlobal(QPoint(0, MainToolbar->height()));
    SatelliteMenu->popup(at);
}

void TMainForm::ToggleButtonClick()
{
    MainPages->setVisible(!MainPages->isVisible());
}

// The side panel's controls follow their layouts; nothing to place by hand.

// ---- page ----------------------------------------------------------------------------------

void TMainForm::ShowComposedPage(const TComposedPage& page)
{
    if (!page.Composed)
        return;
    MainView->Browser->SetBaseFolder(page.BaseFolder);
    MainView->Browser->SetCharSet(page.Charset);
    MainView->Browser->LoadText(page.Html);
    MainView->Browser->ScrollToTop();
    if (page.JumpToAnchor > 0)
        MainView->Browser->GoToAnchor(QString::number(page.JumpToAnchor));
    m_state->BrowserTag = 0;
    MainView->Browser->Tag = 0;
    MainView->TitleLabel->setText(page.TitleCaption);
    MainView->TitleLabel->setToolTip(page.TitleHint);
    QFont bold = MainView->TitleLabel->font();
    bold.setBold(true);
    MainView->TitleLabel->setFont(bold);
    CopyrightButton->setToolTip(page.CopyrightHint);
}

// ---- personal lists on screen --------------------------------------------------------------

void TMainForm::FillHistoryAndBookmarks()
{
    const TSession& s = *m_state;
    m_state->History.Select(0);
    SyncHistoryList();
    QStringList bookmarks;
    for (const QString& line : s.BookmarkList)
        bookmarks << PartAfterSeparator(line);
    NavigationPage->ShowBookmarks(bookmarks, bookmarks.isEmpty() ? QString() : bookmarks.first());
}

}  // namespace shell
