// The options dialog, the font and colour commands, the favourite modules, the
// system-wide hot key, the tray icon and the information pages.
#include "shell/widgets/main_form.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>

#include "engine/string_procs.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "study/widgets/xref_page.h"
#include "platform/widgets/look.h"
#include "platform/widgets/named.h"
#include "platform/widgets/system_hot_key.h"
#include "prefs/hot_key.h"
#include "prefs/info_pages.h"
#include "prefs/options.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/copyright_form.h"
#include "prefs/widgets/font_dialog.h"
#include "shell/catalogue.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/widgets/window_parts.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"

using platform::THtmlView;
using prefs::TConfigForm;
using prefs::TOptionValues;
using prefs::TWindowMove;

namespace shell {

// Connects the settings commands, the hot key, the tray icon and the information pages to the
// session, so that a choice reaches the stored settings and the pages on screen. ConnectOptions
// wires the handlers and has to run before they can react. The options dialog works on a copy of
// the values in effect, which is written back when the dialog is accepted; the font and colour
// commands change the settings directly, several of them through the reader's ChangeStyle. The hot
// key, a tray click and minimising can lead to HideToTray or ShowFromTray, which share the bounds
// last recorded by NoteWindowState.
bool TMainForm::DesktopIsDark()
{
    const QPalette palette = QApplication::palette();
    // Lightness runs from 0 to 255: a window at 40 with text at 230 counts as dark, and equal
    // values count as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// Meant to run once, after the actions and pages exist: a second run would connect each handler
// again, so that one click opened its dialog twice, and would make a second hot key object.
void TMainForm::ConnectOptions()
{
    // the page colours the reader has not chosen are those of the desktop
    prefs::FollowDesktop(m_state->Settings, DesktopIsDark());

    connect(miOptions, &QAction::triggered, this, &TMainForm::miOptionsClick);
    connect(miHotKey, &QAction::triggered, this, &TMainForm::miHotkeyClick);
    connect(miFontConfig, &QAction::triggered, this, &TMainForm::miFontConfigClick);
    connect(miBGConfig, &QAction::triggered, this, &TMainForm::miBGConfigClick);
    connect(miHrefConfig, &QAction::triggered, this, &TMainForm::miHrefConfigClick);
    connect(miFoundTextConfig, &QAction::triggered, this, &TMainForm::miFoundTextConfigClick);
    connect(miDialogFontConfig, &QAction::triggered, this, &TMainForm::miDialogFontConfigClick);
    connect(miRefFontConfig, &QAction::triggered, this, &TMainForm::miRefFontConfigClick);
    connect(NavigationPage, &navigation::TNavigationPage::helperClicked, this, &TMainForm::HelperButtonClick);
    connect(CopyrightButton, &QAction::triggered, this, &TMainForm::CopyrightButtonClick);
    connect(MainView, &navigation::TMainView::titleClicked, this, &TMainForm::CopyrightButtonClick);

    // both combinations are grabbed for the whole run; the choice in the options
    // selects the one that acts
    SysHotKey = platform::Named(new platform::TSysHotKey(this), "SysHotKey");
    for (const prefs::THotKeyCombination& c : prefs::HotKeyCombinations()) {
        // The flags are joined bit by bit, so a combination with Ctrl and Alt set gives Ctrl | Alt
        // and one with none set gives 0.
        const int modifiers = (c.Win ? platform::TSysHotKey::Win : 0) | (c.Ctrl ? platform::TSysHotKey::Ctrl : 0) |
                              (c.Alt ? platform::TSysHotKey::Alt : 0) | (c.Shift ? platform::TSysHotKey::Shift : 0);
        SysHotKey->Add(c.Letter, modifiers);
    }
    connect(SysHotKey, &platform::TSysHotKey::HotKey, this, &TMainForm::SysHotKeyHotKey);
    // Asked after the loop, when all combinations have been added. The English sentence is only
    // stored here; TellHotKeyNotice shows it if the catalogue has no text of its own.
    if (!SysHotKey->Problem().isEmpty())
        HotKeyNotice = QStringLiteral("The system-wide hot key cannot be used: %1.").arg(SysHotKey->Problem());
}

// Said once per run, on the status line, when the window is first shown: the program
// works on without the hot key, so no box stops the reader for it.
void TMainForm::TellHotKeyNotice()
{
    if (HotKeyNotice.isEmpty() || m_hotKeyNoticeTold)
        return;
    m_hotKeyNoticeTold = true;
    QString text = m_state->Text(QStringLiteral("HotKeyUnavailable"));
    // Getting the key back is taken to mean that there is no translation, and then the English
    // sentence from ConnectOptions is used. A translated text carries %s where the problem goes.
    if (text == QLatin1String("HotKeyUnavailable"))
        text = HotKeyNotice;
    else
        text.replace(QLatin1String("%s"), SysHotKey->Problem());
    QStatusBar* bar = statusBar();
    // The bar is there for this message alone, so it hides itself once the message is empty. With
    // the bar as context object, the connection ends when the bar is destroyed.
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& message) {
        if (message.isEmpty())
            bar->hide();
    });
    bar->show();
    // The time is in milliseconds. After 20 seconds Qt clears the message and reports an empty
    // one, which hides the bar through the handler above.
    bar->showMessage(text, 20000);
}

