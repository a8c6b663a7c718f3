// The main window's navigation on a small program folder: typed addresses, the
// lists, the history list and its buttons, links of the main view, and keys pressed
// the way a reader presses them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "tests/widgets/window_controls.h"
#include "platform/code_page.h"
#include "platform/registry.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "personal/widgets/input_form.h"
#include "study/widgets/xref_page.h"
#include "tests/support/test_support.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "personal/widgets/memo_page.h"

using namespace shell;

namespace {

// A window on the fixture program folder ("Mini": Alpha 2 chapters, Beta 1, Gamma 3;
// "zero"), with message boxes and the desktop replaced by recorders.
class Navigation : public ::testing::Test {
protected:
    // The registry file is redirected before Open() builds the forms, so the window reads and
    // stores its settings in the temporary folder. The closing Go leaves exactly one history
    // entry, Alpha 1, which the tests count on: two more moves make a size of 3.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
        m_program = m_dir.filePath(QStringLiteral("program/"));
        ASSERT_TRUE(
            testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("navigation/program/"), m_program));
        Open();
        Go(QStringLiteral("go mini 1 1"));
    }
    // The forms are destroyed while the registry still points into the temporary folder, so
    // anything they store on the way out stays there. Only then is the global setting put back,
    // for the tests that follow in the same process.
    void TearDown() override
    {
        m_forms = {};
        platform::SetRegistryFile(QString());
    }

    // Builds a window over the current program folder and registry file. SetUp calls it once, and
    // a test may call it again after clearing m_forms to imitate a second start; it navigates
    // nowhere itself, so whatever passage appears comes from the window.
    void Open()
    {
        TStartOptions o = StartOptionsFromArguments(QStringList{QStringLiteral("--program-path"), m_program});
        // A fixed screen size keeps the layout from depending on the machine that runs the tests.
        o.Screen = TScreenSize{1280, 1024};
        m_forms = CreateApplicationForms(o);
        form = m_forms.MainForm.get();
        // Both recorders are in place before show() and the first round of events, so questions
        // raised there are caught too. The lambda reads answer at the time of each call, which
        // lets a test change its reply between two keys.
        form->Dialogs().NavigationAsk = [this](const QString& text, const QString&, TMainForm::TAsk) {
            asked << text;
            return answer;
        };
        form->Dialogs().OpenWithDesktop = [this](const QUrl& url) { opened << url; };
        form->show();
        QApplication::processEvents();
    }
    // Runs a command straight through the reader, without the address box. Tests use it to set a
    // starting point, and Type when the box itself is under test.
    void Go(const QString& command) { form->Reader().Go(command); }
    TSession& S() { return form->Reader().Session(); }
    // The toolbar shows the list of passages (its item in the toolbar is on).
    bool PassageListShown()
    {
        // The answer is taken from the toolbar's action and not from the combo box, because a
        // widget placed on a QToolBar is shown and hidden through its action. A missing box is
        // reported with ADD_FAILURE, since the fatal ASSERT macros cannot be used in a function
        // that returns a value.
        auto* bar = ui::Control<QToolBar>(*form, "MainToolbar");
        auto* list = ui::Control<QComboBox>(*form, "LinksCB");
        for (QAction* item : bar->actions())
            if (bar->widgetForAction(item) == list)
                return item->isVisible();
        ADD_FAILURE() << "the passage list is not on the toolbar";
        return false;
    }
    // The newest history entry as a whole command, for example "go mini 3 2 2 0 $$$MTB Gamma 2:2":
    // book 3, chapter 2, verse 2, and after "$$$" the title that the history list shows.
    QString Top() { return S().History.Newest(); }
    // Replaces whatever the address box holds and submits it with Return. The box is cleared first
    // because a move writes its own reference there, and new letters would otherwise join the old
    // text.
    void Type(const QString& text)
    {
        ui::GoTab(*form)->GoEdit->setFocus();
        ui::GoTab(*form)->GoEdit->clear();
        QTest::keyClicks(ui::GoTab(*form)->GoEdit, text);
        QTest::keyClick(ui::GoTab(*form)->GoEdit, Qt::Key_Return);
    }

    QTemporaryDir m_dir;
    QString m_program;
    // Declared after m_dir, so even without TearDown the forms would be destroyed before the
    // folder they work in.
    TApplicationForms m_forms;
    // Borrowed from m_forms, which owns the window. It dangles once m_forms is cleared, until
    // Open() sets it again, and S() and Go() go through it.
    TMainForm* form = nullptr;
    QStringList asked;
    QList<QUrl> opened;
    // The reply given to every question; true accepts. Set it before the key or link that raises
    // the question.
    bool answer = true;
};

}  // namespace

