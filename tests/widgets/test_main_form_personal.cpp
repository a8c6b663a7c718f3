// The main window's memos, bookmarks and copying on a small module ("Notes", short
// name PTB: Alpha with 13 verses in chapter 1 and 2 in chapter 2): what the reader
// types into the input dialog reaches the page, the lists and the files on disk at
// once; a file that cannot be written is told once; the copy commands fill the
// clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "personal/bookmark_store.h"
#include "personal/memo_key.h"
#include "personal/memo_store.h"
#include "personal/widgets/input_form.h"
#include "platform/registry.h"
#include "prefs/widgets/config_form.h"
#include "platform/widgets/html_view.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "tests/support/test_support.h"
#include "tests/widgets/window_test.h"

using namespace shell;
using personal::TBookmarkStore;
using personal::TMemoStore;

namespace {

class PersonalWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        UseFixture(QStringLiteral("personal/program/"));
        answer = true;
        Open();
        form->Reader().Go(QStringLiteral("go notes 1 1"));
        ASSERT_EQ(S().MainBook.BibleShortName, QStringLiteral("PTB"));
    }
    // Triggers action on verse; the input dialog, once open, is given text and
    // confirmed (or cancelled when text is null). Returns the text the dialog offered.
    QString Enter(QAction* action, int verse, const QString& text)
    {
        S().ContextVerse = verse;
        QString offered;
        bool shown = false;
        QTimer::singleShot(0, form, [&] {
            personal::TInputForm& dialog = *m_forms.InputForm;
            shown = dialog.isVisible();
            offered = dialog.Memo1->toPlainText();
            if (text.isNull()) {
                QTest::keyClick(dialog.Memo1, Qt::Key_Escape);
                return;
            }
            dialog.Memo1->setPlainText(text);
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        });
        action->trigger();
        EXPECT_TRUE(shown) << "the input dialog did not open";
        EXPECT_EQ(m_forms.InputForm->Tag, 1);
        return offered;
    }
    QString MemoKey(int verse) { return TMemoStore::Key(S().MainBook, verse); }
    // The lines of a personal file as a fresh start would read them.
    QStringList OnDisk(const char* name)
    {
        QStringList lines;
        TBookmarkStore(lines, S().UserPath + QString::fromLatin1(name)).Load();
        return lines;
    }
    QString PageSource() { return S().PageSource.join(QStringLiteral("\r\n")); }
    QString PageText() { return ui::MainView(*form)->Browser->document()->toPlainText(); }
    QListWidget* BookmarksLB() { return ui::GoTab(*form)->BookmarksLB; }
    // What the list shows of a bookmark line: its text after "$$$", trimmed.
    static QString TrimmedTitle(const QString& line)
    {
        return line.mid(line.indexOf(QStringLiteral("$$$")) + 3).trimmed();
    }
};

}  // namespace

TEST_F(PersonalWindow, AMemoIsWrittenChangedAndDeletedThroughTheDialog)
{
    ASSERT_FALSE(S().MemosShown);
    // written: its line breaks become blanks, the display goes on, the page shows it,
    // and memos.ini holds it at once (a program killed now loses nothing)
    EXPECT_EQ(Enter(ui::Action(*form, "miAddMemo"), 1, QStringLiteral("first\nthought")), QString());
    const QString first = MemoKey(1) + QStringLiteral("first thought");
    EXPECT_EQ(S().MemoList.Lines(), QStringList{first});
    EXPECT_EQ(OnDisk("memos.ini"), QStringList{first});
    EXPECT_TRUE(S().MemosShown);
    EXPECT_TRUE(ui::Action(*form, "miMemosToggle")->isChecked());
    EXPECT_TRUE(ui::Action(*form, "MemosButton")->isChecked());
    EXPECT_TRUE(PageText().contains(QStringLiteral("first thought")));

    // verse 12 has a memo of its own: the key of verse 1 does not find it, nor the other way
    Enter(ui::Action(*form, "miAddMemo"), 12, QStringLiteral(" twelfth "));
    EXPECT_EQ(Enter(ui::Action(*form, "miAddMemo"), 12, QString()), QStringLiteral("twelfth"));
    EXPECT_EQ(Enter(ui::Action(*form, "miAddMemo"), 1, QString()), QStringLiteral("first thought"));
    EXPECT_EQ(S().MemoList.Count(), 2);

    // changed while the display is on: still one line for the verse, and shown
    Enter(ui::Action(*form, "miAddMemo"), 1, QStringLiteral("second thought"));
    EXPECT_EQ(S().MemoList.Count(), 2);
    EXPECT_EQ(personal::MemoText(S().MemoList, MemoKey(1)), QStringLiteral("second thought"));
    EXPECT_TRUE(S().MemosShown);
    EXPECT_TRUE(PageText().contains(QStringLiteral("second thought")));
    EXPECT_FALSE(PageText().contains(QStringLiteral("first thought")));

    // deleted by a text of blanks and line breaks; verse 12's memo stays
    Enter(ui::Action(*form, "miAddMemo"), 1, QStringLiteral("  \n \n"));
    const QStringList left{MemoKey(12) + QStringLiteral(" twelfth ")};
    EXPECT_EQ(S().MemoList.Lines(), left);
    EXPECT_EQ(OnDisk("memos.ini"), left);
    EXPECT_FALSE(PageText().contains(QStringLiteral("second thought")));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
}