// ---- the options dialog --------------------------------------------------------------------

void TMainForm::miOptionsClick()
{
    ShowOptionsDialog(TConfigForm::OtherOptionsPage);
}
void TMainForm::miHotkeyClick()
{
    ShowOptionsDialog(TConfigForm::FavoritesPage);
}

// Gathers the values the dialog edits into a separate object. A field added here also needs its
// line in ShowOptionsDialog, or an accepted change to it would be lost.
TOptionValues TMainForm::OptionsInEffect() const
{
    const TSession& s = *m_state;
    TOptionValues v;
    v.CopyOptions = s.Settings.CopyOptions;
    v.Favorites = s.Favorites;
    v.SecondPath = s.SecondPath;
    v.MinimizeToTray = s.Settings.MinimizeToTray;
    v.HotKeyIndex = s.Settings.ConfigFormHotKeyChoiceItemIndex;
    v.Charset = s.Settings.Charset;
    return v;
}

void TMainForm::ShowOptionsDialog(int page)
{
    if (!ConfigForm)
        return;
    TSession& s = *m_state;
    // Loaded before each showing, because settings such as the charset can also change through the
    // font commands while the dialog is closed.
    ConfigForm->Load(OptionsInEffect());
    const int result = ConfigForm->ShowModal(page);
    if (result == 2) {
        // nothing changes; the controls show the values in effect again
        ConfigForm->Load(OptionsInEffect());
        return;
    }
    // Starts as the values in effect and is passed to ApplyOptions to be updated; the returned
    // changes tell which of the costly steps below are needed.
    TOptionValues effect = OptionsInEffect();
    const prefs::TOptionChanges changes = prefs::ApplyOptions(effect, ConfigForm->Values());
    s.Settings.CopyOptions = effect.CopyOptions;
    s.Settings.MinimizeToTray = effect.MinimizeToTray;
    s.Settings.ConfigFormHotKeyChoiceItemIndex = effect.HotKeyIndex;
    s.Settings.Charset = effect.Charset;
    s.Favorites = effect.Favorites;
    // The menu items and tabs are brought up to date after s.Favorites has its new value.
    SyncFavoriteItems();
    UpdateFavoriteTabs();
    // The order matters: the new path is stored first, then the views are given both folders, then
    // the modules are scanned, and only then are the names read from the catalogue.
    if (changes.SecondPathChanged) {
        s.SecondPath = effect.SecondPath;
        for (THtmlView* view : findChildren<THtmlView*>())
            view->SetReadableFolders({s.ProgramPath, s.SecondPath});
        ScanModules();
        // the favourite boxes offer what the folders hold now
        QStringList names = s.Catalogue.BibleNames();
        names += s.Catalogue.BookNames();
        ConfigForm->SetFavoriteNames(names);
    }
    if (changes.CharsetChanged)
        RefreshPage();
    // Loaded once more so that the controls show what was really taken over, and after
    // SetFavoriteNames, which may have given the boxes a new list.
    ConfigForm->Load(OptionsInEffect());
}

// ---- fonts and colours -----------------------------------------------------------------------

bool TMainForm::RunFontDialog(QFont& font, QColor& color, int& charset)
{
    // A hook that is set replaces the dialog completely. It is also the only way the charset can
    // change here, as the path below leaves it as it was.
    if (m_dialogs.AskFont)
        return m_dialogs.AskFont(font, color, charset);
    prefs::TFontDialog dialog(font, color, this);
    dialog.AskColor = m_dialogs.AskColor;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.SelectedFont();
    // A caller that wants no colour passes an invalid one, as miDialogFontConfigClick does, and
    // its colour is left alone.
    if (color.isValid())
        color = dialog.SelectedColor();
    return true;
}

