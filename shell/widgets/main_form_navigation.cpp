// The main window's commands, history, address entry and keys: every move of the
// main view goes through ProcessCommand, is recorded in the history, and can be made
// by typing, clicking and keys. The logic lives in shell/dispatcher.h,
// navigation/history.h and navigation/address_entry.h; this file puts it on screen.
#include "shell/widgets/main_form.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/address_entry.h"
#include "navigation/history.h"
#include "personal/widgets/input_form.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/dispatcher.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

namespace {

// The main window sees every key before the control that has the focus, the
// history list's Delete key on release, and a double click in the address box.
class TNavigationKeys : public QObject {
public:
    explicit TNavigationKeys(TMainForm* form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_form)
            return false;
        if (type == QEvent::MouseButtonDblClick) {
            if (watched == m_form->GoEdit)
                m_form->GoEditDblClick();
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyRelease) {
            if (watched == m_form->HistoryLB && key->key() == Qt::Key_Delete)
                m_form->HistoryLBKeyUp(key->key());
            return false;
        }
        if (type == QEvent::ShortcutOverride) {
            // keys of the window's table win over the shortcuts of menus and editors;
            // the key then arrives as a key press and is handled below
            if (m_form->PreviewShown() || IsWindowKey(key)) {
                event->accept();
                return true;
            }
            return false;
        }
        if (m_form->FormKeyDown(watched, key))
            return true;
        return m_form->FormKeyPress(watched, key);
    }

private:
    static bool IsWindowKey(const QKeyEvent* key)
    {
        const int k = key->key();
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        if (k == Qt::Key_F4 && mods == Qt::AltModifier)
            return false;  // closes the window
        if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
            return true;
        if (mods == Qt::ControlModifier) {
            switch (k) {
            case Qt::Key_C: case Qt::Key_Insert: case Qt::Key_F: case Qt::Key_G: case Qt::Key_L:
            case Qt::Key_M: case Qt::Key_O: case Qt::Key_P: case Qt::Key_R: case Qt::Key_S:
            case Qt::Key_T: case Qt::Key_W: case Qt::Key_X: case Qt::Key_Z:
                return true;
            default:
                return k >= Qt::Key_0 && k <= Qt::Key_9;
            }
        }
        return false;
    }

    TMainForm* m_form;
};

// The main view's few operations used here.
void ShowHtml(platform::THtmlView* view, const QString& html, const QString& base, int charset)
{
    view->SetBaseFolder(base);
    view->SetCharSet(charset);
    view->LoadText(html);
    view->ScrollToTop();
}

QString PlainCaption(const QAction* action)
{
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text;
}

}  // namespace

// ---- wiring ------------------------------------------------------------------------------

void TMainForm::ConnectNavigation()
{
    if (!NavigationAsk) {
        NavigationAsk = [this](const QString& text, const QString& caption, TAsk buttons) {
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                return false;  // nobody to answer
            switch (buttons) {
            case TAsk::Inform:
                QMessageBox::warning(this, caption, text);
                return true;
            case TAsk::OkCancel:
                return QMessageBox::question(this, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
                       QMessageBox::Ok;
            case TAsk::YesNo:
                return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No) ==
                       QMessageBox::Yes;
            }
            return false;
        };
    }
    if (!OpenWithDesktop)
        OpenWithDesktop = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    connect(miRandomPassage, &QAction::triggered, this, &TMainForm::GoRandomPassage);
    m_navigationKeys = new TNavigationKeys(this);
    qApp->installEventFilter(m_navigationKeys);
}

// ---- the dispatcher ------------------------------------------------------------------------