// Toggles and a new memo show the page again where it is: never an older place of
// the history, and the verse at the top stays at the top.
TEST_F(PersonalWindow, ThePageStaysWhereItIsAfterAMemoOrAToggle)
{
    ui::Action(*form, "NextChapterButton")->trigger();
    ASSERT_EQ(S().MainBook.CurChapter, 2);
    Enter(ui::Action(*form, "miAddMemo"), 2, QStringLiteral("a memo in chapter two"));
    EXPECT_EQ(S().MainBook.CurChapter, 2);
    EXPECT_TRUE(PageText().contains(QStringLiteral("a memo in chapter two")));

    // a place reached through the history list stays as well
    ui::GoTab(*form)->HistoryLB->setCurrentRow(1);
    ui::Click(ui::GoTab(*form)->HistoryLB);
    ASSERT_EQ(S().MainBook.CurChapter, 1);
    ui::GoTab(*form)->HistoryLB->setCurrentRow(0);  // the list's selection alone moves nothing
    ui::Action(*form, "miMemosToggle")->trigger();
    EXPECT_EQ(S().MainBook.CurChapter, 1);

    // scrolled down: the verse at the top is at the top again
    platform::THtmlView* view = ui::MainView(*form)->Browser;
    form->resize(500, 260);
    QApplication::processEvents();
    ASSERT_TRUE(view->GoToAnchor(QStringLiteral("10")));
    const int top = view->VScrollPos();
    ASSERT_GT(top, 0);
    ui::Action(*form, "miMemosToggle")->trigger();
    EXPECT_EQ(S().MainBook.CurChapter, 1);
    EXPECT_EQ(view->VScrollPos(), top);
}

TEST_F(PersonalWindow, ACancelledDialogChangesNothing)
{
    Enter(ui::Action(*form, "miAddMemo"), 3, QStringLiteral("kept"));
    const QByteArray before = testsupport::ReadFile(S().UserPath + QStringLiteral("memos.ini"));
    ui::Action(*form, "miMemosToggle")->trigger();  // display off
    ASSERT_FALSE(S().MemosShown);
    EXPECT_EQ(Enter(ui::Action(*form, "miAddMemo"), 3, QString()), QStringLiteral("kept"));
    EXPECT_FALSE(S().MemosShown);
    EXPECT_EQ(S().MemoList.Count(), 1);
    EXPECT_EQ(testsupport::ReadFile(S().UserPath + QStringLiteral("memos.ini")), before);
    Enter(ui::Action(*form, "miAddBookmark"), 3, QString());
    EXPECT_TRUE(S().BookmarkList.isEmpty());
    EXPECT_EQ(BookmarksLB()->count(), 0);
}

TEST_F(PersonalWindow, MemosShowInTheFoundTextColourWithTheirMarkup)
{
    S().Settings.SelTextColor = QStringLiteral("#00A000");
    Enter(ui::Action(*form, "miAddMemo"), 2, QStringLiteral("see <b>this</b>"));
    EXPECT_TRUE(PageSource().contains(QStringLiteral("<font color=#00A000>see <b>this</b></font>")))
        << PageSource().toStdString();
    EXPECT_TRUE(PageText().contains(QStringLiteral("see this")));
    EXPECT_FALSE(PageText().contains(QStringLiteral("<b>")));

    // the switch (menu, button or Ctrl+M) takes the memos off the page and back
    struct Case {
        QAction* action;
        bool shown;
    };
    const Case cases[] = {{ui::Action(*form, "miMemosToggle"), false},
                          {ui::Action(*form, "MemosButton"), true},
                          {ui::Action(*form, "MemosButton"), false},
                          {ui::Action(*form, "miMemosToggle"), true}};
    for (const Case& c : cases) {
        c.action->trigger();
        EXPECT_EQ(S().MemosShown, c.shown) << c.action->objectName().toStdString();
        EXPECT_EQ(ui::Action(*form, "miMemosToggle")->isChecked(), c.shown);
        EXPECT_EQ(ui::Action(*form, "MemosButton")->isChecked(), c.shown);
        EXPECT_EQ(PageText().contains(QStringLiteral("see this")), c.shown);
    }
}