TEST_F(Navigation, TypedAddressMovesTheViewAndTheListsFollow)
{
    // Commands count books and chapters from 1 while list rows count from 0, so "Ga 2:2" is book
    // 3, chapter 2 in the command but row 2 of the books and row 1 of the chapters. The chapter
    // list is refilled with Gamma's three.
    Type(QStringLiteral("Ga 2:2"));
    EXPECT_EQ(Top(), QStringLiteral("go mini 3 2 2 0 $$$MTB Gamma 2:2"));
    EXPECT_EQ(ui::GoTab(*form)->GoEdit->text(), QStringLiteral("Ga 2:2"));
    EXPECT_EQ(ui::GoTab(*form)->BookLB->currentRow(), 2);
    EXPECT_EQ(ui::GoTab(*form)->ChapterLB->count(), 3);
    EXPECT_EQ(ui::GoTab(*form)->ChapterLB->currentRow(), 1);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 0);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->item(0)->text(), QStringLiteral("MTB Gamma 2:2"));
    EXPECT_EQ(ui::GoTab(*form)->BooksCB->currentText(), QStringLiteral("Mini Test Bible"));
    EXPECT_FALSE(PassageListShown());
    // Back has the entry from SetUp to return to. Forward is off because the entry shown is the
    // newest one.
    EXPECT_TRUE(ui::Action(*form, "BackButton")->isEnabled());
    EXPECT_FALSE(ui::Action(*form, "ForwardButton")->isEnabled());

    // a book and a chapter only: the box shows the reference with ":1"
    Type(QStringLiteral("al 2"));
    EXPECT_EQ(ui::GoTab(*form)->GoEdit->text(), QStringLiteral("al 2:1"));
    // The command stores verse 1, yet its title names only the chapter, unlike the box, which
    // keeps the typed "al" and adds the verse.
    EXPECT_EQ(Top(), QStringLiteral("go mini 1 2 1 0 $$$MTB Alpha 2"));
}

TEST_F(Navigation, TwoReferencesFillThePassageList)
{
    // The semicolon separates the references. The first is shown at once, and the list keeps both
    // in typed order, so index 1 chosen below is Beta 1:4; choosing it also rewrites the box to
    // that single reference.
    Type(QStringLiteral("Ga 3:2; Be 1:4"));
    EXPECT_TRUE(PassageListShown());
    ASSERT_EQ(ui::Control<QComboBox>(*form, "LinksCB")->count(), 2);
    EXPECT_EQ(Top(), QStringLiteral("go mini 3 3 2 0 $$$MTB Gamma 3:2"));
    ui::Choose(ui::Control<QComboBox>(*form, "LinksCB"), 1);
    EXPECT_EQ(ui::GoTab(*form)->GoEdit->text(), QStringLiteral("Be 1:4"));
    EXPECT_EQ(Top(), QStringLiteral("go mini 2 1 4 0 $$$MTB Beta 1:4"));
    // the lists hide it again
    ui::Click(ui::GoTab(*form)->ChapterLB);
    EXPECT_FALSE(PassageListShown());
}

// The book's full name as the list shows it.
TEST_F(Navigation, TypedFullNamesAndAbbreviations)
{
    // Small letters match too ("beta"), and a chapter without a verse is recorded with verse 1.
    // The cases run one after another in the same window, so each starts from the passage of the
    // one before.
    const struct {
        const char* typed;
        const char* top;
    } cases[] = {
        {"Gamma 3:2", "go mini 3 3 2 0 $$$MTB Gamma 3:2"},
        {"beta 1:4", "go mini 2 1 4 0 $$$MTB Beta 1:4"},
        {"Alpha 2", "go mini 1 2 1 0 $$$MTB Alpha 2"},
    };
    for (const auto& c : cases) {
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(Top(), QString::fromUtf8(c.top)) << c.typed;
    }
}

TEST_F(Navigation, TypedAddressesThatMoveNothing)
{
    // A copy of all entries, not just the size, so a refused address may neither add, remove nor
    // reorder anything.
    const QStringList before = S().History.Entries();
    Type(QStringLiteral("Xy 1:1"));  // a book the module does not know: it says so
    EXPECT_EQ(S().History.Entries(), before);
    EXPECT_EQ(ui::GoTab(*form)->GoEdit->text(), QStringLiteral("Xy 1:1"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().contains(QStringLiteral("\"Xy 1:1\""))) << asked.last().toStdString();
    // Here the book is known and the verse is what fails, which gives a different message. The
    // exact text is compared because asked already holds the message for "Xy 1:1", and a mere
    // check for some message would pass on that one.
    Type(QStringLiteral("Ga 2:x"));
    EXPECT_EQ(S().History.Entries(), before);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("'x' is not a valid integer value"));
}

