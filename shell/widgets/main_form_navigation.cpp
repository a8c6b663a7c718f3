// The main window's commands, history, address entry and keys: every move of the
// main view goes through ProcessCommand, is recorded in the history, and can be made
// by typing, clicking and keys. The logic lives in shell/dispatcher.h,
// navigation/history.h and navigation/address_entry.h; this file puts it on screen.
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"
#include "shell/widgets/main_form.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/address_entry.h"
#include "navigation/history.h"
#include "platform/paths.h"
#include "shell/session.h"
#include "shell/dispatcher.h"
#include "shell/reader.h"
#include "shell/window_keys.h"
#include "shell/widgets/window_parts.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "personal/widgets/memo_page.h"

#include <QAbstractSpinBox>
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
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

using engine::EConvertError;
using engine::TBible;
using engine::TrimText;

namespace shell {

namespace {

// A control that edits text: its own editing keys win over the window's.
bool IsTextField(const QObject* control)
{
    // The casts are tried one after another, and a null control fails them all, so no focus at all
    // counts as no text field. A read-only field is refused because it has no editing keys to
    // protect.
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return !edit->isReadOnly();
    // An editable combo box holds the focus itself, as proxy for its inner line edit, so it has to
    // be tested here and not as a QLineEdit. A plain drop-down list is no text field.
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (const auto* editor = qobject_cast<const QTextEdit*>(control))
        return !editor->isReadOnly();
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(control))
        return !editor->isReadOnly();
    return false;
}

shell::TKeyFocus KeyFocusOf(const QObject* control)
{
    return IsTextField(control) ? shell::TKeyFocus::TextField : shell::TKeyFocus::Elsewhere;
}

// The control a key is meant for. A key the focused control leaves unused travels on to
// its parents; it still counts as pressed in the focused control.
QWidget* KeyTarget(QWidget* watched)
{
    // Qt offers an unused key to the parents one by one, and the application filter sees it again
    // at each step. Without this lookup a key pressed in a text field would be judged as
    // "elsewhere" on reaching the parent, and the window could take an editing key it had just
    // left alone.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != watched && watched->isAncestorOf(focus))
        return focus;
    // Reached when nothing has the focus, when the watched widget has it, or when the focus lies
    // outside the watched widget.
    return watched;
}

// The main window sees every key before the control that has the focus; a text field
// keeps its editing keys, and a menu bar entered from the keyboard keeps every key.
class TNavigationKeys : public QObject {
public:
    // keys: the window's handling of a key press (true: consumed)
    TNavigationKeys(QWidget* form, std::function<bool(QObject* target, QKeyEvent* key)> keys)
        : QObject(form), m_form(form), m_keys(std::move(keys))
    {
    }

protected:
    // Returning true ends the event here; returning false lets Qt deliver it as usual. Qt sends
    // ShortcutOverride ahead of the key press, so a key the window wants passes through twice:
    // first to be claimed, then to be acted on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        // The filter sits on the application and so also receives events for objects that are no
        // widgets and for other windows. Dialogs and open popup menus are windows of their own,
        // and their keys pass untouched.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_form)
            return false;
        QWidget* target = KeyTarget(widget);
        if (qobject_cast<QMenuBar*>(target))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) {
            // keys the window takes win over the shortcuts of menus and controls; the key
            // then arrives as a key press and is handled below
            if (shell::WindowKeyOf(key->key(), key->modifiers(), KeyFocusOf(target))) {
                // Accepting tells Qt not to look for a matching shortcut and to send the key as a
                // normal press instead. The test above has to use the same arguments as
                // FormKeyDown, otherwise a key could be claimed here and then left without an
                // action.
                event->accept();
                return true;
            }
            return false;
        }
        // Nothing has been done with the key up to this point; the callback acts on it and its
        // answer decides whether the control still gets it.
        return m_keys(target, key);
    }

private:
    // Also the QObject parent of this filter, so the filter is destroyed together with the window
    // and does not outlive it.
    QWidget* m_form;
    std::function<bool(QObject* target, QKeyEvent* key)> m_keys;
};

// The main view's few operations used here.
void ShowHtml(platform::THtmlView* view, const QString& html, const QString& base, int charset)
{
    // Base folder and character set come before the text, so that they are in place when LoadText
    // reads it. The scroll to the top comes last; a caller that wants another position must set it
    // after this call.
    view->SetBaseFolder(base);
    view->SetCharSet(charset);
    view->LoadText(html);
    view->ScrollToTop();
}

}  // namespace

// ---- wiring ------------------------------------------------------------------------------

