// The passage copy: every combination of the copy options, the verse as the page
// takes it (number, footnotes, Strong's numbers, markup), blanks, and the font of the
// rich text copy.
#include "personal/copy_text.h"

#include "platform/rtf.h"
#include "tests/engine/script_modules.h"
#include "tests/personal/personal_test_util.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace personal;

namespace {

// Fixture that opens a fresh web module at book 43, chapter 3 for every test, so a test may
// overwrite web.Lines or the desired font without touching the next one. Tests that swap in their
// own lines still get the module's name and the passage from the opened chapter, which is why
// invented verses are signed "WEB John 3:1".
class CopyTextTest : public ::testing::Test {
protected:
    TBible web;
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so the chapter is not opened and the test body does not
        // run.
        if (testsupport::SharedProgramDir().isEmpty())
            GTEST_SKIP() << "real modules not found (set LUMENVERA_TEST_DATA or run scripts/test.sh); skipped";
        personaltest::OpenRealChapter(web, "web", 43, 3);
    }
};

// Builds options from plain values so that a table row can hold them. CopyFontParams keeps its
// default. A radio of 0 puts the reference at each verse, while 1 and 2 both put it after the
// passage.
TCopyOptions Options(bool numbers, bool reference, int radio, bool lineBreaks, bool moduleName)
{
    TCopyOptions o;
    o.CopyVerseNumbers = numbers;
    o.AddReference = reference;
    o.Reference = TCopyReference(radio);
    o.AddLineBreaks = lineBreaks;
    o.AddModuleName = moduleName;
    return o;
}

}  // namespace

TEST_F(CopyTextTest, EveryCombinationOfTheOptions)
{
    // two short verses in place of John 3:1-2 of the module
    web.Lines = {QStringLiteral("1 In the <i>beginning</i>"), QStringLiteral("2 God  created")};
    // One row is one setting with the exact text it must give. The rows are a readable sample; the
    // next test covers the remaining settings by rule.
    struct Case {
        bool numbers, reference;
        int radio;
        bool lineBreaks, moduleName;
        const char* expected;
    };
    // With line breaks every verse ends in "\r\n" and the closing reference follows without one.
    // Without them each verse and the closing reference begin with a blank, hence the leading
    // blank in those rows. The sample verses also carry italic tags and a doubled blank, neither
    // of which may reach the copy.
    const Case cases[] = {
        // verse numbers off, no reference: the texts alone (the module name needs a reference)
        {false, false, 1, true, false, "In the beginning\r\nGod created\r\n"},
        {false, false, 2, false, true, " In the beginning God created"},
        // reference at each verse only goes with the verse numbers
        {false, true, 0, true, true, "In the beginning\r\nGod created\r\n"},
        {false, true, 0, false, false, " In the beginning God created"},
        // reference at the end of the passage
        {false, true, 1, true, false, "In the beginning\r\nGod created\r\n(John 3:1,2)"},
        {false, true, 1, false, true, " In the beginning God created (WEB John 3:1,2)"},
        {false, true, 2, true, true, "In the beginning\r\nGod created\r\n(WEB John 3:1,2)"},
        {false, true, 2, false, false, " In the beginning God created (John 3:1,2)"},
        // verse numbers, no reference
        {true, false, 0, true, true, "1 In the beginning\r\n2 God created\r\n"},
        {true, false, 1, false, false, " 1 In the beginning 2 God created"},
        // verse numbers, short reference at each verse
        {true, true, 0, true, false, "John 3:1 In the beginning\r\nJohn 3:2 God created\r\n"},
        {true, true, 0, false, true, " WEB John 3:1 In the beginning WEB John 3:2 God created"},
        // verse numbers, reference at the end (the defaults first)
        {true, true, 1, true, false, "1 In the beginning\r\n2 God created\r\n(John 3:1,2)"},
        {true, true, 1, false, false, " 1 In the beginning 2 God created (John 3:1,2)"},
        {true, true, 1, true, true, "1 In the beginning\r\n2 God created\r\n(WEB John 3:1,2)"},
        {true, true, 2, true, false, "1 In the beginning\r\n2 God created\r\n(John 3:1,2)"},
        {true, true, 2, false, true, " 1 In the beginning 2 God created (WEB John 3:1,2)"},
    };
    for (const Case& c : cases) {
        const TCopyOptions o = Options(c.numbers, c.reference, c.radio, c.lineBreaks, c.moduleName);
        EXPECT_EQ(BuildCopyText(web, 1, 2, o, false), QString::fromUtf8(c.expected))
            << "numbers " << c.numbers << " reference " << c.reference << " radio " << c.radio << " breaks "
            << c.lineBreaks << " module " << c.moduleName;
        // the rich-text option does not change the text
        TCopyOptions rich = o;
        // Only this flag differs from o, so a failure here but not above points at the font option
        // leaking into the plain text.
        rich.CopyFontParams = true;
        EXPECT_EQ(BuildCopyText(web, 1, 2, rich, false), QString::fromUtf8(c.expected));
    }
}