TEST_F(Navigation, BookAndChapterLists)
{
    // The row is selected first because the click helper receives only the list, not a row. Row 2
    // is book 3, which opens at its first chapter and verse.
    ui::GoTab(*form)->BookLB->setCurrentRow(2);
    ui::Click(ui::GoTab(*form)->BookLB);
    EXPECT_EQ(Top(), QStringLiteral("go mini 3 1 1 0 $$$MTB Gamma 1"));
    EXPECT_EQ(ui::GoTab(*form)->ChapterLB->count(), 3);
    ui::GoTab(*form)->ChapterLB->setCurrentRow(2);
    ui::Click(ui::GoTab(*form)->ChapterLB);
    EXPECT_EQ(Top(), QStringLiteral("go mini 3 3 1 0 $$$MTB Gamma 3"));

    // a chapter-zero module lists "0" first, which is chapter index 1
    Go(QStringLiteral("go zero 1 2"));
    // The labels are one lower than the chapter index: the two rows stand for indexes 1 and 2 and
    // the first is labelled "0". Selecting row 0 must therefore give index 1 in the command and
    // "Prologue 0" in the title.
    ASSERT_EQ(ui::GoTab(*form)->ChapterLB->count(), 2);
    EXPECT_EQ(ui::GoTab(*form)->ChapterLB->item(0)->text(), QStringLiteral("0"));
    ui::GoTab(*form)->ChapterLB->setCurrentRow(0);
    ui::Click(ui::GoTab(*form)->ChapterLB);
    EXPECT_EQ(Top(), QStringLiteral("go zero 1 1 1 0 $$$ZCB Prologue 0"));
}

TEST_F(Navigation, PreviousAndNextChapterAreRecordedLikeAnyMove)
{
    Go(QStringLiteral("go mini 3 1"));
    // Two entries at this point, Alpha 1 and Gamma 1. The three moves below visit Beta 1, Alpha 2
    // and Beta 1 again and must give 5, so a passage visited earlier is recorded once more when
    // another one lies between.
    const int before = S().History.Size();
    ui::Action(*form, "PrevChapterButton")->trigger();
    // Beta has a single chapter, so stepping back from Gamma 1 lands on Beta 1 and the next step
    // has to cross into Alpha.
    EXPECT_EQ(S().MainBook.CurBook, 2);
    EXPECT_EQ(S().MainBook.CurChapter, 1);
    ui::Action(*form, "PrevChapterButton")->trigger();
    EXPECT_EQ(S().MainBook.CurBook, 1);
    EXPECT_EQ(S().MainBook.CurChapter, 2);  // the last chapter of the book before
    ui::Action(*form, "NextChapterButton")->trigger();
    EXPECT_EQ(S().MainBook.CurBook, 2);
    EXPECT_EQ(S().History.Size(), before + 3);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->count(), before + 3);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 0);
    // Recording has to be on again after the buttons, or later moves would be lost from the
    // history.
    EXPECT_TRUE(S().History.Recording());
    EXPECT_EQ(ui::GoTab(*form)->BookLB->currentRow(), 1);
    // Back returns to the chapter before
    ui::Action(*form, "BackButton")->trigger();
    EXPECT_EQ(S().MainBook.CurBook, 1);
    EXPECT_EQ(S().MainBook.CurChapter, 2);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 1);
}

TEST_F(Navigation, BackForwardAndTheHistoryList)
{
    Go(QStringLiteral("go mini 2 1"));
    Go(QStringLiteral("go mini 3 1"));
    // From the top the entries are Gamma 1, Beta 1, Alpha 1. Back walks down this list, so row 1
    // is Beta and row 2 the oldest.
    ASSERT_EQ(S().History.Size(), 3);
    ui::Action(*form, "BackButton")->trigger();
    EXPECT_EQ(S().MainBook.CurBook, 2);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 1);
    EXPECT_TRUE(ui::Action(*form, "ForwardButton")->isEnabled());
    ui::Action(*form, "BackButton")->trigger();
    EXPECT_EQ(S().MainBook.CurBook, 1);
    EXPECT_FALSE(ui::Action(*form, "BackButton")->isEnabled());  // the oldest entry
    ui::Action(*form, "BackButton")->trigger();                  // does nothing there
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 2);
    EXPECT_EQ(S().History.Size(), 3);  // going back records nothing

    // a move after going back goes to the top; the newer entries stay below it
    Go(QStringLiteral("go mini 3 3"));
    EXPECT_EQ(S().History.Size(), 4);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 0);
    EXPECT_FALSE(ui::Action(*form, "ForwardButton")->isEnabled());

    // a click shows an entry without recording; a double click moves it to the top
    ui::GoTab(*form)->HistoryLB->setCurrentRow(2);
    // The rows are now Gamma 3, Gamma 1, Beta 1, Alpha 1, which makes row 2 Beta 1, book 2.
    ui::Click(ui::GoTab(*form)->HistoryLB);
    EXPECT_EQ(S().MainBook.CurBook, 2);
    EXPECT_EQ(S().History.Size(), 4);
    // Taken before the double click, since that reorders the list. The entry is moved and not
    // copied, so the size stays 4.
    const QString third = S().History.Entries().at(2);
    ui::DoubleClick(ui::GoTab(*form)->HistoryLB);
    EXPECT_EQ(Top(), third);
    EXPECT_EQ(S().History.Size(), 4);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->count(), 4);
}

