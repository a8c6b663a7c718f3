// The conversions of the importer that need no SWORD library: markup of entries,
// the written file formats and the record of what an import made.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/test_support.h"
#include "tools/import/book_table.h"
#include "tools/import/driver_check.h"
#include "tools/import/formats.h"
#include "tools/import/markup.h"
#include "tools/import/output_tree.h"

using namespace lvimport;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stand in the
// namespace of QString itself. These macros open that namespace when Qt was built inside one and
// are empty otherwise. Without the overload a failed comparison would list the single QChar
// elements instead of readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// One row of the table below. The strings are UTF-8 bytes, as they hold Hebrew letters and curly
// quotes, and have to be decoded with fromUtf8 before use.
struct VerseCase {
    const char* name;
    const char* raw;
    // Strong's numbers are written as bare digits after their word, so a digit of the text itself
    // would look just like one. With true the numbers stay and the text's own digits go: "in" with
    // H1 before "12 days" becomes "in 1 days". With false it is the other way round.
    bool strongs;
    const char* html;
};

// No row names its markup: the test below works it out from the raw text. Each row pins the whole
// output, blanks included, so a change in how blanks are joined shows up in many rows at once.
const VerseCase kVerseCases[] = {
    {"numbers follow their words, leading zeros dropped",
     "In the <w lemma=\"strong:H7225\">beginning</w> <w lemma=\"strong:H0430\">God</w>.", true,
     "In the beginning 7225 God 430."},
    {"a word with two numbers", "<w lemma=\"strong:G3588 strong:G2316\">God</w> is", true, "God 3588 2316 is"},
    {"numbers dropped in a text without Strong's numbers",
     "<w lemma=\"strong:H0430\">God</w> <w lemma=\"strong:H1254\">created</w>", false, "God created"},
    {"letters after the end tag stay with their word",
     "<w lemma=\"strong:G3588\">He tha</w>t <w lemma=\"strong:G2983\">receiveth</w>", true,
     "He that 3588 receiveth 2983"},
    {"words glued to the numbers get a blank", "<w lemma=\"strong:H1\">a</w><w lemma=\"strong:H2\">b</w>", true,
     "a 1 b 2"},
    {"added words in italics", "and <transChange type=\"added\">it was</transChange> good", false,
     "and <i>it was</i> good"},
    {"footnote without its anchor reference",
     "light.<note placement=\"foot\"><reference type=\"annotateRef\">1.4 </reference>Heb. between</note>", true,
     "light.<n>Heb. between</n>"},
    {"digits of a note leave a Strong's text with their words",
     "slew.<note placement=\"foot\">1ch 11:11 he lift: Heb. slain</note>", true, "slew.<n>he lift: Heb. slain</n>"},
    {"digits of a note stay in a text without numbers", "slew.<note placement=\"foot\">see 1Ch 11:11</note>", false,
     "slew.<n>see 1Ch 11:11</n>"},
    {"digits of the text itself leave a Strong's text", "<w lemma=\"strong:H1\">in</w> 12 days", true, "in 1 days"},
    {"an empty note disappears", "word<note placement=\"foot\"><reference type=\"annotateRef\">1:1</reference></note>.",
     false, "word."},
    {"the word after a note is a word of its own",
     "God<note placement=\"foot\">Elohim</note><w lemma=\"strong:H1254\">created</w>", false,
     "God<n>Elohim</n> created"},
    {"cross-reference notes leave the text",
     "sacrifice,’<note type=\"crossReference\"><reference>Hosea 6:6</reference></note>for I came", false,
     "sacrifice,’ for I came"},
    {"words of Christ in red letters", "<q marker=\"\" who=\"Jesus\">For God so loved</q>", false,
     "<font color=firebrick>For God so loved</font>"},
    {"red letters end where the words of Christ end", "said, <q marker=\"\" who=\"Jesus\">Take these</q>; and", false,
     "said, <font color=firebrick>Take these</font>; and"},
    {"red letters hold the numbers of their last word",
     "<q who=\"Jesus\" marker=\"\"><w lemma=\"strong:G2222\">life</w>.</q> And", true,
     "<font color=firebrick>life 2222.</font> And"},
    {"a note inside the words of Christ stays whole",
     "<q who=\"Jesus\" marker=\"\">only born<note placement=\"foot\">a note</note> Son</q>", false,
     "<font color=firebrick>only born<n>a note</n> Son</font>"},
    {"a quotation of someone else is not red", "<q who=\"Peter\" marker=\"\">Lord</q>, he said", false,
     "Lord, he said"},
    {"a wj element", "<wj>I am</wj> he", false, "<font color=firebrick>I am</font> he"},
    {"quotation milestones within the verse",
     "He said, <q who=\"Jesus\" sID=\"q1\" marker=\"\"/>Come<q eID=\"q1\" marker=\"\"/>. They came", false,
     "He said, <font color=firebrick>Come</font>. They came"},
    {"GBF red letters", "said<FR> I am<Fr> he", false, "said <font color=firebrick>I am</font> he"},
    {"a psalm title is part of the first verse",
     "<title canonical=\"true\" type=\"psalm\">A Psalm of David.</title> <lg sID=\"x\"/><l sID=\"y\"/>LORD, how", false,
     "A Psalm of David. LORD, how"},
    {"other headings as bold text the filter keeps",
     "<title><foreign>ב BETH.</foreign></title> <lg sID=\"a\"/>Wherewithal", false, "<b>ב BETH.</b><br/> Wherewithal"},
    {"a heading at the end leaves no break behind", "Amen. <title type=\"x-colophon\">Written from Rome.</title>",
     false, "Amen. <b>Written from Rome.</b>"},
    {"a glossary between division milestones is not verse text",
     "Amen.<div sID=\"g1\" type=\"glossary\"/>Abba: father<div eID=\"g1\" type=\"glossary\"/>", false, "Amen."},
    {"speakers in italics", "<speaker>Beloved</speaker>Let him kiss me", false, "<i>Beloved</i> Let him kiss me"},
    {"leftover USFM character markers go", "<note placement=\"foot\">the \\nd LORD\\+nd*</note>", false,
     "<n>the LORD</n>"},
    {"line breaks and runs of blanks become one blank", "a\r\n\t b  <lb type=\"x-p\"/> c", false, "a b c"},
    {"numeric character references become characters", "&#1488;&#x5D1; &amp; &lt;", false, "אב &amp; &lt;"},
    {"markup markers in the text cannot start a line's marker", "a &lt;p&gt; b", false, "a &lt;p&gt; b"},
    {"GBF numbers, italics and notes", "God<WH0430> <FI>was<Fi><RF>a note<Rf>", true,
     "God 430 <i>was</i><n>a note</n>"},
    {"ThML Strong's numbers", "God<sync type=\"Strongs\" value=\"H430\"/> made", true, "God 430 made"},
};

}  // namespace