// All 96 settings of the six options, against the rules of the option table: how each
// verse begins, what follows the last verse, and how line breaks join them.
TEST_F(CopyTextTest, EverySettingOfTheSixOptionsFollowsTheTable)
{
    web.Lines = {QStringLiteral("1 In the <i>beginning</i>"), QStringLiteral("2 God  created")};
    const QString texts[] = {QStringLiteral("In the beginning"), QStringLiteral("God created")};
    // Each value of bits is one setting, read as a number with mixed bases 2, 2, 3, 2, 2, 2, whose
    // product is the bound of 96. For example 7 = 1 + 1*2 + 1*4 gives verse numbers on, reference
    // on, radio 1 and the rest off.
    for (int bits = 0; bits < 2 * 2 * 3 * 2 * 2 * 2; ++bits) {
        int rest = bits;
        // Takes the lowest digit in base n off rest. It captures rest by reference so that
        // successive calls move on to the next digit; the bases used below must multiply to the
        // loop bound, or settings would be repeated or left out.
        const auto next = [&rest](int n) {
            const int v = rest % n;
            rest /= n;
            return v;
        };
        TCopyOptions o;
        o.CopyVerseNumbers = next(2) != 0;
        o.AddReference = next(2) != 0;
        o.Reference = TCopyReference(next(3));
        o.AddLineBreaks = next(2) != 0;
        o.AddModuleName = next(2) != 0;
        o.CopyFontParams = next(2) != 0;

        const int radio = int(o.Reference);
        // Holds its own trailing blank and is used only inside references, so the module name has
        // no effect on a copy without one.
        const QString m = o.AddModuleName ? QStringLiteral("WEB ") : QString();
        QStringList verses;
        for (int v = 1; v <= 2; ++v) {
            const QString& t = texts[v - 1];
            // Tested first because a reference at the verse takes the place of the verse number:
            // with numbers off, radio 0 yields the bare text even when the reference is on.
            if (!o.CopyVerseNumbers)
                verses << t;
            else if (o.AddReference && radio == 0)
                verses << m + QStringLiteral("John 3:%1 ").arg(v) + t;
            else
                verses << QString::number(v) + QLatin1Char(' ') + t;
        }
        QString closing;
        // Radio 0 has no closing reference, even when numbers are off and the verses show none
        // either.
        if (o.AddReference && radio != 0)
            closing = QLatin1Char('(') + m + QStringLiteral("John 3:1,2") + QLatin1Char(')');
        QString expected;
        if (o.AddLineBreaks) {
            for (const QString& v : verses)
                expected += v + QStringLiteral("\r\n");
            expected += closing;
        } else {
            for (const QString& v : verses)
                expected += QLatin1Char(' ') + v;
            // Without this check a copy that has no closing reference would be expected to end in
            // a stray blank.
            if (!closing.isEmpty())
                expected += QLatin1Char(' ') + closing;
        }
        EXPECT_EQ(BuildCopyText(web, 1, 2, o, false), expected)
            << "numbers " << o.CopyVerseNumbers << " reference " << o.AddReference << " radio " << radio << " breaks "
            << o.AddLineBreaks << " module " << o.AddModuleName << " font " << o.CopyFontParams;
    }
}

TEST_F(CopyTextTest, AVerseIsCopiedAsThePageShowsIt)
{
    // John 3:16 of the WEB carries a footnote: the page shows it below the verses, the
    // copy leaves it out
    const QString text = BuildCopyText(web, 16, 17, TCopyOptions(), false);
    // The default options thus number the verses, break after each one and close with a reference
    // that lacks the module name.
    EXPECT_EQ(text, QStringLiteral("16 For God so loved the world, that he gave his only born Son, that whoever "
                                   "believes in him should not perish, but have eternal life.\r\n"
                                   "17 For God didn\u2019t send his Son into the world to judge the world, but that "
                                   "the world should be saved through him.\r\n(John 3:16,17)"));
}

TEST_F(CopyTextTest, StrongsNumbersStayOnlyWhileShown)
{
    TBible kjv;
    personaltest::OpenRealChapter(kjv, "kjv", 43, 3);
    // Verse numbers and reference are off, so any digit left in the copy can only come from the
    // verse itself.
    const TCopyOptions plain = Options(false, false, 1, true, false);
    const QString hidden = BuildCopyText(kjv, 16, 16, plain, false);
    EXPECT_TRUE(hidden.startsWith(QStringLiteral("\u00B6 For God so loved the world, that he gave")))
        << hidden.toStdString();
    for (const QChar c : hidden)
        EXPECT_FALSE(c.isDigit()) << hidden.toStdString();
    // Same verse and options as before; only the last argument, which tells whether Strong's
    // numbers are shown, has changed.
    const QString shown = BuildCopyText(kjv, 16, 16, plain, true);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\u00B6 For 1063 God 2316 so 3779 loved 25 the world 2889,")))
        << shown.toStdString();
    // The numbers stand in the copy as bare digits after their words, with no markup left around
    // them.
    EXPECT_FALSE(shown.contains(QLatin1Char('<')));
}

