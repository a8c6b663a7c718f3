// The main window's dictionary and Strong's pages on the real KJV, Nave's and the
// lexicons: a double click on a Strong's number or a word of the page, numbers typed
// and listed, the numbers shown and hidden, the verses of a number found, the links
// of articles, and the text size of the reading views.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/search_page.h"
#include "platform/registry.h"
#include "platform/widgets/html_view.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "tests/support/test_support.h"
#include "tests/widgets/window_test.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"

#include <ostream>
#include <vector>

// Opens a real main window for each test, moves it with "go" commands, keys, links and selections,
// and compares what its pages then show with known entries. Each test puts the shared data check
// first and Open next, because kjv, which the "go" commands need, is set there. Where a test loops
// over a table, the rows share one window, so a row starts from the state the row before it left.
// GoogleTest finds this printer by the argument's type and uses it to show a QString as quoted
// text in a failure message.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace shell;

namespace {

class StudyWindow : public WindowTest {
protected:
    // The real modules through a folder of links (the window's user folder lands here).
    void Open()
    {
        UseSharedModules();
        // The base class is named because this Open hides it; an unqualified call would call
        // itself without end.
        WindowTest::Open();
        kjv = testsupport::StrongsBible();
    }
    platform::THtmlView& Browser() { return *ui::MainView(*form)->Browser; }
    // Plain text of the page as it is laid out now, so a Strong's number is found in it only while
    // the numbers are shown.
    QString MainText() { return Browser().document()->toPlainText(); }
    // Selects the first whole word text of the main view, as a double click does.
    void SelectInPage(const QString& text)
    {
        // The search starts at position 0 and ignores case. Whole words keep a short number such
        // as "430" from being found inside a longer one.
        const QTextCursor c = Browser().document()->find(text, 0, QTextDocument::FindWholeWords);
        // An ASSERT leaves only this helper, not the test that called it; the caller goes on with
        // the old selection and reports failures of its own.
        ASSERT_FALSE(c.isNull()) << text.toStdString();
        // Both values are document positions: a match from 50 to 53 becomes start 50 and length 3.
        Browser().SetSelStart(c.selectionStart());
        Browser().SetSelLength(int(c.selectionEnd() - c.selectionStart()));
    }
    void ShowStrongs(bool on)
    {
        // The action switches to the other state, so it is triggered only when the state differs.
        // That lets a loop ask for the numbers in every row.
        if (S().StrongsShown != on)
            ui::Action(*form, "miStrong")->trigger();
        // A module without numbers leaves the state off, so the caller must go to a module that
        // has them before it asks for them.
        ASSERT_EQ(S().StrongsShown, on);
    }
    // The list's texts from top to bottom with repeats kept, so that comparing it also catches an
    // entry listed twice.
    QStringList StrongEntries()
    {
        QStringList r;
        for (int i = 0; i < ui::StrongTab(*form)->StrongLB->count(); ++i)
            r << ui::StrongTab(*form)->StrongLB->item(i)->text();
        return r;
    }
    QString StrongText() { return ui::StrongTab(*form)->StrongBrowser->document()->toPlainText(); }

    // Empty until Open has run; it fills the %1 of the "go" commands.
    QString kjv;
};

// The page writes a number without its leading "0", so the passage on screen decides the lexicon:
// "430" in book 1 is listed as "0430", "2316" in book 43 stays "2316".
TEST_F(StudyWindow, DoubleClickOnANumberLooksItUpByTestament)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    struct Case {
        const char* command;  // %1: the KJV's folder
        const char* number;
        const char* listed;
        bool hebrew;  // the lexicon that answers
        const char* article;
    };
    // The third row returns to Genesis after John, which shows that the lexicon follows the
    // passage and not the look-up before it.
    const std::vector<Case> cases = {
        {"go %1 1 1 1 0", "430", "0430", true, "el-o-heem"},
        {"go %1 43 3 16 0", "2316", "2316", false, "theh'-os"},
        {"go %1 1 1 1 0", "7225", "07225", true, "ray-sheeth"},
    };
    for (const Case& c : cases) {
        form->Reader().Go(QString::fromLatin1(c.command).arg(kjv));
        ShowStrongs(true);
        // Hidden in each row, so that the visibility check below can pass only if the double click
        // brings the pages back.
        ui::MainPages(*form)->hide();
        SelectInPage(QString::fromLatin1(c.number));
        // Calls the view's handler with an empty point; the number to look up is the selection
        // made just before.
        ui::DoubleClickWord(*form);
        // Asks whether the pages would show if the form did, so the answer does not depend on the
        // form itself being on screen.
        EXPECT_TRUE(ui::MainPages(*form)->isVisibleTo(form)) << c.number;
        EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::StrongTab(*form)) << c.number;
        EXPECT_EQ(ui::StrongTab(*form)->SelectedEntry(), QString::fromLatin1(c.listed)) << c.number;
        EXPECT_TRUE(StrongText().contains(testsupport::LexiconName(c.hebrew))) << c.number;
        EXPECT_TRUE(StrongText().contains(QString::fromLatin1(c.article))) << StrongText().left(200).toStdString();
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
}