TEST(ImportMarkup, Verses)
{
    for (const VerseCase& c : kVerseCases) {
        // GBF is recognised by "<WH" or "<FR>" and ThML by "<sync"; whatever has none of these is
        // converted as OSIS. A new GBF row holding, say, just a "<RF>" note would therefore be
        // read as OSIS unless this condition is extended.
        const Markup markup = QString::fromUtf8(c.raw).contains(QLatin1String("<WH")) ||
                                      QString::fromUtf8(c.raw).contains(QLatin1String("<FR>"))
                                  ? Markup::Gbf
                              : QString::fromUtf8(c.raw).contains(QLatin1String("<sync")) ? Markup::ThML
                                                                                          : Markup::Osis;
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the name
        // tells which one failed. No list of open quotations is passed, so each row stands alone
        // and nothing carries over from the row before.
        EXPECT_EQ(ConvertVerse(QString::fromUtf8(c.raw), markup, c.strongs).html, QString::fromUtf8(c.html)) << c.name;
    }
}

TEST(ImportMarkup, WordsOfChristGoOnIntoTheNextVerses)
{
    // a run of milestones: it starts in one verse and ends in a later one; each verse
    // closes what it opens, and the end mark need not repeat who speaks
    const QStringList raws = {
        QStringLiteral("And he said, <q who=\"Jesus\" sID=\"q7\" marker=\"\"/>Follow me."),
        QStringLiteral("<title>A heading</title>I will make you fishers."),
        QStringLiteral("Come now<q eID=\"q7\" marker=\"\"/>. And they left"),
        QStringLiteral("their nets."),
    };
    // The second entry is a placeholder that is never compared: the loop checks that verse by its
    // properties and then goes on.
    const QStringList expected = {
        QStringLiteral("And he said, <font color=firebrick>Follow me.</font>"),
        QString(),
        QStringLiteral("<font color=firebrick>Come now</font>. And they left"),
        QStringLiteral("their nets."),
    };
    // This list is the one thing the calls share. The second verse has no q element at all, so its
    // red markup can come just from what the first call left here. That is why verses have to be
    // converted in reading order with the same list.
    QStringList open;
    for (int i = 0; i < raws.size(); ++i) {
        const Converted c = ConvertVerse(raws[i], Markup::Osis, false, &open);
        // The exact place of the heading relative to the red markup is left open here. What counts
        // is that one font element is opened and that it is closed at the end of the verse, so
        // nothing runs over into the next one.
        if (i == 1) {
            // a heading inside a run: the verse opens and closes the red markup once
            EXPECT_EQ(c.html.count(QStringLiteral("<font ")), 1);
            EXPECT_TRUE(c.html.endsWith(QLatin1String("</font>")));
            continue;
        }
        EXPECT_EQ(c.html, expected[i]) << i;
        // The flag is also set for a verse that merely continues or ends a run, such as the third,
        // which has an end mark but no start mark. The last verse comes after the end and must
        // report false.
        EXPECT_EQ(c.redLetters, i != 3) << i;
    }
    // The end mark with the matching eID has to take the run out of the list. An entry left behind
    // would turn the verses that follow red as well.
    EXPECT_TRUE(open.isEmpty());
}

// In a book file a verse is one line that starts with "<p>" and a chapter one that starts with
// "<h4>", as the descriptor declares them. The same tags or a line break inside a verse would look
// like the start of another verse or chapter.
TEST(ImportMarkup, VerseNeverHoldsALineBreakOrMarker)
{
    // Both kinds of line ending and both marker tags occur in the input, so each check below has
    // something to catch.
    const QString raw = QStringLiteral("<p>a</p>\n<h4>b</h4>\r\n<div type=\"paragraph\">c</div>");
    const QString html = ConvertVerse(raw, Markup::Osis, false).html;
    EXPECT_FALSE(html.contains(QLatin1String("<p>")));
    EXPECT_FALSE(html.contains(QLatin1String("<h4>")));
    EXPECT_FALSE(html.contains(QLatin1Char('\n')));
    EXPECT_FALSE(html.contains(QLatin1Char('\r')));
}