TEST_F(PersonalWindow, MemoAndBookmarkNeedAChapterPage)
{
    form->Reader().Go(QStringLiteral("file ") + m_program + QStringLiteral("Notes/alpha.htm $$$alpha"));
    ASSERT_NE(S().BrowserTag, 0);
    S().ContextVerse = 2;
    // no dialog opens: nothing would answer it
    ui::Action(*form, "miAddMemo")->trigger();
    ui::Action(*form, "miAddBookmark")->trigger();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ui::Action(*form, "miCopyVerse")->trigger();
    EXPECT_EQ(S().MemoList.Count(), 0);
    EXPECT_TRUE(S().BookmarkList.isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(PersonalWindow, BookmarksAreAddedNewestFirstAndDeletedWithAQuestion)
{
    // the dialog offers the verse's text without its number and markup; an empty text
    // still makes a bookmark
    EXPECT_EQ(Enter(ui::Action(*form, "miAddBookmark"), 7, QString()), QStringLiteral("Seventh verse."));
    EXPECT_EQ(Enter(ui::Action(*form, "miAddBookmark"), 7, QStringLiteral("")), QStringLiteral("Seventh verse."));
    const QString seventh = TBookmarkStore::Line(S().MainBook, 7, QString());
    EXPECT_TRUE(seventh.startsWith(QStringLiteral("go notes 1 1 7 0 $$$PTB "))) << seventh.toStdString();
    EXPECT_TRUE(seventh.endsWith(QLatin1Char(' ')));
    ASSERT_EQ(S().BookmarkList, QStringList{seventh});
    EXPECT_EQ(BookmarksLB()->item(0)->text(), TBookmarkStore::DisplayText(S().MainBook, 7, QString()));

    // the newer first, in the list box too; the selection and the label stay
    BookmarksLB()->setCurrentRow(0);
    ui::Click(ui::GoTab(*form)->BookmarksLB);
    const QString label = ui::GoTab(*form)->BookmarkLabel->text();
    EXPECT_EQ(label, TrimmedTitle(seventh));
    Enter(ui::Action(*form, "miAddBookmark"), 2, QStringLiteral("two\nlines"));
    Enter(ui::Action(*form, "miAddBookmark"), 7, QStringLiteral("again"));
    const QStringList lines{TBookmarkStore::Line(S().MainBook, 7, QStringLiteral("again")),
                            TBookmarkStore::Line(S().MainBook, 2, QStringLiteral("two\nlines")), seventh};
    EXPECT_EQ(S().BookmarkList, lines);
    EXPECT_EQ(OnDisk("bookmarks.ini"), lines);
    ASSERT_EQ(BookmarksLB()->count(), 3);
    EXPECT_FALSE(BookmarksLB()->item(1)->text().contains(QLatin1Char('\n')));
    EXPECT_EQ(BookmarksLB()->currentRow(), 2);
    EXPECT_EQ(ui::GoTab(*form)->BookmarkLabel->text(), label);

    // Delete on the last item: answered No keeps it; Yes deletes it and selects the one before
    answer = false;
    QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(S().BookmarkList.size(), 3);
    answer = true;
    QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(S().BookmarkList, lines.mid(0, 2));
    EXPECT_EQ(OnDisk("bookmarks.ini"), lines.mid(0, 2));
    EXPECT_EQ(BookmarksLB()->count(), 2);
    EXPECT_EQ(BookmarksLB()->currentRow(), 1);
    EXPECT_EQ(ui::GoTab(*form)->BookmarkLabel->text(), TrimmedTitle(lines.at(1)));

    // a double click goes to the bookmarked verse's chapter
    form->Reader().Go(QStringLiteral("go notes 1 2"));
    ASSERT_EQ(S().MainBook.CurChapter, 2);
    BookmarksLB()->setCurrentRow(0);
    ui::DoubleClick(ui::GoTab(*form)->BookmarksLB);
    EXPECT_EQ(S().MainBook.CurChapter, 1);

    // deleting down to nothing leaves nothing selected
    QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
    QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
    EXPECT_TRUE(S().BookmarkList.isEmpty());
    EXPECT_EQ(BookmarksLB()->count(), 0);
    EXPECT_EQ(BookmarksLB()->currentRow(), -1);
    EXPECT_TRUE(OnDisk("bookmarks.ini").isEmpty());
    // Delete on the empty list asks nothing
    const qsizetype questions = asked.size();
    QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
    EXPECT_EQ(asked.size(), questions);
}

// The text under the bookmark list follows the list: after a deletion it is the
// bookmark selected then, or nothing when none is left; the keys move it with the
// selection.
TEST_F(PersonalWindow, TheBookmarkLabelFollowsTheList)
{
    struct Case {
        int bookmarks;
        int deleted;
        int selectedAfter;  // -1: none left
    };
    const QList<Case> cases = {{3, 1, 1}, {3, 2, 1}, {3, 0, 0}, {1, 0, -1}};
    QLabel* label = ui::GoTab(*form)->BookmarkLabel;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bookmarks << " bookmarks, row " << c.deleted << " deleted");
        while (!S().BookmarkList.isEmpty()) {
            BookmarksLB()->setCurrentRow(0);
            QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
        }
        for (int k = 0; k < c.bookmarks; ++k)
            Enter(ui::Action(*form, "miAddBookmark"), k + 1, QStringLiteral("mark %1").arg(k + 1));
        ASSERT_EQ(BookmarksLB()->count(), c.bookmarks);
        BookmarksLB()->setCurrentRow(c.deleted);
        ui::Click(ui::GoTab(*form)->BookmarksLB);
        ASSERT_EQ(label->text(), TrimmedTitle(S().BookmarkList.at(c.deleted)));
        QTest::keyClick(BookmarksLB(), Qt::Key_Delete);
        ASSERT_EQ(BookmarksLB()->count(), c.bookmarks - 1);
        EXPECT_EQ(BookmarksLB()->currentRow(), c.selectedAfter);
        EXPECT_EQ(label->text(), c.selectedAfter < 0 ? QString() : TrimmedTitle(S().BookmarkList.at(c.selectedAfter)));
    }

    // the keys move the selection, and the text with it
    for (int k = 0; k < 3; ++k)
        Enter(ui::Action(*form, "miAddBookmark"), k + 1, QStringLiteral("mark %1").arg(k + 1));
    BookmarksLB()->setFocus();
    BookmarksLB()->setCurrentRow(0);
    QTest::keyClick(BookmarksLB(), Qt::Key_Down);
    ASSERT_EQ(BookmarksLB()->currentRow(), 1);
    EXPECT_EQ(label->text(), TrimmedTitle(S().BookmarkList.at(1)));
}

