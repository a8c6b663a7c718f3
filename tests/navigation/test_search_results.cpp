/*
 * Checks the path from what a reader types to the pages of results shown. Typed text becomes a
 * query, a word list and options; a verse that matches becomes one result line with its found
 * words between star marks; the list of lines is then cut into numbered pages, where the marks
 * turn into coloured text. The system code page is state shared by the whole process, so tests
 * that set it do so through a guard object that lives as long as the test body. The last part
 * covers the ranges offered for a search, finding text within a page, and marking in several
 * scripts and code pages.
 */
#include "navigation/search_results.h"

#include "platform/code_page.h"
#include "tests/engine/script_modules.h"

#include <gtest/gtest.h>

using namespace navigation;

namespace {

// Sets the system code page for one test.
class SystemCodePage {
public:
    // The page changes for the whole process, not just for this object, so the guard has to be
    // declared before the first call that depends on it.
    explicit SystemCodePage(int cp) { platform::SetSystemCodePage(cp); }
    // Puts back 0, not the value in force before, so two guards must not be nested: the end of the
    // inner one would also end the outer one's setting.
    ~SystemCodePage() { platform::SetSystemCodePage(0); }
};

// Each hit carries its own rank, counted from 1, so a test can tell which part of the list a page
// shows. The closing break tag makes the text exact: a search for hit 1 does not match hit 10.
QStringList Hits(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("hit%1<br>").arg(i);
    return l;
}

// Pages count from 1. NothingFound is left at its default, and the tests that look for the query,
// the font or the colour rely on the values set here.
TResultsPageRequest PageOf(int size, int page)
{
    TResultsPageRequest r;
    r.Query = QStringLiteral("light");
    r.FontName = QStringLiteral("Times");
    r.FoundColor = QStringLiteral("#FF0000");
    r.PageSize = size;
    r.Page = page;
    return r;
}

// A small module as the result lines see it.
void MakeModule(engine::TBible& b, bool strongs)
{
    // Books are indexed from 1, so slot 0 of the name arrays stays unused. The folder name appears
    // in the link of each result line, and the font name must stay the one that TextOf searches
    // for.
    b.ShortPath = QStringLiteral("kjv");
    b.BookQty = 2;
    b.ShortName[1] = QStringLiteral("Gen");
    b.ShortName[2] = QStringLiteral("Ex");
    b.FullName[1] = QStringLiteral("Genesis");
    b.FullName[2] = QStringLiteral("Exodus");
    b.DesiredFontName = QStringLiteral("Times");
    b.CodePage = 1252;
    b.StrongNumbers = strongs;
}

// Cuts the verse text out of a result line: everything after the opening font tag, less the 11
// characters of the closing font and break tags. The tail is removed by length without being
// compared. A line without the font tag gives a null string, which fails against a non-empty
// expected text.
QString TextOf(const QString& line)
{
    const QString start = QStringLiteral("<font face=\"Times\">");
    const qsizetype at = line.indexOf(start);
    return at < 0 ? QString() : line.mid(at + start.size()).chopped(int(QStringLiteral("</font><br>").size()));
}

}  // namespace