// A reference reaches the caller by one of two ways: by its osisRef attribute or, lacking that, by
// its text. Both are collected as they are read, apart from the HTML, so a cross-reference note is
// still reported although it leaves the verse.
TEST(ImportMarkup, VerseReportsItsReferences)
{
    const Converted c = ConvertVerse(
        QStringLiteral("x<note type=\"crossReference\"><reference subType=\"x-origin\" type=\"annotateRef\">1:1 "
                       "</reference><reference>Exodus 23:13; Psalm 16:4</reference></note> y "
                       "<reference osisRef=\"John.3.16\">here</reference>"),
        Markup::Osis, false);
    EXPECT_EQ(c.html, QStringLiteral("x y here"));
    // The text comes as one string, not split at the semicolon; taking it apart is left to whoever
    // reads the list. The annotateRef "1:1" is missing because it names the note's own verse and
    // points nowhere else.
    EXPECT_EQ(c.textRefs, QStringList{QStringLiteral("Exodus 23:13; Psalm 16:4")});
    EXPECT_EQ(c.osisRefs, QStringList{QStringLiteral("John.3.16")});
}

// Comments differ from verses: references with an osisRef become links, paragraphs become breaks
// and notes are dropped.
TEST(ImportMarkup, Comments)
{
    // A division's start mark (sID) gives no break, while the end mark (eID) of an x-p division
    // gives one "<br/>". Blanks around a break vanish, and the cells of a table row are joined by
    // one blank, hence "God creates. (1-2)".
    const Converted c = ConvertComment(
        QStringLiteral("<div type=\"x-milestone\" sID=\"pv1\"/><title type=\"x-ms\">Genesis</title> <div sID=\"g3\" "
                       "type=\"introduction\"/> <div sID=\"g4\" type=\"x-p\"/> Text, <reference "
                       "osisRef=\"1John.5.20\">1Jo 5:20</reference>.<div eID=\"g4\" type=\"x-p\"/> <hi "
                       "type=\"bold\">Verses 3-5</hi> <div eID=\"x\" type=\"x-p\"/> <table> <row><cell>God "
                       "creates.</cell><cell>(1-2)</cell></row> </table><note>dropped</note>"),
        Markup::Osis);
    EXPECT_EQ(c.html, QStringLiteral("<b>Genesis</b><br/>Text, <a href=\"1John 5:20\">1Jo 5:20</a>.<br/><b>Verses "
                                     "3-5</b><br/>God creates. (1-2)"));
    // The list keeps the reference in its OSIS form with dots, while the link in the HTML has the
    // form "1John 5:20".
    EXPECT_EQ(c.osisRefs, QStringList{QStringLiteral("1John.5.20")});
}

// Linking takes two steps. ConvertComment links what it can read as OSIS and collects the rest in
// textRefs, keeping their places in its HTML; LinkTextReferences then asks a callback for each
// target. The HTML of the first step is thus not finished until the second has run.
TEST(ImportMarkup, ReferencesGivenAsTextBecomeLinksWhereTheyArePlaced)
{
    // an osisRef that is no OSIS reference (as the Scofield notes write them) is read as
    // a reference given as text, the text being the attribute: the text shown may leave
    // the book out ("66:22" of Isaiah in a note on Genesis)
    const Converted c = ConvertComment(
        QStringLiteral("See <reference>Ps 23:1</reference> and "
                       "<reference>nowhere</reference>, <reference "
                       "osisRef=\"John.3.16\">Jn 3:16</reference>; <reference "
                       "osisRef=\"mr 16:15 mr 16:16\">Mark 16:15,16</reference>. <hi type=\"italic\">(See \"<reference "
                       "osisRef=\"Scofield:Joh 1:1\">John 1:1</reference>\")</hi>, <reference "
                       "osisRef=\"isa 66:22\">66:22</reference>"),
        Markup::Osis);
    // The list follows the order of the text and holds what the callback will be asked about.
    // "Scofield:Joh 1:1" has lost its prefix, and "nowhere" is kept, since at this point nobody
    // has tried to read it.
    EXPECT_EQ(c.textRefs,
              (QStringList{QStringLiteral("Ps 23:1"), QStringLiteral("nowhere"), QStringLiteral("mr 16:15 mr 16:16"),
                           QStringLiteral("Joh 1:1"), QStringLiteral("isa 66:22")}));
    EXPECT_EQ(c.osisRefs, QStringList{QStringLiteral("John.3.16")});
    // The callback returns the link target for a reference text, or an empty string when it knows
    // none. For "nowhere" the answer is empty, so the words stay without a link. John 3:16 has no
    // branch here because its link is already made.
    const QString html = LinkTextReferences(c.html, [](const QString& text) {
        if (text == QLatin1String("mr 16:15 mr 16:16"))
            return QStringLiteral("Mark 16:15-16");
        if (text == QLatin1String("Joh 1:1"))
            return QStringLiteral("John 1:1");
        if (text == QLatin1String("isa 66:22"))
            return QStringLiteral("Isa 66:22");
        return text == QLatin1String("Ps 23:1") ? QStringLiteral("Ps 23:1") : QString();
    });
    // Only the target comes from the callback; the words shown remain those of the source. So
    // "66:22" stays as short as it was while its link leads to "Isa 66:22".
    EXPECT_EQ(html, QStringLiteral(
                        "See <a href=\"Ps 23:1\">Ps 23:1</a> and nowhere, <a href=\"John 3:16\">Jn "
                        "3:16</a>; <a href=\"Mark 16:15-16\">Mark 16:15,16</a>. <i>(See \"<a href=\"John 1:1\">John "
                        "1:1</a>\")</i>, <a href=\"Isa 66:22\">66:22</a>"));
}

