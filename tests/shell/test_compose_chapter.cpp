// The chapter page: numbers corrected, verses, footnotes, Strong's numbers, layouts,
// memos, the template and the title line.
#include "shell/compose_chapter.h"

#include "engine/string_procs.h"
#include "shell/catalogue.h"
#include "personal/memo_key.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using shelltest::FixtureProgram;

using namespace engine;
using namespace personal;
using namespace shell;

namespace {

// One set of passage numbers, used both as input and as the corrected result. A verse2 of 0 means
// there is no range end, so the whole chapter is shown and verse is merely the place to jump to.
struct Passage {
    int book, chapter, verse, verse2;
};

class ComposeTest : public ::testing::Test {
protected:
    // ComposeChapter reads its settings from here and also leaves results here, such as
    // FirstShownVerse and PageSource. Nothing resets it between two Compose calls of one test, so
    // a setting changed midway holds for the calls after it.
    TSession state;

    void SetUp() override
    {
        shelltest::PrepareState(state, FixtureProgram());
        // The checks on the heading and the two rules depend on this template; a test that wants
        // another one replaces it before composing.
        state.PageTemplate = BuiltInPageTemplate;
    }
    // Replaces the main module only; memos, settings and the ticked satellite stay as the test
    // left them. No separator is added before the folder name, so the fixture path has to end with
    // one.
    void Load(const QString& folder)
    {
        state.MainBook.LoadIniFile(FixtureProgram() + folder + QStringLiteral("/setup.ini"));
    }
    // The numbers go in by reference, so after the call p holds the corrected passage. Use this
    // overload when the correction itself is being checked.
    TComposedPage Compose(Passage& p) { return ComposeChapter(state, p.book, p.chapter, p.verse, p.verse2); }
    TComposedPage Compose(int book, int chapter, int verse = 1, int verse2 = 0)
    {
        // ComposeChapter writes to its arguments and needs real variables; the corrections made to
        // this copy are dropped.
        Passage p{book, chapter, verse, verse2};
        return Compose(p);
    }
    // The part of the page between the two rules.
    static QString Verses(const QString& html)
    {
        // The result begins with the first rule and stops just before the last one. On a page with
        // a single rule both positions are equal and the result is empty, so a check that
        // something is absent would then pass without proving anything.
        const qsizetype from = html.indexOf(QStringLiteral("<hr/>"));
        const qsizetype to = html.lastIndexOf(QStringLiteral("<hr/>"));
        return html.mid(from, to - from);
    }
};

QString Anchor(int v)
{
    // The closing quote is part of the search text, so the anchor of verse 1 is not found inside
    // that of verse 10.
    return QStringLiteral("<a name=\"%1\">").arg(v);
}

}  // namespace