// Cancelling yields an invalid colour, which is turned into the start colour. Callers therefore
// cannot tell a cancel from picking the same colour again.
QColor TMainForm::PickColor(const QColor& start)
{
    const QColor chosen = m_dialogs.AskColor ? m_dialogs.AskColor(start) : QColorDialog::getColor(start, this);
    return chosen.isValid() ? chosen : start;
}

void TMainForm::miFontConfigClick()
{
    prefs::TViewSettings& st = m_state->Settings;
    QFont font(st.DefFontName);
    font.setPointSize(st.DefFontSize);
    const QColor start = ToQColor(st.DefFontColor);
    QColor color = start;
    int charset = st.Charset;
    if (!RunFontDialog(font, color, charset))
        return;
    m_reader->ChangeStyle([&](prefs::TViewSettings& style) {
        style.DefFontName = font.family();
        // pointSize() is -1 for a font sized in pixels; the old size is kept then, so 12 stays 12.
        style.DefFontSize = font.pointSize() > 0 ? font.pointSize() : style.DefFontSize;
        style.Charset = charset;
        // Only a real change counts as a choice. Accepting the dialog for a new family alone
        // leaves the Chosen flags as they were, so the colours can go on following the desktop.
        if (color.isValid() && color != start) {
            // the text colour of every reading view
            style.DefFontColor = style.RefFontColor = FromQColor(color);
            style.Chosen.DefFontColor = style.Chosen.RefFontColor = true;
        }
    });
    MainView->Browser->SetCharSet(st.Charset);
    RefreshPage();
}

// The list is built from the pages' own pointers at each call. The pages keep ownership, and they
// must all exist by then.
QList<THtmlView*> TMainForm::PageViews() const
{
    return {MainView->Browser,        SearchTab->SearchBrowser,     DicTab->DicBrowser,
            StrongTab->StrongBrowser, CommentsTab->CommentsBrowser, XRefTab->XRefBrowser};
}

// Shared by the background and link colours. The getter reads the start colour from the main view,
// while setting and chosen refer to fields of the session's settings, which is why the callback
// can ignore its argument.
void TMainForm::ChoosePageColor(QColor (THtmlView::*current)() const, std::uint32_t& setting, bool& chosen)
{
    const QColor start = (MainView->Browser->*current)();
    const QColor color = PickColor(start);
    if (color == start)
        return;  // cancelled, or the same colour
    m_reader->ChangeStyle([&](prefs::TViewSettings&) {
        setting = FromQColor(color);
        chosen = true;
    });
}

void TMainForm::miBGConfigClick()
{
    prefs::TViewSettings& st = m_state->Settings;
    ChoosePageColor(&THtmlView::DefBackground, st.DefBackground, st.Chosen.DefBackground);
}

void TMainForm::miHrefConfigClick()
{
    prefs::TViewSettings& st = m_state->Settings;
    ChoosePageColor(&THtmlView::DefHotSpotColor, st.DefHotSpotColor, st.Chosen.DefHotSpotColor);
}

void TMainForm::miFoundTextConfigClick()
{
    prefs::TViewSettings& st = m_state->Settings;
    const QColor start = ToQColor(engine::HtmlColorToColor(st.SelTextColor));
    const QColor chosen = m_dialogs.AskColor ? m_dialogs.AskColor(start) : QColorDialog::getColor(start, this);
    // PickColor is not used here, because a cancel must be told from accepting the same colour:
    // the latter still marks the colour as chosen.
    if (!chosen.isValid())
        return;
    // This setting is kept as HTML colour text, so it is converted on the way in and on the way
    // out.
    st.SelTextColor = engine::ColorToHtmlColor(FromQColor(chosen));
    st.Chosen.SelTextColor = true;
    RefreshPage();
}

