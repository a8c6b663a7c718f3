// The markup filter, the pattern search, right-to-left preparation and the verse
// finder of a composed page.
#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace engine;

TEST(BibleMarkup, FilterTags)
{
    struct Case {
        QString text;
        QString filter;
        QString expected;
    };
    const QString def = TBible::DefaultHTMLFilter;
    const Case cases[] = {
        {QString(), def, QString()},
        {QStringLiteral("no tags at all"), def, QStringLiteral("no tags at all")},
        {QStringLiteral("a <b>bold</b> <font color=\"red\">red</font>"), def, QStringLiteral("a <b>bold</b> red")},
        {QStringLiteral("a <b>bold</b> <font color=\"red\">red</font>"), QString(), QStringLiteral("a bold red")},
        // only a blank separates a name from its attributes; the whole tag is copied
        {QStringLiteral("<ol type=\"I\"><ol start=\"3\"  x='\u00E9<'></ol>"), def,
         QStringLiteral("<ol type=\"I\"><ol start=\"3\"  x='\u00E9<'></ol>")},
        {QStringLiteral("<li\tclass=\"x\">i</li>"), def, QStringLiteral("i</li>")},
        // what the built-in list does and does not let through
        {QStringLiteral("<br/>|<br>|<br />|<B>b</B>|<p>|<sup>2</sup>|<n>note</n>|<h7>|<>"), def,
         QStringLiteral("<br/>|||b||<sup>2</sup>|<n>note</n>||")},
        {QStringLiteral("x <a href=\"y\">z</a> <blockquote>q</blockquote>"), def,
         QStringLiteral("x z <blockquote>q</blockquote>")},
        // a "<" with no ">" after it leaves the whole text as it was
        {QStringLiteral("<font>x</font> 1 < 2"), def, QStringLiteral("<font>x</font> 1 < 2")},
        {QStringLiteral("<"), QString(), QStringLiteral("<")},
        {QStringLiteral("a > b <i>c</i>"), def, QStringLiteral("a > b <i>c</i>")},
        // a tag runs to the first ">", line breaks included
        {QStringLiteral("one <font\r\n<p>two"), def, QStringLiteral("one two")},
        // tags are looked up by their name alone: a list entry with attributes lets
        // no tag through
        {QStringLiteral("<font color=red>x</font>"), QStringLiteral("<font color=red></font>"),
         QStringLiteral("x</font>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterTags(c.text, c.filter), c.expected) << c.text.toStdString();
}

TEST(BibleMarkup, CompilePattern)
{
    struct Case {
        QString text;
        int from;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), 1, QStringLiteral("@a@b@c")},
        {QStringLiteral("abc"), 2, QStringLiteral("@b@c")},
        {QStringLiteral("abc"), 3, QStringLiteral("@c")},
        {QStringLiteral("abc"), 4, QString()},
        {QStringLiteral("abc"), INT_MAX, QString()},
        {QStringLiteral("abc"), 0, QStringLiteral("@a@b@c")},
        {QStringLiteral("abc"), INT_MIN, QStringLiteral("@a@b@c")},
        {QString(), 1, QString()},
        {QStringLiteral("@.*"), 1, QStringLiteral("@@@.@*")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompilePattern(c.text, c.from), c.expected) << c.text.toStdString() << " " << c.from;
}

TEST(BibleMarkup, FindPattern)
{
    struct Case {
        QString text;
        int start;
        QString pattern;  // compiled
        bool caseSensitive;
        int position;
        int length;
    };
    const auto lit = [](const char* s) { return CompilePattern(QString::fromUtf8(s)); };
    const QString set = QStringLiteral("[") + QChar(2) + QStringLiteral("xy");
    const QString notSet = QStringLiteral("!") + QChar(2) + QStringLiteral("ab");
    const Case cases[] = {
        {QStringLiteral("a>b>"), 1, lit(">"), true, 2, 1},
        {QStringLiteral("a>b>"), 2, lit(">"), true, 2, 1},
        {QStringLiteral("a>b>"), 3, lit(">"), true, 4, 1},
        {QStringLiteral("a>b>"), 5, lit(">"), true, 0, 0},
        {QStringLiteral("a>b>"), 0, lit(">"), true, 2, 1},
        {QStringLiteral("a>b>"), INT_MAX, lit(">"), true, 0, 0},
        {QString(), 1, lit(">"), true, 0, 0},
        {QStringLiteral("Hello"), 1, lit("LL"), false, 3, 2},
        {QStringLiteral("Hello"), 1, lit("LL"), true, 0, 0},
        {QStringLiteral("Hello"), 1, lit("llo!"), true, 0, 0},
        // only a to z are folded
        {QStringLiteral("\u00E9t\u00E9"), 1, CompilePattern(QStringLiteral("\u00C9T")), false, 0, 0},
        {QStringLiteral("\u00E9t\u00E9"), 1, CompilePattern(QStringLiteral("\u00E9T")), false, 1, 2},
        // the kinds of element no caller builds today
        {QStringLiteral("abc"), 1, QStringLiteral("@a.@c"), true, 1, 3},
        {QStringLiteral("abcabc"), 2, QStringLiteral("^@a"), true, 0, 0},
        {QStringLiteral("abcabc"), 1, QStringLiteral("^@a"), true, 1, 1},
        {QStringLiteral("abcabc"), 1, QStringLiteral("@c$"), true, 6, 1},
        {QStringLiteral("abyc"), 1, set, true, 3, 1},
        {QStringLiteral("abyc"), 1, notSet, true, 3, 1},
        {QStringLiteral("a--b"), 1, QStringLiteral("@a*@-@b"), true, 1, 4},
        {QStringLiteral("ab"), 1, QStringLiteral("@a*@-@b"), true, 1, 2},
        {QStringLiteral("xaaa"), 1, QStringLiteral("*@a@a"), true, 2, 3},
    };
    for (const Case& c : cases) {
        int length = -1;
        EXPECT_EQ(FindPattern(c.text, c.start, c.pattern, c.caseSensitive, length), c.position)
            << c.text.toStdString() << " " << c.pattern.toStdString() << " " << c.start;
        EXPECT_EQ(length, c.length) << c.text.toStdString() << " " << c.pattern.toStdString();
    }
}

TEST(BibleMarkup, BrokenPatternsAreAnInternalError)
{
    const QString broken[] = {
        QStringLiteral("#a"),  QStringLiteral("@"),
        QStringLiteral("@a@"), QStringLiteral("[") + QChar(5) + QStringLiteral("ab"),
        QStringLiteral("*"),   QStringLiteral("*^"),
    };
    for (const QString& pattern : broken) {
        int length = 0;
        try {
            FindPattern(QStringLiteral("abc"), 1, pattern, true, length);
            ADD_FAILURE() << pattern.toStdString() << ": no error";
        } catch (const ELumenveraError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("should never happen!"));
        }
    }
}

TEST(BibleMarkup, ReverseText)
{
    EXPECT_EQ(ReverseText(QString()), QString());
    EXPECT_EQ(ReverseText(QStringLiteral("abc d")), QStringLiteral("d cba"));
    // a character beyond the 16-bit range stays whole
    EXPECT_EQ(ReverseText(QStringLiteral("a\U0001D11Eb")), QStringLiteral("b\U0001D11Ea"));
}

TEST(BibleMarkup, ReverseRuns)
{
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("abc"), QStringLiteral("cba")},
        {QStringLiteral("abc<b>def</b>gh"), QStringLiteral("cba<b>fed</b>hg")},
        {QStringLiteral("ab{x y}cd"), QStringLiteral("ba{x y}dc")},
        // round brackets change sides wherever they stand, tags included
        {QStringLiteral("a(b)c"), QStringLiteral("c(b)a")},
        {QStringLiteral("<a(>x"), QStringLiteral("<a)>x")},
        // character 254 goes, also inside tags
        {QStringLiteral("x\u00FEy<i\u00FE>"), QStringLiteral("yx<i>")},
        // a closing mark outside a group ends the run but opens nothing
        {QStringLiteral("ab>cd"), QStringLiteral("ba>dc")},
        {QStringLiteral("ab<cd"), QStringLiteral("ba<cd")},
        {QStringLiteral("<b}x"), QStringLiteral("<b}x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReverseRuns(c.text), c.expected) << c.text.toStdString();
}

TEST(BibleMarkup, VerseAtPosition)
{
    // anchors of verses 3, 4 and 5
    const QString html = QStringLiteral(
        "<p><a name=\"3\">three</a> text <a name=\"4\">four</a> text "
        "<a name=\"5\">five</a> end");
    const int at3 = html.indexOf(QStringLiteral("<a name=\"3\">")) + 1;
    const int at4 = html.indexOf(QStringLiteral("<a name=\"4\">")) + 1;
    const int at5 = html.indexOf(QStringLiteral("<a name=\"5\">")) + 1;
    const int anchor = 12;  // <a name="n">
    struct Case {
        int firstVerse;
        int position;
        int expected;
    };
    const Case cases[] = {
        {3, 1, 2},             // before the first anchor
        {1, 1, 1},             // never below 1
        {3, at3 + anchor, 2},  // the anchor must lie before position minus its length
        {3, at3 + anchor + 1, 3},
        {3, at4 + anchor + 5, 4},
        {3, at5 + anchor + 1, 5},
        {3, INT_MAX, 5},  // after every anchor: the last one
        {4, INT_MAX, 5},
        {6, INT_MAX, 5},  // no anchor of the first verse
        {INT_MAX, INT_MAX, INT_MAX - 1},
        {INT_MIN, INT_MAX, 1},
        {3, INT_MIN, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerseAtPosition(html, c.firstVerse, c.position), c.expected) << c.firstVerse << " " << c.position;
    EXPECT_EQ(VerseAtPosition(QString(), 7, 100), 6);
}

namespace {

// The removal as the rule reads: the first note again and again, from the start.
QString NotesRemovedOneByOne(QString text)
{
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("<n>"));
        const qsizetype close = text.indexOf(QLatin1String("</n>"));
        if (open < 0 || close <= open)
            return text;
        text.remove(open, close + 4 - open);
    }
}

}  // namespace

TEST(BibleMarkup, RemoveFootnotes)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"no notes", "no notes"},
        {"a<n>x</n>b", "ab"},
        {"a<n>x</n>b<n>y</n>c<n>z</n>", "abc"},
        // a note inside a note ends at the first closing mark
        {"a<n>x<n>y</n>b</n>c", "ab</n>c"},
        // a closing mark before the opening one: all stays
        {"</n>a<n>x</n>", "</n>a<n>x</n>"},
        // ... also when it comes to stand first once a note is gone
        {"a<n>x</n>b</n>c<n>y</n>", "ab</n>c<n>y</n>"},
        // an opening mark without a closing one after it
        {"a<n>x", "a<n>x"},
        {"a<n>x</n>b<n>y", "ab<n>y"},
        // marks that meet where a note was taken out
        {"x<<n>a</n>n>y</n>z", "xz"},
        {"x</<n>a</n>n>y<n>b</n>", "x</n>y<n>b</n>"},
        // marks are written in small letters
        {"a<N>x</N>b", "a<N>x</N>b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveFootnotes(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;

    // every text of up to seven characters made of the marks' characters
    const QString chars = QStringLiteral("<n/>a");
    std::vector<QString> texts{QString()};
    for (int length = 1; length <= 7; ++length) {
        std::vector<QString> longer;
        longer.reserve(texts.size() * 5);
        for (const QString& t : texts)
            for (const QChar c : chars)
                longer.push_back(t + c);
        for (const QString& t : longer)
            ASSERT_EQ(RemoveFootnotes(t), NotesRemovedOneByOne(t)) << t.toStdString();
        texts = std::move(longer);
    }
}