TEST_F(ComposeTest, NumbersAreCorrectedAndTheShownRangeFollows)
{
    Load(QStringLiteral("Alpha"));
    struct Case {
        const char* name;
        Passage in, out;
        // The verses expected on the page, and the anchor to jump to. The jump is 0 when a range
        // is shown or when the corrected verse is 1, since the page then already starts at the
        // right place.
        int first, last, jump;
    };
    // A chapter too high becomes the last one (9 becomes 3), but a verse too high becomes 1, not
    // 8. A bad range end is dropped while the start is kept: 7 to 3 becomes verse 7 with no end,
    // so verses 1 to 8 are shown with a jump to 7.
    const Case cases[] = {
        {"whole chapter, jump to verse", {1, 1, 5, 0}, {1, 1, 5, 0}, 1, 8, 5},
        {"range", {1, 1, 3, 7}, {1, 1, 3, 7}, 3, 7, 0},
        {"range end below its start", {1, 1, 7, 3}, {1, 1, 7, 0}, 1, 8, 7},
        {"range end beyond the chapter", {1, 1, 2, 20}, {1, 1, 2, 0}, 1, 8, 2},
        {"verse beyond the chapter", {1, 1, 20, 0}, {1, 1, 1, 0}, 1, 8, 0},
        {"verse 0", {1, 1, 0, 0}, {1, 1, 1, 0}, 1, 8, 0},
        {"chapter beyond the book", {1, 9, 1, 0}, {1, 3, 1, 0}, 1, 3, 0},
        {"negative chapter", {1, -2, 1, 0}, {1, 1, 1, 0}, 1, 8, 0},
        {"book beyond the module", {5, 1, 1, 0}, {2, 1, 1, 0}, 1, 2, 0},
        {"book 0", {0, 2, 2, 0}, {1, 2, 2, 0}, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Composing overwrites the passage, and the table has to keep its input. The session is
        // not reset between cases, so a range left over from one case would show up in the next.
        Passage p = c.in;
        const TComposedPage page = Compose(p);
        EXPECT_EQ(p.book, c.out.book);
        EXPECT_EQ(p.chapter, c.out.chapter);
        EXPECT_EQ(p.verse, c.out.verse);
        EXPECT_EQ(p.verse2, c.out.verse2);
        EXPECT_EQ(state.FirstShownVerse, c.first);
        EXPECT_EQ(state.LastShownVerse, c.last);
        EXPECT_EQ(state.CurrentVerse, c.out.verse);
        EXPECT_EQ(page.JumpToAnchor, c.jump);
        const QString verses = Verses(page.Html);
        EXPECT_TRUE(verses.contains(Anchor(c.first)));
        EXPECT_TRUE(verses.contains(Anchor(c.last)));
        // The neighbours just outside the range must be missing: for 3 to 7 these are verses 2 and
        // 8, for a whole chapter of eight they are 0 and 9.
        EXPECT_FALSE(verses.contains(Anchor(c.first - 1)));
        EXPECT_FALSE(verses.contains(Anchor(c.last + 1)));
    }
}

TEST_F(ComposeTest, HeadingNamesTheChapterTheRangeOrTheBookAlone)
{
    Load(QStringLiteral("Alpha"));
    // Expected headings are built with the module's own FullPassageSignature, so the test checks
    // which numbers reach the heading, not how the module words them. Verse 1 with end 0 stands
    // for the whole chapter.
    const TBible& b = state.MainBook;
    EXPECT_TRUE(Compose(1, 2).Html.contains(QStringLiteral("<h1>") + b.FullPassageSignature(1, 2, 1, 0) + "</h1>"));
    EXPECT_TRUE(Compose(1, 1, 3, 7)
                    .Html.startsWith(QStringLiteral("<title>") + b.FullPassageSignature(1, 1, 3, 7) +
                                     QStringLiteral("</title><h1>")));
    EXPECT_TRUE(Compose(2, 1).Html.startsWith(QStringLiteral("<title>Obadiah</title><h1>Obadiah</h1>")));

    Load(QStringLiteral("Zed"));  // the chapter labelled 0 has no number in the heading
    // Chapters are addressed by position, so the one labelled 0 is chapter 1 here and the next is
    // chapter 2.
    EXPECT_TRUE(Compose(1, 1).Html.contains(QStringLiteral("<h1>Prologue</h1>")));
    EXPECT_TRUE(Compose(1, 2).Html.contains(QStringLiteral("<h1>") + state.MainBook.FullPassageSignature(1, 2, 1, 0)));
}

TEST_F(ComposeTest, BibleVersesCarryNumberLinksFontsAndLineBreaks)
{
    Load(QStringLiteral("Alpha"));
    const QString html = Compose(1, 1).Html;
    // a blank between the number and the first word: they never touch
    EXPECT_TRUE(
        html.contains(QStringLiteral("\r\n<a name=\"1\"><a href=\"verse 1\"><sup>1</sup></a> "
                                     "<font face=\"Alpha Font\">In the beginning God created.</font><BR>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<F>")));
    // Each verse opens with its own line break, so after the line end that follows the rule there
    // is one empty line before verse 1.
    EXPECT_TRUE(html.contains(QStringLiteral("<hr/>\r\n\r\n<a name=\"1\">")));

    // blanks in front of a verse go in front of its number
    EXPECT_TRUE(
        Compose(1, 2).Html.contains(QStringLiteral("<a name=\"1\">&nbsp;&nbsp;<a href=\"verse 1\"><sup>1</sup></a> "
                                                   "<font face=\"Alpha Font\">Indented verse.</font>")));
}

TEST_F(ComposeTest, OtherModulesHavePlainNumbersParagraphsAndTheDefaultFont)
{
    Load(QStringLiteral("Beta"));
    // Has to be set before composing: this name is expected around the verse text, where Alpha
    // brings a font of its own.
    state.Settings.DefFontName = QStringLiteral("Reader Serif");
    const TComposedPage page = Compose(1, 1);
    EXPECT_TRUE(
        page.Html.contains(QStringLiteral("\r\n<a name=\"1\">1 <font face=\"Reader Serif\">A paragraph.</font><P>")));
    EXPECT_FALSE(page.Html.contains(QStringLiteral("href=\"verse")));
    EXPECT_TRUE(page.CopyrightHint.endsWith(QStringLiteral("; \u00A9 Beta Press")));
}

TEST_F(ComposeTest, AChapterThatCannotBeReadFallsBackToTheFirst)
{
    Load(QStringLiteral("Beta"));  // book 2's file is missing
    // Verse 2 to 2 is asked for so that the reset of the verse numbers shows too; with 1 and 0
    // going in, it could not be told from numbers left alone.
    Passage p{2, 1, 2, 2};
    const TComposedPage page = Compose(p);
    EXPECT_EQ(p.book, 1);
    EXPECT_EQ(p.chapter, 1);
    EXPECT_EQ(p.verse, 1);
    EXPECT_EQ(p.verse2, 0);
    // The text of book 1 proves that the chapter was really opened again, and not just the numbers
    // changed.
    EXPECT_TRUE(page.Html.contains(QStringLiteral("A paragraph.")));
}

TEST_F(ComposeTest, FootnotesAreNumberedThroughThePageAndListedAfterTheVerses)
{
    Load(QStringLiteral("Alpha"));
    // The page must come out the same either way. The digit in "note 2 two" is ordinary text and
    // may neither vanish when Strong's numbers are hidden nor become a link when they are shown.
    for (const bool strongsShown : {false, true}) {
        SCOPED_TRACE(strongsShown);
        state.StrongsShown = strongsShown;
        const QString html = Compose(1, 1).Html;
        // marks in the verse; the digits of the marks are not Strong's numbers
        EXPECT_TRUE(
            html.contains(QStringLiteral("Second verse<a href=\"#footnote_1\"><sup>[1]</sup></a> with"
                                         "<a href=\"#footnote_2\"><sup>[2]</sup></a> two notes.")));
        EXPECT_TRUE(html.contains(QStringLiteral("Eighth verse<a href=\"#footnote_3\"><sup>[3]</sup></a>.")));
        // Taken from the last rule on, so the comparison below also fixes the order of the notes
        // and that nothing stands before the first. Notes 1 and 2 both lead back to verse 2 and
        // note 3 to verse 8: the count does not restart with a verse.
        const QString notes = html.mid(html.lastIndexOf(QStringLiteral("<hr/>")));
        EXPECT_TRUE(notes.startsWith(
            QStringLiteral("<hr/><a name=\"footnote_1\"></a><a href=\"#2\"><sup>[1]</sup></a>note one<br/>\r\n"
                           "<a name=\"footnote_2\"></a><a href=\"#2\"><sup>[2]</sup></a>note 2 two<br/>\r\n"
                           "<a name=\"footnote_3\"></a><a href=\"#8\"><sup>[3]</sup></a>last note<br/>\r\n")));
    }
}

TEST_F(ComposeTest, ANoteBeforeTheFirstNumberedVerseBelongsToTheHeading)
{
    Load(QStringLiteral("Alpha"));
    const QString html = Compose(1, 3).Html;
    EXPECT_TRUE(html.contains(state.MainBook.FullPassageSignature(1, 3, 1, 0) +
                              QStringLiteral("<a href=\"#footnote_1\"><sup>[1]</sup></a></h1>")));
    // With its text before the number gone into the note, verse 1 is left empty but keeps its
    // anchor, which the note's link back needs as its target.
    EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"1\"><font face=\"Alpha Font\"></font><BR>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"#1\"><sup>[1]</sup></a>About this chapter<br/>")));
}

TEST_F(ComposeTest, AnUnclosedNoteRunsToTheEndOfItsVerse)
{
    QTemporaryDir dir;
    // The book file is changed below, so the test works on a copy that is removed with the
    // temporary folder.
    ASSERT_TRUE(shelltest::CopyFolder(FixtureProgram() + QStringLiteral("Alpha"), dir.path()));
    QByteArray book = testsupport::ReadFile(dir.path() + QStringLiteral("/a_gen.htm"));
    // If the fixture's wording ever changes, this replaces nothing and reports nothing; the test
    // then fails at the checks for the unclosed note.
    book.replace("<p>4 Fourth verse.", "<p>4 Fourth <n>never closed");
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/a_gen.htm"), book));
    // The helper Load puts the fixture path in front, so the copy has to be opened directly.
    state.MainBook.LoadIniFile(dir.path() + QStringLiteral("/setup.ini"));
    const QString html = Compose(1, 1).Html;
    // Verse 2 already used 1 and 2, so this note is number 3. The font is closed right after the
    // mark: the note takes the rest of verse 4 but not the end of the page.
    EXPECT_TRUE(html.contains(QStringLiteral("Fourth <a href=\"#footnote_3\"><sup>[3]</sup></a></font>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<sup>[3]</sup></a>never closed<br/>")));
}

TEST_F(ComposeTest, StrongsNumbersAreLinksOrLeftOut)
{
    Load(QStringLiteral("Alpha"));
    state.StrongsShown = false;
    // The blank belonging to the number has to go with it, or two blanks would be left between the
    // words.
    EXPECT_TRUE(Compose(1, 1).Html.contains(QStringLiteral("Third verse.")));
    state.StrongsShown = true;
    EXPECT_TRUE(
        Compose(1, 1).Html.contains(QStringLiteral("Third <font size=1><a href=s1234>1234</a></font>  verse.")));
}

TEST_F(ComposeTest, RightToLeftVersesWithoutForcedLineBreaks)
{
    Load(QStringLiteral("Gamma"));
    const QString verses = Verses(Compose(1, 1).Html);
    EXPECT_EQ(verses.count(QStringLiteral("<p align=\"right\">")), 2);
    EXPECT_TRUE(verses.contains(QStringLiteral("<a name=\"1\"><font face=\"Times New Roman\"><p align=\"right\">")));
    // The search minds upper and lower case, so the lower-case aligned paragraphs counted above do
    // not match either of these two checks.
    EXPECT_FALSE(verses.contains(QStringLiteral("<BR>")));
    EXPECT_FALSE(verses.contains(QStringLiteral("<P>")));
    EXPECT_TRUE(verses.contains(QStringLiteral("</font>\r\n<a name=\"2\">")));
}

TEST_F(ComposeTest, MemosFollowTheirVerseWhenShown)
{
    Load(QStringLiteral("Alpha"));
    // A memo entry is the verse's key, a blank, then the text. The second entry belongs to another
    // chapter and must stay off the page even when memos are shown.
    state.MemoList.Add(MemoKey(state.MainBook, 1, 1, 3) + QStringLiteral(" my <b>memo</b>"));
    state.MemoList.Add(MemoKey(state.MainBook, 1, 2, 1) + QStringLiteral(" other chapter"));
    state.Settings.SelTextColor = QStringLiteral("#00FF00");
    // Memos are off until the flag is set, although the list already holds one for this chapter.
    EXPECT_FALSE(Compose(1, 1).Html.contains(QStringLiteral("memo")));
    state.MemosShown = true;
    const QString html = Compose(1, 1).Html;
    // The order matters: the verse ends with its break, then come the memo in the chosen colour
    // and a second break, and only then the next verse's anchor.
    EXPECT_TRUE(
        html.contains(QStringLiteral("Third verse.</font><BR><font color=#00FF00>my <b>memo</b></font><BR>"
                                     "\r\n<a name=\"4\">")));
    EXPECT_FALSE(html.contains(QStringLiteral("other chapter")));
}

TEST_F(ComposeTest, ATemplateWithoutTextShowsTheTemplateOnly)
{
    Load(QStringLiteral("Alpha"));
    state.PageTemplate = QStringLiteral("<h2>%HEAD%</h2>\n<p>nothing else");
    const TComposedPage page = Compose(1, 2);
    const QString heading = state.MainBook.FullPassageSignature(1, 2, 1, 0);
    // The title is put in front of the template's first line. The template's plain line feed comes
    // out as carriage return and line feed, and the last line gets an ending as well.
    EXPECT_EQ(page.Html, QStringLiteral("<title>") + heading + QStringLiteral("</title><h2>") + heading +
                             QStringLiteral("</h2>\r\n<p>nothing else\r\n"));
    // The same page as separate lines without their endings, so the title and the heading share
    // the first entry.
    EXPECT_EQ(state.PageSource, QStringList({QStringLiteral("<title>") + heading + QStringLiteral("</title><h2>") +
                                                 heading + QStringLiteral("</h2>"),
                                             QStringLiteral("<p>nothing else")}));
}

TEST_F(ComposeTest, TitleLineWithCopyrightOrPublicDomainCutAt80)
{
    Load(QStringLiteral("Alpha"));
    TComposedPage page = Compose(1, 1, 3, 0);
    const QString line =
        QStringLiteral("ALB ") + state.MainBook.FullPassageSignature(1, 1, 3, 0) + QStringLiteral("; Public domain");
    EXPECT_EQ(page.CopyrightHint, line);
    // Three blanks follow the text even when it is short enough not to be cut; hint and caption
    // are then equal.
    EXPECT_EQ(page.TitleHint, line + QStringLiteral("   "));
    EXPECT_EQ(page.TitleCaption, page.TitleHint);
    EXPECT_EQ(page.BaseFolder, state.MainBook.Path);
    EXPECT_EQ(page.Charset, 0);

    // These changes are made to the loaded module and are still there at the next Compose, which
    // does not read the module's setup again. A hundred letters push the line past 80 whatever
    // comes before them.
    state.MainBook.Copyright = QString(100, QLatin1Char('x'));
    // A charset of -1 in the module means it names none, so the one from the settings is used.
    state.MainBook.DesiredFontCharset = -1;
    state.Settings.Charset = 161;
    page = Compose(1, 1);
    // 80 characters of text and three dots. The hint shares those first 80.
    EXPECT_EQ(page.TitleCaption.size(), 83);
    EXPECT_TRUE(page.TitleCaption.endsWith(QStringLiteral("xxx...")));
    EXPECT_EQ(page.TitleHint.left(80), page.TitleCaption.left(80));
    EXPECT_EQ(page.Charset, 161);
}

TEST_F(ComposeTest, ASatelliteThatCannotBeShownLeavesAnEmptyColumn)
{
    // Set before the scan, and the scan before the menu is searched by name below.
    state.SecondPath = FixtureProgram() + QStringLiteral("second/");
    ScanModules(state);
    struct Case {
        const char* name;
        QString main, satellite;
        int chapter;
    };
    const Case cases[] = {
        {"satellite lacks the Old Testament", QStringLiteral("Alpha"), QStringLiteral("Delta Bible"), 1},
        {"chapter zero", QStringLiteral("Zed"), QStringLiteral("Alpha Bible"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.main);
        CheckSatelliteItem(state, int(state.SatelliteMenu.indexOf(c.satellite)));
        // Makes sure a second column is really asked for. Without this, a name not found in the
        // menu would look like a fault in the page instead of in the set-up.
        ASSERT_TRUE(SatelliteWanted(state));
        const QString html = Compose(1, c.chapter).Html;
        // Read after composing, when the verse count is that of the chapter just opened. One table
        // for each verse and no more also means that no table of translation names stands above an
        // empty column.
        EXPECT_EQ(html.count(QStringLiteral("<table")), state.MainBook.VerseQty);
        EXPECT_EQ(html.count(QStringLiteral("</td><td valign=top width=50%></td></tr></table><p>\r\n")),
                  state.MainBook.VerseQty);
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"1\"><a href=\"verse 1\"><sup>1</sup></a> <font face=")));
    }

    Load(QStringLiteral("Alpha"));
    CheckSatelliteItem(state, 0);  // "-------": one column again
    EXPECT_FALSE(Compose(1, 1).Html.contains(QStringLiteral("<table")));
}

