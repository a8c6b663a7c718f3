/*
 * Drives the HTML page view with generated chapter pages, short fragments and files in temporary
 * folders, then checks what it shows, where it scrolls and what it hands to its callbacks. A test
 * usually sets the view up, loads a page, acts on it and reads the result back from the plain
 * text, the scroll offset or a position. Settings such as the character set, the default font or
 * the base folder are made before the load they are meant to affect. Places are found by searching
 * the plain text; the helpers turn such display positions into viewport points and mouse events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "engine/string_procs.h"
#include "personal/widgets/print_pages.h"
#include "platform/widgets/html_view.h"
#include "tests/support/test_support.h"

using platform::THtmlView;

using namespace engine;

namespace {

// A chapter page as the page composer builds it: unclosed verse anchors, verse
// number links, footnote marks and entries, the template's end anchor; with two
// columns each verse is a table row with the parallel text beside it.
QString ChapterPage(int verses, bool twoColumns = false)
{
    // The title and the heading carry the same words, so a test of source positions can tell the
    // hidden title from the heading that is shown.
    QString text = QStringLiteral("<title>Genesis 1</title><h1>Genesis 1</h1>\r\n\r\n<font size=+1>\r\n<hr/>\r\n");
    for (int v = 1; v <= verses; ++v) {
        // Only verse 2 gets a footnote mark. It leads to the footnote_1 anchor below the verses,
        // and the entry there links back to #2, the anchor of this verse.
        const QString note = v == 2 ? QStringLiteral("<a href=\"#footnote_1\"><sup>[1]</sup></a>") : QString();
        if (twoColumns) {
            // The first arg() replaces every %1 with the verse number and the second puts the
            // note, mostly empty, at %2. For verse 3 the left cell reads "Word3 of verse 3 and
            // some more text to fill the line" and the right one "1:3 Other3 text".
            text += QStringLiteral(
                        "<table width=100% border=0 cellspacing=3 cellpadding=0><tr><td valign=top "
                        "width=50%>\r\n<a name=\"%1\"><a href=\"verse %1\"><sup>%1</sup></a> <font "
                        "face=\"Times New Roman\">Word%1 of verse %1 and some more text to fill the line%2"
                        "</font></td><td valign=top width=50%><font size=1>1:%1</font> <font face=Arial>"
                        "Other%1 text</font></td></tr></table><p>\r\n")
                        .arg(v)
                        .arg(note);
        } else {
            // Both layouts use the same words for a verse, so a search for "Word5 " finds verse 5
            // with one column or two.
            text += QStringLiteral(
                        "\r\n<a name=\"%1\"><a href=\"verse %1\"><sup>%1</sup></a>"
                        "<font face=\"Times New Roman\">Word%1 of verse %1 and some more text to fill the "
                        "line%2</font><BR>")
                        .arg(v)
                        .arg(note);
        }
    }
    text += QStringLiteral("\r\n<hr/><a name=\"footnote_1\"></a><a href=\"#2\"><sup>[1]</sup></a>Note one<br/>\r\n");
    // The "#" belongs to the anchor's name here, unlike the other anchors, so a lookup has to cope
    // with a "#" on either side.
    text += QStringLiteral("\r\n</font>\r\n\r\n<A NAME=\"#endofchapterNMFHJAHSTDGF123\">");
    // The breaks leave empty lines below the end anchor, so the page goes on after its last text.
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("<BR>");
    return text;
}

// A view on screen in a fixed size, for tests that measure scrolling or points. At 300 pixels high
// it is far shorter than a chapter of 60 verses, so a scroll offset above zero means something.
// Tests keep a reference to the member, so the struct must outlive it.
struct ShownView {
    THtmlView view;
    ShownView()
    {
        view.resize(400, 300);
        view.show();
    }
};

// Sends a left press and release straight to the viewport, which is where a scroll area gets its
// mouse events. sendEvent() delivers at once, so the handlers have run when this returns. The
// release names no held button, because the button state is the one after the event.
void Click(THtmlView& view, const QPoint& point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
}

// The viewport point in the middle of the character at a display position.
QPoint PointInside(THtmlView& view, int displayPos)
{
    // The point counts from the viewport's current top, so it has to be worked out again after any
    // scrolling.
    const QPoint top = view.PointOfPosition(displayPos);
    // Two pixels in and half a line down keep the point off the borders to the previous character
    // and to the line above.
    return top + QPoint(2, view.fontMetrics().height() / 2);
}

}  // namespace

// Notes in n tags vanish with their content, while unknown tags vanish alone and leave their text.
// In the nested case the inner close must not end the outer note, or " c" would show before "end".
// A close without an opening and an opening without a close are dropped and hide nothing: "and<n>
// open" gives "and open".
TEST(HtmlViewTest, HiddenMarkupNeverShows)
{
    THtmlView view;
    view.LoadText(
        QStringLiteral("<p>In the beginning<n>Or: at first</n> God<n>note <i>two</i></n> created</p>"
                       "<p><x>unknown</x> <S>tags</S> and a lone </n>close and<n> open</p>"
                       "<script>var hidden = 1;</script><!-- a comment -->"
                       "<p>nested <n>a <n>b</n> c</n>end</p>"));
    const QString shown = view.toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("In the beginning God created"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("unknown"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("close and open"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("nested end"))) << shown.toStdString();
    // The blanks around "b" are needed, because a bare "b" also occurs in "beginning". The "<"
    // stands for any tag shown as text.
    for (const char* absent : {"Or: at first", "note", "two", "<", "hidden", "comment", " b "})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(absent))) << absent << " in " << shown.toStdString();
}

TEST(HtmlViewTest, LoadsTextLinesAndFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // After the mark come two Cyrillic letters of two bytes each in UTF-8. Read as an eight-bit
    // page they would show as four characters instead of two.
    ASSERT_TRUE(testsupport::WriteFile(folder + QStringLiteral("page.htm"),
                                       QByteArray("\xEF\xBB\xBF<title>Paged</title><p>\xD0\x90\xD0\xB1</p>")));
    THtmlView view;
    view.LoadLines(
        {QStringLiteral("<title>Lines</title>"), QStringLiteral("<p>one</p>"), QStringLiteral("<p>two</p>")});
    EXPECT_EQ(view.DocumentTitle(), QStringLiteral("Lines"));
    // The source is the lines joined with CR LF, with none after the last line.
    EXPECT_EQ(view.SourceText(), QStringLiteral("<title>Lines</title>\r\n<p>one</p>\r\n<p>two</p>"));
    EXPECT_TRUE(view.CurrentFile().isEmpty());

    EXPECT_TRUE(view.LoadFile(folder + QStringLiteral("page.htm")));
    EXPECT_EQ(view.CurrentFile(), folder + QStringLiteral("page.htm"));
    EXPECT_EQ(view.BaseFolder(), folder);
    EXPECT_EQ(view.DocumentTitle(), QStringLiteral("Paged"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Аб"));  // a byte-order mark wins over CharSet

    // A failed load returns false and leaves the earlier page, its file name and its text as they
    // were.
    EXPECT_FALSE(view.LoadFile(folder + QStringLiteral("missing.htm")));
    EXPECT_EQ(view.CurrentFile(), folder + QStringLiteral("page.htm"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Аб"));

    // Backslashes become slashes and a closing slash is added, so a relative name can be appended
    // directly.
    view.SetBaseFolder(QStringLiteral("C:\\Program\\Kjv"));
    EXPECT_EQ(view.BaseFolder(), QStringLiteral("C:/Program/Kjv/"));
}

// The same byte reads differently under each number: F2 ends the first word as the Cyrillic "т"
// and the third as the Greek final sigma.
TEST(HtmlViewTest, EightBitPagesFollowCharSet)
{
    struct Case {
        int charset;
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {204, QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2"), QStringLiteral("Привет")},
        {0, QByteArray("caf\xE9"), QStringLiteral("café")},
        {161, QByteArray("\xEB\xFC\xE3\xEF\xF2"), QStringLiteral("λόγος")},
        {177, QByteArray("\xF9\xEC\xE5\xED"), QStringLiteral("שלום")},
        {178, QByteArray("\xD3\xE1\xC7\xE3"), QStringLiteral("سلام")},
    };
    THtmlView view;
    for (const Case& c : cases) {
        // The character set must be in place before the bytes are loaded, since they are decoded
        // during the load. One view serves all rows, so each call also has to replace the setting
        // before it.
        view.SetCharSet(c.charset);
        view.LoadText8(QByteArray("<p>") + c.bytes + QByteArray("</p>"));
        EXPECT_EQ(view.toPlainText(), c.shown) << c.charset;
    }
}

// Anchor names are matched without regard to letter case or a leading "#", and the result tells
// whether one was found. The last three rows fail: the page ends at verse 60, an empty name
// matches nothing, and "verse 1" is a link's target rather than an anchor's name.
TEST(HtmlViewTest, GoesToAnchors)
{
    ShownView shown;
    THtmlView& view = shown.view;
    view.LoadText(ChapterPage(60));
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"1", true},
        {"#1", true},
        {"45", true},
        {"FOOTNOTE_1", true},
        {"#footnote_1", true},
        {"endofchapterNMFHJAHSTDGF123", true},  // written with a "#" in the page
        {"#ENDOFCHAPTERnmfhjahstdgf123", true},
        {"61", false},
        {"", false},
        {"verse 1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.GoToAnchor(QString::fromLatin1(c.name)), c.found) << c.name;

    // The rows above have left the view scrolled down to an anchor, so the measurements start from
    // the top again.
    view.ScrollToTop();
    EXPECT_EQ(view.VScrollPos(), 0);
    ASSERT_TRUE(view.GoToAnchor(QStringLiteral("45")));
    const int at45 = view.VScrollPos();
    EXPECT_GT(at45, 0);
    // the anchor's line is at the top of the view
    EXPECT_NEAR(view.PointOfPosition(view.AnchorPosition(QStringLiteral("45"))).y(), 0, 8);
    // Verse 10 lies above verse 45, so this jump has to scroll back up.
    ASSERT_TRUE(view.GoToAnchor(QStringLiteral("10")));
    EXPECT_LT(view.VScrollPos(), at45);

    // A position read from the view has to bring it back to the same place after it has moved
    // elsewhere.
    const int saved = view.Position();
    view.ScrollToTop();
    view.SetPosition(saved);
    EXPECT_EQ(view.Position(), saved);
}

// The anchor is found in the text at once, so the call succeeds on a hidden view, but the
// scrolling has to survive until the view is shown. The test processes no events of its own
// between show() and the check.
TEST(HtmlViewTest, AnchorBeforeShowingScrollsWhenShown)
{
    THtmlView view;
    view.resize(400, 300);
    view.LoadText(ChapterPage(60));
    EXPECT_TRUE(view.GoToAnchor(QStringLiteral("50")));
    view.show();
    EXPECT_GT(view.VScrollPos(), 0);
}

TEST(HtmlViewTest, HotSpotsGoThroughTheHandler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // The name on disk is in lower case, while the links below ask for it in other spellings and
    // with a backslash.
    ASSERT_TRUE(testsupport::WriteFile(folder + QStringLiteral("help/other.htm"),
                                       QByteArray("<p>Other page</p><p><a name=\"Sec\">Section</a></p>")));

    ShownView shown;
    THtmlView& view = shown.view;
    QStringList targets;
    bool handle = false;
    // The handler hears of every target first, and what it leaves in handled decides whether the
    // view acts itself. It reads handle by reference, so each row can choose the answer just
    // before its click.
    view.OnHotSpotClick = [&](THtmlView& sender, const QString& target, bool& handled) {
        EXPECT_EQ(&sender, &view);
        targets << target;
        handled = handle;
    };

    struct Case {
        const char* target;
        bool handled;
        const char* expectText;  // a text the page then shows
        bool scrolled;
    };
    // With an unhandled target the view acts on its own only for an anchor in the page and for a
    // file it can load. Commands, verse links and web addresses leave the page as it is, even when
    // nobody handles them.
    const Case cases[] = {
        {"#50", false, "Word50", true},              // scrolls to the anchor
        {"#50", true, "Word50", false},              // the handler took it
        {"go kjv 1 2 3 0", false, "Word50", false},  // a command: the view does nothing
        {"verse 3", false, "Word50", false},
        {"s1234", false, "Word50", false},
        {"http://example.org/page.htm", false, "Word50", false},
        // a target keeps its letters, whatever the system code page holds
        {"word:\xD0\x91\xD1\x8B\xD1\x82\xD0\xB8\xD0\xB5 \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", true, "Word50",
         false},
        {"Help\\OTHER.HTM", true, "Word50", false},  // handled: not loaded
        {"Help\\OTHER.HTM", false, "Other page", false},
    };
    // A row may scroll the view or replace its page, and loading a file also changes the base
    // folder, so all three are set again for each row.
    for (const Case& c : cases) {
        view.SetBaseFolder(folder);
        view.LoadText(ChapterPage(60));
        view.ScrollToTop();
        targets.clear();
        handle = c.handled;
        view.HotSpotClick(QString::fromUtf8(c.target));
        ASSERT_EQ(targets.size(), 1) << c.target;
        EXPECT_EQ(targets[0], QString::fromUtf8(c.target));
        EXPECT_TRUE(view.toPlainText().contains(QString::fromLatin1(c.expectText))) << c.target;
        EXPECT_EQ(view.VScrollPos() > 0, c.scrolled) << c.target;
    }
    // This rests on the last row being the unhandled file link. The file is known by its spelling
    // on disk, not by the one in the link.
    EXPECT_EQ(view.CurrentFile(), folder + QStringLiteral("help/other.htm"));

    // a file with an anchor after it
    view.SetBaseFolder(folder);
    view.LoadText(QStringLiteral("<p>start</p>"));
    handle = false;
    // The part after "#" must be split off before the file is looked up, or no file of that name
    // would be found.
    view.HotSpotClick(QStringLiteral("help/other.htm#sec"));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Other page")));
}

TEST(HtmlViewTest, MouseClickOnLinkReachesHandlerAndNothingElse)
{
    ShownView shown;
    THtmlView& view = shown.view;
    // The twenty short paragraphs push the "far" anchor below the visible part, so that reaching
    // it needs scrolling.
    view.LoadText(
        QStringLiteral("<p>Read <a href=\"go kjv 1 2 3 0\">Genesis 2:3</a> and <a href=\"#far\">far</a></p>"
                       "<p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p>"
                       "<p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p><p>x</p>"
                       "<p><a name=\"far\">far away</a></p>"));
    QString clicked;
    // The handler never touches its third argument, so each click goes on to whatever the view
    // does by itself.
    view.OnHotSpotClick = [&](THtmlView&, const QString& target, bool&) { clicked = target; };
    const QString text = view.toPlainText();
    Click(view, PointInside(view, int(text.indexOf(QStringLiteral("Genesis"))) + 2));
    EXPECT_EQ(clicked, QStringLiteral("go kjv 1 2 3 0"));
    EXPECT_EQ(view.toPlainText(), text);  // the view itself went nowhere

    clicked.clear();
    // The first "far" in the text is the link; the one in "far away" at the anchor comes later.
    Click(view, PointInside(view, int(text.indexOf(QStringLiteral("far"))) + 1));
    EXPECT_EQ(clicked, QStringLiteral("#far"));
    EXPECT_GT(view.VScrollPos(), 0);  // not handled: the view moved to the anchor

    // a click on plain text is no link, and it is remembered as the last click
    view.ScrollToTop();
    clicked.clear();
    // "Read" opens the page, so this is position 1, inside the word. The view was scrolled back
    // first, because the point is taken from the current scroll offset.
    const int readPos = int(text.indexOf(QStringLiteral("Read"))) + 1;
    Click(view, PointInside(view, readPos));
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_NEAR(view.LastClickPos(), readPos, 1);

    // a double click selects the word, then the handler hears of it
    QString doubled;
    view.OnMouseDouble = [&](THtmlView& sender, const QPoint&) { doubled = sender.SelText(); };
    const QPoint point = PointInside(view, readPos);
    const QPoint global = view.viewport()->mapToGlobal(point);
    // Qt reports a double click as press, release, double click, release. The plain click above
    // stands for the first pair, and the release below ends the second.
    QMouseEvent twice(QEvent::MouseButtonDblClick, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
    EXPECT_EQ(doubled, QStringLiteral("Read"));
}

TEST(HtmlViewTest, SelectionAndCopy)
{
    THtmlView view;
    // The display text counts from 0: "First line" takes 0 to 9, the paragraph break 10, "Second"
    // 11 to 16, "bold" 18 to 21 and "line" 23 to 26.
    view.LoadText(QStringLiteral("<p>First&nbsp;line</p><p>Second <b>bold</b> line</p>"));
    EXPECT_TRUE(view.SelText().isEmpty());
    EXPECT_EQ(view.SelLength(), 0);

    struct Case {
        int start;
        int length;
        QString text;
    };
    const Case cases[] = {
        {0, 5, QStringLiteral("First")},
        {6, 4, QStringLiteral("line")},
        {0, 10, QStringLiteral("First line")},      // a no-break space comes out as a blank
        {6, 11, QStringLiteral("line\r\nSecond")},  // a paragraph break as CR LF
        {18, 4, QStringLiteral("bold")},
        {18, 1000, QStringLiteral("bold line")},  // a length past the end stops there
    };
    for (const Case& c : cases) {
        // The start comes first, because setting it drops any selection and the length then
        // extends from it. The end of this test uses the start alone to have nothing selected.
        view.SetSelStart(c.start);
        view.SetSelLength(c.length);
        EXPECT_EQ(view.SelStart(), c.start) << c.start;
        EXPECT_EQ(view.SelText(), c.text) << c.start << "+" << c.length;
        // A paragraph break is one position in the view but two characters in the text. The row
        // {6, 11} yields 12 characters, "line", CR LF and "Second", and a length of 12 - 1 = 11.
        EXPECT_EQ(view.SelLength(), int(c.text.size()) - int(c.text.count(QStringLiteral("\r\n")))) << c.start;
    }
    view.SetSelStart(18);
    view.SetSelLength(4);
    // The caret stands at the end of the selection: 18 + 4.
    EXPECT_EQ(view.CaretPos(), 22);

    // Cleared first, so that the text checked below can only come from this copy.
    QGuiApplication::clipboard()->clear();
    view.CopyToClipboard();
    // The data belongs to the clipboard, and the pointer should not be used once the contents
    // change, so the last check asks the clipboard again.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("bold"));
    EXPECT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().contains(QStringLiteral("bold")));
    // The bold type has to travel with the HTML, not just the word.
    EXPECT_TRUE(data->html().contains(QStringLiteral("font-weight")));

    // nothing selected: the clipboard keeps what it had
    view.SetSelStart(3);
    view.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bold"));
}

// Source positions count from 1 in the HTML and display positions from 0 in the shown text. The
// two mappings must agree at verses, in both layouts, and going from display to source and back
// must return every position up to the document's closing paragraph mark.
TEST(HtmlViewTest, SourceAndDisplayPositionsMeetAtVerses)
{
    for (const bool twoColumns : {false, true}) {
        SCOPED_TRACE(twoColumns ? "two columns" : "one column");
        ShownView shown;
        THtmlView& view = shown.view;
        // Source positions index exactly this string, so it is kept and the same one is loaded.
        const QString page = ChapterPage(12, twoColumns);
        view.LoadText(page);
        const QString text = view.toPlainText();

        // the page's first place lies in the heading, after the title
        EXPECT_GT(view.FindSourcePos(0), int(page.indexOf(QStringLiteral("</title>"))));
        EXPECT_LE(view.FindSourcePos(0), 1 + int(page.indexOf(QStringLiteral("Genesis 1</h1>"))));

        for (int v = 1; v <= 12; ++v) {
            // The blank at the end keeps "Word1 " from matching Word10, Word11 or Word12.
            const QString word = QStringLiteral("Word%1 ").arg(v);
            const int display = int(text.indexOf(word));
            ASSERT_GE(display, 0) << v;
            // the verse's number, its first word and its last word all belong to it
            for (int place : {display - 1, display, display + 3, int(text.indexOf(QStringLiteral("line"), display))}) {
                // The four places are the last digit of the verse number, the "W", the "d" of
                // "Word" and the first "line" after it, which is still in the same verse. An
                // offset error of one would push the first into the wrong verse or miss the round
                // trip.
                const int source = view.FindSourcePos(place);
                EXPECT_EQ(VerseAtPosition(page, 1, source), v) << "verse " << v << " at display " << place;
                EXPECT_EQ(view.FindDisplayPos(source), place) << "verse " << v << " at display " << place;
            }
            // the source position of the word's first character is that character
            EXPECT_EQ(page.mid(view.FindSourcePos(display) - 1, word.size()), word) << v;
            // the parallel text beside a verse belongs to that verse too
            if (twoColumns) {
                // This text sits in the second cell of the row, after the verse's anchor in the
                // source and before the next one.
                const int other = int(text.indexOf(QStringLiteral("Other%1 ").arg(v)));
                EXPECT_EQ(VerseAtPosition(page, 1, view.FindSourcePos(other)), v) << v;
            }
        }
        // every display position survives the round trip
        for (int d = 0; d < view.document()->characterCount() - 1; ++d)
            ASSERT_EQ(view.FindDisplayPos(view.FindSourcePos(d)), d) << d;

        // a place in the text maps to the source in the middle of its verse
        const int inVerse7 = int(page.indexOf(QStringLiteral("Word7 of verse 7 and"))) + 9 + 1;
        // "Word7 of " is nine characters long, so adding 9 leads to the "v" of "verse 7", and 1
        // more turns the index into a source position.
        EXPECT_EQ(text.mid(view.FindDisplayPos(inVerse7), 7), QStringLiteral("verse 7"));
    }
}

// Taking the point of a character and asking for the position there should lead back to it. One
// place of tolerance is allowed, since a hit may fall to the neighbouring gap between characters.
TEST(HtmlViewTest, PointsAndPositions)
{
    ShownView shown;
    THtmlView& view = shown.view;
    view.LoadText(ChapterPage(30));
    const QString text = view.toPlainText();
    for (int v : {1, 5, 9}) {
        const int display = int(text.indexOf(QStringLiteral("Word%1 ").arg(v))) + 2;
        const QPoint point = PointInside(view, display);
        EXPECT_NEAR(view.PositionAtPoint(point), display, 1) << v;
    }
    EXPECT_LT(view.PointOfPosition(int(text.indexOf(QStringLiteral("Word2 ")))).y(),
              view.PointOfPosition(int(text.indexOf(QStringLiteral("Word9 ")))).y());
}

TEST(HtmlViewTest, TPreviewPages)
{
    THtmlView view;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                         QPageLayout::Millimeter);
    // Nothing has been loaded yet, and an empty view gives no page at all rather than one blank
    // page.
    EXPECT_EQ(personal::PreviewPages(view, a4).PageCount(), 0);

    view.LoadText(QStringLiteral("<p>One short page</p>"));
    EXPECT_EQ(personal::PreviewPages(view, a4).PageCount(), 1);

    view.LoadText(ChapterPage(300));
    const platform::TPreviewPages preview = personal::PreviewPages(view, a4);
    const int pages = preview.PageCount();
    EXPECT_GT(pages, 3);
    EXPECT_GT(preview.ResolutionX, 0);
    // A4 is 210 mm wide, the printable area starts 20 mm in
    EXPECT_NEAR(preview.PaperSize.width(), 210.0 / 25.4 * preview.ResolutionX, 2);
    // Lengths in millimetres are divided by 25.4 to get inches and then multiplied by the
    // resolution. At 600 dots per inch the paper would be about 4961 dots wide and the offset
    // about 472.
    EXPECT_NEAR(preview.PrintableOffset.x(), 20.0 / 25.4 * preview.ResolutionX, 2);
    // A recorded picture of size zero would be a page on which nothing was drawn.
    for (const QPicture& picture : preview.Pages)
        EXPECT_GT(picture.size(), 0u);

    view.SetDefFontSize(24);
    // The same text is loaded again so that the new size applies, which makes the two page counts
    // comparable.
    view.LoadText(ChapterPage(300));
    EXPECT_GT(personal::PreviewPages(view, a4).PageCount(), pages);  // a larger font needs more paper
}

TEST(HtmlViewTest, DefaultsApplyToThePage)
{
    THtmlView view;
    view.SetDefFontName(QStringLiteral("Arial"));
    view.SetDefFontSize(15);
    view.SetDefFontColor(QColor(0x11, 0x22, 0x33));
    view.SetDefBackground(QColor(0xDE, 0xEF, 0xF7));
    view.SetDefHotSpotColor(QColor(0x00, 0x80, 0x00));
    view.LoadText(QStringLiteral("<p>plain <a href=\"go x\">link</a></p>"));

    EXPECT_EQ(view.document()->defaultFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(view.document()->defaultFont().pointSize(), 15);
    EXPECT_EQ(view.palette().color(QPalette::Base), QColor(0xDE, 0xEF, 0xF7));
    EXPECT_EQ(view.palette().color(QPalette::Text), QColor(0x11, 0x22, 0x33));

    // Returns the format of the first link in the page's first block. It reads the document on
    // each call, because the page is loaded again in between. Without a link it gives an empty
    // format, which the colour check would catch before the underline check could pass by mistake.
    auto linkFormat = [&view]() {
        const QTextBlock block = view.document()->begin();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                return it.fragment().charFormat();
        }
        return QTextCharFormat();
    };
    EXPECT_EQ(linkFormat().foreground().color(), QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(linkFormat().fontUnderline());

    // The page is loaded once more after this, so that its links are built with the new setting.
    view.SetUnderlineLinks(true);
    view.LoadText(QStringLiteral("<p>plain <a href=\"go x\">link</a></p>"));
    EXPECT_TRUE(linkFormat().fontUnderline());
}

// The handlers receive the key or character by reference, and clearing it there stops the view
// from acting on it.
TEST(HtmlViewTest, KeyEventsCanBeConsumed)
{
    ShownView shown;
    THtmlView& view = shown.view;
    view.LoadText(ChapterPage(60));
    QList<int> downs;
    QList<QChar> presses;
    QList<int> ups;
    view.OnKeyDown = [&](THtmlView&, int& key, Qt::KeyboardModifiers) {
        downs << key;
        if (key == Qt::Key_PageDown)
            key = 0;  // consumed: the view does not page
    };
    view.OnKeyPress = [&](THtmlView&, QChar& ch) {
        presses << ch;
        // A null character marks the press as consumed, as 0 does for a key.
        if (ch == QLatin1Char('+'))
            ch = QChar();
    };
    view.OnKeyUp = [&](THtmlView&, int& key, Qt::KeyboardModifiers) { ups << key; };

    // The text decides whether there is a character to report: Page Down is sent with none, so
    // only "+" reaches OnKeyPress.
    auto press = [&view](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&view, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&view, &up);
    };
    press(Qt::Key_PageDown, QString());
    EXPECT_EQ(view.VScrollPos(), 0);
    press(Qt::Key_Plus, QStringLiteral("+"));
    EXPECT_EQ(downs, (QList<int>{Qt::Key_PageDown, Qt::Key_Plus}));
    EXPECT_EQ(presses, (QList<QChar>{QLatin1Char('+')}));
    // The release of Page Down is still reported, although its press was consumed.
    EXPECT_EQ(ups, (QList<int>{Qt::Key_PageDown, Qt::Key_Plus}));

    view.OnKeyDown = nullptr;
    press(Qt::Key_PageDown, QString());
    EXPECT_GT(view.VScrollPos(), 0);  // not consumed: the view pages as usual
}

TEST(HtmlViewTest, PicturesResolveAgainstTheBaseFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // A tiny picture made on the spot. It is saved in lower case, while the page names it with
    // capitals and a backslash.
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QDir().mkpath(folder + QStringLiteral("pics"));
    ASSERT_TRUE(dot.save(folder + QStringLiteral("pics/dot.png")));

    THtmlView view;
    view.SetBaseFolder(folder);
    const QString html = QStringLiteral("<p><img src=\"Pics\\Dot.PNG\"></p>");
    view.LoadText(html);
    // Asks the document by the name exactly as the page writes it, which is the name its layout
    // would use.
    const QVariant image =
        view.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("Pics\\Dot.PNG")));
    EXPECT_TRUE(image.isValid());

    // For a web address the document gets no picture.
    const QVariant remote =
        view.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.org/x.png")));
    EXPECT_FALSE(remote.isValid());
}

TEST(HtmlViewTest, RealBookFileShowsNoFootnoteBodies)
{
    LV_REQUIRE_SHARED_DATA();
    THtmlView view;
    ASSERT_TRUE(view.LoadFile(testsupport::SharedProgramDir() + testsupport::StrongsBible() +
                              QStringLiteral("/01_genesis.htm")));
    EXPECT_EQ(view.DocumentTitle(), QStringLiteral("Genesis"));
    const QString text = view.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("In the beginning 7225 God 430 created")));
    // Blanks are taken out, so the check does not depend on how words and numbers are spaced. What
    // remains shows the end of verse 4 running directly into the 5 of the next verse, with nothing
    // of the note between them.
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(compact.contains(QStringLiteral("darkness2822.5AndGod"))) << "the note after verse 4 is gone";
    EXPECT_FALSE(text.contains(QStringLiteral("Heb. between the light")));
    EXPECT_FALSE(text.contains(QLatin1Char('<')));
}

// Each rule has to end up in a block of its own. If the following text shared its block, the rule
// would be drawn with that text instead of above it.
TEST(HtmlViewTest, RulesStayAboveTheTextAfterThem)
{
    // a rule followed by an anchor or a link, as the chapter pages have it
    THtmlView view;
    view.LoadText(
        QStringLiteral("<h1>Head</h1><font size=+1><hr/>\r\n<a name=\"1\"><a href=\"verse 1\">1</a>Verse "
                       "one<BR></font><hr/><a name=\"footnote_1\"></a><a href=\"#1\">[1]</a>Note"));
    for (const char* text : {"Verse one", "Note"}) {
        const QTextBlock block = view.document()->find(QString::fromLatin1(text)).block();
        ASSERT_TRUE(block.isValid()) << text;
        EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) << text;
        // A block that began with a blank, as the line break after a rule in the source might
        // leave, would set its text in from the margin.
        EXPECT_TRUE(block.text().startsWith(QChar(0x200B)) || !block.text().startsWith(QLatin1Char(' '))) << text;
    }
    EXPECT_EQ(view.toPlainText().count(QStringLiteral("Verse one")), 1);
    view.SelectAll();
    // A zero-width space may stand in the document, but it must not come out in copied text.
    EXPECT_FALSE(view.SelText().contains(QChar(0x200B)));
    EXPECT_TRUE(view.SelText().contains(QStringLiteral("1Verse one")));
}

// A chapter is one paragraph of lines: a line that opens with a Hebrew letter (a psalm's
// acrostic heading) leaves it running left to right; markup
// that asks for right to left still gets it.
TEST(HtmlViewTest, AHebrewLetterFirstDoesNotTurnThePageRightToLeft)
{
    THtmlView view;
    // The first letter with a direction in this paragraph is Hebrew, because digits have none, and
    // Qt would otherwise take the paragraph's direction from it. The breaks keep both verses in
    // one block, so the block found by "Blessed" is the one with the Hebrew letter.
    view.LoadText(
        QString::fromUtf8("<a name=\"1\"></a>1 <b>\u05D0 ALEPH.</b><br/> Blessed are the undefiled<br>"
                          "<a name=\"2\"></a>2 Blessed are they<br><p dir=\"rtl\">\u05D1\u05E8</p>"));
    const QTextBlock first = view.document()->find(QStringLiteral("Blessed")).block();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.textDirection(), Qt::LeftToRight);
    const QTextBlock hebrew = view.document()->find(QString::fromUtf8("\u05D1\u05E8")).block();
    ASSERT_TRUE(hebrew.isValid());
    EXPECT_EQ(hebrew.textDirection(), Qt::RightToLeft);
}

// Pictures and style sheets named by a page are read from the readable folders only:
// "..", absolute names and symbolic links out of them are refused.
TEST(HtmlViewTest, APageReadsNothingFromOutsideItsFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/kjv")));
    ASSERT_TRUE(QDir().mkpath(outside));
    // An ASSERT leaves only the function it stands in and needs that function to return nothing,
    // as this lambda does.
    const auto write = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("p { color: red }");
    };
    write(program + QStringLiteral("/kjv/inside.css"));
    write(outside + QStringLiteral("/secret.css"));
    // The link lies inside the readable folder and its target outside, so its path alone looks
    // acceptable.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/secret.css"), program + QStringLiteral("/kjv/link.css")));

    THtmlView view;
    // loadResource() is virtual, so a call through the base class runs the view's own version.
    QTextBrowser& browser = view;  // the view's resource loader, as the document calls it
    view.SetBaseFolder(program + QStringLiteral("/kjv"));
    // Names are resolved from kjv, while reading is allowed in the whole program folder above it.
    view.SetReadableFolders({program, QString()});
    struct Case {
        QString name;
        bool read;
    };
    // From program/kjv two steps up lead to the temporary folder, so the ".." names point at a
    // file that does exist. A false result therefore means refused, not missing.
    const Case cases[] = {
        {QStringLiteral("inside.css"), true},
        {QStringLiteral("INSIDE.CSS"), true},
        {program + QStringLiteral("/kjv/inside.css"), true},
        {QStringLiteral("../../outside/secret.css"), false},
        {QStringLiteral("..\\..\\outside\\secret.css"), false},
        {outside + QStringLiteral("/secret.css"), false},
        {QUrl::fromLocalFile(outside + QStringLiteral("/secret.css")).toString(), false},
        {QStringLiteral("link.css"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser.loadResource(QTextDocument::StyleSheetResource, QUrl(c.name)).isValid(), c.read)
            << c.name.toStdString();

    // the pages a link leads to: the same rule
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("/kjv/inside.htm"), "<p>inside page</p>"));
    ASSERT_TRUE(testsupport::WriteFile(outside + QStringLiteral("/secret.htm"), "<p>secret page</p>"));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/secret.htm"), program + QStringLiteral("/kjv/link.htm")));
    for (const QString& href : {QStringLiteral("../../outside/secret.htm"), outside + QStringLiteral("/secret.htm"),
                                QStringLiteral("link.htm#top")}) {
        // A fresh start page for each link, so the check sees only what this click brought in.
        view.LoadText(QStringLiteral("<p>start</p>"));
        view.HotSpotClick(href);
        EXPECT_FALSE(view.toPlainText().contains(QStringLiteral("secret"))) << href.toStdString();
    }
    // The counterpart to the refusals: the same kind of link opens a page inside the folder,
    // whatever its letter case.
    view.HotSpotClick(QStringLiteral("INSIDE.HTM"));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("inside page")));

    // a view without readable folders (on its own, as in a dialog) shows what it is given
    view.SetReadableFolders({});
    // The name is one of those refused above. With an empty list the restriction is gone, and it
    // is read relative to the base folder, which is still kjv.
    EXPECT_TRUE(
        browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("../../outside/secret.css")))
            .isValid());
}