void TMainForm::miDialogFontConfigClick()
{
    prefs::TViewSettings& st = m_state->Settings;
    QFont font(st.MainFormFontName);
    font.setPointSize(st.MainFormFontSize);
    // Left invalid, which tells RunFontDialog that no colour is wanted.
    QColor color;
    int charset = st.MainFormFontCharset;
    if (RunFontDialog(font, color, charset)) {
        st.MainFormFontName = font.family();
        st.MainFormFontSize = font.pointSize() > 0 ? font.pointSize() : st.MainFormFontSize;
        st.MainFormFontCharset = charset;
        // Built from the stored family and size alone, so bold or italic picked in the dialog does
        // not reach the window.
        QFont f(st.MainFormFontName);
        f.setPointSize(st.MainFormFontSize);
        setFont(f);
        if (ConfigForm)
            ConfigForm->setFont(f);
        update();
    }
    // Done after a cancel too. The title label takes the window's family but keeps its own size
    // and weight.
    QFont title = MainView->TitleLabel->font();
    title.setFamily(QMainWindow::font().family());
    MainView->TitleLabel->setFont(title);
}

void TMainForm::miRefFontConfigClick()
{
    prefs::TViewSettings& st = m_state->Settings;
    QFont font(st.RefFontName);
    font.setPointSize(st.RefFontSize);
    const QColor start = ToQColor(st.RefFontColor);
    QColor color = start;
    int charset = st.Charset;
    if (!RunFontDialog(font, color, charset))
        return;
    // An invalid colour becomes the start colour, so the comparison below sees no change.
    if (!color.isValid())
        color = start;
    m_reader->ChangeStyle([&](prefs::TViewSettings& style) {
        style.Charset = charset;
        style.RefFontName = font.family();
        style.RefFontSize = font.pointSize() > 0 ? font.pointSize() : style.RefFontSize;
        // Sets the colour of the secondary views alone, whereas a colour picked in
        // miFontConfigClick overwrites both this one and the main text colour.
        if (color != start) {
            style.RefFontColor = FromQColor(color);
            style.Chosen.RefFontColor = true;
        }
    });
    for (THtmlView* view : {SearchTab->SearchBrowser, DicTab->DicBrowser, StrongTab->StrongBrowser})
        view->Reload();
    // the study pages are built again (each only while it is on top, so that the
    // reader stays on the page they are on)
    if (MainPages->currentWidget() == XRefTab)
        ShowCrossReferences();
    ShowCommentary();
}

// ---- favourites and the parallel text --------------------------------------------------------
// (HotItemClick, SatelliteMenuItemClick and SatelliteButtonClick are in main_form.cpp)

// ---- hot key and tray ------------------------------------------------------------------------

// Made on first use: a tray icon asks the desktop's message bus for a notification
// area, which the start of the program need not wait for.
void TMainForm::EnsureTrayIcon()
{
    if (TrayIcon)
        return;
    TrayIcon = platform::Named(new QSystemTrayIcon(this), "TrayIcon");
    TrayIcon->setIcon(platform::look::Icon(QStringLiteral("lumenvera"), QStringLiteral("lumenvera")));
    TrayIcon->setToolTip(windowTitle().isEmpty() ? QStringLiteral("Lumenvera") : windowTitle().left(255));
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger is a plain click; double clicks and the context menu request are ignored.
        if (reason == QSystemTrayIcon::Trigger)
            TrayIconClick();
    });
}