void TMainForm::ProcessCommand(const QString& command)
{
    if (command.isEmpty())
        return;
    AppState& s = *m_state;
    const int scroll = Browser->VScrollPos();
    const QString moduleBefore = s.MainBook.IniFile;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const shell::TCommandResult r = shell::ProcessCommand(s, command);

    if (s.MainBook.IniFile != moduleBefore && !s.MainBook.OnChangeModule)
        MainBookChangeModule();
    Browser->Tag = s.BrowserTag;
    if (r.ShowChapter)
        ShowComposedPage(r.Page);
    if (r.ShowFile) {
        ShowHtml(Browser, r.FileHtml, r.FileBaseFolder, r.FileCharset);
        if (r.RestoreScroll)
            Browser->SetVScrollPos(scroll);
    }
    if (!r.BareFile.isEmpty()) {
        // a file of the folder the view shows, if it is one of the program folder;
        // anything that fails is ignored
        const QString path = shell::ReadablePageFile(r.BareFile, Browser->BaseFolder(), s.ProgramPath);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            Browser->LoadFile(path);
    }
    if (r.Recorded)
        SyncHistoryList(0);
    QGuiApplication::restoreOverrideCursor();
    if (r.Synchronise)
        SynchroniseNavigation(r.FileCommand);
    if (!r.Message.isEmpty()) {
        if (m_formShown) {
            NavigationAsk(r.Message, windowTitle(), TAsk::Inform);
        } else {
            s.Messages << r.Message;  // shown once the window is on screen
        }
    }
}

void TMainForm::SynchroniseNavigation(bool fileCommand)
{
    const shell::TNavigationSync sync = shell::NavigationSync(*m_state, fileCommand);
    miStrong->setEnabled(sync.StrongEnabled);
    StrongNumbersButton->setEnabled(sync.StrongEnabled);
    const bool filling = m_filling;
    m_filling = true;
    BooksCB->setCurrentIndex(BooksCB->findText(sync.BibleName));
    if (sync.BookRow >= 0 && sync.BookRow < BookLB->count())
        BookLB->setCurrentRow(sync.BookRow);
    ChapterLB->clear();
    ChapterLB->addItems(sync.ChapterLabels);
    ChapterLB->setCurrentRow(sync.ChapterRow);
    {
        const QSignalBlocker block(BibleTabs);
        BibleTabs->setCurrentIndex(qMin(sync.TabIndex, BibleTabs->count() - 1));
    }
    m_filling = filling;
    m_state->History.Select(HistoryLB->currentRow());
    const navigation::HistoryButtons b = m_state->History.ButtonStates();
    if (b.known) {
        BackButton->setEnabled(b.back);
        ForwardButton->setEnabled(b.forward);
    }
}

void TMainForm::BrowserHotSpotClick(const QString& target, bool& handled)
{
    AppState& s = *m_state;
    shell::TLinkAction a;
    try {
        a = shell::ClassifyLink(target, s.ProgramPath, Browser->BaseFolder());
    } catch (const EConvertError& e) {
        NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
        return;
    }
    if (a.Handled)
        handled = true;
    switch (a.Kind) {
    case shell::TLinkKind::None:
        break;
    case shell::TLinkKind::Command:
        ProcessCommand(a.Text);
        break;
    case shell::TLinkKind::Web:
        if (NavigationAsk(s.Text(QStringLiteral("GoingOnline")).replace(QLatin1String("%s"), a.Text),
                          QStringLiteral("WWW"), TAsk::OkCancel))
            OpenWithDesktop(QUrl(a.Text));
        break;
    case shell::TLinkKind::Mail:
        OpenWithDesktop(QUrl(a.Text));
        break;
    case shell::TLinkKind::Verse: {
        XRefTabTag = a.Number;
        CommentsTabTag = a.Number;
        AddToHistory(shell::VerseLinkCommand(s.MainBook, a.Number));
        if (MainPages->isVisible() && MainPages->currentWidget() == CommentsTab) {
            ShowCommentary();
        } else {
            try {
                ShowCrossReferences();
            } catch (const std::exception&) {
            }
            ShowCommentary();
        }
        if (!MainPages->isVisible())
            ToggleButtonClick();
        if (MainPages->currentWidget() != XRefTab && MainPages->currentWidget() != CommentsTab)
            MainPages->setCurrentWidget(XRefTab);
        break;
    }
    case shell::TLinkKind::Strongs:
        LookUpStrongNumber(a.Number, shell::StrongsIsHebrew(s.MainBook));
        break;
    case shell::TLinkKind::ProgramFile:
        // only a file of the program folder is opened
        if (!a.Text.isEmpty() && QFileInfo::exists(a.Text))
            OpenWithDesktop(QUrl::fromLocalFile(a.Text));
        break;
    }
}