TEST(ComposeRealModules, SatelliteColumnFromASecondBible)
{
    LV_REQUIRE_SHARED_DATA();
    TSession state;
    state.ProgramPath = testsupport::SharedProgramDir();
    state.PageTemplate = BuiltInPageTemplate;
    ScanModules(state);
    state.MainBook.LoadIniFile(ResolveModuleFile(state, testsupport::StrongsBible() + QStringLiteral("\\setup.ini")));
    CheckSatelliteItem(state, int(state.SatelliteMenu.indexOf(QStringLiteral("World English Bible"))));
    // Item 0 stands for no satellite and a failed search gives -1, so anything above 0 is a
    // translation really found.
    ASSERT_GT(state.SatelliteChecked, 0);

    int book = 19, chapter = 119, verse = 105, verse2 = 0;
    const QString html = ComposeChapter(state, book, chapter, verse, verse2).Html;
    EXPECT_EQ(state.SecondBook.BibleShortName, QStringLiteral("WEB"));
    ASSERT_EQ(state.MainBook.VerseQty, 176);
    // The plain cell in the search text leaves out the table of names, which uses header cells;
    // what is counted is the 176 verse rows of Psalm 119.
    EXPECT_EQ(html.count(QStringLiteral("<table width=100% border=0 cellspacing=3 cellpadding=0>"
                                        "<tr><td valign=top width=50%>")),
              176);
    EXPECT_EQ(html.count(QStringLiteral("</td><td valign=top width=50%><font size=1>119:")), 176);
    // the verse without its number; a translation without Strong's numbers keeps its digits
    QString after105 = state.SecondBook.Lines.at(104);
    // The call does two things: it returns the leading number and removes it from after105, which
    // is compared below without it. Lines counts from 0, so entry 104 must begin with 105.
    ASSERT_EQ(engine::WideSplitLeadingNumber(after105, QString()), QStringLiteral("105"));
    const QString row105 = QStringLiteral("<font size=1>119:105</font> <font face=") +
                           state.SecondBook.DesiredFontName + QLatin1Char('>') + QLatin1Char(' ') + after105 +
                           QStringLiteral("</font>");
    EXPECT_TRUE(html.contains(row105)) << after105.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"105\"><a href=\"verse 105\"><sup>105</sup></a> <font face=")));
    // each column is headed by its translation's name, once, before the first verse
    const QString head = QStringLiteral("<th align=left valign=bottom width=50%><font face=");
    const QString names = QStringLiteral("<table width=100% border=0 cellspacing=3 cellpadding=0><tr>") + head +
                          state.MainBook.DesiredFontName + QLatin1Char('>') + state.MainBook.BibleName +
                          QStringLiteral("</font></th>") + head + state.SecondBook.DesiredFontName + QLatin1Char('>') +
                          QStringLiteral("World English Bible</font></th></tr></table>");
    EXPECT_EQ(html.count(names), 1);
    EXPECT_LT(html.indexOf(names), html.indexOf(QStringLiteral("<a name=\"105\">")));
}