TEST_F(Navigation, DeleteInTheHistoryListAsksFirst)
{
    // The list now holds Beta 1 above Alpha 1, and the tests below aim at row 1, Alpha 1. The
    // first Delete is declined and must leave both entries; the second is accepted.
    Go(QStringLiteral("go mini 2 1"));
    ASSERT_EQ(S().History.Size(), 2);
    ui::GoTab(*form)->HistoryLB->setFocus();
    ui::GoTab(*form)->HistoryLB->setCurrentRow(1);
    answer = false;
    QTest::keyClick(ui::GoTab(*form)->HistoryLB, Qt::Key_Delete);
    EXPECT_EQ(S().History.Size(), 2);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("Delete this history entry?"));  // in the interface language
    answer = true;
    ui::GoTab(*form)->HistoryLB->setCurrentRow(1);
    QTest::keyClick(ui::GoTab(*form)->HistoryLB, Qt::Key_Delete);
    EXPECT_EQ(S().History.Size(), 1);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->count(), 1);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 0);  // the deleted one was last
    EXPECT_EQ(S().MainBook.CurBook, 2);                       // and the entry now selected is shown
}

TEST_F(Navigation, LinksOfTheMainView)
{
    Go(QStringLiteral("go mini 3 3"));
    bool handled = false;
    // A verse link stays in the chapter on the page, so only the verse of the command changes. It
    // reports handled as false although the move took place, unlike the "go" link below, which
    // sets it to true.
    ui::ClickLink(*form, QStringLiteral("verse 2"), handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(Top(), QStringLiteral("go mini 3 3 2 0 $$$MTB Gamma 3:2"));
    EXPECT_EQ(ui::XRefTab(*form)->VerseOfInterest, 2);
    // Following a verse link also brings the cross-reference page to the front, set to the same
    // verse.
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::XRefTab(*form));

    handled = false;
    ui::ClickLink(*form, QStringLiteral("go mini 2 1"), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(S().MainBook.CurBook, 2);

    // outside addresses: asked first, then handed to the desktop
    answer = false;
    // The declined address leaves opened empty. The same address accepted and the mail address
    // then make two, in that order.
    ui::ClickLink(*form, QStringLiteral("http://example.org/"), handled);
    EXPECT_TRUE(opened.isEmpty());
    answer = true;
    ui::ClickLink(*form, QStringLiteral("http://example.org/"), handled);
    ui::ClickLink(*form, QStringLiteral("mailto:a@example.org"), handled);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(1), QUrl(QStringLiteral("mailto:a@example.org")));

    // files of the program folder only
    opened.clear();
    // The fixture keeps registry.ini beside the program folder, not in it, so "../" leads out of
    // that folder. This and the absolute path must open nothing even though answer is still true;
    // the file under help/ is handed over as a local file.
    ui::ClickLink(*form, QStringLiteral("file://../registry.ini"), handled);
    ui::ClickLink(*form, QStringLiteral("file:///etc/passwd"), handled);
    EXPECT_TRUE(opened.isEmpty());
    ui::ClickLink(*form, QStringLiteral("file://help/found.htm"), handled);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.at(0).isLocalFile());

    // a verse link whose number is not a number says so and records nothing
    const QStringList before = S().History.Entries();
    // The check on the history shows that the bad number stops the command before anything is
    // recorded. The message has the same wording as for a bad verse typed into the address box.
    ui::ClickLink(*form, QStringLiteral("verse x"), handled);
    EXPECT_EQ(S().History.Entries(), before);
    EXPECT_EQ(asked.last(), QStringLiteral("'x' is not a valid integer value"));
}

TEST_F(Navigation, FilePagesAndTheTabs)
{
    // m_program ends with a slash, so the relative name can be appended directly. The text after
    // "$$$" becomes the title in the history list.
    Go(QStringLiteral("file ") + m_program + QStringLiteral("help/found.htm $$$Found"));
    EXPECT_NE(S().BrowserTag, 0);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->item(0)->text(), QStringLiteral("Found"));
    EXPECT_EQ(ui::MainView(*form)->BibleTabs->currentIndex(), 10);
    const int shown = S().History.Size();
    // A file that cannot be found sets BrowserTag back to 0 and records nothing, while the tab
    // selected for the page before stays current.
    Go(QStringLiteral("file ") + m_program + QStringLiteral("help/none.htm $$$None"));
    EXPECT_EQ(S().BrowserTag, 0);
    EXPECT_EQ(S().History.Size(), shown);
    EXPECT_FALSE(asked.isEmpty());  // the "FileNotFound" message
    EXPECT_EQ(ui::MainView(*form)->BibleTabs->currentIndex(), 10);
}