// Articles use "<br>" where comments use "<br/>". Breaks at the start of an article are dropped,
// and several in a row with just blanks between them shrink to one, as the second row shows.
TEST(ImportMarkup, Articles)
{
    struct Case {
        const char* raw;
        // Stated in each row, unlike in the verse table, because a plain text has no tag to be
        // recognised by. In plain text "<" and "&" are escaped and a line break becomes "<br>".
        Markup markup;
        // The "word:" targets have to be valid attribute values. In the row with PRIEST the
        // entities already present stay as they are, while the bare "&" and "<" are escaped;
        // escaping everything blindly would turn "&amp;" into "&amp;amp;".
        const char* html;
    } cases[] = {
        {"<entryFree n=\"1\"> <orth>אב</orth><lb/> <orth rend=\"bold\" type=\"trans\">'âb</orth> <pron "
         "rend=\"italic\">awb</pron><lb/> <def>A primitive word;<lb/> <hi rend=\"italic\">father</hi>, <ref "
         "target=\"StrongsHebrew:24\">H24</ref></def> </entryFree>",
         Markup::Tei, "<b>אב</b><br><b>'âb</b> <i>awb</i><br>A primitive word;<br><i>father</i>, H24"},
        {"<entryFree><orth>Α</orth> <orth type=\"writing\">*A</orth> <pron>al'-fah</pron><lb/> <lb/> "
         "<def>first</def></entryFree>",
         Markup::Tei, "<b>Α</b> <i>al'-fah</i><br>first"},
        {"<def> <lb/>→ Lineage of <ref osisRef=\"Exod.6.16-Exod.6.20\">Ex 6:16-20</ref></def>", Markup::Tei,
         "→ Lineage of <a href=\"Exod 6:16-20\">Ex 6:16-20</a>"},
        // a link to another article looks its headword up; one into a lexicon stays its text
        {"<def>See <ref target=\"Nave:FAITH IN CHRIST\">FAITH IN CHRIST</ref></def>", Markup::Tei,
         "See <a href=\"word:FAITH IN CHRIST\">FAITH IN CHRIST</a>"},
        {"<def>See <ref target=\"Nave:PRIEST, HIGH &amp; &quot;LOW&quot; & <x\">PRIEST</ref></def>", Markup::Tei,
         "See <a href=\"word:PRIEST, HIGH &amp; &quot;LOW&quot; &amp; &lt;x\">PRIEST</a>"},
        {"<def>See <ref target=\"StrongsGreek:26\">G26</ref> and <ref>nothing</ref></def>", Markup::Tei,
         "See G26 and nothing"},
        // a reference by an osisRef that is no OSIS one shows its text only
        {"<def>See <reference osisRef=\"isa 66:22\">66:22</reference>.</def>", Markup::Tei, "See 66:22."},
        {"a < b & c\nnext", Markup::Plain, "a &lt; b &amp; c<br>next"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertArticle(QString::fromUtf8(c.raw), c.markup), QString::fromUtf8(c.html)) << c.raw;
}

// The guess rests on tags typical of one markup: entryFree for TEI, a w element with a lemma for
// OSIS, "<WH" numbers for GBF and ordinary HTML tags for ThML.
TEST(ImportMarkup, GuessesTheMarkupOfModulesWithoutSourceType)
{
    EXPECT_EQ(GuessMarkup(QStringLiteral("<entryFree n=\"1\"><orth>x</orth></entryFree>")), Markup::Tei);
    EXPECT_EQ(GuessMarkup(QStringLiteral("a <w lemma=\"strong:H1\">b</w>")), Markup::Osis);
    EXPECT_EQ(GuessMarkup(QStringLiteral("a<WH0430> b")), Markup::Gbf);
    EXPECT_EQ(GuessMarkup(QStringLiteral("a <b>b</b><br/>")), Markup::ThML);
    // A "<" followed by a blank opens no tag. Taking it for markup would send the text through a
    // tag parser instead of the plain conversion, which escapes it.
    EXPECT_EQ(GuessMarkup(QStringLiteral("a < b")), Markup::Plain);
}

// A reference that cannot be read yields an empty list instead of an error, so callers have to
// expect no passages at all.
TEST(ImportReferences, OsisRefs)
{
    struct Case {
        const char* ref;
        // A passage is book, chapter, first verse and last verse, where a last verse of 0 means a
        // single verse. Verses 16 to 20 of Exodus 6 are {2, 6, 16, 20}. As one passage cannot span
        // chapters, Gen.1.31-Gen.2.3 keeps just its first verse, and a whole chapter such as Ps.23
        // becomes its verse 1.
        QList<Passage> passages;
    } cases[] = {
        {"Gen.1.1", {{1, 1, 1, 0}}},
        {"Exod.6.16-Exod.6.20", {{2, 6, 16, 20}}},
        {"Bible:Ps.23", {{19, 23, 1, 0}}},
        {"Gen.1.31-Gen.2.3", {{1, 1, 31, 0}}},
        {"John.3.16 Rom.5.8", {{43, 3, 16, 0}, {45, 5, 8, 0}}},
        {"Tob.1.1", {}},
        {"Gen.x.1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseOsisRef(QString::fromLatin1(c.ref)), c.passages) << c.ref;
}

TEST(ImportReferences, ListsInTheCrossReferenceForm)
{
    // The input is out of order on purpose. Sorting puts Genesis before Matthew, the double 2:4 is
    // written once, and {1, 2, 9, 9} ends where it starts and so is written as plain 9. Verses of
    // one chapter share its number: "Ge 2:4,7,9".
    EXPECT_EQ(FormatReferences({{40, 19, 4, 6}, {1, 2, 7, 0}, {1, 1, 26, 0}, {1, 2, 4, 0}, {1, 2, 4, 0}, {1, 2, 9, 9}}),
              QStringLiteral("Ge 1:26; Ge 2:4,7,9; Mt 19:4-6"));
    EXPECT_EQ(FormatReferences({{22, 1, 1, 0}, {62, 5, 20, 0}}), QStringLiteral("Song 1:1; 1Jo 5:20"));
    // Book 67 lies beyond the last book and chapter 0 does not exist. Such passages are left out,
    // and when none remain the result is empty, without stray separators.
    EXPECT_EQ(FormatReferences({{67, 1, 1, 0}, {1, 0, 1, 0}}), QString());
    // Link targets use other book names than the lists do: "1John" and "Gen" here, "1Jo" and "Ge"
    // above. The two forms are not interchangeable.
    EXPECT_EQ(PassageLinkTarget({62, 5, 20, 0}), QStringLiteral("1John 5:20"));
    EXPECT_EQ(PassageLinkTarget({1, 1, 1, 3}), QStringLiteral("Gen 1:1-3"));
}

TEST(ImportFormats, Windows1252WithCharacterReferences)
{
    // Curly quotes, the dash and the euro sign have places of their own in this code page between
    // 0x80 and 0x9F, which Latin-1 leaves to control characters. Encoding as Latin-1 would lose
    // them.
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("café – “x” €")), QByteArray("caf\xE9 \x96 \x93x\x94 \x80"));
    // The last letter lies beyond U+FFFF and takes two UTF-16 units in a QString. It has to become
    // one reference with the full code point, 120068, not one for each half.
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("אב → 𝔄")), QByteArray("&#1488;&#1489; &#8594; &#120068;"));
}