TEST(SearchResults, PagesAndTheirLinks)
{
    struct Case {
        int hits, size, page;
        const char* links;
        int firstHit, lastHit;
    };
    // 120 hits at 50 a page need three pages, the last one short with 101 to 120. 100 hits fill
    // exactly two, so no empty third page may be linked. The page shown appears as plain text, the
    // others as links whose target is just the page number.
    const Case cases[] = {
        {120, 50, 1, "1-50 <a href=\"2\">51-100</a> <a href=\"3\">101-120</a> ", 1, 50},
        {120, 50, 3, "<a href=\"1\">1-50</a> <a href=\"2\">51-100</a> 101-120 ", 101, 120},
        {100, 50, 2, "<a href=\"1\">1-50</a> 51-100 ", 51, 100},
        {7, AllResultsPageSize, 1, "1-7 ", 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hits) + " hits, page " + std::to_string(c.page));
        const std::optional<QString> html = ResultsPageHtml(Hits(c.hits), PageOf(c.size, c.page));
        ASSERT_TRUE(html.has_value());
        EXPECT_EQ(ResultsPageLinks(c.hits, c.size, c.page), QString::fromLatin1(c.links));
        // the links stand above the hits and again at the end of the page
        EXPECT_EQ(html->count(QString::fromLatin1(c.links)), 2);
        // One arg call fills both place holders, so the printed number must equal the hit's rank
        // in the whole list: page 3 starts with 101, not with 1.
        EXPECT_TRUE(html->contains(QStringLiteral("%1.</font> hit%1<br>").arg(c.firstHit)));
        EXPECT_TRUE(html->contains(QStringLiteral("%1.</font> hit%1<br>").arg(c.lastHit)));
        // The neighbours just outside the page must be absent. On page 3 of 120 hits this looks
        // for hit 100, the last one of page 2; on a first page it looks for hit 0, which Hits
        // never makes.
        EXPECT_FALSE(html->contains(QStringLiteral("hit%1<br>").arg(c.firstHit - 1)));
        EXPECT_FALSE(html->contains(QStringLiteral("hit%1<br>").arg(c.lastHit + 1)));
        // The number in brackets is the total of hits, not the number on this page.
        EXPECT_TRUE(html->contains(QStringLiteral("(%1) <p>").arg(c.hits)));
        EXPECT_TRUE(html->contains(QStringLiteral("<a name=\"endofsearchresults\">")));
    }
}

TEST(SearchResults, NoPageBeyondTheLast)
{
    // 100 hits at 50 end with page 2, so page 3 has no content. An empty list has no page 2
    // either, and page 0 is refused because pages count from 1. Refusal is an empty optional, not
    // an empty page.
    EXPECT_FALSE(ResultsPageHtml(Hits(100), PageOf(50, 3)).has_value());
    EXPECT_FALSE(ResultsPageHtml(Hits(0), PageOf(50, 2)).has_value());
    EXPECT_FALSE(ResultsPageHtml(Hits(10), PageOf(50, 0)).has_value());
}

// A search without hits replaces the last results with its query and a line that
// says so.
TEST(SearchResults, NothingFoundIsAPageOfItsOwn)
{
    TResultsPageRequest r = PageOf(50, 1);
    r.Query = QStringLiteral("a<b");
    r.NothingFound = QStringLiteral("Nothing found.");
    // Page 1 of an empty list does exist, unlike page 2 of it, and still carries the heading with
    // a count of 0 and the end anchor.
    const std::optional<QString> html = ResultsPageHtml({}, r);
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(html->contains(QStringLiteral("a&lt;b</font>\"</b> (0)")));
    EXPECT_TRUE(html->contains(QStringLiteral("Nothing found.")));
    EXPECT_TRUE(html->contains(QStringLiteral("<a name=\"endofsearchresults\">")));
}

// Many pages: first, previous, two pages either side of the one shown, next, last,
// never a link per page.
TEST(SearchResults, ManyPagesGetACompactPager)
{
    const struct {
        int page;
        const char* links;
    } cases[] = {
        {1,
         "1-10 <a href=\"2\">11-20</a> <a href=\"3\">21-30</a> &hellip; <a href=\"100\">991-1000</a> "
         "<a href=\"2\">&raquo;</a> "},
        {4,
         "<a href=\"3\">&laquo;</a> <a href=\"1\">1-10</a> <a href=\"2\">11-20</a> <a href=\"3\">21-30</a> "
         "31-40 <a href=\"5\">41-50</a> <a href=\"6\">51-60</a> &hellip; <a href=\"100\">991-1000</a> "
         "<a href=\"5\">&raquo;</a> "},
        {50,
         "<a href=\"49\">&laquo;</a> <a href=\"1\">1-10</a> &hellip; <a href=\"48\">471-480</a> "
         "<a href=\"49\">481-490</a> 491-500 <a href=\"51\">501-510</a> <a href=\"52\">511-520</a> &hellip; "
         "<a href=\"100\">991-1000</a> <a href=\"51\">&raquo;</a> "},
        {100,
         "<a href=\"99\">&laquo;</a> <a href=\"1\">1-10</a> &hellip; <a href=\"98\">971-980</a> "
         "<a href=\"99\">981-990</a> 991-1000 "},
    };
    // 1000 hits at 10 a page make 100 pages. On page 4 the window runs from 2 to 6 and touches
    // page 1, so there is no ellipsis on the left; on page 50 it runs from 48 to 52 with one on
    // each side. The first page has no previous arrow and the last no next arrow.
    for (const auto& c : cases)
        EXPECT_EQ(ResultsPageLinks(1000, 10, c.page), QString::fromLatin1(c.links)) << c.page;
}