TEST_F(Navigation, KeysOfTheWindow)
{
    Go(QStringLiteral("go mini 3 2"));

    // Ctrl+Z and Ctrl+X move by chapters outside text fields; each move is recorded
    ui::MainView(*form)->Browser->setFocus();
    // Starting from Gamma 2, Ctrl+Z goes to chapter 1 and Ctrl+X back to chapter 2. Both entries
    // are then checked from the top, newest first.
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(S().MainBook.CurChapter, 1);
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(S().MainBook.CurChapter, 2);
    const QStringList before = S().History.Entries();
    ASSERT_GE(before.size(), 3);
    EXPECT_TRUE(before.at(0).startsWith(QStringLiteral("go mini 3 2 ")));
    EXPECT_TRUE(before.at(1).startsWith(QStringLiteral("go mini 3 1 ")));

    // Ctrl+R: a random passage, recorded
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_R, Qt::ControlModifier);
    // The random choice can fall on the passage already at the top, and a repeat of the newest
    // entry is not recorded again. The expected growth is therefore 0 in that case and 1 in every
    // other.
    EXPECT_EQ(S().History.Size(), before.size() + (Top() == before.first() ? 0 : 1));

    // F2 shows the address page with the box focused
    ui::MainPages(*form)->setCurrentWidget(ui::SearchTab(*form));
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_F2);
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::GoTab(*form));
    EXPECT_EQ(QApplication::focusWidget(), ui::GoTab(*form)->GoEdit);

    // Ctrl+T hides and shows the side pages
    const bool shown = ui::MainPages(*form)->isVisible();
    // The checks compare with the state found above, so they hold whether the side pages start out
    // shown or hidden.
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_T, Qt::ControlModifier);
    EXPECT_NE(ui::MainPages(*form)->isVisible(), shown);
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(ui::MainPages(*form)->isVisible(), shown);

    // function keys run their menu items, with or without Ctrl when Ctrl has no key of its own
    struct FunctionKey {
        // One row is one key press and the number of times its menu item must be triggered; 0
        // means the combination must not reach the item.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QAction* item;
        int times;
    };
    const FunctionKey functionKeys[] = {
        {Qt::Key_F4, Qt::NoModifier, ui::Action(*form, "miDic"), 1},
        {Qt::Key_F4, Qt::ControlModifier, ui::Action(*form, "miDic"), 1},
        {Qt::Key_F4, Qt::AltModifier, ui::Action(*form, "miDic"), 0},  // Alt+F4 is left to closing the window
        {Qt::Key_F7, Qt::ShiftModifier, ui::Action(*form, "miXref"), 1},
        {Qt::Key_F5, Qt::ShiftModifier, ui::Action(*form, "miCopyOptions"), 1},
        {Qt::Key_F5, Qt::ControlModifier, ui::Action(*form, "miCopy"), 1},
        {Qt::Key_F12, Qt::NoModifier, ui::Action(*form, "miSave"), 1},
        {Qt::Key_O, Qt::ControlModifier, ui::Action(*form, "miOpen"), 1},
        {Qt::Key_M, Qt::ControlModifier, ui::Action(*form, "miMemosToggle"), 1},
    };
    for (const FunctionKey& f : functionKeys) {
        SCOPED_TRACE(QKeySequence(int(f.modifiers) | f.key).toString().toStdString());
        // disconnect() removes every receiver of the item's signals, so the key still triggers it
        // but no modal dialog opens and blocks the test. It has to come before the spy is made, or
        // the spy would be cut off as well and count 0.
        if (f.item == ui::Action(*form, "miOpen") || f.item == ui::Action(*form, "miCopyOptions"))
            f.item->disconnect();  // no file or options dialog in a test
        QSignalSpy spy(f.item, &QAction::triggered);
        QTest::keyClick(ui::MainView(*form)->Browser, f.key, f.modifiers);
        EXPECT_EQ(spy.count(), f.times);
    }

    // Enter in the history list goes to the selected entry and moves it to the top
    Go(QStringLiteral("go mini 1 1"));
    // The Go above put Alpha 1 on top, so row 1 is the entry that was newest until then. Its text
    // is read before Enter moves it.
    ui::GoTab(*form)->HistoryLB->setFocus();
    ui::GoTab(*form)->HistoryLB->setCurrentRow(1);
    const QString second = S().History.Entries().at(1);
    QTest::keyClick(ui::GoTab(*form)->HistoryLB, Qt::Key_Return);
    EXPECT_EQ(Top(), second);
}

TEST_F(Navigation, TheLastAddressIsShownAgainAtStart)
{
    Type(QStringLiteral("Ga 3:2"));
    // Kept as a copy of its own, because the session it is read from is destroyed with the forms
    // below.
    const QString last = S().LastAddress;
    EXPECT_EQ(last, QStringLiteral("go mini 3 3 2 0 $$$MTB Gamma 3:2"));
    // The window is closed before it is destroyed, as when a reader ends the program. Open() then
    // builds a new one on the same registry file, and no Go follows, so the passage checked below
    // can only come from the start.
    form->close();
    m_forms = {};
    Open();
    EXPECT_EQ(S().MainBook.CurBook, 3);
    EXPECT_EQ(S().MainBook.CurChapter, 3);
    EXPECT_EQ(Top(), last);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 0);
}