TEST(ImportFormats, ArticlesStayWithinTheSizeLimit)
{
    const QByteArray heading = "<h4>X</h4>\r\n";
    // Starts as true so that the check after the first call proves the function clears the flag
    // and does not merely leave it alone.
    bool cut = true;
    const QByteArray small = FitArticle(heading, "short", 100, &cut);
    EXPECT_FALSE(cut);
    EXPECT_EQ(small, heading + "short\r\n");

    // exactly at the limit is kept whole
    const QByteArray body(100 - heading.size() - 2, 'a');
    // The limit covers heading, body and closing line break together: 12 + 86 + 2 bytes make
    // exactly 100. A limit tested with "less than" would cut this article needlessly.
    EXPECT_EQ(FitArticle(heading, body, 100, &cut).size(), 100);
    EXPECT_FALSE(cut);

    // one byte more is cut between tags and references
    QByteArray longBody;
    // Each round adds 25 bytes, so the body ends at 300, well beyond the limit of 120 used below.
    while (longBody.size() < 300)
        longBody += "word <b>bold</b> &#1488; ";
    const QByteArray fitted = FitArticle(heading, longBody, 120, &cut);
    EXPECT_TRUE(cut);
    EXPECT_LE(fitted.size(), 120);
    EXPECT_TRUE(fitted.endsWith(" &#8230;\r\n"));
    // The closing " &#8230;\r\n" is 10 bytes long: a blank, seven for the reference and two for
    // the line break. What is left between it and the heading is the part of the body that was
    // kept.
    const QByteArray kept = fitted.mid(heading.size(), fitted.size() - heading.size() - 10);
    // As many opening as closing signs means that no tag and no character reference was cut in
    // two. Half a reference would show up as stray characters in the article.
    EXPECT_EQ(kept.count('<'), kept.count('>'));
    EXPECT_EQ(kept.count('&'), kept.count(';'));
}

