// The main view's context menu: the verses it means (the one at the place it was
// opened, or last clicked, and the ones the selection touches) go to the session for
// the copy, bookmark and memo actions, and the menu's items name them. The logic is
// study/context_verses.h. On the comparison of translations the menu means the verse
// of the row it is opened on, in that row's translation. Also the main view's double click (a Strong's number or a
// word looked up) and its keys (text size, copying, back and forward).
#include "shell/widgets/main_form.h"

#include <QAction>
#include <QTabWidget>

#include "engine/bible.h"
#include "engine/errors.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/search_page.h"
#include "shell/catalogue.h"
#include "shell/dispatcher.h"
#include "shell/session.h"
#include "study/comparison.h"
#include "study/context_verses.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"

using platform::THtmlView;

namespace shell {

void TMainForm::BrowserPopupMenuPopup()
{
    TSession& s = *m_state;
    if (s.BrowserTag != 0) {
        // a file page has no verses: the verse values stay as they were, and nothing
        // acts on them
        miCopyPassage->setEnabled(false);
        miCopyVerse->setEnabled(false);
        miCompare->setEnabled(false);
        return;
    }
    const THtmlView& view = *MainView->Browser;
    const int place = m_contextPos >= 0 ? m_contextPos : view.LastClickPos();
    if (ComparisonOnScreen()) {
        ComparisonPopupMenuPopup(place >= 0 ? view.FindSourcePos(place) : 0);
        return;
    }
    m_rowBook.reset();
    miAddBookmark->setEnabled(true);
    miAddMemo->setEnabled(true);
    const int caret = view.CaretPos();
    const int start = view.SelStart();
    const int otherEnd = caret == start ? start + view.SelLength() : start;
    const study::TContextVerses verses =
        study::ContextVersesAt(view.SourceText(), s.FirstShownVerse, place >= 0 ? view.FindSourcePos(place) : 0,
                               view.FindSourcePos(caret), view.FindSourcePos(otherEnd));
    s.ContextVerse = verses.Context;
    s.SelectionFirstVerse = verses.SelectionFirst;
    s.SelectionLastVerse = verses.SelectionLast;

    const study::TContextMenuItems items = ContextMenuItems(s.MainBook, verses);
    miCopyPassage->setEnabled(items.CopyPassageEnabled);
    miCopyVerse->setEnabled(items.CopyVerseEnabled);
    miCompare->setEnabled(items.CompareEnabled);
    miCopyPassage->setText(items.CopyPassage);
    miCopyVerse->setText(items.CopyVerse);
    miAddBookmark->setText(items.AddBookmark);
    miAddMemo->setText(items.AddMemo);
    miCompare->setText(items.Compare);
}

study::TContextMenuItems TMainForm::ContextMenuItems(const engine::TBible& book,
                                                     const study::TContextVerses& verses) const
{
    // the captions as the menu carries them now (the verse they named last included)
    study::TContextMenuItems captions;
    captions.CopyPassage = miCopyPassage->text();
    captions.CopyVerse = miCopyVerse->text();
    captions.AddBookmark = miAddBookmark->text();
    captions.AddMemo = miAddMemo->text();
    captions.Compare = miCompare->text();
    return study::ContextMenuItems(book, verses, captions);
}

bool TMainForm::ComparisonOnScreen() const
{
    const TSession& s = *m_state;
    return m_comparison && s.BrowserTag == 0 && s.PageSource == m_comparison->Lines;
}

int TMainForm::ComparisonRowAt(int sourcePos) const
{
    if (!ComparisonOnScreen() || sourcePos < 1)
        return -1;
    // the page is its lines joined by CR LF: the table's start, the first row, the
    // rule, the other rows, the table's end
    const QStringList& lines = m_comparison->Lines;
    qsizetype end = 0;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        end += lines.at(line).size() + 2;
        if (sourcePos > end)
            continue;
        if (line == 1)
            return 0;
        if (line >= 3 && line < lines.size() - 1)
            return int(line - 2);
        return -1;
    }
    return -1;
}