TEST_F(Navigation, QuickNavigationOffersThePassageAndGoesToTheTypedOne)
{
    Go(QStringLiteral("go mini 3 3"));
    ASSERT_TRUE(m_forms.InputForm);
    QString offered;
    // The key further down opens a modal dialog, and keyClick does not return until that is
    // closed. The work inside the dialog must be queued beforehand; the zero timer fires in the
    // dialog's own event loop. If no dialog ran, offered would still be empty at its check.
    QTimer::singleShot(0, [&] {
        offered = m_forms.InputForm->Edit1->text();
        m_forms.InputForm->Edit1->setText(QStringLiteral("Be 1:3"));
        QTest::keyClick(m_forms.InputForm->Edit1, Qt::Key_Return);  // one line: Enter confirms
    });
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_G, Qt::ControlModifier);
    // The offered text is the short book name, a dot and the chapter: Gamma 3 gives "Ga.3".
    EXPECT_EQ(offered, QStringLiteral("Ga.3"));
    EXPECT_EQ(m_forms.InputForm->Tag, 0);
    EXPECT_EQ(Top(), QStringLiteral("go mini 2 1 3 0 $$$MTB Beta 1:3"));
    EXPECT_EQ(ui::GoTab(*form)->GoEdit->text(), QStringLiteral("Be 1:3"));

    // Escape cancels: nothing moves
    const QStringList before = S().History.Entries();
    // Queued before the key for the same reason as above. Ctrl+F2 opens the same dialog as Ctrl+G,
    // while F2 alone goes to the address box.
    QTimer::singleShot(0, [&] { QTest::keyClick(m_forms.InputForm->Edit1, Qt::Key_Escape); });
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(S().History.Entries(), before);
}

TEST_F(Navigation, EscapeMinimisesUnlessASearchRuns)
{
    // a search is started; its end reaches the window only through the event loop
    ui::SearchTab(*form)->SetQuery(QStringLiteral("first"));
    ui::SearchTab(*form)->FindButton->click();
    ASSERT_TRUE(form->Reader().Searching());
    // No events are processed between the start of the search and this key, so the search still
    // counts as running however quickly it finishes.
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_Escape);
    EXPECT_FALSE(form->isMinimized());
    // Waits until the reader has taken in the end of the search; only then does the same key
    // minimise the window.
    form->Reader().WaitForSearch();
    ASSERT_FALSE(form->Reader().Searching());
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_Escape);
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(Navigation, AHistoryEntryThatCannotBeShownKeepsItsPlace)
{
    const QString missing = QStringLiteral("file ") + m_program + QStringLiteral("help/gone.htm $$$Gone");
    // Inserted directly, because a Go to a missing file records nothing. It stands below Alpha 1
    // at index 1, and the next move pushes it down to index 2.
    S().History.Insert(1, missing);
    Go(QStringLiteral("go mini 2 1"));
    ASSERT_EQ(S().History.Entries().at(2), missing);
    ui::GoTab(*form)->HistoryLB->setCurrentRow(2);
    ui::DoubleClick(ui::GoTab(*form)->HistoryLB);
    // A double click moves an entry to the top only when it can be shown. Here the file does not
    // exist, so the order and the size of 3 stay as they were.
    EXPECT_EQ(S().History.Entries().at(2), missing);
    EXPECT_EQ(S().History.Size(), 3);
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->count(), 3);
}

TEST_F(Navigation, LinkTargetsKeepTheirLetters)
{
    // An accented letter, a space and Cyrillic letters, written as escapes so that the name does
    // not depend on the encoding of the source. The link below carries it as plain text without
    // percent encoding, and the local path handed to the desktop must end in the same letters.
    const QString name = QStringLiteral("help/caf\u00e9 \u0411\u044b\u0442.htm");
    ASSERT_TRUE(testsupport::WriteFile(m_program + name, "<p>x</p>"));
    bool handled = false;
    ui::MainView(*form)->Browser->OnHotSpotClick(*ui::MainView(*form)->Browser, QStringLiteral("file://") + name,
                                                 handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.at(0).toLocalFile().endsWith(name));
}