void TMainForm::OpenButtonClick()
{
    if (OpenDialogFolder.isEmpty())
        OpenDialogFolder = m_state->ProgramPath;
    const QString file = QFileDialog::getOpenFileName(this, PlainCaption(miOpen), OpenDialogFolder,
                                                      QStringLiteral("HTML (*.htm *.html);;*.* (*)"));
    if (file.isEmpty())
        return;
    ProcessCommand(QStringLiteral("file ") + file + QStringLiteral(" $$$") + file);
    OpenDialogFolder = platform::FolderOf(file);
}

// ---- history ---------------------------------------------------------------------------------

void TMainForm::SyncHistoryList(int selected)
{
    const QSignalBlocker block(HistoryLB);
    HistoryLB->clear();
    HistoryLB->addItems(m_state->History.DisplayTexts());
    m_state->History.Select(selected);
    HistoryLB->setCurrentRow(m_state->History.Cursor());
    // a recording made outside a command (a "verse" link) moves the place as well
    const navigation::HistoryButtons b = m_state->History.ButtonStates();
    if (b.known) {
        BackButton->setEnabled(b.back);
        ForwardButton->setEnabled(b.forward);
    }
}

void TMainForm::AddToHistory(const QString& command)
{
    if (m_state->History.Add(command))
        SyncHistoryList(m_state->History.Cursor());
}

// Back and Forward: run the history entry at index to (none when -1) without
// recording it, then bring the study pages along.
void TMainForm::RevisitHistoryEntry(int to)
{
    AppState& s = *m_state;
    s.History.SetRecording(false);
    if (to >= 0) {
        HistoryLB->setCurrentRow(to);
        s.History.Select(to);
        ProcessCommand(s.History.Current());
    }
    s.History.SetRecording(true);
    try {
        ShowCrossReferences();
    } catch (const std::exception&) {
    }
    ShowCommentary();
    Browser->setFocus();
}

void TMainForm::BackButtonClick()
{
    m_state->History.Select(HistoryLB->currentRow());
    RevisitHistoryEntry(m_state->History.BackIndex());
}

void TMainForm::ForwardButtonClick()
{
    m_state->History.Select(HistoryLB->currentRow());
    RevisitHistoryEntry(m_state->History.ForwardIndex());
}

void TMainForm::HistoryLBClick()
{
    AppState& s = *m_state;
    s.History.Select(HistoryLB->currentRow());
    if (s.History.Cursor() < 0)
        return;
    s.History.SetRecording(false);
    ProcessCommand(s.History.Current());
    m_linksCBAction->setVisible(false);
    s.History.SetRecording(true);
}

void TMainForm::HistoryLBDblClick()
{
    AppState& s = *m_state;
    s.History.Select(HistoryLB->currentRow());
    const int row = s.History.Cursor();
    if (row < 0)
        return;
    const QString entry = s.History.Take();
    const int before = s.History.Size();
    SyncHistoryList(-1);
    s.History.SetRecording(true);
    ProcessCommand(entry);
    if (s.History.Size() == before) {
        // the command recorded nothing (its file or passage could not be shown):
        // the entry keeps its place rather than being lost
        s.History.Insert(row, entry);
        SyncHistoryList(row);
    }
    m_linksCBAction->setVisible(false);
}

void TMainForm::HistoryLBKeyUp(int key)
{
    AppState& s = *m_state;
    if (key != Qt::Key_Delete || s.History.IsEmpty() || HistoryLB->currentRow() < 0)
        return;
    if (!NavigationAsk(QStringLiteral("Удалить запись в истории?"), QStringLiteral("Подтвердите удаление"),
                       TAsk::YesNo))
        return;
    s.History.Select(HistoryLB->currentRow());
    if (!s.History.Delete())
        return;
    const int selected = s.History.Cursor();
    SyncHistoryList(selected);
    if (selected >= 0)
        HistoryLBClick();
}

// ---- address entry ------------------------------------------------------------------------------

void TMainForm::GoEditChange() { UseChoosers = false; }

void TMainForm::GoEditDblClick()
{
    const QString text = GoEdit->text();
    if (TrimText(text).isEmpty())
        return;
    navigation::TTypedAddress t;
    try {
        t = navigation::ParseTypedAddress(m_state->MainBook, text);
    } catch (const EConvertError& e) {
        NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
        return;
    }
    if (!t.Links.isEmpty()) {
        const QSignalBlocker block(LinksCB);
        LinksCB->clear();
        LinksCB->addItems(t.Links);
        LinksCB->setCurrentIndex(0);
    }
    m_linksCBAction->setVisible(t.ShowLinks);
    GoEdit->setText(t.EditText);
    ProcessCommand(t.Command);
}