// A typed number is taken as written, unlike one double-clicked on the page: with Genesis on
// screen "07225" is Hebrew, but "7225" is looked up as Greek.
TEST_F(StudyWindow, TypedNumbersAreListedOnce)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(kjv));
    struct Case {
        const char* typed;
        QStringList listed;
        const char* selected;
        const char* article;  // the article shown afterwards
    };
    // The rows build on each other: the first lists "07225", the third adds "26" below it, and the
    // fourth selects the "07225" already there instead of adding a second one.
    const std::vector<Case> cases = {
        {"07225", {QStringLiteral("07225")}, "07225", "ray-sheeth"},
        // no Greek 7225: the page comes forward, the list and the article stay
        {"7225", {QStringLiteral("07225")}, "07225", "ray-sheeth"},
        {"26", {QStringLiteral("07225"), QStringLiteral("26")}, "26", "ag-ah'-pay"},
        {"07225", {QStringLiteral("07225"), QStringLiteral("26")}, "07225", "ray-sheeth"},
        {"beginning", {QStringLiteral("07225"), QStringLiteral("26")}, "07225", "ray-sheeth"},
    };
    for (const Case& c : cases) {
        // Puts the first page in front again, so that the page check below depends on this row's
        // key press.
        ui::MainPages(*form)->setCurrentIndex(0);
        ui::StrongTab(*form)->StrongEdit->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(ui::StrongTab(*form)->StrongEdit, Qt::Key_Return);
        // The row "beginning" is no number, so nothing is expected of the page in front; its list,
        // selection and article must still be those of the row before. Reading the first character
        // needs a text that is not empty.
        if (QString::fromLatin1(c.typed).at(0).isDigit()) {
            EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::StrongTab(*form)) << c.typed;
        }
        EXPECT_EQ(StrongEntries(), c.listed) << c.typed;
        EXPECT_EQ(ui::StrongTab(*form)->SelectedEntry(), QString::fromLatin1(c.selected)) << c.typed;
        EXPECT_TRUE(StrongText().contains(QString::fromLatin1(c.article))) << c.typed;
    }
    // a Strong's link of the page, and one of the article
    Browser().HotSpotClick(QStringLiteral("s430"));
    // A link of the page gets the "0" of the Old Testament passage on screen, while the link of
    // the article below is listed as written: "s430" gives "0430", "s433" gives "433".
    EXPECT_EQ(ui::StrongTab(*form)->SelectedEntry(), QStringLiteral("0430"));
    ui::StrongTab(*form)->StrongBrowser->HotSpotClick(QStringLiteral("s433"));
    EXPECT_EQ(ui::StrongTab(*form)->SelectedEntry(), QStringLiteral("433"));
}

