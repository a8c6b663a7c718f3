// The page source of the HTML view without the view: what the text browser is
// given, and how source and display positions map through the page's anchors.
#include "platform/html_source.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using platform::PrepareHtml;
using platform::TDisplayAnchor;
using platform::THtmlSource;
using platform::TSourceAnchor;

namespace {

// The zero width space PrepareHtml is expected to put after a rule tag. It is built from its code
// point because it could not be seen in a string literal.
QString Zws()
{
    return QString(QChar(0x200B));
}

// The source texts of the hidden ranges, in order.
QStringList HiddenTexts(const QString& source, const std::vector<std::pair<int, int>>& hidden)
{
    QStringList texts;
    // Each range is half-open and counts from 0, as mid() needs a length. In "close</n> and" the
    // pair (5, 9) gives "</n>".
    for (const auto& [start, end] : hidden)
        texts << source.mid(start, end - start);
    return texts;
}

}  // namespace

// Each row checks both results of PrepareHtml: the text for the browser, and the ranges of the
// source that show nothing. The two are separate matters. A footnote or script is cut out and
// reported, a comment or title text is reported but stays in the text, and a rewritten anchor tag
// changes the text without being reported.
TEST(HtmlSource, PrepareHtmlRewritesWhatMustNotShow)
{
    struct Case {
        const char* what;
        QString source;
        QString prepared;
        QStringList hidden;
    };
    // Tags are matched as written, from "<" to the next ">". In "<n>a<b <n>c</n>d</n>e" the piece
    // "<b <n>" is one tag, so no second footnote opens: the first "</n>" ends the footnote, "d"
    // shows, and the second "</n>" is a stray tag that is dropped by itself. An opening tag
    // without an end likewise loses only itself, so the text after it still shows.
    const Case cases[] = {
        {"footnote", "In<n>Or: at first</n> the", "In the", {"<n>Or: at first</n>"}},
        {"footnote in capitals, with markup", "a<N>x <i>y</i></N>b", "ab", {"<N>x <i>y</i></N>"}},
        {"nested footnotes", "<n>a <n>b</n> c</n>end", "end", {"<n>a <n>b</n> c</n>"}},
        {"a tag of another name ends no footnote", "<n>x</nb>y<n1>z</n>w", "w", {"<n>x</nb>y<n1>z</n>"}},
        {"a less-than sign in a footnote", "<n>1<2 < /n></n>3", "3", {"<n>1<2 < /n></n>"}},
        {"a tag reaches to the next greater-than sign", "<n>a<b <n>c</n>d</n>e", "de", {"<n>a<b <n>c</n>", "</n>"}},
        {"footnote whose end tag is never finished", "a<n>b</n", "ab</n", {"<n>"}},
        {"a script holding a footnote's end tag",
         "<script>s = \"</n>\";</script>t",
         "t",
         {"<script>s = \"</n>\";</script>"}},
        {"lone closing footnote tag", "close</n> and", "close and", {"</n>"}},
        {"footnote never closed", "and<n> open", "and open", {"<n>"}},
        {"script", "<script>var x = 1;</script>text", "text", {"<script>var x = 1;</script>"}},
        {"comment stays but shows nothing", "a<!-- c -->b", "a<!-- c -->b", {"<!-- c -->"}},
        {"comment never closed", "a<!-- c", "a<!-- c", {"<!-- c"}},
        {"title text", "<title>T</title><p>x", "<title>T</title><p>x", {"T"}},
        {"style text", "<STYLE>p {}</STYLE>x", "<STYLE>p {}</STYLE>x", {"p {}"}},
        {"title never closed", "<title>T x", "<title>T x", {"T x"}},
        {"unclosed named anchor", "<a name=\"5\">In the", "<a name=\"5\"></a>In the", {}},
        {"named anchor in capitals", "<A NAME=\"#end\"><BR>", "<a name=\"#end\"></a><BR>", {}},
        {"closed named anchor loses its end tag", "<a name=x>word</a> more", "<a name=\"x\"></a>word more", {}},
        {"anchor name escaped", "<a name='a\"&<b'>t", "<a name=\"a&quot;&amp;&lt;b\"></a>t", {}},
        {"anchor with a name and a link stays",
         "<a name=\"n\" href=\"#x\">t</a>",
         "<a name=\"n\" href=\"#x\">t</a>",
         {}},
        {"links do not nest",
         "<a href=\"1\">one<a href=\"2\">two</a>",
         "<a href=\"1\">one</a><a href=\"2\">two</a>",
         {}},
        {"named anchor inside a link takes its end tag",
         "<a href=\"1\">one<a name=\"k\">two</a>",
         "<a href=\"1\">one<a name=\"k\"></a>two",
         {}},
        {"stray end of a link", "x</a>y", "x</a>y", {}},
        {"rule", "<hr/>\r\n  <a name=\"1\">v", "<hr/>" + Zws() + "<a name=\"1\"></a>v", {}},
        {"rule in capitals", "<HR>x", "<HR>" + Zws() + "x", {}},
        {"end of a rule", "</hr> x", "</hr> x", {}},
        {"a less-than sign of the text", "a < b <1> c</ d> e<", "a < b <1> c</ d> e<", {}},
        {"unknown tags are left to the browser", "<x>unknown</x> <S>tags</S>", "<x>unknown</x> <S>tags</S>", {}},
        {"empty", "", "", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> hidden;
        EXPECT_EQ(PrepareHtml(c.source, nullptr, &hidden), c.prepared) << c.what;
        EXPECT_EQ(HiddenTexts(c.source, hidden), c.hidden) << c.what;
        // Both output pointers may be null, and asking for the ranges must not alter the prepared
        // text.
        EXPECT_EQ(PrepareHtml(c.source, nullptr, nullptr), c.prepared) << c.what;
    }
}

// An anchor is collected when it has a name, even beside an href. One with only an href is left
// out, as is a named one inside a footnote, since that text never reaches the browser. Of two name
// attributes the first counts.
TEST(HtmlSource, CollectsNamedAnchors)
{
    const QString source =
        "x<a name=\"1\">y<A NAME=2 href=\"#z\">z</A><a href=\"go\">q</a>"
        "<a name=\"first\" name=\"second\">r<n><a name=\"hidden\"></n>";
    struct Expected {
        QString name;
        QString tag;
    };
    const Expected expected[] = {
        {"1", "<a name=\"1\">"},
        {"2", "<A NAME=2 href=\"#z\">"},
        {"first", "<a name=\"first\" name=\"second\">"},
    };
    std::vector<TSourceAnchor> anchors;
    PrepareHtml(source, &anchors, nullptr);
    // Stops the test on a wrong count, because the loop below indexes expected by the size of
    // anchors.
    ASSERT_EQ(anchors.size(), std::size(expected));
    for (size_t k = 0; k < anchors.size(); ++k) {
        // Each expected tag occurs once in the source, so the first match is the right one. For
        // name "1" the tag starts at 1 and is 12 characters long, which makes tagStart 1 and after
        // 13.
        const int start = int(source.indexOf(expected[k].tag));
        EXPECT_EQ(anchors[k].name, expected[k].name) << k;
        EXPECT_EQ(anchors[k].tagStart, start) << k;
        EXPECT_EQ(anchors[k].after, start + int(expected[k].tag.size())) << k;
        // Collecting knows nothing of the browser's document, so display stays at -1 until
        // ResolveAnchorDisplays fills it in.
        EXPECT_EQ(anchors[k].display, -1) << k;
    }
}

// Load must give the same prepared text as a direct call to PrepareHtml, and keep the original
// source, the hidden ranges and the anchors beside it.
TEST(HtmlSource, LoadPreparesThePage)
{
    const QString source = "<title>T</title><!--c--><n>a</n>x<a name=\"1\">y<script>s</script>";
    THtmlSource page;
    page.Load(source);
    EXPECT_EQ(page.Text(), source);
    EXPECT_EQ(page.Prepared(), PrepareHtml(source, nullptr, nullptr));
    EXPECT_EQ(HiddenTexts(source, page.HiddenRanges()),
              (QStringList{"T", "<!--c-->", "<n>a</n>", "<script>s</script>"}));
    ASSERT_EQ(page.Anchors().size(), 1u);
    EXPECT_EQ(page.Anchors()[0].name, "1");

    // The second load uses the same object on purpose: ranges and anchors left over from the first
    // page would point into a text that is gone.
    page.Load("plain");
    EXPECT_EQ(page.Text(), "plain");
    EXPECT_TRUE(page.HiddenRanges().empty());
    EXPECT_TRUE(page.Anchors().empty());
}

// Where the document puts the anchors of the page: paired by name in order, and
// those it has no place for sit at the next place that has one, or at the end.
TEST(HtmlSource, AnchorDisplaysComeFromTheDocument)
{
    const QString source =
        "<a name=\"a\">1<a name=\"b\">2<a name=\"x\">3<a name=\"c\">4<a name=\"x\">5<a name=\"end\">";
    struct Case {
        const char* what;
        std::vector<TDisplayAnchor> shown;
        // The last display position, which is both the upper limit and the place of anchors with
        // nothing after them. It is -1 for an empty document, where each anchor is expected at 0.
        int last;
        std::vector<int> displays;  // a b x c x end
    };
    // With only x at 2 and x at 4 shown, the two x anchors take them in order. Then a and b borrow
    // 2 from the x after them, c borrows 4, and end has nothing behind it and takes the last
    // position, 5. A shown name that the page lacks, like "zz", is passed over without upsetting
    // the pairing, and a position of 9 is cut down to 5.
    const Case cases[] = {
        {"all shown", {{"a", 0}, {"b", 1}, {"x", 2}, {"c", 3}, {"x", 4}, {"end", 5}}, 5, {0, 1, 2, 3, 4, 5}},
        {"the end anchor has no place", {{"a", 0}, {"b", 1}, {"x", 2}, {"c", 3}, {"x", 4}}, 5, {0, 1, 2, 3, 4, 5}},
        {"one in the middle missing", {{"a", 0}, {"x", 2}, {"c", 3}, {"x", 4}, {"end", 5}}, 5, {0, 2, 2, 3, 4, 5}},
        {"a name the page does not have", {{"a", 0}, {"zz", 1}, {"b", 1}}, 5, {0, 1, 5, 5, 5, 5}},
        {"names pair in order", {{"x", 2}, {"x", 4}}, 5, {2, 2, 2, 4, 4, 5}},
        {"past the end", {{"a", 0}, {"b", 9}}, 5, {0, 5, 5, 5, 5, 5}},
        {"an empty document", {}, -1, {0, 0, 0, 0, 0, 0}},
    };
    // One page serves all the cases, so each call must replace every display the call before it
    // left.
    THtmlSource page(source);
    for (const Case& c : cases) {
        page.ResolveAnchorDisplays(c.shown, c.last);
        std::vector<int> displays;
        for (const TSourceAnchor& anchor : page.Anchors())
            displays.push_back(anchor.display);
        EXPECT_EQ(displays, c.displays) << c.what;
    }
}

TEST(HtmlSource, AnchorPositionByName)
{
    THtmlSource page("<a name=\"1\">one<a name=\"Footnote_1\">note<A NAME=\"#endofchapter\">");
    page.ResolveAnchorDisplays({{"1", 0}, {"Footnote_1", 4}, {"#endofchapter", 9}}, 9);
    struct Case {
        const char* name;
        int position;
    };
    // Letter case is ignored, and one leading "#" may be present or absent both in the name asked
    // for and in the page. Only one is dropped, so "##1" finds nothing. An unknown or empty name
    // gives -1.
    const Case cases[] = {
        {"1", 0},
        {"#1", 0},
        {"FOOTNOTE_1", 4},
        {"#footnote_1", 4},
        {"endofchapter", 9},  // written with a "#" in the page
        {"#ENDOFCHAPTER", 9},
        {"2", -1},
        {"", -1},
        {"##1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.AnchorPosition(QString::fromLatin1(c.name)), c.position) << c.name;
}

// A small chapter page and the document the browser makes of it: a heading, then
// each verse in a line of its own, the verse number first. Positions in a verse
// count its visible characters after the verse's anchor: tags that show nothing,
// footnotes and comments are skipped, an entity and a run of blanks count as one.
class HtmlSourceChapter : public ::testing::Test {
protected:
    const QString source =
        "<h1>T</h1>\r\n"
        "<a name=\"1\"><a href=\"verse 1\"><sup>1</sup></a>One &amp; two<n>a note</n>  and "
        "<b>three</b><br>\r\n"
        "<a name=\"2\"><sup>2</sup>Four<!-- c -->five<br>";
    // the document's text: paragraph and line ends written as "|"
    const QString shown = "T|1One & two and three|2Fourfive|";
    // Members are initialized in the order of their declaration, so page must stay below source,
    // from which it is built.
    THtmlSource page{source};

    void SetUp() override
    {
        // The verses' anchors sit at 2 and 23 and the last position is 33, the length of the shown
        // text. The heading before the first verse has no anchor of its own.
        page.ResolveAnchorDisplays({{"1", int(shown.indexOf("1One"))}, {"2", int(shown.indexOf("2Four"))}},
                                   int(shown.size()));
    }
};

TEST_F(HtmlSourceChapter, VerseCharactersMapToThemselves)
{
    // Runs from the first verse to the end. Line ends and blanks are skipped because they need not
    // match one equal source character: a line end comes from a tag, and two blanks may show as
    // one. The "&" is compared too, since its entity begins with that same character.
    for (int d = int(shown.indexOf("1One")); d < shown.size(); ++d) {
        if (shown[d] == '|' || shown[d] == ' ')
            continue;
        const int source = page.FindSourcePos(d);
        // Source positions count from 1 and 0 means none, so this check must come before the index
        // source - 1 below.
        ASSERT_GT(source, 0) << d;
        // The local source hides the fixture's text of the same name, hence this->.
        EXPECT_EQ(this->source[source - 1], shown[d]) << "display " << d;
        EXPECT_EQ(page.FindDisplayPos(source), d) << "display " << d;
    }
}

TEST_F(HtmlSourceChapter, AnchorsMeetAndPositionsRoundTrip)
{
    // an anchor's display position maps to the first character after its tag that
    // shows, and the place right after the tag maps back to the anchor
    const std::vector<TSourceAnchor>& anchors = page.Anchors();
    for (size_t k = 0; k < anchors.size(); ++k) {
        const int source = page.FindSourcePos(anchors[k].display);
        // An anchor's stretch of the source ends where the next anchor's tag starts, or at the end
        // of the page for the last one.
        const int next = k + 1 < anchors.size() ? anchors[k + 1].tagStart : int(this->source.size());
        EXPECT_EQ(this->source[source - 1], shown[anchors[k].display]) << k;
        // The field after is an offset from 0 while source counts from 1. The first character
        // behind the tag is therefore at after + 1, and a source equal to after would still lie in
        // the tag.
        EXPECT_GT(source, anchors[k].after) << k;
        EXPECT_LE(source, next) << k;
        EXPECT_EQ(page.FindDisplayPos(anchors[k].after + 1), anchors[k].display) << k;
    }
    // Goes up to and including shown.size(), so the place behind the last character must survive
    // the round trip too, as must the heading and the line ends.
    for (int d = 0; d <= shown.size(); ++d)
        EXPECT_EQ(page.FindDisplayPos(page.FindSourcePos(d)), d) << d;
}

// A source position in something that does not show must map forward to the next character that
// does, without leaving the verse. Inside "&amp;" that is the blank before "two", at display 8,
// and not the "&" at 7.
TEST_F(HtmlSourceChapter, SourcePositionsStayInTheirVerse)
{
    struct Case {
        const char* what;
        QString at;  // the source position is that of the text's first character
        int offset;
        QString displayAt;  // the display position is that of this text's first character
    };
    const Case cases[] = {
        {"inside an entity", "amp;", 0, " two"},          {"inside a footnote", "a note", 0, " and"},
        {"inside a comment", "<!-- c", 2, "five"},        {"inside a verse's anchor", "<a name=\"2\"", 3, "2Four"},
        {"inside an inline tag", "<b>three", 1, "three"},
    };
    for (const Case& c : cases) {
        const int index = int(source.indexOf(c.at)) + c.offset;
        ASSERT_GE(index, 0) << c.what;
        // The index counts from 0 and FindDisplayPos takes positions from 1.
        EXPECT_EQ(page.FindDisplayPos(index + 1), int(shown.indexOf(c.displayAt))) << c.what;
    }
    // past both ends
    EXPECT_EQ(page.FindDisplayPos(-5), 0);
    EXPECT_EQ(page.FindDisplayPos(int(source.size()) + 100), int(shown.size()));
    EXPECT_EQ(page.FindSourcePos(-5), page.FindSourcePos(0));
    // One past the last character when counting from 1, the counterpart of the display position
    // shown.size().
    EXPECT_EQ(page.FindSourcePos(int(shown.size()) + 100), int(source.size()) + 1);
}

// Without a page the two directions have different values for "none": 0 for a source position,
// which counts from 1, and -1 for a display position, which counts from 0.
TEST(HtmlSource, AnEmptyPageHasNoPositions)
{
    THtmlSource page;
    EXPECT_EQ(page.FindSourcePos(3), 0);
    EXPECT_EQ(page.FindDisplayPos(3), -1);
    EXPECT_EQ(page.AnchorPosition("1"), -1);
    page.Load("<a name=\"1\">x");
    // Loading an empty text after a real page must lead back to the same state as a page never
    // loaded.
    page.Load(QString());
    EXPECT_EQ(page.FindSourcePos(0), 0);
    EXPECT_EQ(page.FindDisplayPos(1), -1);
    EXPECT_TRUE(page.Anchors().empty());
}
