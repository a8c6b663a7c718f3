// The study side pages built alone: typing, Enter, double clicks and the
// filter act on the page's own lists, and what needs the window reaches it as signals.
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"
#include "study/commentary.h"
#include "study/cross_references.h"

#include "platform/code_page.h"
#include "platform/widgets/html_view.h"
#include "study/dict.h"
#include "study/strong_lookup.h"
#include "tests/study/dict_fixture.h"
#include "tests/support/test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace,
// where QString is declared. Moved into the unnamed namespace below, it would no longer be found
// and failures would not show the text in quotes.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace study;

namespace {

// Two small dictionaries overlap on purpose: apple and fig stand in both with different letter
// case, Cedar only in Trees, Banana only in Fruits, which makes four words in the joined list. The
// members' order matters: page is declared last and so destroyed first, while the dictionaries it
// was given a pointer to, and their folder, still exist.
class DictionaryPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the dictionaries are made and put back to 0 in TearDown, so that the setting
        // does not reach the tests that follow.
        platform::SetSystemCodePage(1252);
        ASSERT_TRUE(dir.isValid());
        dicts.push_back(MakeDict(dir, QStringLiteral("a"), QStringLiteral("Trees"),
                                 {{"apple", "red apple"}, {"Cedar", "tall cedar"}, {"fig", "sweet fig"}}));
        dicts.push_back(MakeDict(
            dir, QStringLiteral("b"), QStringLiteral("Fruits"),
            {{"APPLE", "round apple"}, {"Banana", "long <a href=\"Ge 1:1\">banana</a>"}, {"Fig", "dried fig"}}));
        // Captions come back as their keys in brackets, so the tests compare
        // "[FoundInOneDictionary]" and depend on no translation.
        page.Text = [](const QString& key) { return QStringLiteral("[") + key + QStringLiteral("]"); };
        // Both dictionaries are in the vector before its address is handed over, so no later
        // growth moves them under the page.
        page.SetDictionaries(&dicts);
        // The filter entries follow the order of dicts after one entry for all: index 0 is every
        // dictionary, 1 is Trees, 2 is Fruits.
        page.DicFilterCB->addItems(
            {QStringLiteral("All dictionaries"), QStringLiteral("Trees"), QStringLiteral("Fruits")});
        page.resize(320, 500);
        page.show();
        page.activateWindow();
        // Keyboard focus needs an active window. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // Showing the page has already listed the words once, so this second filling has to
        // replace the list: four entries, not eight.
        page.FillWordList();
    }
    void TearDown() override { platform::SetSystemCodePage(0); }
    QStringList Items(const QComboBox* box) const
    {
        QStringList r;
        for (int i = 0; i < box->count(); ++i)
            r << box->itemText(i);
        return r;
    }
    QStringList Items(const QListWidget* list) const
    {
        QStringList r;
        for (int i = 0; i < list->count(); ++i)
            r << list->item(i)->text();
        return r;
    }

    QTemporaryDir dir;
    std::vector<TDict> dicts;
    TDictionaryPage page;
};

// The page reads and lists the headwords when the reader first sees it, not when it is
// built; a page with no dictionaries lists nothing.
TEST(DictionaryPageShown, TheListIsMadeWhenThePageIsFirstShown)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        bool withDictionaries;
        QStringList listed;
    };
    // The words are given as fig, apple and expected as apple, fig, so the case also checks the
    // sorting.
    const Case cases[] = {
        {"dictionaries", true, {QStringLiteral("apple"), QStringLiteral("fig")}},
        {"none", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<TDict> dicts;
        if (c.withDictionaries)
            dicts.push_back(
                MakeDict(dir, QStringLiteral("a"), QStringLiteral("Trees"), {{"fig", "f"}, {"apple", "a"}}));
        TDictionaryPage page;
        page.SetDictionaries(&dicts);
        page.DicFilterCB->addItem(QStringLiteral("All dictionaries"));
        EXPECT_TRUE(page.WordListEmpty()) << c.what;  // built, not shown yet
        page.show();
        QStringList listed;
        for (int i = 0; i < page.DicLB->count(); ++i)
            listed << page.DicLB->item(i)->text();
        EXPECT_EQ(listed, c.listed) << c.what;
        EXPECT_EQ(page.DicLB->currentRow(), -1) << c.what;
    }
}

TEST_F(DictionaryPageTest, TypingSelectsTheFirstWordThatBeginsSo)
{
    EXPECT_EQ(Items(page.DicLB), (QStringList{QStringLiteral("apple"), QStringLiteral("Banana"),
                                              QStringLiteral("Cedar"), QStringLiteral("fig")}));
    EXPECT_EQ(page.DicLB->currentRow(), -1);
    page.DicEdit->setFocus();
    // Letter case is ignored: the rows are apple 0, Banana 1, Cedar 2, fig 3, and "CE" selects row
    // 2.
    QTest::keyClicks(page.DicEdit, QStringLiteral("CE"));
    EXPECT_EQ(page.DicLB->currentRow(), 2);
    page.DicEdit->clear();
    // A key is pressed in the emptied box. The empty text begins each word, so the first row is
    // selected rather than none.
    QTest::keyClick(page.DicEdit, Qt::Key_Backspace);
    EXPECT_EQ(page.DicLB->currentRow(), 0);
}

