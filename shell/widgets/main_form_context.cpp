// The main view's context menu: the verses it means (the one at the place it was
// opened, or last clicked, and the ones the selection touches) go to the session for
// the copy, bookmark and memo actions, and the menu's items name them. The logic is
// study/context_verses.h.
#include "shell/widgets/main_form.h"

#include <QAction>

#include "navigation/widgets/main_view.h"
#include "shell/session.h"
#include "study/context_verses.h"

using platform::THtmlView;

namespace shell {

void TMainForm::BrowserPopupMenuPopup()
{
    TSession& s = *m_state;
    if (s.BrowserTag != 0) {
        // a file page has no verses: the verse values stay as they were
        miCopyPassage->setEnabled(false);
        miCopyVerse->setEnabled(false);
        return;
    }
    const THtmlView& view = *MainView->Browser;
    const int place = m_contextPos >= 0 ? m_contextPos : view.LastClickPos();
    const int caret = view.CaretPos();
    const int start = view.SelStart();
    const int otherEnd = caret == start ? start + view.SelLength() : start;
    const study::TContextVerses verses =
        study::ContextVersesAt(view.SourceText(), s.FirstShownVerse, place >= 0 ? view.FindSourcePos(place) : 0,
                               view.FindSourcePos(caret), view.FindSourcePos(otherEnd));
    s.ContextVerse = verses.Context;
    s.SelectionFirstVerse = verses.SelectionFirst;
    s.SelectionLastVerse = verses.SelectionLast;

    study::TContextMenuItems captions;
    captions.CopyPassage = miCopyPassage->text();
    captions.CopyVerse = miCopyVerse->text();
    captions.AddBookmark = miAddBookmark->text();
    captions.AddMemo = miAddMemo->text();
    const study::TContextMenuItems items = study::ContextMenuItems(s.MainBook, verses, captions);
    miCopyPassage->setEnabled(items.CopyPassageEnabled);
    miCopyVerse->setEnabled(items.CopyVerseEnabled);
    miCompare->setEnabled(items.CompareEnabled);
    miCopyPassage->setText(items.CopyPassage);
    miCopyVerse->setText(items.CopyVerse);
    miAddBookmark->setText(items.AddBookmark);
    miAddMemo->setText(items.AddMemo);
}

}  // namespace shell