namespace {

// The text a field shows, whatever kind of field it is.
QString FieldText(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->currentText();
    if (auto* editor = qobject_cast<QTextEdit*>(field))
        return editor->toPlainText();
    // Other widgets give a null string, which compares equal to an empty one. The test first
    // demands a typed text that is not empty, so a field of an unknown kind fails there and does
    // not pass by accident.
    return QString();
}

// Keys as a keyboard sends them: to the control that has the focus, which first gets it
// the way a click or Tab would.
class Keys : public Navigation {
protected:
    // Gamma 2 is the middle of three chapters, so a turn either way shows: Ctrl+Z leads to 1 and
    // Ctrl+X to 3, and a key that is kept by a field leaves 2.
    void SetUp() override
    {
        Navigation::SetUp();
        Go(QStringLiteral("go mini 3 2"));
    }
    // Makes a control able to take the focus, then gives it. Call it before each series of keys,
    // since an Escape in an earlier step may have minimised the window or moved the focus. A
    // failed check ends only this method, and the calling test goes on.
    void Focus(QWidget* control)
    {
        form->showNormal();
        form->activateWindow();
        // A control on a hidden page cannot hold the focus, so the side pages are shown and the
        // one containing the control is made current. For the main view no page matches and the
        // loop changes nothing.
        if (!ui::MainPages(*form)->isVisible())
            ui::Action(*form, "ToggleButton")->trigger();
        for (int i = 0; i < ui::MainPages(*form)->count(); ++i) {
            if (ui::MainPages(*form)->widget(i)->isAncestorOf(control))
                ui::MainPages(*form)->setCurrentIndex(i);
        }
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
    }
    // Looks up the focused widget anew for each key, because the key before may have moved the
    // focus. Events are processed afterwards, so the effects are there when the caller checks.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    // Hides the Type of the base class: it writes into whatever has the focus, without clearing it
    // first and without Return.
    void Type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    int Chapter() { return S().MainBook.CurChapter; }
};

}  // namespace

// In the address, search, dictionary and Strong's boxes and in the notepad the editing
// keys edit; the window's other keys work there too; Escape leaves the field, its text
// kept, and the reader lands in the main view.
TEST_F(Keys, TextFieldsKeepTheirEditingKeys)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The rows form one sequence, each starting from the text the row before left. Ctrl+X empties
    // the field and Ctrl+Z brings the text back. End then drops any selection and moves to the
    // end, so that pasting "-" gives "Ga 1:3-" and does not replace the text; the second Ctrl+Z
    // takes it away again.
    const struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;       // the field's text after the key
        const char* clipboard;  // the clipboard's text after the key (it holds "-" before)
        bool focusStays;
    } steps[] = {
        {Qt::Key_A, ctrl, "Ga 1:3", "-", true},
        {Qt::Key_C, ctrl, "Ga 1:3", "Ga 1:3", true},
        {Qt::Key_Insert, ctrl, "Ga 1:3", "Ga 1:3", true},
        {Qt::Key_X, ctrl, "", "Ga 1:3", true},
        {Qt::Key_Z, ctrl, "Ga 1:3", "-", true},
        {Qt::Key_End, Qt::NoModifier, "Ga 1:3", "-", true},
        {Qt::Key_V, ctrl, "Ga 1:3-", "-", true},
        {Qt::Key_Z, ctrl, "Ga 1:3", "-", true},
        {Qt::Key_Escape, Qt::NoModifier, "Ga 1:3", "-", false},
    };
    QWidget* const fields[] = {ui::GoTab(*form)->GoEdit, ui::SearchTab(*form)->SearchCB, ui::DicTab(*form)->DicEdit,
                               ui::StrongTab(*form)->StrongEdit, ui::MemoTab(*form)->TREMemo};
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        Focus(field);
        // Selects what the field may already hold, so the typed text replaces it.
        Press(Qt::Key_A, ctrl);
        Type(QStringLiteral("Ga 1:3"));
        ASSERT_EQ(FieldText(field), QStringLiteral("Ga 1:3"));
        for (const Step& step : steps) {
            SCOPED_TRACE(QKeySequence(int(step.modifiers) | step.key).toString().toStdString());
            // Reset before every key, so a row that expects "Ga 1:3" proves that this key copied
            // and not an earlier one. It is also the text that Ctrl+V pastes.
            QApplication::clipboard()->setText(QStringLiteral("-"));
            Press(step.key, step.modifiers);
            EXPECT_EQ(FieldText(field), QString::fromUtf8(step.text));
            EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(step.clipboard));
            EXPECT_EQ(QApplication::focusWidget() == field, step.focusStays);
            // Ctrl+X and Ctrl+Z would turn the chapter outside a field; a 1 or 3 here means that
            // the key reached the window as well.
            EXPECT_EQ(Chapter(), 2);
            EXPECT_FALSE(form->isMinimized());
        }
        EXPECT_EQ(QApplication::focusWidget(), ui::MainView(*form)->Browser);
    }

    // keys that edit nothing are the window's in a field too
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        Focus(field);
        // The spies are local to the loop, so each field starts counting from 0 and exactly one
        // trigger is expected from each key.
        QSignalSpy memos(ui::Action(*form, "miMemosToggle"), &QAction::triggered);
        Press(Qt::Key_M, ctrl);
        EXPECT_EQ(memos.count(), 1);
        QSignalSpy commentary(ui::Action(*form, "miComments"), &QAction::triggered);
        Press(Qt::Key_F6);
        EXPECT_EQ(commentary.count(), 1);
    }
}