TEST_F(StudyWindow, DoubleClickOnAWordOpensTheDictionary)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(kjv));
    struct Case {
        const char* word;
        const char* edit;      // DicEdit afterwards
        const char* selected;  // the headword looked up
        const char* caption;
    };
    // Headwords are in capitals and words of the page are not, so "God" must find "GOD". The box
    // keeps the reader's own spelling in every row.
    const std::vector<Case> cases = {
        {"God", "God", "GOD", "FoundInOneDictionary"},
        // in no dictionary: the word stays, its nearest headword is shown, and the caption says so
        {"created", "created", "CREATION", "WordNotFoundNearest"},
        {"earth", "earth", "EARTH", "FoundInOneDictionary"},
    };
    for (const Case& c : cases) {
        ui::MainPages(*form)->hide();
        SelectInPage(QString::fromLatin1(c.word));
        ui::DoubleClickWord(*form);
        EXPECT_TRUE(ui::MainPages(*form)->isVisibleTo(form)) << c.word;
        EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::DicTab(*form)) << c.word;
        EXPECT_EQ(ui::DicTab(*form)->DicEdit->text(), QString::fromLatin1(c.edit)) << c.word;
        EXPECT_EQ(ui::DicTab(*form)->SelectedWord(), QString::fromLatin1(c.selected)) << c.word;
        // One dictionary answers, so the list of dictionaries holds a single entry and is
        // disabled, there being nothing to choose.
        EXPECT_EQ(ui::DicTab(*form)->DicCB->count(), 1) << c.word;
        EXPECT_FALSE(ui::DicTab(*form)->DicCB->isEnabled()) << c.word;
        QString caption = S().Text(QString::fromLatin1(c.caption));
        // The caption is compared as a std::string because comparing two char pointers would
        // compare addresses. In the not-found text the first "%s" is replaced by its position, two
        // characters long, and takes the word; the one left takes the headword. For "created" that
        // is "created", then "CREATION". Replacing both by text at once would put the same word in
        // both places.
        EXPECT_EQ(ui::DicTab(*form)->DicFoundSeveral->text(),
                  c.caption == std::string("FoundInOneDictionary")
                      ? caption
                      : caption.replace(caption.indexOf(QStringLiteral("%s")), 2, QString::fromLatin1(c.word))
                            .replace(QStringLiteral("%s"), QString::fromLatin1(c.selected)))
            << c.word;
        EXPECT_FALSE(ui::DicTab(*form)->DicBrowser->document()->toPlainText().trimmed().isEmpty()) << c.word;
    }
    // a real double click reaches the same look-up
    const QTextCursor c = Browser().document()->find(QStringLiteral("heaven"), 0, QTextDocument::FindWholeWords);
    ASSERT_FALSE(c.isNull());
    // Aims inside the word, two characters past its start, one pixel right and half a line down,
    // so that the click does not fall on an edge between words or lines.
    const QPoint p =
        Browser().PointOfPosition(int(c.selectionStart()) + 2) + QPoint(1, Browser().fontMetrics().height() / 2);
    QTest::mousePress(Browser().viewport(), Qt::LeftButton, {}, p);  // a double click's first press
    QTest::mouseRelease(Browser().viewport(), Qt::LeftButton, {}, p);
    // Sent to the viewport, the widget that receives the mouse events of a scrolling view.
    QTest::mouseDClick(Browser().viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(ui::DicTab(*form)->SelectedWord(), QStringLiteral("HEAVEN"));
}

// F4 opens the dictionary page ready for the word: its list is filled and the word box
// has the focus, so what the reader types next is looked up.
TEST_F(StudyWindow, TheDictionaryKeyLeavesTheReaderTypingTheWord)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    // Qt reports a focus widget only for the active window; without this the focus check below
    // could get null.
    form->activateWindow();
    ui::MainPages(*form)->hide();
    ui::Action(*form, "miDic")->trigger();
    EXPECT_TRUE(ui::MainPages(*form)->isVisibleTo(form));
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::DicTab(*form));
    EXPECT_FALSE(ui::DicTab(*form)->WordListEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ui::DicTab(*form)->DicEdit);
    // Typed into whatever has the focus, as a reader would, and without Return: the look-up has to
    // follow the typing itself.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Faith"));
    EXPECT_EQ(ui::DicTab(*form)->SelectedWord(), QStringLiteral("FAITH"));
}