TEST_F(CopyTextTest, RunsOfBlanksShrinkInThreePasses)
{
    const TCopyOptions plain = Options(false, false, 1, false, false);
    struct Case {
        int blanks;
        const char* between;
    };
    // The widths follow from three passes that each turn two blanks into one, so a run halves,
    // rounded up, three times: 8 goes 4, 2, 1, while 9 goes 5, 3, 2 and 17 goes 9, 5, 3. The cases
    // sit on both sides of the steps at 8 and 16.
    const Case cases[] = {{1, " "}, {2, " "}, {4, " "}, {8, " "}, {9, "  "}, {16, "  "}, {17, "   "}};
    for (const Case& c : cases) {
        web.Lines = {QStringLiteral("1 a") + QString(c.blanks, QLatin1Char(' ')) + QStringLiteral("b")};
        // The blank before "a" is the one that joins verses when line breaks are off, not part of
        // the run under test.
        EXPECT_EQ(BuildCopyText(web, 1, 1, plain, false),
                  QStringLiteral(" a") + QLatin1String(c.between) + QStringLiteral("b"))
            << c.blanks << " blanks";
    }
    // line breaks inside a verse become blanks when the copy is one line
    web.Lines = {QStringLiteral("1 one\r\ntwo")};
    EXPECT_EQ(BuildCopyText(web, 1, 1, plain, false), QStringLiteral(" one two"));
}

TEST_F(CopyTextTest, VersesOutsideTheChapterAreEmpty)
{
    web.Lines = {QStringLiteral("1 only")};
    const TCopyOptions o = Options(true, false, 1, true, false);
    // A verse past the last line still gets its number, the blank after it and its line break,
    // only with no text.
    EXPECT_EQ(BuildCopyText(web, 1, 2, o, false), QStringLiteral("1 only\r\n2 \r\n"));
    // A range whose first verse lies after its last gives an empty copy.
    EXPECT_EQ(BuildCopyText(web, 2, 1, o, false), QString());
}

TEST_F(CopyTextTest, TheRichTextCarriesTheFontOfTheModuleOrOfTheView)
{
    // The last three arguments are the font of the view. The module's own name and charset win
    // over it, while the size is taken from the view.
    TCopyFont font = CopyFont(web, QStringLiteral("Arial"), 14, 204);
    EXPECT_EQ(font.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(font.Size, 14);
    EXPECT_EQ(font.Charset, 0);  // the module's own

    // An empty name and a charset of -1 mean that the module asks for no font, so the view's name
    // and charset are used instead.
    web.DesiredFontName.clear();
    web.DesiredFontCharset = -1;
    font = CopyFont(web, QStringLiteral("Arial"), 14, 204);
    EXPECT_EQ(font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(font.Charset, 204);

    const QString text = QStringLiteral("16 \u0411\u043E\u0433 loved\r\n(John 3:16)");
    const platform::TRtfDocument doc = platform::ReadRtf(BuildCopyRtf(text, font));
    // The "\r\n" of the copy becomes a paragraph boundary in the rich text, which PlainText gives
    // back as "\n".
    ASSERT_EQ(doc.Paragraphs.size(), 2);
    EXPECT_EQ(doc.PlainText(), QStringLiteral("16 \u0411\u043E\u0433 loved\n(John 3:16)"));
    for (const platform::TRtfParagraph& p : doc.Paragraphs) {
        // Cyrillic and Latin letters must share one run with one font. The assertion also guards
        // the access to Runs[0] below.
        ASSERT_EQ(p.Runs.size(), 1);
        EXPECT_EQ(p.Runs[0].FontName, QStringLiteral("Arial"));
        EXPECT_EQ(p.Runs[0].FontCharset, 204);
        EXPECT_EQ(p.Runs[0].FontSize, 14);
    }
}

// The copy of a verse keeps the module's letters in the plain and in the rich text,
// whatever the module's code page and the locale.
TEST(CopyTextScripts, AVerseKeepsItsLettersOnEveryLocale)
{
    scripttest::ForEveryModuleOnEveryLocale([](const scripttest::TScriptModule& m, TBible& bible) {
        bible.OpenChapter(m.CopyBook, m.CopyChapter);
        const QString text = BuildCopyText(bible, m.CopyVerse, m.CopyVerse, TCopyOptions{}, false);
        EXPECT_TRUE(text.contains(m.CopyText)) << text.toStdString();
        // The default options close the copy with the reference, so the module's own book name
        // must survive as well.
        EXPECT_TRUE(text.contains(bible.ShortPassageSignature(m.CopyBook, m.CopyChapter, m.CopyVerse, 0)))
            << text.toStdString();
        const QByteArray rtf = BuildCopyRtf(text, CopyFont(bible, QStringLiteral("Serif"), 12, 204));
        // PlainText joins paragraphs with "\n", so the line ends are changed before comparing. The
        // replacement works on a temporary copy because replace alters its string in place.
        EXPECT_EQ(platform::ReadRtf(rtf).PlainText().trimmed(),
                  QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    });
}