bool TMainForm::TrayUsable()
{
    // Creates the icon even if the desktop has no tray, so TrayIcon is never null after this call.
    // HideToTray relies on that.
    EnsureTrayIcon();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// Records the bounds only while the window is on the screen, so the last good ones survive hiding
// and minimising. For a maximised window the normal bounds are kept: filling a 1920x1080 screen
// over a normal 900x600, it records maximised and 900x600.
void TMainForm::NoteWindowState()
{
    if (!isVisible() || isMinimized())
        return;
    m_restoreMaximized = isMaximized();
    m_restoreGeometry = m_restoreMaximized ? normalGeometry() : geometry();
}

void TMainForm::HideToTray()
{
    // Must come before hide(), since a hidden window is no longer recorded.
    NoteWindowState();
    if (!TrayUsable()) {
        // with no notification area the window stays reachable on the task bar
        showMinimized();
        return;
    }
    TrayIcon->setToolTip(prefs::TrayHint(windowTitle()));
    // The icon appears before the window goes, so there is something to click to bring it back.
    TrayIcon->show();
    hide();
}

// The window comes back as it was put away: maximised, or at its normal bounds. (The
// window manager forgets the maximised state of a window that was hidden or minimised,
// and Qt follows it.)
void TMainForm::ShowFromTray()
{
    NoteWindowState();  // on the screen already: it stays as it is
    if (!m_restoreMaximized && m_restoreGeometry.isValid() && geometry() != m_restoreGeometry)
        setGeometry(m_restoreGeometry);
    // Setting the whole state also clears the minimised flag.
    setWindowState((m_restoreMaximized ? Qt::WindowMaximized : Qt::WindowNoState) | Qt::WindowActive);
    show();
    // Asks again if the state set before show() did not take effect.
    if (m_restoreMaximized && !isMaximized())
        showMaximized();
    raise();
    activateWindow();
}

void TMainForm::MoveWindow(int move)
{
    switch (TWindowMove(move)) {
        case TWindowMove::None: return;
        case TWindowMove::ShowFromTray:
        case TWindowMove::BringToFront: ShowFromTray(); return;
        case TWindowMove::Minimize:
            NoteWindowState();
            if (m_state->Settings.MinimizeToTray)
                HideToTray();
            else
                showMinimized();
            return;
    }
}

void TMainForm::SysHotKeyHotKey(int index)
{
    const prefs::TViewSettings& st = m_state->Settings;
    // A minimised window does not count as active, even if Qt still reports it so.
    const bool active = isActiveWindow() && !isMinimized();
    MoveWindow(
        int(prefs::HotKeyMove(index, st.ConfigFormHotKeyChoiceItemIndex, st.MinimizeToTray, isVisible(), active)));
}

void TMainForm::TrayIconClick()
{
    // Only visibility is tested, not focus: a window that lies behind others goes into the tray on
    // a click instead of coming forward.
    if (isVisible() && !isMinimized())
        HideToTray();
    else
        ShowFromTray();
}

// Minimising with the tray switch on puts the window into the tray.
void TMainForm::WindowStateChanged()
{
    NoteWindowState();
    // The hiding waits until the current event has been handled, and the state is tested again
    // because the window may have been restored meanwhile. Without a usable tray it simply stays
    // minimised.
    if (isMinimized() && m_state->Settings.MinimizeToTray && TrayUsable())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                HideToTray();
        });
}

// ---- information pages -----------------------------------------------------------------------

void TMainForm::HelperButtonClick()
{
    if (!CopyrightForm)
        return;
    const engine::TBible& b = m_state->MainBook;
    CopyrightForm->setWindowTitle(b.BibleName);
    CopyrightForm->Viewer->LoadText(prefs::BookNamesPage(b));
    CopyrightForm->Viewer->setFocus();
    CopyrightForm->ShowModal();
}

void TMainForm::CopyrightButtonClick()
{
    const TSession& s = *m_state;
    const prefs::TCopyrightPlan plan =
        prefs::CopyrightPlan(s.MainBook, CopyrightButton->toolTip(), s.Text(QStringLiteral("FileNotFound")));
    // A plan with a message has no page to show, so the message is told and the form stays closed.
    if (!plan.Message.isEmpty()) {
        m_dialogs.NavigationAsk(plan.Message, QGuiApplication::applicationName(), TAsk::Inform);
        return;
    }
    if (!CopyrightForm)
        return;
    CopyrightForm->setWindowTitle(plan.Caption);
    // Set before LoadFile and at each opening, as the second folder can have changed in the
    // options since the last time.
    CopyrightForm->Viewer->SetReadableFolders({s.ProgramPath, s.SecondPath});
    CopyrightForm->Viewer->LoadFile(plan.File);
    CopyrightForm->ShowModal();
}

void TMainForm::miAboutClick()
{
    const TSession& s = *m_state;
    auto text = [&s](const char* key, const QString& english) {
        const QString k = QString::fromLatin1(key);
        const QString t = s.Text(k);
        // The key itself coming back means no translation, so the English text is used; for the
        // licence that is an empty string.
        return t == k ? english : t;
    };
    const QString about = prefs::AboutText(prefs::ProgramVersion(),
                                           text("AboutDescription", QStringLiteral("A Bible reader and study tool.")),
                                           text("AboutLicence", QString()));
    // A hook that is set receives the finished text and no box is opened.
    if (m_dialogs.AskAbout) {
        m_dialogs.AskAbout(about);
        return;
    }
    QMessageBox box(QMessageBox::Information, text("AboutCaption", QStringLiteral("About")), about, QMessageBox::Ok,
                    this);
    box.exec();
}

}  // namespace shell