// A verse before the first of its chapter: the range starts at verse 1, and the
// heading names the verses the page shows.
TEST_F(ComposeTest, ARangeFromBeforeTheFirstVerseStartsAtVerseOne)
{
    Load(QStringLiteral("Alpha"));
    // The start is raised to 1 before the range is judged, so 0 to 3 becomes 1 to 3 and -3 to 2
    // becomes 1 to 2. With no end, -1 gives the whole chapter.
    const Passage cases[] = {{1, 1, 0, 3}, {1, 1, -3, 2}, {1, 1, -1, 0}};
    for (const Passage& in : cases) {
        SCOPED_TRACE(testing::Message() << in.verse << "-" << in.verse2);
        Passage p = in;
        const TComposedPage page = Compose(p);
        EXPECT_EQ(p.verse, 1);
        EXPECT_EQ(p.verse2, in.verse2);
        EXPECT_EQ(state.FirstShownVerse, 1);
        // Without a range end the last verse shown is the chapter's last, here 8.
        EXPECT_EQ(state.LastShownVerse, in.verse2 != 0 ? in.verse2 : 8);
        EXPECT_EQ(state.CurrentVerse, 1);
        EXPECT_TRUE(page.Html.startsWith(QStringLiteral("<title>") +
                                         state.MainBook.FullPassageSignature(1, 1, 1, in.verse2) +
                                         QStringLiteral("</title>")))
            << page.Html.left(80).toStdString();
        EXPECT_TRUE(Verses(page.Html).contains(Anchor(1)));
        EXPECT_FALSE(Verses(page.Html).contains(Anchor(0)));
    }
}