TEST(ImportFormats, DictionaryFiles)
{
    const DictionaryFiles d =
        MakeDictionary(QStringLiteral("Test Lexicon"), {{QStringLiteral("00001"), QStringLiteral("<b>אב</b> father")},
                                                        {QStringLiteral("00002"), QStringLiteral("agápē – “x”")}});
    // in ASCII, so that every code page reads the same letters
    EXPECT_EQ(d.articles,
              QByteArray("<h4>00001</h4>\r\n<b>&#1488;&#1489;</b> father\r\n<h4>00002</h4>\r\nag&#225;p&#275; "
                         "&#8211; &#8220;x&#8221;\r\n"));
    // After the title the index holds two lines per article: the headword and the byte offset of
    // its heading in the articles file. The first article takes 16 bytes for its heading line and
    // 30 for its text, so the second starts at 46. Offsets have to be counted after encoding, as
    // one Hebrew letter grows to seven bytes.
    EXPECT_EQ(d.index,
              "Test Lexicon\r\n00001\r\n0\r\n00002\r\n" + QByteArray::number(d.articles.indexOf("<h4>00002")) + "\r\n");

    // a headword beyond ASCII makes the index UTF-8 with a byte-order mark
    for (const QString& word : {QStringLiteral("λόγος"), QStringLiteral("café")}) {
        const DictionaryFiles u = MakeDictionary(QStringLiteral("Words"), {{word, QStringLiteral("word")}});
        // "café" would fit Windows-1252, yet it too switches the index to UTF-8: being outside
        // ASCII is what decides, not being outside the code page.
        EXPECT_TRUE(u.index.startsWith("\xEF\xBB\xBFWords\r\n")) << word.toStdString();
        EXPECT_TRUE(u.index.contains(word.toUtf8())) << word.toStdString();
    }

    // an article beyond the limit is shortened, and the offsets still fit the file
    const DictionaryFiles big = MakeDictionary(
        QStringLiteral("Big"),
        {{QStringLiteral("A"), QString(70000, QLatin1Char('x'))}, {QStringLiteral("B"), QStringLiteral("b")}});
    EXPECT_EQ(big.cut, 1);
    // Split at the line feed, the lines are title, "A", its offset, "B" and its offset, so index 4
    // is where B starts. Each line still ends in a carriage return, which trimmed() removes before
    // the number is read.
    const QList<QByteArray> lines = big.index.split('\n');
    // Article A starts at 0, so the offset of B equals the full size of A with its heading and
    // line breaks. This makes it a direct check of the limit.
    EXPECT_LE(lines[4].trimmed().toInt(), kArticleLimit);
    EXPECT_TRUE(big.articles.mid(lines[4].trimmed().toInt()).startsWith("<h4>B</h4>"));
}

TEST(ImportFormats, ModuleDescriptorAndBookFile)
{
    ModuleInfo info;
    info.name = QStringLiteral("Test Bible");
    info.shortName = QStringLiteral("TB");
    info.strongs = true;
    Book john;
    john.book = 43;
    // One chapter with two verses, each a number with its text. The second is empty to show below
    // that it still gets a line.
    john.chapters = {{{1, QStringLiteral("In the beginning")}, {2, QString()}}};
    const QByteArray ini = DescriptorFile(info, {john});
    // The literal is split after the byte-order mark because a hex escape in C++ takes in every
    // hex digit that follows. Joined up, the B of "BibleName" would become part of "\xBF".
    EXPECT_TRUE(
        ini.startsWith("\xEF\xBB\xBF"
                       "BibleName = Test Bible\r\n"));
    // Much of this is derived from the one book given: number 43 lies in the New Testament, so the
    // Old one is marked N, and its file name and abbreviations come from the book table.
    for (const char* line :
         {"StrongNumbers = Y\r\n", "OldTestament = N\r\n", "NewTestament = Y\r\n", "EnglishPsalms = Y\r\n",
          "ChapterSign = <h4>\r\n", "VerseSign = <p>\r\n", "BookQty = 1\r\n", "PathName = 43_john.htm\r\n",
          "FullName = John\r\n", "ShortName = John Joh. Joh Jn Jhn\r\n", "ChapterQty = 1\r\n"})
        EXPECT_TRUE(ini.contains(line)) << line;

    const QByteArray book = BookFile(john);
    EXPECT_TRUE(book.startsWith("\xEF\xBB\xBF<html>"));
    // Verse 2 has no text but keeps its line, "<p>2", so the verses after an empty one would not
    // move up by a place.
    EXPECT_TRUE(book.contains("\r\n<h4>John 1</h4>\r\n<p>1 In the beginning\r\n<p>2\r\n")) << book.constData();
}

TEST(ImportFormats, AlphabetOfTheModuleLanguage)
{
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    struct Case {
        const char* lang;
        int codePage;
        // The letters follow the basic Latin ones in the result. The empty result covers English,
        // which needs no more letters, a missing language and Russian with code page 1251.
        const char* extra;  // "" for no Alphabet key
    } cases[] = {
        {"es", 1252, "áéíóúüñÁÉÍÓÚÜÑ"},
        {"es-ES", 1252, "áéíóúüñÁÉÍÓÚÜÑ"},
        {"de", 1252, "äöüßÄÖÜ"},
        {"en", 1252, ""},
        {"", 1252, ""},
        {"ru", 1251, ""},
    };
    for (const Case& c : cases) {
        const QString extra = QString::fromUtf8(c.extra);
        // An expected empty string stands for the whole alphabet, not just for the additional
        // letters: the function then returns nothing rather than the plain Latin range. "es-ES"
        // gives the same as "es", so the region does not matter.
        EXPECT_EQ(AlphabetForLanguage(QString::fromLatin1(c.lang), c.codePage),
                  extra.isEmpty() ? QString() : latin + extra)
            << c.lang;
    }
    ModuleInfo info;
    info.name = QStringLiteral("Reina");
    info.alphabet = latin + QStringLiteral("ñÑ");
    EXPECT_TRUE(DescriptorFile(info, {}).contains(QStringLiteral("\r\nAlphabet = %1ñÑ\r\n").arg(latin).toUtf8()));
    info.alphabet.clear();
    // With an empty alphabet the key is left out altogether, not written with an empty value.
    EXPECT_FALSE(DescriptorFile(info, {}).contains("Alphabet"));
}