void TMainForm::ComparisonPopupMenuPopup(int sourcePos)
{
    TSession& s = *m_state;
    m_rowBook.reset();
    study::TContextVerses verses;
    const int row = ComparisonRowAt(sourcePos);
    const engine::TBible* book = &s.MainBook;
    if (row > 0) {
        // another translation: its chapter, read into a module of its own
        const study::TComparisonRow& r = m_comparison->Rows.at(row);
        auto other = std::make_unique<engine::TBible>();
        try {
            other->LoadIniFile(ResolveModuleFile(s, r.ShortPath + QStringLiteral("/setup.ini")));
            other->OpenChapter(r.Book, r.Chapter);
            m_rowBook = std::move(other);
            book = m_rowBook.get();
            verses.Context = r.Verse;
        } catch (const engine::ELumenveraError&) {
            // a translation that cannot be read any more: no verse to act on
        }
    } else if (row == 0) {
        verses.Context = m_comparison->Rows.first().Verse;
    }
    // one verse at most: no passage to copy
    verses.SelectionFirst = verses.SelectionLast = verses.Context;
    s.ContextVerse = verses.Context;
    s.SelectionFirstVerse = s.SelectionLastVerse = verses.Context;

    const study::TContextMenuItems items = ContextMenuItems(*book, verses);
    const bool onRow = verses.Context > 0;
    miCopyPassage->setEnabled(false);
    miCopyVerse->setEnabled(onRow);
    miCompare->setEnabled(onRow);
    miAddBookmark->setEnabled(onRow);
    miAddMemo->setEnabled(onRow);
    miCopyVerse->setText(items.CopyVerse);
    miAddBookmark->setText(items.AddBookmark);
    miAddMemo->setText(items.AddMemo);
    miCompare->setText(items.Compare);
}

const engine::TBible& TMainForm::ContextBook() const
{
    return m_rowBook && ComparisonOnScreen() ? *m_rowBook : m_state->MainBook;
}

void TMainForm::BrowserMouseDouble()
{
    TSession& s = *m_state;
    if (DicTab->WordListEmpty())
        DicTab->FillWordList();
    const QString t = MainView->Browser->SelText().trimmed();
    int number = 0;
    if (engine::TryStrToInt(t, number))
        LookUpStrongNumber(number, StrongsIsHebrew(s.MainBook));
    else
        DicTab->LookUpWord(t);
    ShowSidePanel();
}

bool TMainForm::BrowserKeyPress(QChar ch)
{
    if (ch != QLatin1Char('+') && ch != QLatin1Char('-'))
        return false;
    const int now = MainView->Browser->DefFontSize();
    const int size = qBound(MinViewFontSize, now + (ch == QLatin1Char('+') ? 1 : -1), MaxViewFontSize);
    if (size == now)
        return true;
    // kept as the size of the main text and of the search results, which the next
    // start gives these views again
    m_state->Settings.DefFontSize = size;
    m_state->Settings.RefFontSize = size;
    // every reading view but the cross-references, each showing its page again
    for (platform::THtmlView* view : {MainView->Browser, SearchTab->SearchBrowser, DicTab->DicBrowser,
                                      StrongTab->StrongBrowser, CommentsTab->CommentsBrowser}) {
        view->SetDefFontSize(size);
        view->Reload();
    }
    return true;
}

bool TMainForm::BrowserKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    ScrollPosAtKeyDown = MainView->Browser->VScrollPos();
    const std::optional<TWindowAction> action = ViewKeyOf(key, modifiers, TKeyPhase::Down);
    if (action)
        RunViewKey(*action);
    return action.has_value();
}

void TMainForm::RunViewKey(TWindowAction action)
{
    platform::THtmlView& view = *MainView->Browser;
    const bool scrolled = view.VScrollPos() != ScrollPosAtKeyDown;
    switch (action) {
        case TWindowAction::Back: BackButtonClick(); break;
        case TWindowAction::Forward: ForwardButtonClick(); break;
        case TWindowAction::NextChapterAtEnd:
            if (!scrolled)
                GoNextChapter();
            break;
        case TWindowAction::PrevChapterAtStart: {
            if (scrolled)
                break;
            GoPrevChapter();
            const engine::TBible& book = m_state->MainBook;
            if (!(book.CurBook == 1 && book.CurChapter == 1))
                view.GoToAnchor(QStringLiteral("endofchapterNMFHJAHSTDGF123"));
            break;
        }
        default: break;
    }
}

}  // namespace shell