TEST(ChapterPassage, BookAndChapterIntoTheModule)
{
    TBible bible;
    // The module is filled in by hand, so no files are needed. Books count from 1 in ChapterQty.
    bible.BookQty = 3;
    bible.ChapterQty[1] = 5;
    bible.ChapterQty[2] = 1;
    bible.ChapterQty[3] = 0;  // no ChapterQty key: the open falls back to 1 1
    struct Case {
        int book, chapter, outBook, outChapter;
    };
    // The book is corrected first, because the limit for the chapter is that of the corrected
    // book: book 9 becomes 3, which has 0 chapters, so chapter 1 becomes 0. The upper limit wins
    // over the lower one there; elsewhere a chapter below 1 becomes 1.
    const Case cases[] = {
        {2, 1, 2, 1}, {1, 5, 1, 5},  {0, 2, 1, 2}, {-7, 2, 1, 2}, {9, 1, 3, 0},
        {1, 9, 1, 5}, {1, -1, 1, 1}, {2, 4, 2, 1}, {3, 1, 3, 0},
    };
    for (const Case& c : cases) {
        int book = c.book, chapter = c.chapter;
        CorrectChapterNumbers(bible, book, chapter);
        EXPECT_EQ(book, c.outBook) << c.book << " " << c.chapter;
        EXPECT_EQ(chapter, c.outChapter) << c.book << " " << c.chapter;
    }
}