TEST(ImportFormats, CrossReferenceFiles)
{
    QMap<Passage, QList<Passage>> refs;
    // Entered out of order, chapter 2 before chapter 1, to show that the files come out sorted.
    // The key is the verse that has the references and the value is the list of passages it points
    // to.
    refs[{1, 2, 8, 0}] = {{43, 6, 48, 0}, {43, 6, 51, 0}};
    refs[{1, 1, 3, 0}] = {{62, 5, 20, 0}};
    refs[{66, 22, 21, 0}] = {{1, 3, 15, 0}};
    const QMap<QString, QByteArray> files = CrossReferenceFiles(refs);
    // A file is made per book that has references and is named like the book's text file, but with
    // the ending ini. Inside, the chapter is the section and the verse the key, so 2:8 stands
    // under [2] as "8 = ".
    EXPECT_EQ(files.keys(), (QStringList{QStringLiteral("01_genesis.ini"), QStringLiteral("66_revelation.ini")}));
    EXPECT_EQ(files.value(QStringLiteral("01_genesis.ini")),
              QByteArray("[1]\r\n3 = 1Jo 5:20\r\n[2]\r\n8 = Joh 6:48,51\r\n"));
    EXPECT_EQ(files.value(QStringLiteral("66_revelation.ini")), QByteArray("[22]\r\n21 = Ge 3:15\r\n"));
}

TEST(ImportFormats, BookTable)
{
    // Names are matched regardless of letter case. An unknown book gives 0, which is no valid
    // number since books count from 1, so callers have to check for it before using the result.
    EXPECT_EQ(BookByOsis(QStringLiteral("gen")), 1);
    EXPECT_EQ(BookByOsis(QStringLiteral("Rev")), 66);
    EXPECT_EQ(BookByOsis(QStringLiteral("Tob")), 0);
    EXPECT_EQ(BookFileName(22, QStringLiteral("htm")), QStringLiteral("22_songofsolomon.htm"));
    EXPECT_EQ(LinkName(19), QStringLiteral("Ps"));
    // every link name is one of the book's own abbreviations
    for (int n = 1; n <= kBookCount; ++n)
        EXPECT_TRUE(QString::fromLatin1(BookAt(n)->shortNames).split(QLatin1Char(' ')).contains(LinkName(n))) << n;
}

TEST(ImportOutputTree, ReplacesItsOwnFilesAndLeavesOthersAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    // Two files the importer knows nothing about, one inside a module's folder and one in a shared
    // folder. Both have to survive what follows.
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("kjv/notes.txt"), "mine"));
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("Dictionaries/own.idx"), "own"));

    OutputTree tree(dir.path());
    tree.Load();
    QString error;
    UnitFiles first{QStringLiteral("KJV"),
                    {{QStringLiteral("kjv/setup.ini"), "one"}, {QStringLiteral("kjv/01_genesis.htm"), "gen"}}};
    ASSERT_TRUE(tree.Commit(first, &error)) << error.toStdString();

    // a new import replaces what the last one made and drops what it no longer makes
    OutputTree again(dir.path());
    // This second object shares nothing in memory with the first, so it can know the two files
    // just from the record that Commit left on disk. Load has to come before Commit, or the files
    // of the earlier import would count as someone else's.
    again.Load();
    EXPECT_EQ(again.FilesOf(QStringLiteral("KJV")).size(), 2);
    // The list of a unit is complete, not an addition: the Genesis file is recorded for KJV but
    // missing here, so Commit deletes it. The notes stay because no record names them.
    UnitFiles second{QStringLiteral("KJV"), {{QStringLiteral("kjv/setup.ini"), "two"}}};
    ASSERT_TRUE(again.Commit(second, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("kjv/setup.ini")), QByteArray("two"));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("kjv/01_genesis.htm")));
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("kjv/notes.txt")), QByteArray("mine"));

    // a file it did not make is never overwritten, whatever its letter case
    UnitFiles clash{QStringLiteral("Own"), {{QStringLiteral("dictionaries/OWN.idx"), "x"}}};
    EXPECT_FALSE(again.Commit(clash, &error));
    // The message names the file as it is spelled on disk, not as the unit asked for it, so that
    // the user can find it.
    EXPECT_TRUE(error.contains(QLatin1String("Dictionaries/own.idx"))) << error.toStdString();
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("Dictionaries/own.idx")), QByteArray("own"));

    // nor a file that another module made
    UnitFiles steal{QStringLiteral("Other"), {{QStringLiteral("kjv/setup.ini"), "x"}}};
    // Being recorded is not enough to be replaced; the record has to belong to the same unit name.
    EXPECT_FALSE(again.Commit(steal, &error));
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("kjv/setup.ini")), QByteArray("two"));

    // new files go into a folder that exists under another letter case
    UnitFiles naves{QStringLiteral("Nave"), {{QStringLiteral("dictionaries/nave.idx"), "n"}}};
    // The two refused commits before this one leave the object usable.
    ASSERT_TRUE(again.Commit(naves, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("Dictionaries/nave.idx")));
    // Where file names ignore letter case, exists() is true for "dictionaries" although the folder
    // is called "Dictionaries". The listing gives the real spelling, so a second folder is
    // reported just when both agree.
    EXPECT_FALSE(QDir(root + QStringLiteral("dictionaries")).exists() &&
                 QDir(root).entryList().contains(QStringLiteral("dictionaries")));
}