// Outside text fields the window's keys work: Ctrl+X and Ctrl+Z turn the chapter, Ctrl+C
// copies the view's selection, Escape minimises.
TEST_F(Keys, TheWindowsKeysOutsideTextFields)
{
    // Both views get a selection, with a known text in the side one, so that Ctrl+C in the
    // dictionary view can be told apart from a copy of the main view.
    ui::DicTab(*form)->DicBrowser->LoadText(QStringLiteral("<p>side text</p>"));
    ui::MainView(*form)->Browser->selectAll();
    ui::DicTab(*form)->DicBrowser->selectAll();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Every row starts at chapter 2 with the window restored, so rows do not depend on each other:
    // 3 means Ctrl+X turned forward, 1 means Ctrl+Z turned back, and 2 that the key left the
    // chapter alone.
    const struct Case {
        QWidget* focused;
        int key;
        Qt::KeyboardModifiers modifiers;
        int chapter;
        const char* clipboard;  // "" for no change
        bool minimised;
    } cases[] = {
        {ui::MainView(*form)->Browser, Qt::Key_X, ctrl, 3, "", false},
        {ui::MainView(*form)->Browser, Qt::Key_Z, ctrl, 1, "", false},
        {ui::DicTab(*form)->DicBrowser, Qt::Key_X, ctrl, 3, "", false},
        {ui::DicTab(*form)->DicBrowser, Qt::Key_C, ctrl, 2, "side text", false},
        {ui::DicTab(*form)->DicBrowser, Qt::Key_Escape, Qt::NoModifier, 2, "", true},
        {ui::GoTab(*form)->HistoryLB, Qt::Key_Z, ctrl, 1, "", false},
        {ui::GoTab(*form)->BookLB, Qt::Key_X, ctrl, 3, "", false},
        {ui::GoTab(*form)->HistoryLB, Qt::Key_Escape, Qt::NoModifier, 2, "", true},
        {ui::MainView(*form)->Browser, Qt::Key_Escape, Qt::NoModifier, 2, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused->objectName().toStdString() + " " +
                     QKeySequence(int(c.modifiers) | c.key).toString().toStdString());
        // Undoes the chapter turn of the row before; Focus then brings back a window that row may
        // have minimised.
        Go(QStringLiteral("go mini 3 2"));
        Focus(c.focused);
        QApplication::clipboard()->setText(QStringLiteral("-"));
        Press(c.key, c.modifiers);
        EXPECT_EQ(Chapter(), c.chapter);
        // An empty string in the table stands for an untouched clipboard, so the marker "-" is
        // expected in its place.
        EXPECT_EQ(QApplication::clipboard()->text(),
                  *c.clipboard ? QString::fromUtf8(c.clipboard) : QStringLiteral("-"));
        EXPECT_EQ(form->isMinimized(), c.minimised);
    }

    // Ctrl+C in the main view copies its selection
    Go(QStringLiteral("go mini 3 2"));
    Focus(ui::MainView(*form)->Browser);
    // Selected after the Go, so the selection belongs to the passage now shown. The copied text
    // itself is not compared, only that it replaced the marker and is not empty.
    ui::MainView(*form)->Browser->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-"));
    Press(Qt::Key_C, ctrl);
    EXPECT_NE(QApplication::clipboard()->text(), QStringLiteral("-"));
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
}

// Escape while a menu or a dialog is open closes only that.
TEST_F(Keys, EscapeInAMenuOrADialogClosesOnlyThat)
{
    Focus(ui::GoTab(*form)->GoEdit);
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open. The
    // key goes to the open popup itself, as it does when a reader presses it.
    ui::Menu(*form, "BrowserPopupMenu")->popup(ui::MainView(*form)->Browser->mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(ui::Menu(*form, "BrowserPopupMenu")->isVisible());
    EXPECT_FALSE(form->isMinimized());
    // The focus has to be back in the address box; had the window handled Escape as well, the
    // reader would have landed in the main view.
    EXPECT_EQ(QApplication::focusWidget(), ui::GoTab(*form)->GoEdit);

    ASSERT_TRUE(m_forms.InputForm);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        // Noted from inside the dialog's event loop, because by the time Press returns the dialog
        // is already closed. The key goes to the field with the focus in the dialog, or to the
        // dialog itself when none has it.
        shown = m_forms.InputForm->isVisible();
        QWidget* focused = m_forms.InputForm->focusWidget();
        QTest::keyClick(focused ? focused : m_forms.InputForm, Qt::Key_Escape);
        if (m_forms.InputForm->isVisible())
            static_cast<QDialog*>(m_forms.InputForm)->reject();  // not closed by the key: fails below
    });
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(m_forms.InputForm->isVisible());
    EXPECT_FALSE(form->isMinimized());
}