void TMainForm::ConnectNavigation()
{
    // A handler put in place before this call is kept; the message boxes are just the default. The
    // answer is true for OK or Yes, and callers take false as a refusal.
    if (!m_dialogs.NavigationAsk) {
        m_dialogs.NavigationAsk = [this](const QString& text, const QString& caption, TAsk buttons) {
            // A modal box would wait forever without a screen. Answering false means that
            // questions count as declined: a web link is not opened and a history entry is not
            // deleted.
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                return false;  // nobody to answer
            switch (buttons) {
                case TAsk::Inform: QMessageBox::warning(this, caption, text); return true;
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
    if (!m_dialogs.OpenWithDesktop)
        m_dialogs.OpenWithDesktop = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    connect(miRandomPassage, &QAction::triggered, this, &TMainForm::GoRandomPassage);
    m_navigationKeys = new TNavigationKeys(this, [this](QObject* target, QKeyEvent* key) {
        // The order matters: FormKeyPress runs when FormKeyDown has found no window key, so one
        // press cannot trigger both.
        return FormKeyDown(target, key) || FormKeyPress(target, key);
    });
    // Installed on the application rather than on the window, since a filter on the window alone
    // would not see keys delivered to its child controls first.
    qApp->installEventFilter(m_navigationKeys);
}

// ---- the dispatcher ------------------------------------------------------------------------

void TMainForm::ProcessCommand(const QString& command)
{
    // An empty command means there is nowhere to go; the view and the cursor stay as they are.
    if (command.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_reader->Go(command);
    QGuiApplication::restoreOverrideCursor();
}

// Puts the outcome of a command on screen. The parts of the result are independent flags, handled
// in a fixed order: page content, then the navigation controls, then the message. With refresh
// set, the same place is being shown again and the reading position is kept.
void TMainForm::ShowCommandResult(const shell::TCommandResult& r, bool refresh)
{
    TSession& s = *m_state;
    platform::THtmlView* view = MainView->Browser;
    // Both the scroll offset and the top verse have to be read before new content is loaded,
    // because loading replaces the text they are measured on.
    const int scroll = view->VScrollPos();
    // A view at offset 0 gives verse 0, so a page read from its very top is not moved down to an
    // anchor.
    const int topVerse = refresh && view->VScrollPos() > 0 ? TopVerseOnScreen() : 0;
    view->Tag = s.BrowserTag;
    if (r.ShowChapter) {
        // On a refresh with verse 16 at the top, the view jumps to the anchor "16" of the new
        // page. The old pixel offset is used when that anchor is missing; it is second choice
        // because a changed layout puts other text at the same offset.
        ShowComposedPage(r.Page);
        // the same place again: the verse that was at the top stays there
        if (refresh && topVerse > 0 && !view->GoToAnchor(QString::number(topVerse)))
            view->SetVScrollPos(scroll);
    }
    if (r.ShowFile) {
        ShowHtml(view, r.FileHtml, r.FileBaseFolder, r.FileCharset);
        // ShowHtml has just scrolled to the top, so the offset saved at the start is put back
        // afterwards.
        if (r.RestoreScroll || refresh)
            view->SetVScrollPos(scroll);
    }
    if (!r.BareFile.isEmpty()) {
        // a file of the folder the view shows, if it is one of the program folder;
        // anything that fails is ignored
        const QString path = shell::ReadablePageFile(r.BareFile, view->BaseFolder(), s.ProgramPath);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            view->LoadFile(path);
    }
    if (r.Synchronise)
        SynchroniseNavigation(r.FileCommand);
    // A refresh leaves the passage unchanged, so nothing has to follow it.
    if (r.ShowChapter && !refresh)
        FollowPassage();
    if (!r.Message.isEmpty()) {
        // Before the window is shown a message is queued in the session instead of opening a box
        // over a window that is not there yet.
        if (m_formShown) {
            m_dialogs.NavigationAsk(r.Message, windowTitle(), TAsk::Inform);
        } else {
            s.Messages << r.Message;  // shown once the window is on screen
        }
    }
}

// Gives the verse near the upper edge of the view, or -1 when there is no text at that point or
// BrowserTag is not 0. ShowCommandResult tests for a result above 0 before using it as an anchor.
int TMainForm::TopVerseOnScreen() const
{
    const TSession& s = *m_state;
    const platform::THtmlView& view = *MainView->Browser;
    // read at a point near the top, not at the caret (a selection made with the keys stays)
    const int position = view.PositionAtPoint(QPoint(view.viewport()->width() / 2, 10));
    // The position on screen counts in displayed text, so it is translated to a position in the
    // HTML source before the verse is looked up there, with the first verse shown as the starting
    // number.
    if (position < 0 || s.BrowserTag != 0)
        return -1;
    return engine::VerseAtPosition(view.SourceText(), s.FirstShownVerse, view.FindSourcePos(position));
}

// Brings the controls around the page in line with the session. The Strong's menu item and button
// are switched together so that they cannot disagree.
void TMainForm::SynchroniseNavigation(bool fileCommand)
{
    const shell::TNavigationSync sync = shell::NavigationSync(*m_state, fileCommand);
    miStrong->setEnabled(sync.StrongEnabled);
    StrongNumbersButton->setEnabled(sync.StrongEnabled);
    NavigationPage->ShowPlace(sync);
    MainView->SelectFavoriteTab(sync.TabIndex);
}

// Sorts a clicked link by kind and acts on it. The flag handled is only ever raised here, so a
// value the caller set beforehand survives when the link is not taken.
void TMainForm::BrowserHotSpotClick(const QString& target, bool& handled)
{
    TSession& s = *m_state;
    shell::TLinkAction a;
    try {
        a = shell::ClassifyLink(target, s.ProgramPath, MainView->Browser->BaseFolder());
    } catch (const EConvertError& e) {
        // A link whose numbers cannot be converted ends with the message; handled stays as it was
        // and no navigation takes place.
        m_dialogs.NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
        return;
    }
    if (a.Handled)
        handled = true;
    switch (a.Kind) {
        case shell::TLinkKind::None: break;
        case shell::TLinkKind::Command: ProcessCommand(a.Text); break;
        case shell::TLinkKind::Web:
            // The address replaces %s in the session's text, and the browser is opened only after
            // OK.
            if (m_dialogs.NavigationAsk(s.Text(QStringLiteral("GoingOnline")).replace(QLatin1String("%s"), a.Text),
                                        QStringLiteral("WWW"), TAsk::OkCancel))
                m_dialogs.OpenWithDesktop(QUrl(a.Text));
            break;
        case shell::TLinkKind::Mail: m_dialogs.OpenWithDesktop(QUrl(a.Text)); break;
        case shell::TLinkKind::Verse: {
            // Both pages are told the verse, whichever is in front, and before either is built
            // below, so that the page shown is built for the clicked verse.
            XRefTab->VerseOfInterest = a.Number;
            CommentsTab->VerseOfInterest = a.Number;
            m_reader->Record(shell::VerseLinkCommand(s.MainBook, a.Number));
            // the panel and its page first, so that the page is built where it is seen
            ShowSidePanel();
            if (MainPages->currentWidget() == CommentsTab) {
                ShowCommentary();
            } else {
                ShowStudyPages();
            }
            break;
        }
        case shell::TLinkKind::Strongs: LookUpStrongNumber(a.Number, shell::StrongsIsHebrew(s.MainBook)); break;
        case shell::TLinkKind::ProgramFile:
            // only a file of the program folder is opened
            if (!a.Text.isEmpty() && QFileInfo::exists(a.Text))
                m_dialogs.OpenWithDesktop(QUrl::fromLocalFile(a.Text));
            break;
    }
}

void TMainForm::OpenButtonClick()
{
    // The dialog starts in the program folder the first time and later in the folder of the last
    // file chosen. Cancelling leaves the remembered folder alone.
    if (OpenDialogFolder.isEmpty())
        OpenDialogFolder = m_state->ProgramPath;
    const QString file = QFileDialog::getOpenFileName(this, PlainCaption(miOpen), OpenDialogFolder,
                                                      QStringLiteral("HTML (*.htm *.html);;*.* (*)"));
    if (file.isEmpty())
        return;
    // The path goes in twice, on either side of the $$$ mark: choosing /texts/a.htm gives "file
    // /texts/a.htm $$$/texts/a.htm".
    ProcessCommand(QStringLiteral("file ") + file + QStringLiteral(" $$$") + file);
    OpenDialogFolder = platform::FolderOf(file);
}

// ---- history ---------------------------------------------------------------------------------

void TMainForm::SyncHistoryList()
{
    NavigationPage->ShowHistory(m_state->History.DisplayTexts(), m_state->History.Cursor());
    const navigation::THistoryButtons b = m_state->History.ButtonStates();
    // When the button states are not known, both buttons keep their present state rather than
    // being switched off.
    if (b.known) {
        BackButton->setEnabled(b.back);
        ForwardButton->setEnabled(b.forward);
    }
}

// The focus is set last, after the study pages have been shown, so that the next keys go to the
// text.
void TMainForm::AfterHistoryMove()
{
    ShowStudyPages();
    MainView->Browser->setFocus();
}

void TMainForm::BackButtonClick()
{
    m_reader->Back();
    AfterHistoryMove();
}

void TMainForm::ForwardButtonClick()
{
    m_reader->Forward();
    AfterHistoryMove();
}

void TMainForm::HistoryLBClick()
{
    // A row below 0 means that no entry is selected.
    if (NavigationPage->HistoryRow() < 0)
        return;
    m_reader->Revisit(NavigationPage->HistoryRow());
    m_linksCBAction->setVisible(false);
}

void TMainForm::HistoryLBDblClick()
{
    if (NavigationPage->HistoryRow() < 0)
        return;
    m_reader->RunAgain(NavigationPage->HistoryRow());
    m_linksCBAction->setVisible(false);
}

void TMainForm::HistoryLBKeyUp(int key)
{
    TSession& s = *m_state;
    // Tested before the question is put, so that the user is not asked to confirm the deletion of
    // nothing.
    if (key != Qt::Key_Delete || s.History.IsEmpty() || NavigationPage->HistoryRow() < 0)
        return;
    if (!m_dialogs.NavigationAsk(s.TextOr("DeleteHistoryQuestion", QStringLiteral("Удалить запись в истории?")),
                                 s.TextOr("ConfirmDeletionCaption", QStringLiteral("Подтвердите удаление")),
                                 TAsk::YesNo))
        return;
    // The row is read anew in HistoryLBClick, since the list may have changed with the deletion; a
    // negative result leaves the page alone.
    if (m_reader->DeleteHistoryEntry(NavigationPage->HistoryRow()) >= 0)
        HistoryLBClick();
}

void TMainForm::RefreshPage()
{
    m_reader->Refresh();
}

// ---- address entry ------------------------------------------------------------------------------

void TMainForm::GoEditDblClick()
{
    const QString text = NavigationPage->GoEdit->text();
    if (TrimText(text).isEmpty())
        return;
    navigation::TTypedAddress t;
    try {
        // Parsing depends on the current book module and may throw; in that case the address box
        // and the list of links still hold what they held before.
        t = navigation::ParseTypedAddress(m_state->MainBook, text);
    } catch (const EConvertError& e) {
        m_dialogs.NavigationAsk(e.Message(), windowTitle(), TAsk::Inform);
        return;
    }
    if (!t.Links.isEmpty()) {
        // Signals are held back while the list is refilled, so that setting its entries does not
        // pass for a choice by the user and start a move of its own. The block ends with these
        // braces.
        const QSignalBlocker block(LinksCB);
        LinksCB->clear();
        LinksCB->addItems(t.Links);
        LinksCB->setCurrentIndex(0);
    }
    m_linksCBAction->setVisible(t.ShowLinks);
    NavigationPage->GoEdit->setText(t.EditText);
    // By now the box already shows the parser's version of the text, which the message quotes; no
    // command is run.
    if (!t.Understood) {
        m_dialogs.NavigationAsk(
            m_state->TextOr("AddressNotUnderstood", QStringLiteral("The address \"%s\" is not understood."))
                .replace(QStringLiteral("%s"), t.EditText),
            windowTitle(), TAsk::Inform);
        return;
    }
    ProcessCommand(t.Command);
}

void TMainForm::LinksCBChange(int index)
{
    // A combo box reports -1 when it is emptied or has no selection.
    if (index < 0 || index >= LinksCB->count())
        return;
    NavigationPage->GoEdit->setText(LinksCB->itemText(index));
    ProcessCommand(navigation::ReferenceCommand(m_state->MainBook, NavigationPage->GoEdit->text()));
}

void TMainForm::AddressOKButtonClick()
{
    // Two ways of entry share this button: the typed address, or the rows selected in the book and
    // chapter lists.
    if (!NavigationPage->UseChoosers()) {
        GoEditDblClick();
        return;
    }
    ProcessCommand(
        navigation::ChooserCommand(m_state->MainBook, NavigationPage->BookRow(), NavigationPage->ChapterRow()));
    m_linksCBAction->setVisible(false);
}

void TMainForm::BookLB_Click()
{
    NavigationPage->SetUseChoosers(true);
    // Rows count from 0 and books from 1, so row 0 asks for the labels of book 1. The labels are
    // replaced before the move, which reads the chapter row.
    NavigationPage->SetChapterLabels(shell::ChapterLabels(m_state->MainBook, NavigationPage->BookRow() + 1));
    AddressOKButtonClick();
}

void TMainForm::ChapterLBClick()
{
    NavigationPage->SetUseChoosers(true);
    AddressOKButtonClick();
}

void TMainForm::GoButtonClick()
{
    const TBible& b = m_state->MainBook;
    // Books and chapters count from 1, rows from 0: book 1, chapter 3 selects rows 0 and 2.
    NavigationPage->SelectPassage(b.CurBook - 1, b.CurChapter - 1);
    // ToggleButtonClick is called only while the pages are hidden, as a toggle on visible pages
    // would work the other way.
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(NavigationPage);
    NavigationPage->GoEdit->setFocus();
}

void TMainForm::PrevChapterButtonClick()
{
    GoPrevChapter();
}
void TMainForm::NextChapterButtonClick()
{
    GoNextChapter();
}

// The buttons and the keys both end here, so the text gets the focus however the move was made.
void TMainForm::GoPrevChapter()
{
    m_reader->PrevChapter();
    MainView->Browser->setFocus();
}
void TMainForm::GoNextChapter()
{
    m_reader->NextChapter();
    MainView->Browser->setFocus();
}

void TMainForm::GoRandomPassage()
{
    ProcessCommand(navigation::RandomPassageCommand(m_state->MainBook));
}

void TMainForm::miQuickNavClick()
{
    const TSession& s = *m_state;
    const std::optional<QString> typed = AskText(
        miQuickNav, TTextLines::One, navigation::QuickNavigationText(s.MainBook, s.FirstShownVerse, s.LastShownVerse));
    // No value means the dialog was cancelled, and then nothing changes.
    if (!typed)
        return;
    NavigationPage->GoEdit->setText(*typed);
    AddressOKButtonClick();
    MainView->Browser->setFocus();
}

void TMainForm::miQuickSearchClick()
{
    const std::optional<QString> text = AskText(miQuickSearch, TTextLines::One, SearchTab->Query());
    if (!text)
        return;
    // The panel is opened and the search page brought forward first, then the query is set, and
    // the search starts last because it works from that query.
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(SearchTab);
    SearchTab->SetQuery(*text);
    // a new search, also while one runs (that one stops first)
    StartFind();
}

// ---- keys -----------------------------------------------------------------------------------------

void TMainForm::CopyKey(QObject* receiver)
{
    // The order matters: the main view is itself a THtmlView, and the general branch further down
    // would bypass its Copy button. For a receiver that fits none of the branches nothing is
    // copied.
    if (receiver == MemoTab->TREMemo) {
        MemoTab->TREMemo->copy();
    } else if (receiver == MainView->Browser) {
        CopyButton->trigger();
    } else if (auto* view = qobject_cast<platform::THtmlView*>(receiver)) {
        QGuiApplication::clipboard()->setText(view->SelText());
    }
}

// Runs the window's own keys. The result is true as soon as the key is a window key, even if no
// action is found for it, so the control does not receive it as well.
bool TMainForm::FormKeyDown(QObject* receiver, QKeyEvent* event)
{
    const std::optional<shell::TWindowKey> key =
        shell::WindowKeyOf(event->key(), event->modifiers(), KeyFocusOf(receiver));
    if (!key)
        return false;
    using A = shell::TWindowAction;
    switch (key->Action) {
        case A::Copy: CopyKey(receiver); break;
        case A::NextChapter: GoNextChapter(); break;
        case A::PrevChapter: GoPrevChapter(); break;
        case A::QuickSearch: miQuickSearchClick(); break;
        case A::QuickNavigation: miQuickNavClick(); break;
        case A::RandomPassage: GoRandomPassage(); break;
        default:
            // The remaining window keys stand for menu actions. trigger() does nothing on a
            // disabled action, so a key cannot reach a command that its menu item refuses.
            if (QAction* action = ActionOf(key->Action, key->Index))
                action->trigger();
    }
    return true;
}

bool TMainForm::FormKeyPress(QObject* receiver, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;  // Enter in the address box goes on to it (returnPressed)
    // One key has three meanings, chosen from whether a search is running and whether the key was
    // pressed in a text field. Escape is consumed in each case.
    switch (shell::EscapeActionOf(m_reader->Searching(), KeyFocusOf(receiver))) {
        case shell::TEscapeAction::StopSearch: FindButtonClick(); break;
        case shell::TEscapeAction::LeaveField: MainView->Browser->setFocus(Qt::OtherFocusReason); break;
        case shell::TEscapeAction::Minimise: showMinimized(); break;
    }
    return true;
}

}  // namespace shell
