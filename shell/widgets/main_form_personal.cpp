// The main window's memos, notepad, bookmarks and copying: short handlers over the
// personal stores (memos.ini and bookmarks.ini are written after every change), the
// copy text builder, and the notepad page.
#include "shell/widgets/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTextEdit>

#include "engine/string_procs.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "personal/bookmark_store.h"
#include "personal/copy_text.h"
#include "platform/code_page.h"
#include "personal/memo_store.h"
#include "personal/widgets/memo_page.h"
#include "prefs/widgets/config_form.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"

using engine::TrimText;
using engine::WideReplaceInText;
using personal::TBookmarkStore;
using personal::TMemoPage;
using personal::TMemoStore;
using personal::TSaveResult;
using platform::THtmlView;

namespace shell {

// Lets the reader keep memos, bookmarks and a notepad, and copy verses or selected text.
// ConnectPersonal wires the actions and must run once, before the handlers are needed. Memo and
// bookmark changes go through the reader's stores, whose save results are passed to ReportSave,
// and the page or list is updated even if writing failed. Verse and passage copies put plain text
// on the clipboard first, and ApplyCopyFontParams then adds a formatted form if the copy options
// ask for it.
void TMainForm::ConnectPersonal()
{
    // a checkable item has switched itself when it reports: the handler switches
    connect(miMemosToggle, &QAction::triggered, this, [this] {
        // Undoes the switch made by the click, since the handler negates this item. From off, the
        // click gives on, this line gives off again, and the handler turns the memos on.
        // setChecked does not emit triggered, so nothing loops.
        miMemosToggle->setChecked(!miMemosToggle->isChecked());
        miMemosToggleClick();
    });
    connect(MemosButton, &QAction::triggered, this, [this] {
        // Only the button switched itself here; miMemosToggle still has the old state, which the
        // handler reads.
        MemosButton->setChecked(!MemosButton->isChecked());
        miMemosToggleClick();
    });
    connect(miAddMemo, &QAction::triggered, this, &TMainForm::miAddMemoClick);
    connect(miNotepad, &QAction::triggered, this, &TMainForm::miNotepadClick);
    connect(miAddBookmark, &QAction::triggered, this, &TMainForm::miAddBookmarkClick);
    connect(miCopyVerse, &QAction::triggered, this, &TMainForm::miCopyVerseClick);
    connect(miCopyPassage, &QAction::triggered, this, &TMainForm::miCopyPassageClick);
    for (QAction* copy : {CopyButton, miCopy, miCopySelection})
        connect(copy, &QAction::triggered, this, &TMainForm::CopyButtonClick);
    connect(miRefCopy, &QAction::triggered, this, &TMainForm::miRefCopyClick);
    connect(miCopyOptions, &QAction::triggered, this, &TMainForm::miCopyOptionsClick);

    navigation::TNavigationPage* go = NavigationPage;
    connect(go, &navigation::TNavigationPage::bookmarkClicked, this, &TMainForm::BookmarksLBClick);
    connect(go, &navigation::TNavigationPage::bookmarkActivated, this, &TMainForm::BookmarksLBDblClick);
    // Sent through the key handler, so that this request gets the same row checks and the same
    // question.
    connect(go, &navigation::TNavigationPage::bookmarkDeleteRequested, this,
            [this] { BookmarksLBKeyUp(Qt::Key_Delete); });

    // the notepad: its dialogs start in the save folder of the settings; a file it
    // cannot read or write is told
    // the notepad's text is kept in the user folder between sessions
    const QString kept = m_state->UserPath + NotepadFileName;
    // Without a user folder nothing is kept and nothing is reported. The file name is joined
    // directly to UserPath, which must therefore end with a separator.
    if (!m_state->UserPath.isEmpty() && !MemoTab->KeepTextIn(kept))
        m_state->Messages << QStringLiteral(
                                 "%1 could not be read. It is left as it was, and the notepad's text "
                                 "is not kept this time.")
                                 .arg(QDir::toNativeSeparators(kept));
    // The existing function is copied first, because the new one calls it; calling the member
    // instead would make it call itself without end.
    const auto choose = MemoTab->ChooseFile;
    MemoTab->ChooseFile = [this, choose](bool save) {
        // Read at each opening, so a folder or charset changed in the meantime applies to the next
        // dialog.
        MemoTab->SaveDirectory = m_state->Settings.SaveDirectory;
        MemoTab->FallbackCodePage = platform::CodePageForCharset(m_state->Settings.Charset);
        return choose(save);
    };
    connect(MemoTab, &TMemoPage::fileProblem, this, [this](const QString& path, bool writing) {
        const TSession& s = *m_state;
        QString text = writing ? s.TextOr("NotepadFileNotWritten", QStringLiteral("The file %s could not be written."))
                               : s.TextOr("NotepadFileNotRead", QStringLiteral("The file %s could not be read."));
        m_dialogs.NavigationAsk(text.replace(QLatin1String("%s"), QDir::toNativeSeparators(path)), windowTitle(),
                                TAsk::Inform);
    });
    // the edit context menu of the text fields
    for (QWidget* field : std::initializer_list<QWidget*>{NavigationPage->GoEdit, SearchTab->SearchCB, DicTab->DicEdit,
                                                          StrongTab->StrongEdit})
        MemoTab->AttachPopupMenu(field);
    // The edit menu is shared with the text fields above, so entering the notepad tab points it
    // back at the notepad's own text.
    connect(MainPages, &QTabWidget::currentChanged, this, [this] {
        if (MainPages->currentWidget() == MemoTab)
            MemoTab->SetPopupComponent(MemoTab->TREMemo);
    });
}

// ---- the personal files ------------------------------------------------------------------

void TMainForm::ReportSave(const TSaveResult& result)
{
    // An empty message means the save went well. Otherwise the message also serves as the fallback
    // text, and %s in either text becomes the file's path.
    if (result.Message.isEmpty())
        return;
    QString text = m_state->TextOr("PersonalFileNotWritten", result.Message);
    text.replace(QLatin1String("%s"), QDir::toNativeSeparators(result.File));
    m_dialogs.NavigationAsk(text, windowTitle(), TAsk::Inform);
}

// ---- memos ---------------------------------------------------------------------------------

void TMainForm::miAddMemoClick()
{
    TSession& s = *m_state;
    // Needs a page with BrowserTag 0 and a verse; verses count from 1, so a smaller number means
    // there is none.
    if (s.BrowserTag != 0 || s.ContextVerse < 1)
        return;
    const QString key = TMemoStore::Key(ContextBook(), s.ContextVerse);
    // The stored memo is offered for editing. A cancel gives no value, while an emptied text is a
    // value and goes on to Set.
    const std::optional<QString> memo = AskText(miAddMemo, TTextLines::Several, m_reader->Memos().Text(key));
    if (!memo)
        return;
    ReportSave(m_reader->Memos().Set(key, *memo));
    if (ComparisonOnScreen())
        return;  // the comparison stays; the memo shows with its chapter
    // the memos are shown, and the page again with the memo in it
    if (s.MemosShown)
        miMemosToggleClick();
    // Ends with the memos shown in both cases: from hidden this single switch is enough, from
    // shown the two switches go off and on again. Each switch refreshes the page, which brings in
    // the new memo.
    miMemosToggleClick();
}

void TMainForm::miMemosToggleClick()
{
    TSession& s = *m_state;
    // The menu item is the source of the new state; the session and the button follow it, so the
    // three agree before the page is refreshed.
    s.MemosShown = !miMemosToggle->isChecked();
    miMemosToggle->setChecked(s.MemosShown);
    MemosButton->setChecked(s.MemosShown);
    RefreshPage();
}

void TMainForm::miNotepadClick()
{
    // If the pages are hidden they are brought up first, or the notepad would be selected out of
    // sight.
    if (!MainPages->isVisible())
        ToggleButtonClick();
    MainPages->setCurrentWidget(MemoTab);
}

// ---- bookmarks -------------------------------------------------------------------------------

void TMainForm::miAddBookmarkClick()
{
    TSession& s = *m_state;
    if (s.BrowserTag != 0 || s.ContextVerse < 1)
        return;
    const engine::TBible& book = ContextBook();
    const std::optional<QString> typed =
        AskText(miAddBookmark, TTextLines::Several, TBookmarkStore::ProposedText(book, s.ContextVerse));
    if (!typed)
        return;
    // The result is held back until the list shows the new bookmark, so a message about a failed
    // write comes after it.
    const TSaveResult saved = m_reader->Bookmarks().Add(book, s.ContextVerse, *typed);
    NavigationPage->InsertBookmark(TBookmarkStore::DisplayText(book, s.ContextVerse, *typed));
    ReportSave(saved);
}

void TMainForm::BookmarksLBClick()
{
    const int row = NavigationPage->BookmarkRow();
    if (row >= 0)
        NavigationPage->SetBookmarkLabel(m_reader->Bookmarks().Title(row));
}

void TMainForm::BookmarksLBDblClick()
{
    const int row = NavigationPage->BookmarkRow();
    // The row indexes the session's list, whose entry is run as a command. The bounds are tested
    // because the list on screen is a separate one.
    if (row >= 0 && row < m_state->BookmarkList.size())
        ProcessCommand(m_state->BookmarkList.at(row));
}

void TMainForm::BookmarksLBKeyUp(int key)
{
    const TSession& s = *m_state;
    const int row = NavigationPage->BookmarkRow();
    // All checks come before the question, so the reader is not asked about a row that does not
    // exist.
    if (key != Qt::Key_Delete || s.BookmarkList.isEmpty() || row < 0 || row >= s.BookmarkList.size())
        return;
    if (!m_dialogs.NavigationAsk(s.TextOr("DeleteBookmarkQuestion", QStringLiteral("Удалить закладку?")),
                                 s.TextOr("ConfirmDeletionCaption", QStringLiteral("Подтвердите удаление")),
                                 TAsk::YesNo))
        return;
    int select = -1;
    // Remove receives select to name the row to be selected next. Title is asked after the
    // removal, so that number refers to the shortened list.
    const TSaveResult saved = m_reader->Bookmarks().Remove(row, select);
    NavigationPage->RemoveBookmark(row, select, m_reader->Bookmarks().Title(select));
    ReportSave(saved);
}

// ---- copying -----------------------------------------------------------------------------------

void TMainForm::CopyPassageText(const QString& text)
{
    // The text must be on the clipboard first, because ApplyCopyFontParams reads it back from
    // there.
    QApplication::clipboard()->setText(text);
    ApplyCopyFontParams();
}

void TMainForm::miCopyVerseClick()
{
    const TSession& s = *m_state;
    if (s.BrowserTag != 0 || s.ContextVerse < 1)
        return;
    // The same verse is given as first and last, so the range holds one verse. The book is that of
    // the context, which may differ from the main one.
    CopyPassageText(
        personal::BuildCopyText(ContextBook(), s.ContextVerse, s.ContextVerse, s.Settings.CopyOptions, s.StrongsShown));
}

void TMainForm::miCopyPassageClick()
{
    const TSession& s = *m_state;
    // The passage is taken from the main book, so a comparison on the screen is refused.
    if (s.BrowserTag != 0 || s.SelectionFirstVerse < 1 || ComparisonOnScreen())
        return;
    CopyPassageText(personal::BuildCopyText(s.MainBook, s.SelectionFirstVerse, s.SelectionLastVerse,
                                            s.Settings.CopyOptions, s.StrongsShown));
}

// The selection of the main view as plain wide text on one line. A page loaded from a
// file is copied the same way: the copy options need verses, which such a page has not.
void TMainForm::CopyButtonClick()
{
    QString text = MainView->Browser->SelText();
    if (text.isEmpty())
        return;
    text = TrimText(text);
    // Line ends are replaced before double spaces, since that step can create them: "a \r\nb"
    // becomes "a  b" and then "a b".
    WideReplaceInText(text, QStringLiteral("\r\n"), QStringLiteral(" "), true);
    WideReplaceInText(text, QStringLiteral("  "), QStringLiteral(" "), true);
    QApplication::clipboard()->setText(text);
}

void TMainForm::miRefCopyClick()
{
    // Null until a menu has been opened over one of the views, and then there is nothing to copy.
    THtmlView* view = RefPopupView;  // opened by ConnectPrint
    if (!view)
        return;
    QApplication::clipboard()->setText(view->SelText());
    ApplyCopyFontParams();
}

void TMainForm::ApplyCopyFontParams()
{
    const TSession& s = *m_state;
    if (!s.Settings.CopyOptions.CopyFontParams)
        return;
    const QString text = QApplication::clipboard()->text();
    const THtmlView* view = MainView->Browser;
    // The font comes from the main view, even for text copied from another view.
    const personal::TCopyFont font =
        personal::CopyFont(s.MainBook, view->DefFontName(), view->DefFontSize(), view->CharSet());
    const QByteArray rtf = personal::BuildCopyRtf(text, font);
    // The clipboard takes ownership in setMimeData, so this object must not be deleted here.
    auto* data = new QMimeData;
    // setMimeData replaces the whole clipboard, so the plain text has to be put in again for
    // programs that do not read RTF.
    data->setText(text);
    data->setData(QStringLiteral("text/rtf"), rtf);
    // The same bytes under a second type name, as programs differ in which one they look for.
    data->setData(QStringLiteral("application/rtf"), rtf);
    QApplication::clipboard()->setMimeData(data);
}

void TMainForm::miCopyOptionsClick()
{
    ShowOptionsDialog(prefs::TConfigForm::CopyOptionsPage);
}

}  // namespace shell