TEST(SearchResults, PageKeysTurnPagesOnlyAtTheEdge)
{
    struct Case {
        int key;
        bool atEdge;
        int page;
        int toPage;
        bool toEnd;
    };
    // Page 0 in the answer means that the key turns nothing. Page Up from page 2 gives page 1 with
    // ToEnd set, so reading goes on backwards from the bottom of that page; from page 1 there is
    // nowhere to go.
    const Case cases[] = {
        {Qt::Key_PageDown, true, 2, 3, false},  // ShowResultsPage refuses it when there is no page 3
        {Qt::Key_PageDown, false, 2, 0, false}, {Qt::Key_PageUp, true, 2, 1, true}, {Qt::Key_PageUp, true, 1, 0, false},
        {Qt::Key_PageUp, false, 2, 0, false},   {Qt::Key_Down, true, 2, 0, false},
    };
    for (const Case& c : cases) {
        const TPageTurn t = PageTurnOnKey(c.key, c.atEdge, c.page);
        EXPECT_EQ(t.Page, c.toPage) << c.key << " " << c.atEdge << " " << c.page;
        EXPECT_EQ(t.ToEnd, c.toEnd) << c.key << " " << c.atEdge << " " << c.page;
    }
    // 100 hits at 50 a page: Page Down at the end of page 2 finds nothing to show
    EXPECT_FALSE(ResultsPageHtml(Hits(100), PageOf(50, PageTurnOnKey(Qt::Key_PageDown, true, 2).Page)));
}

TEST(SearchResults, FoundMarksBecomeColouredText)
{
    // The star marks are what ResultLine writes around a found word. They are replaced only when
    // the page is built, which is where the colour of the request comes in.
    const std::optional<QString> html = ResultsPageHtml({QStringLiteral("a <*>light</*> b<br>")}, PageOf(50, 1));
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(html->contains(QStringLiteral("a <font color=#FF0000>light</font> b")));
    EXPECT_FALSE(html->contains(QStringLiteral("<*>")));
}

TEST(SearchResults, TheQueryHeadingIsText)
{
    TResultsPageRequest r = PageOf(50, 1);
    r.Query = QStringLiteral("a<b");
    // The heading must be the very first thing on the page, and the less-than sign of the query
    // must arrive escaped, or it would be read as the start of a tag.
    EXPECT_TRUE(ResultsPageHtml(Hits(1), r)
                    ->startsWith(QStringLiteral("<b>\"<font face=\"Times\">a&lt;b</font>\"</b> (1) <p>")));
}

TEST(SearchResults, MarkWordsKeepsTheTextsOwnLetters)
{
    struct Case {
        const char* text;
        const char* word;
        bool caseSensitive;
        bool found;
        const char* marked;
    };
    // Marking keeps the letters of the text and not those of the word searched for. After a match
    // the scan goes on behind it, so "aaaa" gives two pairs and not three overlapping ones. An
    // empty word matches nothing and leaves the text alone.
    const Case cases[] = {
        {"God said, Let there be light: and there was light", "LIGHT", false, true,
         "God said, Let there be [light]: and there was [light]"},
        {"God said", "god", true, false, "God said"},
        {"God said", "God", true, true, "[God] said"},
        {"aaaa", "aa", false, true, "[aa][aa]"},  // no overlap
        {"Abc", "", false, false, "Abc"},
    };
    for (const Case& c : cases) {
        QByteArray s(c.text);
        // The text is changed in place and the return value only says whether something was
        // marked, so each case works on a fresh copy and checks both.
        EXPECT_EQ(MarkWords(s, QByteArray(c.word), "[", "]", c.caseSensitive, 1252), c.found) << c.text;
        EXPECT_EQ(s, QByteArray(c.marked)) << c.text;
    }
}

