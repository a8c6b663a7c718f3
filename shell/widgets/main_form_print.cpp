// Printing, the print preview and saving the page: the window's short handlers over
// the HTML view's printing and the preview page (personal/widgets/print_preview.h).
#include "shell/widgets/main_form.h"

#include "navigation/widgets/main_view.h"
#include "navigation/widgets/search_page.h"
#include "personal/print_layout.h"
#include "personal/widgets/print_pages.h"
#include "personal/widgets/print_preview.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "shell/widgets/window_parts.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabWidget>

using personal::TPrintPreview;
using platform::THtmlView;

namespace shell {

namespace {

// While the preview is open it takes every key of the window, before the window's own
// keys and the focused control.
class TPreviewKeys : public QObject {
public:
    // shown: the preview is open
    TPreviewKeys(QWidget* form, personal::TPrintPreview* preview, std::function<bool()> shown)
        : QObject(form), m_form(form), m_preview(preview), m_shown(std::move(shown))
    {
    }

protected:
    // Returning false lets an event go on to its usual receiver, and returning true ends its
    // delivery here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Qt sends ShortcutOverride before it matches a shortcut. Accepting it makes the
        // combination arrive as a plain KeyPress, so a menu shortcut cannot act on the page behind
        // the preview.
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        if (!m_shown())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application and so sees the events of other windows and of
        // objects that are no widgets. A dialog is its own window(), so it keeps its keys while
        // the preview is open behind it.
        if (!widget || widget->window() != m_form)
            return false;
        event->accept();
        // Only the KeyPress is handed on. Passing the ShortcutOverride before it as well would
        // make one stroke act twice.
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            m_preview->KeyDown(key->key(), key->modifiers());
        }
        // Keys the preview has no use for are swallowed too, as KeyDown gives no answer that is
        // looked at here.
        return true;
    }

private:
    QWidget* m_form;
    personal::TPrintPreview* m_preview;
    std::function<bool()> m_shown;
};