void TMainForm::LinksCBChange(int index)
{
    if (index < 0 || index >= LinksCB->count())
        return;
    GoEdit->setText(LinksCB->itemText(index));
    ProcessCommand(navigation::ReferenceCommand(m_state->MainBook, GoEdit->text()));
}

void TMainForm::AddressOKButtonClick()
{
    if (!UseChoosers) {
        GoEditDblClick();
        return;
    }
    ProcessCommand(navigation::ChooserCommand(m_state->MainBook, BookLB->currentRow(), ChapterLB->currentRow()));
    m_linksCBAction->setVisible(false);
}

void TMainForm::BookLB_Click()
{
    UseChoosers = true;
    const QSignalBlocker block(ChapterLB);
    ChapterLB->clear();
    ChapterLB->addItems(shell::ChapterLabels(m_state->MainBook, BookLB->currentRow() + 1));
    if (ChapterLB->count() > 0)
        ChapterLB->setCurrentRow(0);
    AddressOKButtonClick();
}

void TMainForm::ChapterLBClick()
{
    UseChoosers = true;
    AddressOKButtonClick();
}

void TMainForm::GoButtonClick()
{
    const TBible& b = m_state->MainBook;
    BookLB->setCurrentRow(b.CurBook - 1);
    ChapterLB->setCurrentRow(b.CurChapter - 1);
    if (ChapterLB->currentRow() < 0 && ChapterLB->count() > 0)
        ChapterLB->setCurrentRow(0);
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(GoTab);
    GoEdit->setFocus();
}

void TMainForm::PrevChapterButtonClick() { GoPrevChapter(); }
void TMainForm::NextChapterButtonClick() { GoNextChapter(); }

void TMainForm::GoPrevChapter()
{
    if (PreviewShown()) {
        PreviewPrevPage();
        return;
    }
    const QString command = navigation::PrevChapterCommand(m_state->MainBook);
    if (!command.isEmpty()) {
        m_state->History.SetRecording(false);
        ProcessCommand(command);
        m_state->History.SetRecording(true);
    }
    CommentsTabTag = 0;
    ShowCommentary();
    Browser->setFocus();
}

void TMainForm::GoNextChapter()
{
    if (PreviewShown()) {
        PreviewNextPage();
        return;
    }
    const QString command = navigation::NextChapterCommand(m_state->MainBook);
    if (!command.isEmpty()) {
        m_state->History.SetRecording(false);
        ProcessCommand(command);
        m_state->History.SetRecording(true);
    }
    CommentsTabTag = 0;
    ShowCommentary();
    Browser->setFocus();
}

void TMainForm::GoRandomPassage() { ProcessCommand(navigation::RandomPassageCommand(m_state->MainBook)); }

void TMainForm::miQuickNavClick()
{
    if (!InputForm)
        return;
    const AppState& s = *m_state;
    InputForm->Tag = 0;
    InputForm->setWindowTitle(PlainCaption(miQuickNav));
    InputForm->setFont(font());
    InputForm->SetText(navigation::QuickNavigationText(s.MainBook, s.FirstShownVerse, s.LastShownVerse));
    if (InputForm->ShowModal() != 1)
        return;
    GoEdit->setText(InputForm->Text());
    InputForm->SetText(QString());
    AddressOKButtonClick();
    Browser->setFocus();
}

void TMainForm::miQuickSearchClick()
{
    if (!InputForm)
        return;
    InputForm->Tag = 0;
    InputForm->setWindowTitle(PlainCaption(miQuickSearch));
    InputForm->setFont(font());
    InputForm->SetText(SearchCB->currentText());
    if (InputForm->ShowModal() != 1)
        return;
    const QString text = InputForm->Text();
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(SearchTab);
    SearchCB->setEditText(text);
    FindButtonClick();
}

// ---- keys -----------------------------------------------------------------------------------------