TEST(ImportOutputTree, RecordLinesCannotLeadOutOfTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("outside.txt"), "keep"));
    // A record line is the unit name, a tab and a path relative to the folder. The three lines are
    // a path that climbs out, an absolute one and a proper one. The tree's root is a subfolder, so
    // "../outside.txt" names a file that really exists within the temporary directory.
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("program/.lumenvera-import/imported.txt"),
                                       "KJV\t../outside.txt\nKJV\t/etc/passwd\nKJV\tkjv/setup.ini\n"));
    OutputTree tree(root + QStringLiteral("program"));
    tree.Load();
    EXPECT_EQ(tree.FilesOf(QStringLiteral("KJV")), QStringList{QStringLiteral("kjv/setup.ini")});
    QString error;
    // This commit is where a bad line would do harm: recorded files that the new import no longer
    // makes are deleted, and "../outside.txt" would be among them had Load kept it.
    ASSERT_TRUE(tree.Commit({QStringLiteral("KJV"), {{QStringLiteral("kjv/setup.ini"), "x"}}}, &error));
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("outside.txt")), QByteArray("keep"));
}

TEST(ImportDrivers, IndexRecordSizesTellTheDriver)
{
    struct Case {
        const char* name;
        const char* declared;
        // The size of an index file in bytes and the number of entries it should hold, Old
        // Testament first. Dividing gives the record size: 241150 / 24115 is 10 for zCom, 289380 /
        // 24115 is 12 for zCom4 and zText4, and 144690 / 24115 is 6 for RawText.
        QList<TestamentIndex> testaments;
        // Empty when the declared driver stands, be it confirmed by the sizes, undecidable for
        // want of index files or without a counterpart to confuse it with. With the entry count
        // unknown, divisibility decides: 241150 is a multiple of 10 but not of 12.
        const char* real;
    } cases[] = {
        // a commentary in the older format whose configuration names the newer driver
        {"zCom data under zCom4", "zCom4", {{241150, 24115}, {82460, 8246}}, "zCom"},
        {"zCom4 data as declared", "zCom4", {{289380, 24115}, {98952, 8246}}, ""},
        {"zText4 data under zText", "zText", {{289380, 24115}, {}}, "zText4"},
        {"only the New Testament", "zCom4", {{}, {82460, 8246}}, "zCom"},
        {"raw text as declared", "RawText", {{144690, 24115}, {49476, 8246}}, ""},
        {"raw text under the 4 driver", "RawText4", {{144690, 24115}, {49476, 8246}}, "RawText"},
        {"unknown versification, sizes only", "zCom4", {{241150, 0}}, "zCom"},
        {"no index files", "zCom4", {{}, {}}, ""},
        {"a driver without a pair", "zLD", {{100, 10}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealDriver(QString::fromLatin1(c.declared), c.testaments), QString::fromLatin1(c.real)) << c.name;
}

TEST(ImportFormats, CopyrightPageKeepsTheAboutTextsBreaksAndLeavesEmptyFactsOut)
{
    const QString page =
        QString::fromUtf8(CopyrightPage(QStringLiteral("Matthew Henry's <Concise>"),
                                        QStringLiteral("First line\\par Second \\qc centred \\pard line\\par\\par See "
                                                       "http://www.crosswire.org/. Caf\\u233? & more"),
                                        {{QStringLiteral("Copyright holder"), QString()},
                                         {QStringLiteral("Distribution licence"), QStringLiteral("Public Domain")}})
                              .mid(3));
    // Either way of writing the apostrophe is accepted, as both show the same in HTML; the angle
    // brackets have to be escaped.
    EXPECT_TRUE(page.contains(QLatin1String("<h2>Matthew Henry&#x27;s &lt;Concise&gt;</h2>")) ||
                page.contains(QLatin1String("<h2>Matthew Henry's &lt;Concise&gt;</h2>")))
        << page.toStdString();
    // A control word takes the one blank after it along, so "Second \qc centred \pard line" keeps
    // single blanks. \pard has to be read as a whole: taken as \par it would break the line and
    // leave a "d" behind. Two \par in a row give an empty line.
    EXPECT_TRUE(page.contains(QLatin1String("First line<br>\r\nSecond centred line<br>\r\n<br>\r\nSee ")))
        << page.toStdString();
    // The full stop after the address ends the sentence and has to stay outside the link, or the
    // link would lead to a wrong address.
    EXPECT_TRUE(page.contains(QLatin1String("<a href=\"http://www.crosswire.org/\">http://www.crosswire.org/</a>.")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Café &amp; more"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("Distribution licence</b></td><td>Public Domain"))) << page.toStdString();
    // A fact without a value loses its label too, so the table has no half-empty rows.
    EXPECT_FALSE(page.contains(QLatin1String("Copyright holder"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QLatin1Char('\\'))) << page.toStdString();
}