// Off screen no dialog is answered: it counts as cancelled.
bool NobodyToAnswer()
{
    // A modal exec() would wait forever on a platform without a screen.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace

// To be called once, when the actions, the pages and PreviewBox exist: a second call would connect
// every signal again and install a second key filter, so that one click would toggle the preview
// twice.
void TMainForm::ConnectPrint()
{
    connect(PrintButton, &QAction::triggered, this, &TMainForm::PrintButtonClick);
    connect(miPrint, &QAction::triggered, this, &TMainForm::PrintButtonClick);
    connect(PreviewButton, &QAction::triggered, this, &TMainForm::PreviewButtonClick);
    connect(miPrintPreview, &QAction::triggered, this, &TMainForm::miPrintPreviewClick);
    connect(miSave, &QAction::triggered, this, &TMainForm::SaveButtonClick);
    connect(miRefPrint, &QAction::triggered, this, &TMainForm::miRefPrintClick);
    connect(PreviewBox, &TPrintPreview::closeRequested, this, &TMainForm::PreviewButtonClick);
    connect(PreviewBox, &TPrintPreview::printRequested, this, &TMainForm::PrintButtonClick);

    // the context menu of the side panel's HTML views, which knows the view it was opened on
    for (THtmlView* view : {SearchTab->SearchBrowser, DicTab->DicBrowser, StrongTab->StrongBrowser,
                            CommentsTab->CommentsBrowser, XRefTab->XRefBrowser}) {
        // A null view is skipped and gets no context menu.
        if (!view)
            continue;
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // popup() returns at once, so the view is remembered first; miRefPrintClick reads it when
        // the item is chosen.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& p) {
            RefPopupView = view;
            RefPopupMenu->popup(view->viewport()->mapToGlobal(p));
        });
    }

    // A handler that is already set is kept, so another way of answering can be put into m_dialogs
    // before this call. The same holds for AskSaveFile below.
    if (!m_dialogs.AskPrinter) {
        m_dialogs.AskPrinter = [this](QPrinter& printer) {
            if (NobodyToAnswer())
                return false;
            QPrintDialog dialog(&printer, this);
            dialog.setMinMax(1, 9999);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            printer.setFromTo(1, 1);
            return dialog.exec() == QDialog::Accepted;
        };
    }
    // An empty name stands for a cancelled dialog, and SaveButtonClick stops on it.
    if (!m_dialogs.AskSaveFile) {
        m_dialogs.AskSaveFile = [this](const QString& folder, const QString& fileName) {
            if (NobodyToAnswer())
                return QString();
            QFileDialog dialog(this, PlainCaption(miSave), folder, QStringLiteral("HTML (*.htm *.html)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // A name typed without an ending gets this one: "psalm" is saved as "psalm.htm".
            dialog.setDefaultSuffix(QStringLiteral("htm"));
            dialog.selectFile(fileName);
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                       ? dialog.selectedFiles().first()
                       : QString();
        };
    }
    // seen before the window's own keys (a filter installed later is asked first)
    qApp->installEventFilter(new TPreviewKeys(this, PreviewBox, [this] { return PreviewShown(); }));
}

// isHidden() tells whether the box itself was hidden. isVisible() would also be false while the
// whole window is not shown, and the preview would then seem closed.
bool TMainForm::PreviewShown() const
{
    return PreviewBox && !PreviewBox->isHidden();
}

// ---- printing ------------------------------------------------------------------------------------

void TMainForm::PrintView(THtmlView* view)
{
    QPrinter printer(QPrinter::HighResolution);
    // False means cancelled, so nothing is printed and no error is shown.
    if (!m_dialogs.AskPrinter(printer))
        return;
    // a page range chosen in the dialog does not count: the whole document is printed
    if (!personal::PrintView(*view, printer))
        ShowError(m_state->Text(QStringLiteral("PrintFailed")).replace(QLatin1String("%s"), printer.printerName()));
}

void TMainForm::PrintButtonClick()
{
    // This prints the main view's document even when the request comes from the preview, whose
    // page pictures are not used for printing.
    PrintView(MainView->Browser);
}

void TMainForm::miRefPrintClick()
{
    if (RefPopupView)
        PrintView(RefPopupView);
}

void TMainForm::ShowError(const QString& message)
{
    // Without a handler the message is dropped.
    if (m_dialogs.NavigationAsk)
        m_dialogs.NavigationAsk(message, windowTitle(), TAsk::Inform);
}

// ---- the preview -----------------------------------------------------------------------------------

void TMainForm::miPrintPreviewClick()
{
    PreviewButtonClick();
}

// One handler opens and closes. It also keeps OpenPreview from running twice in a row, which would
// empty the list of disabled actions and leave them disabled after closing.
void TMainForm::PreviewButtonClick()
{
    if (PreviewShown())
        ClosePreview();
    else
        OpenPreview();
}

void TMainForm::OpenPreview()
{
    m_pagesShownBeforePreview = !MainPages->isHidden();
    // every item but the File menu and the preview's own item, which closes it again
    m_enabledBeforePreview.clear();
    // Only actions that are enabled now are recorded, so those already disabled stay so after
    // closing. The File menu stays enabled because the preview's item could not be reached
    // otherwise.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->isEnabled() && action != miPrintPreview && action != miFile->menuAction()) {
            m_enabledBeforePreview.append(action);
            action->setEnabled(false);
        }
    }
    // The pages are laid out for the default printer, as no dialog has been asked yet.
    QPrinter printer;
    PreviewBox->SetPages(personal::PreviewPages(*MainView->Browser, THtmlView::PrintLayout(printer)));
    MainPages->hide();
    MainView->hide();
    Splitter1->hide();
    PreviewBox->show();
    PreviewBox->PreviewBoxResize();
    PreviewBox->setFocus();
}

void TMainForm::ClosePreview()
{
    // An action may be deleted while the preview is open; its QPointer is then null and is passed
    // over.
    for (const QPointer<QAction>& action : std::as_const(m_enabledBeforePreview))
        if (action)
            action->setEnabled(true);
    m_enabledBeforePreview.clear();
    PreviewBox->hide();
    Splitter1->show();
    MainView->show();
    // The focus is set after the view is shown, since a hidden widget cannot take it.
    MainView->Browser->setFocus();
    // The side panel comes back only if it was open before the preview.
    MainPages->setVisible(m_pagesShownBeforePreview);
    // the pictures of the pages are not needed any more
    PreviewBox->SetPages({});
}

// ---- saving ----------------------------------------------------------------------------------------

void TMainForm::SaveButtonClick()
{
    // This is a reference into the settings, so the assignment at the end changes the folder
    // offered next time. A cancelled dialog returns before that and leaves it alone.
    QString& folder = m_state->Settings.SaveDirectory;
    const QString file = m_dialogs.AskSaveFile(platform::NormalizeSeparators(folder),
                                               personal::SaveFileName(MainView->Browser->DocumentTitle()));
    if (file.isEmpty())
        return;
    // The saved text is the list of source lines kept in the state, not text read back from the
    // view.
    if (platform::WriteTextLines(file, m_state->PageSource) != platform::TWriteResult::Ok)
        ShowError(m_state->Text(QStringLiteral("SaveFailed")).replace(QLatin1String("%s"), file));
    folder = platform::FolderOf(file);
}

}  // namespace shell