void TMainForm::CopyKey(QObject* receiver)
{
    if (receiver == TREMemo) {
        TREMemo->copy();
    } else if (receiver == Browser) {
        CopyButton->trigger();
    } else if (auto* view = qobject_cast<platform::THtmlView*>(receiver)) {
        QGuiApplication::clipboard()->setText(view->SelText());
    }
}

bool TMainForm::FormKeyDown(QObject* receiver, QKeyEvent* event)
{
    if (PreviewShown()) {
        PreviewKeyDown(event);
        return true;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool inMemo = receiver == TREMemo;

    if (mods == Qt::ControlModifier) {
        bool consumed = true;
        switch (key) {
        case Qt::Key_C:
        case Qt::Key_Insert:
            CopyKey(receiver);
            break;
        case Qt::Key_1: case Qt::Key_2: case Qt::Key_3: case Qt::Key_4: case Qt::Key_5:
        case Qt::Key_6: case Qt::Key_7: case Qt::Key_8: case Qt::Key_9:
            miHot[key - Qt::Key_1]->trigger();
            break;
        case Qt::Key_0:
            miHot[9]->trigger();
            break;
        case Qt::Key_F:
        case Qt::Key_F3:
            miQuickSearchClick();
            break;
        case Qt::Key_G:
        case Qt::Key_F2:
            miQuickNavClick();
            break;
        case Qt::Key_L:
            SoundButton->trigger();
            break;
        case Qt::Key_M:
            miMemosToggle->trigger();
            break;
        case Qt::Key_O:
        case Qt::Key_F12:
            miOpen->trigger();
            break;
        case Qt::Key_P:
            PrintButton->trigger();
            break;
        case Qt::Key_R:
            GoRandomPassage();
            break;
        case Qt::Key_S:
            miSave->trigger();
            break;
        case Qt::Key_T:
        case Qt::Key_F1:
            ToggleButton->trigger();
            break;
        case Qt::Key_W:
            PreviewButton->trigger();
            break;
        case Qt::Key_X:
            if (!inMemo)
                GoNextChapter();
            break;
        case Qt::Key_Z:
            if (!inMemo)
                GoPrevChapter();
            break;
        case Qt::Key_F5:
            miCopy->trigger();
            break;
        case Qt::Key_F10:
            miSound->trigger();
            break;
        case Qt::Key_F11:
            miPrintPreview->trigger();
            break;
        default:
            consumed = false;
        }
        if (consumed)
            return true;
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_F5) {
        miCopyOptions->trigger();
        return true;
    }
    if (key == Qt::Key_F4 && mods == Qt::AltModifier)
        return false;  // closes the window
    QAction* item = nullptr;
    switch (key) {
    case Qt::Key_F1: item = miHelp; break;
    case Qt::Key_F2: item = miOpenPassage; break;
    case Qt::Key_F3: item = miSearch; break;
    case Qt::Key_F4: item = miDic; break;
    case Qt::Key_F5: item = miStrong; break;
    case Qt::Key_F6: item = miComments; break;
    case Qt::Key_F7: item = miXref; break;
    case Qt::Key_F8: item = miNotepad; break;
    case Qt::Key_F9: item = miHotKey; break;
    case Qt::Key_F10: item = miOptions; break;
    case Qt::Key_F11: item = miPrint; break;
    case Qt::Key_F12: item = miSave; break;
    default: break;
    }
    if (item) {
        item->trigger();
        return true;
    }
    return false;
}

bool TMainForm::FormKeyPress(QObject* receiver, QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        if (PreviewShown())
            miPrintPreview->trigger();
        else if (Searching)
            FindButtonClick();
        else
            showMinimized();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (MainPages->currentWidget() == SearchTab) {
            FindButtonClick();
            return true;
        }
        if (receiver == HistoryLB) {
            HistoryLBDblClick();
            return true;
        }
    }
    return false;  // Enter in the address box goes on to it (returnPressed)
}

// ---- operations of later pages ----------------------------------------------------------------------

void TMainForm::ShowCommentary() {}
void TMainForm::ShowCrossReferences() {}
void TMainForm::LookUpStrongNumber(int, bool) {}
bool TMainForm::PreviewShown() const { return PreviewBox && PreviewBox->isVisible(); }
void TMainForm::PreviewKeyDown(QKeyEvent*) {}
void TMainForm::PreviewPrevPage() {}
void TMainForm::PreviewNextPage() {}