TEST_F(StudyWindow, FilterOnOneDictionaryPreselectsIt)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    ui::MainPages(*form)->setCurrentWidget(ui::DicTab(*form));  // its list is made when the page is opened
    // Entry 1 is chosen below, so the filter needs at least two entries.
    ASSERT_GE(ui::DicTab(*form)->DicFilterCB->count(), 2);
    const int all = ui::DicTab(*form)->DicLB->count();
    ASSERT_GT(all, 0);
    ui::DicTab(*form)->DicFilterCB->setCurrentIndex(1);
    // Called directly, so that the test does not depend on which signal of the box leads to it.
    ui::DicTab(*form)->DicFilterCBChange();
    EXPECT_EQ(ui::DicTab(*form)->DicLB->count(), all);  // the one dictionary there is
    ui::DicTab(*form)->LookUpWord(QStringLiteral("aaron"));
    // The look-up has to pick the dictionary named in the filter.
    EXPECT_EQ(ui::DicTab(*form)->DicCB->currentText(), ui::DicTab(*form)->DicFilterCB->currentText());
    EXPECT_TRUE(ui::DicTab(*form)->DicBrowser->document()->toPlainText().contains(QStringLiteral("Lineage of")));
    // its passage links open in the module on screen where "rststrong" is not installed
    form->Reader().Go(QStringLiteral("go %1 43 3 16 0").arg(kjv));
    // The page stands at John 3, so a link that did nothing would leave book 43 and chapter 3;
    // Exodus 6 has to give 2 and 6.
    ui::DicTab(*form)->DicBrowser->HotSpotClick(QStringLiteral("Ex 6:16"));
    EXPECT_EQ(S().MainBook.CurBook, 2);
    EXPECT_EQ(S().MainBook.CurChapter, 6);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
}

// The menu item and the button are two actions over one state: it is switched on by one and off by
// the other, and the button's check mark must follow both times.
TEST_F(StudyWindow, StrongNumbersShownAndHidden)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(kjv));
    EXPECT_FALSE(MainText().contains(QStringLiteral("7225")));
    ui::Action(*form, "StrongNumbersButton")->trigger();
    EXPECT_TRUE(S().StrongsShown);
    EXPECT_TRUE(ui::Action(*form, "miStrong")->isChecked());
    EXPECT_TRUE(ui::Action(*form, "StrongNumbersButton")->isChecked());
    EXPECT_TRUE(MainText().contains(QStringLiteral("7225")));
    // Showing the numbers also brings the Strong's page forward.
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::StrongTab(*form));
    ui::Action(*form, "miStrong")->trigger();
    EXPECT_FALSE(S().StrongsShown);
    EXPECT_FALSE(ui::Action(*form, "StrongNumbersButton")->isChecked());
    EXPECT_FALSE(MainText().contains(QStringLiteral("7225")));
    // a module without numbers: nothing changes
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(testsupport::PlainBible()));
    // The numbers are off at this point, so a trigger that was wrongly accepted would turn them on
    // and be seen.
    ui::Action(*form, "miStrong")->trigger();
    EXPECT_FALSE(S().StrongsShown);
}