TEST_F(DictionaryPageTest, EnterLooksUpTheNearestWordInEveryDictionary)
{
    QSignalSpy wanted(&page, &TDictionaryPage::pageWanted);
    struct Case {
        const char* typed;
        const char* shown;  // DicEdit after the look-up
        const char* selected;
        QStringList dictionaries;
        bool chooserEnabled;
        const char* caption;
        const char* article;
    };
    // A look-up ignores letter case, so apple is also found as APPLE in Fruits; the chooser then
    // has two entries and shows the first, Trees. With one dictionary it is disabled. Banjo is in
    // neither, so Banana is selected and its article shown, while the typed text stays.
    const std::vector<Case> cases = {
        {"apple",
         "apple",
         "apple",
         {QStringLiteral("Trees"), QStringLiteral("Fruits")},
         true,
         "[FoundInSeveralDictionaries]",
         "red apple"},
        {"Cedar", "Cedar", "Cedar", {QStringLiteral("Trees")}, false, "[FoundInOneDictionary]", "tall cedar"},
        // a word in no dictionary stays in the box, and the caption says which is shown
        {"cedars", "cedars", "Cedar", {QStringLiteral("Trees")}, false, "[WordNotFoundNearest]", "tall cedar"},
        {"Banjo", "Banjo", "Banana", {QStringLiteral("Fruits")}, false, "[WordNotFoundNearest]", "long banana"},
    };
    for (const Case& c : cases) {
        page.DicEdit->setFocus();
        page.DicEdit->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(page.DicEdit, Qt::Key_Return);
        EXPECT_EQ(page.DicEdit->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(page.SelectedWord(), QString::fromLatin1(c.selected)) << c.typed;
        EXPECT_EQ(Items(page.DicCB), c.dictionaries) << c.typed;
        EXPECT_EQ(page.DicCB->currentIndex(), 0) << c.typed;
        EXPECT_EQ(page.DicCB->isEnabled(), c.chooserEnabled) << c.typed;
        EXPECT_EQ(page.DicFoundSeveral->text(), QString::fromLatin1(c.caption)) << c.typed;
        EXPECT_EQ(page.DicBrowser->toPlainText().trimmed(), QString::fromLatin1(c.article)) << c.typed;
    }
    EXPECT_GE(wanted.count(), int(cases.size()));

    // another dictionary chosen: its article
    page.DicCB->setCurrentIndex(1);
    // fig is in both dictionaries, so this look-up gives the chooser the second entry that index 1
    // then picks.
    page.LookUpWord(QStringLiteral("fig"));
    page.DicCB->setCurrentIndex(1);
    // The handler is called directly because a combo box sends its activated signal only for a
    // user's choice, not for setCurrentIndex.
    page.DicCBChange();
    EXPECT_EQ(page.DicBrowser->toPlainText().trimmed(), QStringLiteral("dried fig"));
}

TEST_F(DictionaryPageTest, FilterKeepsOneDictionaryAndPreselectsIt)
{
    page.DicFilterCB->setCurrentIndex(2);
    page.DicFilterCBChange();
    EXPECT_EQ(Items(page.DicLB),
              (QStringList{QStringLiteral("APPLE"), QStringLiteral("Banana"), QStringLiteral("Fig")}));
    // The filter narrows the word list but not the chooser: both dictionaries with fig stay in it,
    // and Fruits is preselected instead of the first one, which would show "sweet fig".
    page.LookUpWord(QStringLiteral("fig"));
    EXPECT_EQ(Items(page.DicCB), (QStringList{QStringLiteral("Trees"), QStringLiteral("Fruits")}));
    EXPECT_EQ(page.DicCB->currentText(), QStringLiteral("Fruits"));
    EXPECT_EQ(page.DicBrowser->toPlainText().trimmed(), QStringLiteral("dried fig"));
    // back to all: the list of all words, the article as it was
    page.DicFilterCB->setCurrentIndex(0);
    page.DicFilterCBChange();
    EXPECT_EQ(page.DicLB->count(), 4);
    EXPECT_EQ(page.DicBrowser->toPlainText().trimmed(), QStringLiteral("dried fig"));
}

TEST_F(DictionaryPageTest, ListEnterAndDoubleClickAndArticleLinks)
{
    page.DicLB->setFocus();
    page.DicLB->setCurrentRow(2);
    QTest::keyClick(page.DicLB, Qt::Key_Return);
    EXPECT_EQ(page.DicEdit->text(), QStringLiteral("Cedar"));
    EXPECT_EQ(page.DicBrowser->toPlainText().trimmed(), QStringLiteral("tall cedar"));

    page.DicLB->setCurrentRow(1);
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QRect r = page.DicLB->visualItemRect(page.DicLB->item(1));
    QTest::mousePress(page.DicLB->viewport(), Qt::LeftButton, {}, r.center());  // a double click's first press
    QTest::mouseDClick(page.DicLB->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(page.DicEdit->text(), QStringLiteral("Banana"));

    QSignalSpy link(&page, &TDictionaryPage::linkClicked);
    page.DicBrowser->HotSpotClick(QStringLiteral("Ge 1:1"));
    ASSERT_EQ(link.count(), 1);
    EXPECT_EQ(link.at(0).at(0).toString(), QStringLiteral("Ge 1:1"));

    // a link to another headword is looked up on the page, not sent out as a passage
    page.DicBrowser->HotSpotClick(QStringLiteral("word:Cedar"));
    EXPECT_EQ(link.count(), 1);
    EXPECT_EQ(page.DicEdit->text(), QStringLiteral("Cedar"));
    EXPECT_EQ(page.DicBrowser->toPlainText().trimmed(), QStringLiteral("tall cedar"));
}

// SetDictionaries is not called here, so the page has to work without any dictionaries. A look-up
// still fills the box and sends pageWanted, but blank text stops before the signal.
TEST(DictionaryPageEmpty, NoDictionariesOnlyFillsTheEdit)
{
    TDictionaryPage page;
    QSignalSpy wanted(&page, &TDictionaryPage::pageWanted);
    page.FillWordList();
    EXPECT_TRUE(page.WordListEmpty());
    page.LookUpWord(QStringLiteral("grace"));
    EXPECT_EQ(page.DicEdit->text(), QStringLiteral("grace"));
    EXPECT_EQ(page.DicCB->count(), 0);
    EXPECT_EQ(wanted.count(), 1);
    page.LookUpWord(QStringLiteral("   "));  // blank: nothing at all
    EXPECT_EQ(wanted.count(), 1);
}

// The key is made from the number alone, so Hebrew and Greek 7225 share it; only ListEntry tells
// them apart, as "07225" and "7225".
TStrongArticle Article(int number, bool hebrew, const char* text)
{
    TStrongArticle a;
    a.Key = StrongKey(number);
    a.Article = QString::fromLatin1(text);
    a.Page = a.Article;
    a.ListEntry = StrongListEntry(number, hebrew);
    return a;
}

TEST(StrongPage, NumbersAskedForAndListedOnce)
{
    TStrongPage page;
    page.show();
    QSignalSpy asked(&page, &TStrongPage::numberRequested);
    QSignalSpy word(&page, &TStrongPage::wordRequested);
    struct Case {
        const char* typed;
        bool asks;
        int number;
        bool hebrew;
    };
    // A leading zero marks a Hebrew number, spaces around it are dropped, and text that is no
    // number asks for nothing. The page only asks; ShowArticle is how the answer gets in.
    const std::vector<Case> cases = {
        {"07225", true, 7225, true}, {"7225", true, 7225, false}, {" 26 ", true, 26, false},
        {"love", false, 0, false},   {"", false, 0, false},
    };
    for (const Case& c : cases) {
        asked.clear();
        page.StrongEdit->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(page.StrongEdit, Qt::Key_Return);
        ASSERT_EQ(asked.count(), c.asks ? 1 : 0) << c.typed;
        if (c.asks) {
            EXPECT_EQ(asked.at(0).at(0).toInt(), c.number) << c.typed;
            EXPECT_EQ(asked.at(0).at(1).toBool(), c.hebrew) << c.typed;
        }
    }

    page.ShowArticle(Article(7225, true, "beginning 7218"));
    page.ShowArticle(Article(7225, false, "greek"));
    page.ShowArticle(Article(7225, true, "beginning 7218"));  // the same number again: its entry selected
    page.ShowArticle(Article(1, false, ""));                  // no article: nothing changes
    ASSERT_EQ(page.StrongLB->count(), 2);
    EXPECT_EQ(page.StrongLB->item(0)->text(), QStringLiteral("07225"));
    EXPECT_EQ(page.StrongLB->item(1)->text(), QStringLiteral("7225"));
    EXPECT_EQ(page.SelectedEntry(), QStringLiteral("07225"));
    EXPECT_EQ(page.StrongBrowser->toPlainText().trimmed(), QStringLiteral("beginning 7218"));

    // a link of the article, a number in the list double-clicked, a word double-clicked
    asked.clear();
    // The digits after the s are read like typed ones: 07218 has the leading zero, so Hebrew 7218.
    // Row 1 of the list is 7225, without it, so Greek.
    page.StrongBrowser->HotSpotClick(QStringLiteral("s07218"));
    page.StrongLB->setCurrentRow(1);
    page.StrongLBDblClick();
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 7218);
    EXPECT_TRUE(asked.at(0).at(1).toBool());
    EXPECT_EQ(asked.at(1).at(0).toInt(), 7225);
    EXPECT_FALSE(asked.at(1).at(1).toBool());
    EXPECT_EQ(word.count(), 0);
}

TEST(StrongPage, FindVersesAsksForTheEntrySelected)
{
    TStrongPage page;
    QSignalSpy find(&page, &TStrongPage::findVersesRequested);
    QTest::mouseClick(page.FindStrongNumberPanel, Qt::LeftButton);
    EXPECT_EQ(find.count(), 0);  // nothing selected
    // ShowArticle also selects the entry it adds, so the next click has something to ask for. The
    // text sent keeps its zero, "0430", and with it the language.
    page.ShowArticle(Article(430, true, "god"));
    QTest::mouseClick(page.FindStrongNumberPanel, Qt::LeftButton);
    ASSERT_EQ(find.count(), 1);
    EXPECT_EQ(find.at(0).at(0).toString(), QStringLiteral("0430"));
}

// The commentary page: filling the chooser does not count as the reader's choice, a
// choice does; the page lands on the entry it was given; every link goes to the window.
TEST(CommentsPage, ChooserPageAndLinks)
{
    TCommentsPage page;
    page.resize(300, 200);
    QSignalSpy chosen(&page, &TCommentsPage::chooserChanged);
    QSignalSpy links(&page, &TCommentsPage::linkClicked);
    page.SetChooser({QStringLiteral("Notes"), QStringLiteral("---------"), QStringLiteral("KJV")}, 0);
    page.SelectItem(2);
    EXPECT_EQ(chosen.count(), 0);
    // SelectItem has left the box on entry 2, so this is a real change of index; setting the same
    // index again would send nothing.
    page.CommentsCB->setCurrentIndex(0);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 0);

    TCommentaryPage content;
    for (int verse = 1; verse <= 40; ++verse)
        content.Lines
            << QStringLiteral("<a name=%1><font face=\"x\">%1 <a href=\"Jn 3:%1\">note</a></font><br>").arg(verse);
    // The empty lines after verse 40 give the view room to bring verse 30 up to its top edge.
    content.Lines << QStringLiteral("<br>").repeated(24);
    content.ScrollAnchor = 30;
    content.ViewAnchor = 30;
    page.show();
    page.ShowPage(content);
    platform::THtmlView& view = *page.CommentsBrowser;
    EXPECT_GT(view.VScrollPos(), 0);
    // The anchor's place is measured within the view: under 20 pixels from the top means the page
    // has landed on verse 30.
    const int y = view.PointOfPosition(view.AnchorPosition(QStringLiteral("30"))).y();
    EXPECT_TRUE(y >= 0 && y < 20) << y;

    bool handled = false;
    view.OnHotSpotClick(view, QStringLiteral("Jn 3:16"), handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.first().first().toString(), QStringLiteral("Jn 3:16"));
}