TEST(SearchResults, MarkWordsComparesLettersInTheTextsCodePage)
{
    // "Ё" and "ё" are a pair in 1251 only; on a Western system the module's letters
    // still compare without case
    const SystemCodePage western(1252);
    // These two letters are bytes A8 and B8 in 1251, which are not letters in 1252. Most other
    // Russian letters would not show the difference, since their bytes happen to be upper and
    // lower case pairs in both pages.
    QByteArray s = platform::Encode(QStringLiteral("ЁЛКА и ёлка"), 1251);
    ASSERT_TRUE(MarkWords(s, platform::Encode(QStringLiteral("ёлка"), 1251), "[", "]", false, 1251));
    EXPECT_EQ(platform::Decode(s, 1251), QStringLiteral("[ЁЛКА] и [ёлка]"));
}

TEST(SearchResults, TextOutsideBraces)
{
    // When nothing stands outside the braces, the text inside is returned instead. A stray closing
    // brace is dropped, and an opening brace that is never closed hides everything after it:
    // "a}b{c" leaves "ab".
    const std::pair<const char*, const char*> cases[] = {
        {"abc{def}ghi", "abcghi"}, {"{only inside}", "only inside"}, {"a}b{c", "ab"}, {"", ""}, {"{}", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TextOutsideBraces(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(SearchResults, ResultLineLinksTheVerseAndShowsItsText)
{
    const SystemCodePage western(1252);
    engine::TBible b;
    MakeModule(b, false);
    // The verse comes in as stored: the paragraph tag, the verse number and the italic tags must
    // all go before the text is shown. The word is given in lower case and still marks "Moses".
    const QString line = ResultLine(b, 2, 3, 4, "<p>4 And <i>Moses</i> said", {QStringLiteral("moses")}, {});
    // The link holds a complete passage command whose last number, the end of the verse range, is
    // 0. The label is taken from the module itself, so this test does not fix its wording.
    EXPECT_EQ(line,
              QStringLiteral("<a href=\"go kjv 2 3 4 0\">%1</a> <font face=\"Times\">And <*>Moses</*> said</font><br>")
                  .arg(b.ShortPassageSignature(2, 3, 4, 4)));
}

TEST(SearchResults, StrongsNumbersInResultLines)
{
    const SystemCodePage western(1252);
    engine::TBible b;
    MakeModule(b, true);
    const QByteArray verse = "<p>1 In the beginning 7225 God 430 created 1254 the heaven 8064";
    struct Case {
        bool shown;
        QStringList words;
        const char* text;
    };
    // With the numbers hidden they are removed from the text before it is shown. With them shown,
    // a phrase has to match across the numbers between its words, but the number after its last
    // word, 1254 here, stays outside the mark.
    const Case cases[] = {
        {false, {QStringLiteral("God")}, "In the beginning <*>God</*> created the heaven"},
        {true, {QStringLiteral("God")}, "In the beginning 7225 <*>God</*> 430 created 1254 the heaven 8064"},
        // an exact phrase is marked with the numbers between its words
        {true,
         {QStringLiteral("beginning God created")},
         "In the <*>beginning 7225 God 430 created</*> 1254 the heaven 8064"},
        {false, {QStringLiteral("beginning God created")}, "In the <*>beginning God created</*> the heaven"},
    };
    for (const Case& c : cases) {
        TResultLineOptions o;
        o.StrongsShown = c.shown;
        EXPECT_EQ(TextOf(ResultLine(b, 1, 1, 1, verse, c.words, o)), QString::fromLatin1(c.text))
            << c.shown << " " << c.words.join(QLatin1Char('|')).toStdString();
    }
}

TEST(SearchResults, RightToLeftHitIsReversedOnceWithBothWordsMarked)
{
    const SystemCodePage western(1252);
    engine::TBible b;
    MakeModule(b, false);
    b.BiDiMode = QStringLiteral("RL");
    // stored reversed: shown as "alpha beta gamma"
    const QByteArray verse = "<p>7 ammag ateb ahpla";
    TResultLineOptions o;
    // The whole text is reversed before the words are sought, so they are given as the reader sees
    // them. Two words are used because a reversal done once per word would turn the text back
    // again.
    EXPECT_EQ(TextOf(ResultLine(b, 1, 1, 7, verse, {QStringLiteral("alpha"), QStringLiteral("gamma")}, o)),
              QStringLiteral("<*>alpha</*> beta <*>gamma</*>"));
    // With this option the text stays in its stored order, and the word must be given in that
    // order too.
    o.ArabicSupport = true;
    EXPECT_EQ(TextOf(ResultLine(b, 1, 1, 7, verse, {QStringLiteral("ateb")}, o)),
              QStringLiteral("ammag <*>ateb</*> ahpla"));
}

TEST(SearchResults, ResultLineInAModulesOwnCodePage)
{
    const SystemCodePage cyrillic(1251);
    engine::TBible b;
    MakeModule(b, false);
    b.CodePage = 1251;
    // The verse is passed as bytes of the module's code page, while the word and the finished line
    // are Unicode strings.
    const QByteArray verse = platform::Encode(QStringLiteral("<p>3 И сказал БОГ: да будет свет."), 1251);
    EXPECT_EQ(TextOf(ResultLine(b, 1, 1, 3, verse, {QStringLiteral("бог")}, {})),
              QStringLiteral("И сказал <*>БОГ</*>: да будет свет."));
}

TEST(SearchResults, QueryAndWords)
{
    struct Case {
        const char* typed;
        bool reverse;
        const char* query;
    };
    // Punctuation becomes a space and only the ends are trimmed, so the comma and the blank after
    // "light" leave two spaces in the query. Reversing turns round the whole string, letters and
    // word order alike.
    const Case cases[] = {
        {"  light, darkness. ", false, "light  darkness"},
        {".,;?\"", false, ""},  // punctuation only: nothing to search
        {"   ", false, ""},
        {"abc def", true, "fed cba"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchQuery(QString::fromLatin1(c.typed), c.reverse), QString::fromLatin1(c.query)) << c.typed;

    // Splitting into words swallows the double space that the comma leaves behind; no empty word
    // may come out of it.
    EXPECT_EQ(SearchWordsOf(QStringLiteral(" light, darkness "), false),
              (QStringList{QStringLiteral("light"), QStringLiteral("darkness")}));
    // With the flag set the text stays one phrase, inner double space included. Punctuation alone
    // gives an empty list and not a list holding one empty phrase.
    EXPECT_EQ(SearchWordsOf(QStringLiteral(" in the  beginning "), true),
              QStringList{QStringLiteral("in the  beginning")});
    EXPECT_TRUE(SearchWordsOf(QStringLiteral("?"), true).isEmpty());
}

TEST(SearchResults, OptionsFromTheBoxes)
{
    using namespace engine;
    struct Case {
        TSearchBoxes boxes;
        TSearchOptions options;
    };
    // Ticked boxes mostly take options away: with none ticked four options are on, and the first
    // four together leave 0. The third alone removes PartsOfWords. The fifth adds ExactPhrase and
    // removes PartsOfWords as well.
    const Case cases[] = {
        {{}, PartsOfWords | AllWords | AnyOrder | IgnoreCase},
        {{true, true, true, true, false}, 0},
        {{false, false, true, false, false}, AllWords | AnyOrder | IgnoreCase},
        // an exact phrase is never searched as parts of words
        {{false, false, false, false, true}, AllWords | AnyOrder | IgnoreCase | ExactPhrase},
        {{true, true, true, true, true}, ExactPhrase},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(SearchOptionsOf(c.boxes)), int(c.options));
}

TEST(SearchResults, PageSizes)
{
    // The star asks for all results on one page; an entry that is no number falls back to 50.
    const std::pair<const char*, int> cases[] = {{"50", 50}, {"300", 300}, {"*", AllResultsPageSize}, {"x", 50}};
    for (const auto& [entry, size] : cases)
        EXPECT_EQ(ResultsPageSizeOf(QString::fromLatin1(entry)), size) << entry;
}

TEST(SearchResults, RangesOfTheModule)
{
    // Puts the key itself in angle brackets as the caption, so captions looked up by key can be
    // told from book names taken from the module.
    auto text = [](const QString& key) { return QLatin1Char('<') + key + QLatin1Char('>'); };
    engine::TBibleDescriptor bible;
    // Four books more than the 66 of the Old and New Testament, so the tests can see whether the
    // extra ones stay out of the general ranges.
    bible.BookQty = 70;
    for (int b = 1; b <= 70; ++b)
        bible.FullName[std::size_t(b)] = QStringLiteral("Book%1").arg(b);

    struct Expect {
        int entry;
        const char* caption;
        int first, last;
    };
    // without the Apocrypha the books start at entry 8
    {
        const QList<TSearchRange> r = SearchRanges(bible, text);
        ASSERT_EQ(r.size(), 8 + 70);
        const Expect expect[] = {{0, "<SearchWholeBible>", 1, 66},
                                 {1, "<SearchOT>", 1, 39},
                                 {2, "<SearchNT>", 40, 66},
                                 {3, "<SearchPT>", 1, 5},
                                 {4, "<SearchHP>", 6, 22},
                                 {5, "<SearchPR>", 23, 39},
                                 {6, "<SearchGA>", 40, 44},
                                 {7, "<SearchER>", 45, 66},
                                 {8, "Book1", 1, 1},
                                 {77, "Book70", 70, 70}};
        for (const Expect& e : expect) {
            EXPECT_EQ(r[e.entry].Caption, QString::fromLatin1(e.caption));
            // Books count from 1 but bits from 0, so book b is bit b - 1. Every book is checked
            // for every entry listed, which also catches a range that is too wide.
            for (int b = 1; b <= 70; ++b)
                EXPECT_EQ(r[e.entry].Books.test(std::size_t(b - 1)), b >= e.first && b <= e.last)
                    << "entry " << e.entry << " book " << b;
        }
    }
    // with them the Apocrypha are entry 8 and the books start at 9
    {
        bible.Apocrypha = true;
        const QList<TSearchRange> r = SearchRanges(bible, text);
        ASSERT_EQ(r.size(), 9 + 70);
        EXPECT_EQ(r[8].Caption, QStringLiteral("<SearchAP>"));
        EXPECT_EQ(r[8].Books.count(), 4u);
        // Books 67 to 70 are bits 66 to 69. A count of four together with both end bits set shows
        // that the range holds the extra books.
        EXPECT_TRUE(r[8].Books.test(66) && r[8].Books.test(69));
        EXPECT_EQ(r[9].Caption, QStringLiteral("Book1"));
    }
    // a module that is not a Bible (or has one testament): all books, then each book
    for (bool bibleFlag : {false, true}) {
        // The copy still has Apocrypha set, yet no entry for it may appear: the list is one entry
        // for all books plus three single ones. With the Bible flag on, the missing Old Testament
        // alone must lead to the same short list.
        engine::TBibleDescriptor other = bible;
        other.Bible = bibleFlag;
        other.OldTestament = false;
        other.BookQty = 3;
        const QList<TSearchRange> r = SearchRanges(other, text);
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[0].Caption, QStringLiteral("<SearchAllBooks>"));
        EXPECT_EQ(r[0].Books.count(), 3u);
        EXPECT_EQ(r[2].Caption, QStringLiteral("Book2"));
        EXPECT_EQ(r[2].Books.count(), 1u);
        EXPECT_TRUE(r[2].Books.test(1));
    }
}

TEST(SearchResults, FindInPageGoesRoundThePage)
{
    const QString page = QStringLiteral("Light and light, LIGHT.");
    // forward from the top: 1, 11, 18, then none (the next round starts at the top)
    int at = 0;
    QList<int> seen;
    // Each result is the start of the next search. Positions count from 1, so 0 can mean both "not
    // found" and "start from the top", which is why a fifth call would find position 1 again.
    for (int i = 0; i < 4; ++i)
        seen << (at = FindInPageForward(page, QStringLiteral("light"), at));
    EXPECT_EQ(seen, (QList<int>{1, 11, 18, 0}));
    // backward from the last hit
    EXPECT_EQ(FindInPageBackward(page, QStringLiteral("light"), 18), 11);
    EXPECT_EQ(FindInPageBackward(page, QStringLiteral("light"), 11), 1);
    // Nothing lies before the first hit, so the backward search answers 0 and does not jump to the
    // end by itself.
    EXPECT_EQ(FindInPageBackward(page, QStringLiteral("light"), 1), 0);
    EXPECT_EQ(FindInPageForward(page, QString(), 0), 0);
}

// The found words are marked in the module's own letters, whatever the module's code
// page and the locale: the hits of a search of each script's module, and of the
// Spanish Bible.
TEST(SearchResults, FoundWordsAreMarkedInEveryScript)
{
    scripttest::ForEveryModuleOnEveryLocale([](const scripttest::TScriptModule& m, engine::TBible& bible) {
        QStringList lines;
        // The callback must be set before Search, which reports its hits through it. The list is
        // local to each round, so hits of one module cannot be counted for the next.
        bible.OnVerseFound = [&](engine::TBible& b, int, int book, int chapter, int verse, const QByteArray& text) {
            if (chapter > 0)
                lines << ResultLine(b, book, chapter, verse, text, SearchWordsOf(m.Query, false), {});
        };
        engine::TBookSet all;
        // Sets every bit, including those beyond the module's last book, so no book is left out
        // whatever the module's size.
        all.set();
        bible.Search(SearchQuery(m.Query, false), engine::AllWords | engine::AnyOrder | engine::IgnoreCase, all);
        ASSERT_EQ(lines.size(), m.Found);
        const QString mark = QStringLiteral("<*>") + m.FoundWord + QStringLiteral("</*>");
        for (const QString& line : lines) {
            // The mark must surround the whole word as the verse has it; case is ignored because
            // the verse may write it with other capitals than the expected word.
            EXPECT_TRUE(line.contains(mark, Qt::CaseInsensitive)) << line.toStdString();
            // U+FFFD is what decoding puts in place of bytes it cannot read, so finding one means
            // the text was decoded in the wrong page or cut inside a character.
            EXPECT_FALSE(line.contains(QChar(0xFFFD))) << line.toStdString();
        }
    });
}

// Ignoring accents, the verse's own word is marked.
TEST(SearchResults, MarkWordsIgnoringAccents)
{
    const SystemCodePage russian(1251);
    // An accented letter is one byte in 1252 but two in 65001, which is UTF-8. The marked stretch
    // can therefore be longer in bytes than the word sought, and its end must be taken from the
    // text.
    for (const int cp : {1252, 65001}) {
        QByteArray s = platform::Encode(QStringLiteral("Y JEHOV\u00C1 dijo: coraz\u00F3n"), cp);
        ASSERT_TRUE(MarkWords(s, "jehova", "[", "]", false, cp, true)) << cp;
        // Works on the text that the first call has already changed, so the brackets put in there
        // must not disturb the second word.
        ASSERT_TRUE(MarkWords(s, "corazon", "[", "]", false, cp, true)) << cp;
        EXPECT_EQ(platform::Decode(s, cp), QStringLiteral("Y [JEHOV\u00C1] dijo: [coraz\u00F3n]")) << cp;
        QByteArray kept = platform::Encode(QStringLiteral("coraz\u00F3n"), cp);
        // With accents respected the plain word is a different one, and nothing is marked.
        EXPECT_FALSE(MarkWords(kept, "corazon", "[", "]", false, cp, false)) << cp;
    }
}