TEST_F(StudyWindow, FindVersesWithANumber)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(kjv));
    // Stands in for a click on number 7225 with the Hebrew flag set; the number it leaves on the
    // page is the one the click on the panel searches for.
    emit ui::StrongTab(*form)->numberRequested(7225, true);
    QTest::mouseClick(ui::StrongTab(*form)->FindStrongNumberPanel, Qt::LeftButton);
    // The results and the search page are read only after the search has ended.
    form->Reader().WaitForSearch();
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::SearchTab(*form));
    // the verse texts write the number without its "0"; the range keeps it Hebrew
    EXPECT_EQ(ui::SearchTab(*form)->Query(), QStringLiteral("7225"));
    EXPECT_TRUE(ui::SearchTab(*form)->CBParts->isChecked());
    // Entry 1 is the Old Testament and entry 2, expected for the Greek number below, the New.
    EXPECT_EQ(ui::SearchTab(*form)->CBList->currentIndex(), 1);
    ASSERT_FALSE(form->Reader().SearchResults().isEmpty());
    EXPECT_TRUE(form->Reader().SearchResults().first().contains(QStringLiteral("go %1 1 1 1 0").arg(kjv)))
        << form->Reader().SearchResults().first().toStdString();
    // The folder is escaped because a path can hold characters with a meaning in a pattern. The
    // group takes the book: "go <folder> 1 1 1 1 0" gives 1, and Old Testament books run from 1 to
    // 39.
    const QRegularExpression bookOf(QStringLiteral("go %1 (\\d+) ").arg(QRegularExpression::escape(kjv)));
    for (const QString& line : form->Reader().SearchResults())
        ASSERT_LT(bookOf.match(line).captured(1).toInt(), 40) << line.toStdString();  // the Old Testament only
    // a Greek number: the New Testament
    emit ui::StrongTab(*form)->numberRequested(26, false);
    QTest::mouseClick(ui::StrongTab(*form)->FindStrongNumberPanel, Qt::LeftButton);
    form->Reader().WaitForSearch();
    EXPECT_EQ(ui::SearchTab(*form)->Query(), QStringLiteral("26"));
    EXPECT_EQ(ui::SearchTab(*form)->CBList->currentIndex(), 2);
    ASSERT_FALSE(form->Reader().SearchResults().isEmpty());
    // Book 40 is Matthew, the first of the New Testament; the space after it ends the number.
    EXPECT_TRUE(form->Reader().SearchResults().first().contains(QStringLiteral("go %1 40 ").arg(kjv)))
        << form->Reader().SearchResults().first().toStdString();
}

TEST_F(StudyWindow, PlusAndMinusStopAtTheirBounds)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(kjv));
    // Opens an article first, so that the Strong's view has a page whose survival can be checked
    // after each change of size.
    emit ui::StrongTab(*form)->numberRequested(430, true);
    struct Case {
        int start;
        char key;
        int presses;
        int size;
    };
    // A press changes the size by one: 12 and three "+" give 15. One below the maximum, the first
    // press reaches it and the other two must change nothing; the minimum works the same way.
    const std::vector<Case> cases = {
        {12, '+', 3, 15},
        {12, '-', 2, 10},
        {shell::MaxViewFontSize - 1, '+', 3, shell::MaxViewFontSize},
        {shell::MinViewFontSize + 1, '-', 3, shell::MinViewFontSize},
    };
    for (const Case& c : cases) {
        // Only the main view gets the start size. The others must take over its result, not step
        // from their own: the third row finds them at 10 and has to leave them at the maximum.
        Browser().SetDefFontSize(c.start);
        Browser().setFocus();
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(&Browser(), c.key);
        for (platform::THtmlView* v :
             {ui::MainView(*form)->Browser, ui::SearchTab(*form)->SearchBrowser, ui::DicTab(*form)->DicBrowser,
              ui::StrongTab(*form)->StrongBrowser, ui::CommentsTab(*form)->CommentsBrowser})
            EXPECT_EQ(v->DefFontSize(), c.size) << v->objectName().toStdString() << " from " << c.start;
        // each view keeps its page
        EXPECT_TRUE(MainText().contains(QStringLiteral("In the beginning")));
        EXPECT_TRUE(StrongText().contains(QStringLiteral("el-o-heem")));
    }
    // The last row ended at the minimum, so any other size shows that the cross-reference view did
    // not follow.
    EXPECT_NE(ui::XRefTab(*form)->XRefBrowser->DefFontSize(), shell::MinViewFontSize);
}

TEST_F(StudyWindow, BackspaceAndAltArrowsMoveThroughTheHistory)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    form->Reader().Go(QStringLiteral("go %1 1 1 1 0").arg(kjv));
    form->Reader().Go(QStringLiteral("go %1 43 3 16 0").arg(kjv));
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int book;
    };
    // The order matters: Backspace goes from John back to Genesis, Alt+Right forward to John
    // again, and Alt+Left back once more.
    const std::vector<Case> cases = {
        {Qt::Key_Backspace, Qt::NoModifier, 1},
        {Qt::Key_Right, Qt::AltModifier, 43},
        {Qt::Key_Left, Qt::AltModifier, 1},
    };
    for (const Case& c : cases) {
        Browser().setFocus();
        QTest::keyClick(&Browser(), Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(S().MainBook.CurBook, c.book) << c.key;
    }
}

}  // namespace