// A commentary chapter without notes says so in the interface language.
TEST(CommentsPage, AChapterWithoutNotesSaysSo)
{
    TCommentsPage page;
    page.Text = [](const QString& key) { return QLatin1Char('[') + key + QLatin1Char(']'); };
    TCommentaryPage content;
    content.Lines << QStringLiteral("<a name=1><font face=\"x\">1</font><br>");
    // The message replaces the whole page: the verse number 1 is not in the expected text.
    content.HasNotes = false;
    page.ShowPage(content);
    EXPECT_EQ(page.CommentsBrowser->document()->toPlainText().trimmed(), QStringLiteral("[CommentaryHasNoNotes]"));
}

TEST(XRefPage, PageAndLinks)
{
    TXRefPage page;
    QSignalSpy links(&page, &TXRefPage::linkClicked);
    TCrossReferencePage content;
    content.Lines << QStringLiteral("<a href=\"go kjv 1 1 26 0\">Gen.1:26</a> text")
                  << QStringLiteral("</font><br><br>");
    page.ShowPage(content, 0);
    EXPECT_TRUE(page.XRefBrowser->document()->toPlainText().startsWith(QStringLiteral("Gen.1:26 text")));
    bool handled = false;
    // The page marks the link as handled and passes it on whole; taking "go kjv 1 1 26 0" apart is
    // left to the receiver.
    page.XRefBrowser->OnHotSpotClick(*page.XRefBrowser, QStringLiteral("go kjv 1 1 26 0"), handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.first().first().toString(), QStringLiteral("go kjv 1 1 26 0"));
}

}  // namespace