TEST_F(PersonalWindow, AFileThatCannotBeWrittenIsToldOnce)
{
    struct Case {
        const char* file;
        QAction* action;
    };
    const Case cases[] = {{"memos.ini", ui::Action(*form, "miAddMemo")},
                          {"bookmarks.ini", ui::Action(*form, "miAddBookmark")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // a folder in the file's place: no write can succeed
        const QString path = S().UserPath + QString::fromLatin1(c.file);
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path));
        asked.clear();
        Enter(c.action, 4, QStringLiteral("four"));
        Enter(c.action, 5, QStringLiteral("five"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(QDir::toNativeSeparators(path))) << asked.first().toStdString();
        // the changes are kept, and written with the next change once the file can be
        ASSERT_TRUE(QDir(path).removeRecursively());
        Enter(c.action, 6, QStringLiteral("six"));
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(OnDisk(c.file).size(), 3);
    }
}

TEST_F(PersonalWindow, CopyCommandsFillTheClipboard)
{
    QClipboard* clipboard = QApplication::clipboard();
    // a verse, by the copy options (the defaults: number, reference at the end)
    S().ContextVerse = 2;
    ui::Action(*form, "miCopyVerse")->trigger();
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("2 Second verse here.\r\n(")))
        << clipboard->text().toStdString();
    EXPECT_FALSE(clipboard->mimeData()->hasFormat(QStringLiteral("text/rtf")));

    // the selected verses, also as rich text in the module's font
    S().Settings.CopyOptions.CopyFontParams = true;
    S().SelectionFirstVerse = 1;
    S().SelectionLastVerse = 2;
    ui::Action(*form, "miCopyPassage")->trigger();
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("1 In the beginning was the word.\r\n2 Second")))
        << clipboard->text().toStdString();
    ASSERT_TRUE(clipboard->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_TRUE(clipboard->mimeData()->data(QStringLiteral("text/rtf")).contains("Georgia"));

    // the main view's selection: one line, as plain text; no selection copies nothing
    platform::THtmlView* view = ui::MainView(*form)->Browser;
    view->SetSelStart(0);
    view->SetSelLength(0);
    clipboard->setText(QStringLiteral("untouched"));
    ui::Action(*form, "CopyButton")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("untouched"));
    view->SelectAll();
    ui::Action(*form, "miCopy")->trigger();
    const QString copied = clipboard->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("Seventh verse.")));
    EXPECT_FALSE(copied.contains(QLatin1Char('\n')));
    EXPECT_FALSE(copied.contains(QLatin1Char('\r')));
    EXPECT_FALSE(clipboard->mimeData()->hasFormat(QStringLiteral("text/rtf")));

    // the copy options dialog opens on its copy page, and OK takes its choices
    bool onCopyPage = false;
    QTimer::singleShot(0, form, [&] {
        prefs::TConfigForm& dialog = *m_forms.ConfigForm;
        onCopyPage = dialog.PageControl1->currentIndex() == prefs::TConfigForm::CopyOptionsPage;
        dialog.AddLineBreaks->setChecked(false);
        dialog.AddReferenceRadio->SetItemIndex(2);
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    });
    ui::Action(*form, "miCopyOptions")->trigger();
    EXPECT_TRUE(onCopyPage);
    EXPECT_FALSE(S().Settings.CopyOptions.AddLineBreaks);
    EXPECT_EQ(S().Settings.CopyOptions.Reference, engine::TCopyReference::FullAtEnd);
    ui::Action(*form, "miCopyVerse")->trigger();
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral(" 2 Second verse here. (Alpha 1:2)")))
        << clipboard->text().toStdString();
}