TEST(ChapterPassage, VersesIntoTheOpenChapter)
{
    struct Case {
        int verse, verse2, outVerse, outVerse2;
    };
    // For a chapter of eight verses. The start is corrected before the end is compared with it: 20
    // to 5 becomes 1 to 5, while 7 to 3 keeps its start and loses its end. An end equal to the
    // start is kept, as in 8 to 8.
    const Case cases[] = {
        {5, 0, 5, 0},  {3, 7, 3, 7},  {8, 8, 8, 8}, {7, 3, 7, 0}, {2, 20, 2, 0}, {2, -2, 2, 0},
        {20, 0, 1, 0}, {20, 5, 1, 5}, {0, 0, 1, 0}, {0, 3, 1, 3}, {-4, 0, 1, 0}, {-4, 2, 1, 2},
    };
    for (const Case& c : cases) {
        int verse = c.verse, verse2 = c.verse2;
        CorrectVerseNumbers(8, verse, verse2);
        EXPECT_EQ(verse, c.outVerse) << c.verse << "-" << c.verse2;
        EXPECT_EQ(verse2, c.outVerse2) << c.verse << "-" << c.verse2;
    }
}

// The parallel column stands only where the satellite holds the testament of the
// passage; a module of 27 books is taken for the New Testament alone.
TEST(ChapterPassage, SatelliteFitsThePassage)
{
    struct Module {
        bool oldTestament, newTestament;
        int bookQty;
        bool chapterZero;
    };
    const Module full{true, true, 66, false};
    const Module oldOnly{true, false, 39, false};
    const Module newOnly{false, true, 27, false};
    struct Case {
        const char* name;
        Module main, second;
        int book, chapter;
        bool fits;
    };
    // In a full module book 39 still belongs to the Old Testament and book 40 begins the New. In a
    // module without the Old Testament book 1 already counts as New, even when it claims 66 books.
    // A satellite needs to hold only the testament being read, not both.
    const Case cases[] = {
        {"both whole", full, full, 1, 1, true},
        {"Old Testament passage, satellite without it", full, newOnly, 1, 1, false},
        {"New Testament passage, satellite without it", full, oldOnly, 40, 1, false},
        {"Old Testament passage, satellite without the New", full, oldOnly, 39, 3, true},
        {"New Testament passage, satellite without the Old", full, newOnly, 40, 1, true},
        {"New Testament module, satellite without it", newOnly, oldOnly, 1, 1, false},
        {"New Testament module, satellite with it", newOnly, full, 1, 1, true},
        {"main claims no Old Testament", {false, true, 66, false}, newOnly, 1, 1, true},
        {"chapter labelled 0", {true, true, 66, true}, full, 1, 1, false},
        {"chapter after the one labelled 0", {true, true, 66, true}, full, 1, 2, true},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case, so no flag carries over from the one before.
        TBible main, second;
        main.OldTestament = c.main.oldTestament;
        main.NewTestament = c.main.newTestament;
        main.BookQty = c.main.bookQty;
        main.ChapterZero = c.main.chapterZero;
        second.OldTestament = c.second.oldTestament;
        second.NewTestament = c.second.newTestament;
        second.BookQty = c.second.bookQty;
        EXPECT_EQ(SatelliteFits(main, second, c.book, c.chapter), c.fits) << c.name;
    }
}