// The context menu means the verse it is opened on: a memo added from it goes to that
// verse, whatever verse was clicked before; the items name the verse.
TEST_F(PersonalWindow, TheContextMenuMeansTheVerseItIsOpenedOn)
{
    platform::THtmlView& view = *ui::MainView(*form)->Browser;
    const auto pointOfVerse = [&](int verse) {
        const QString source = view.SourceText();
        const int anchor = int(source.indexOf(QStringLiteral("<a name=\"%1\">").arg(verse)));
        EXPECT_GE(anchor, 0) << verse;
        const int display = view.FindDisplayPos(anchor + 30);
        return view.PointOfPosition(display) + QPoint(2, 4);
    };
    // a left click on verse 2 first
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pointOfVerse(2));
    // then the menu, opened on verse 12
    emit view.customContextMenuRequested(pointOfVerse(12));
    ui::Menu(*form, "BrowserPopupMenu")->close();
    EXPECT_EQ(S().ContextVerse, 12);
    EXPECT_TRUE(ui::Action(*form, "miAddMemo")->text().endsWith(QStringLiteral(":12\"")));
    EXPECT_TRUE(ui::Action(*form, "miCopyVerse")->isEnabled());
    EXPECT_FALSE(ui::Action(*form, "miCopyPassage")->isEnabled());  // nothing selected

    QTimer::singleShot(0, form, [&] {
        m_forms.InputForm->Memo1->setPlainText(QStringLiteral("the twelfth"));
        QTest::mouseClick(m_forms.InputForm->OKButton, Qt::LeftButton);
    });
    ui::Action(*form, "miAddMemo")->trigger();
    EXPECT_TRUE(OnDisk("memos.ini").join(QLatin1Char('\n')).contains(MemoKey(12) + QStringLiteral("the twelfth")))
        << OnDisk("memos.ini").join(QLatin1Char('\n')).toStdString();

    // a file page: the verse items are off and the verse stays
    form->Reader().Go(QStringLiteral("file ") + m_program + QStringLiteral("Notes/alpha.htm $$$alpha"));
    ASSERT_NE(S().BrowserTag, 0);
    emit view.customContextMenuRequested(QPoint(5, 5));
    ui::Menu(*form, "BrowserPopupMenu")->close();
    EXPECT_FALSE(ui::Action(*form, "miCopyVerse")->isEnabled());
    EXPECT_EQ(S().ContextVerse, 12);
}
