// Rich text: a round trip of every format, what the reader keeps and leaves out of
// what word processors write, and malformed input that must never bring it down.
#include "platform/rtf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using platform::ReadRtf;
using platform::TRtfDocument;
using platform::TRtfParagraph;
using platform::TRtfRun;
using platform::WriteRtf;

namespace {

// Sets only the text and leaves every format field at its default, so each test states just the
// formats it cares about.
TRtfRun TextRun(const QString& text)
{
    TRtfRun r;
    r.Text = text;
    return r;
}

}  // namespace

TEST(Rtf, RoundTripOfEveryFormat)
{
    TRtfDocument doc;
    TRtfParagraph p1;
    TRtfRun plain = TextRun(QStringLiteral("plain {braces} and \\ backslash, "));
    TRtfRun bold = TextRun(QStringLiteral("bold"));
    bold.Bold = true;
    TRtfRun italic = TextRun(QStringLiteral("italic"));
    italic.Italic = true;
    TRtfRun underline = TextRun(QStringLiteral("underline"));
    underline.Underline = true;
    TRtfRun red = TextRun(QStringLiteral("red"));
    red.HasColor = true;
    // Colours keep red in the low byte and blue in the high one: 0x0000FF is red, and 0xFF0000 is
    // the blue expected in a later test.
    red.Color = 0x0000FF;
    // The last character lies outside the 16-bit range. RTF writes Unicode as 16-bit numbers, so
    // it has to travel as a surrogate pair and be joined again on reading.
    TRtfRun all = TextRun(QStringLiteral("all \u0432\u0441\u0451 \U0001F600"));
    all.Bold = all.Italic = all.Underline = true;
    all.HasColor = true;
    all.Color = 0x336699;
    all.FontName = QStringLiteral("Courier New");
    all.FontSize = 14;
    p1.Runs = {plain, bold, italic, underline, red, all};

    // A paragraph without runs must come back as a paragraph without runs, neither dropped nor
    // filled with an empty run.
    TRtfParagraph empty;
    TRtfParagraph p3;
    // The tab and the line break belong to the run's text. They must not split the run or start a
    // new paragraph, or the counts compared below would differ.
    TRtfRun times = TextRun(QStringLiteral("Cyrillic font\twith a tab\nand a line break"));
    times.FontName = QStringLiteral("Times New Roman");
    times.FontCharset = 204;
    times.FontSize = 12;
    // Shares font, charset and size with the run before it and differs only in colour, which must
    // be enough to keep the two apart.
    TRtfRun green = TextRun(QStringLiteral(" green"));
    green.HasColor = true;
    green.Color = 0x00FF00;
    green.FontName = QStringLiteral("Times New Roman");
    green.FontCharset = 204;
    green.FontSize = 12;
    p3.Runs = {times, green};
    doc.Paragraphs = {p1, empty, p3};

    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(platform::LooksLikeRtf(rtf));
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u);  // 7-bit all through
    const TRtfDocument back = ReadRtf(rtf);
    // The counts are asserted, not merely expected, because the loops index both documents with
    // the bounds of the original.
    ASSERT_EQ(back.Paragraphs.size(), doc.Paragraphs.size()) << rtf.toStdString();
    for (qsizetype i = 0; i < doc.Paragraphs.size(); ++i) {
        ASSERT_EQ(back.Paragraphs[i].Runs.size(), doc.Paragraphs[i].Runs.size()) << "paragraph " << i;
        for (qsizetype k = 0; k < doc.Paragraphs[i].Runs.size(); ++k)
            EXPECT_TRUE(back.Paragraphs[i].Runs[k] == doc.Paragraphs[i].Runs[k])
                << "paragraph " << i << " run " << k << ": " << back.Paragraphs[i].Runs[k].Text.toStdString();
    }
    EXPECT_EQ(back.PlainText(), doc.PlainText());
}

TEST(Rtf, WhatAWordProcessorWrites)
{
    struct Case {
        const char* name;
        const char* rtf;
        const char* text;  // the document's plain text (UTF-8)
    };
    const Case cases[] = {
        {"code page of the document",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\'cc\\'e8\\'f0\\par}", "Мир"},
        {"code page of the font",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset161 Arial Greek;}}"
         "\\f0 caf\\'e9 \\f1 \\'e1\\'e2\\par}",
         "café αβ"},
        {"unicode with a fallback of one", "{\\rtf1\\uc1 a\\u1071?b\\u-3913?c}",
         "aЯb\xEF\x82\xB7"
         "c"},
        {"unicode with fallbacks of two and none", "{\\rtf1{\\uc2 x\\u1071\\'3f\\'3fy}{\\uc0 \\u1071 z}}", "xЯyЯz"},
        {"the fallback ends with its group", "{\\rtf1{\\uc3\\u1071}tail}", "Яtail"},
        {"picture, binary data and unknown destinations left out",
         "{\\rtf1 one{\\pict\\pngblip 89504e47}{\\*\\unknown secret}two\\bin3 {}}three{\\info{\\title T}}\\par}",
         "onetwothree"},
        {"fields show their result", "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt here}} now}",
         "see here now"},
        {"styles, lists and headers left out",
         "{\\rtf1{\\stylesheet{\\s1 Heading 1;}}{\\header head}{\\*\\listtable{\\list x}}body}", "body"},
        {"symbols", "{\\rtf1 a\\~b\\-c\\_d\\emdash e\\{\\}\\\\\\lquote q\\rquote\\tab t}",
         "a\xC2\xA0"
         "bc\xE2\x80\x91"
         "d\xE2\x80\x94"
         "e{}\\\xE2\x80\x98q\xE2\x80\x99\tt"},
        {"paragraphs and lines", "{\\rtf1 one\\par two\\line three\\par\\par four\\par}", "one\ntwo\nthree\n\nfour"},
        {"line ends in the file are not text", "{\\rtf1 one\r\ntwo\\\r\nthree}", "onetwo\nthree"},
    };
    for (const Case& c : cases) {
        const TRtfDocument doc = ReadRtf(QByteArray(c.rtf));
        EXPECT_EQ(doc.PlainText().toStdString(), std::string(c.text)) << c.name;
    }
}

TEST(Rtf, FormatsAsAWordProcessorWritesThem)
{
    // Sizes in RTF are half points, so \fs24 is 12 and \fs32 is 16. The colour table opens with an
    // empty entry, which makes \cf1 red, \cf2 blue and \cf0 the default colour. Closing the inner
    // group brings back the outer font, size and colour, and \plain then clears them.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "\\pard\\f0\\fs24 plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\cf1 red\\cf0  "
        "{\\f1\\fs32\\cf2 big blue arial}\\plain  reset\\par}";
    const TRtfDocument doc = ReadRtf(rtf);
    ASSERT_EQ(doc.Paragraphs.size(), 1);
    const QList<TRtfRun>& runs = doc.Paragraphs[0].Runs;
    // Returns a copy of the first run containing the text. If there is none, the test is marked
    // failed and a default run is returned, so the remaining checks still run.
    auto find = [&runs](const char* text) {
        for (const TRtfRun& r : runs)
            if (r.Text.contains(QLatin1String(text)))
                return r;
        ADD_FAILURE() << "no run with " << text;
        return TRtfRun();
    };
    EXPECT_TRUE(find("bold").Bold);
    EXPECT_FALSE(find("plain").Bold);
    EXPECT_TRUE(find("italic").Italic);
    EXPECT_TRUE(find("under").Underline);
    EXPECT_FALSE(find("italic").Underline);
    const TRtfRun red = find("red");
    EXPECT_TRUE(red.HasColor);
    EXPECT_EQ(red.Color, 0x0000FFu);
    EXPECT_EQ(red.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(red.FontSize, 12);
    const TRtfRun blue = find("big blue arial");
    EXPECT_EQ(blue.Color, 0xFF0000u);
    EXPECT_EQ(blue.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(blue.FontSize, 16);
    const TRtfRun reset = find("reset");
    // After \plain the run names no format of its own: an empty font name and size 0 stand for
    // "not given".
    EXPECT_FALSE(reset.HasColor);
    EXPECT_TRUE(reset.FontName.isEmpty());
    EXPECT_EQ(reset.FontSize, 0);
}

TEST(Rtf, MalformedInputNeverBringsTheReaderDown)
{
    struct Case {
        const char* name;
        QByteArray rtf;
    };
    // A reader that called itself once per group could run out of stack at this depth. The closed
    // variant also checks that text after the last brace is still reached.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += '{';
    deep += "deep";
    QByteArray deepClosed = deep;
    for (int i = 0; i < 100000; ++i)
        deepClosed += '}';
    deepClosed += "after";
    // The 16 bytes run 0x00, 0x11, 0x22 up to 0xFF, so the skipped data includes a zero byte and
    // bytes above 0x7F.
    QByteArray binary("{\\rtf1 x\\bin16 ");
    for (int i = 0; i < 16; ++i)
        binary += char(i * 17);
    binary += "y}";
    // The "zero bytes" case needs its explicit length of 17, since the QByteArray would otherwise
    // end at the first zero.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not rtf", QByteArray("plain words")},
        {"unbalanced open", QByteArray("{\\rtf1{{{{ text")},
        {"unbalanced close", QByteArray("}}}{\\rtf1 text}}}}} more}")},
        {"truncated hex", QByteArray("{\\rtf1 a\\'")},
        {"truncated hex digit", QByteArray("{\\rtf1 a\\'4")},
        {"bad hex", QByteArray("{\\rtf1 a\\'zz b}")},
        {"huge bin", QByteArray("{\\rtf1 a\\bin999999999999 b}")},
        {"negative bin", QByteArray("{\\rtf1 a\\bin-5 b}")},
        {"bin at the end", QByteArray("{\\rtf1 a\\bin")},
        {"binary data", binary},
        {"deep nesting", deep},
        {"deep nesting closed", deepClosed},
        {"backslash at the end", QByteArray("{\\rtf1 a\\")},
        {"long control word", QByteArray("{\\rtf1 \\") + QByteArray(100000, 'a') + QByteArray("99 x}")},
        {"huge parameter", QByteArray("{\\rtf1 \\fs99999999999999999999 x\\cf99999999999 y\\f-99999999999 z}")},
        {"huge unicode", QByteArray("{\\rtf1 \\u99999999 \\u-99999999 \\uc999999999 \\u65\\u66 x}")},
        {"colour index outside the table", QByteArray("{\\rtf1{\\colortbl;\\red1;}\\cf200 x\\cf-3 y}")},
        {"font table without names", QByteArray("{\\rtf1{\\fonttbl\\f0\\f1{\\f2}}\\f2 x\\f1 y}")},
        {"font table never closed", QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial")},
        {"colour table never closed", QByteArray("{\\rtf1{\\colortbl\\red255")},
        {"star at the top", QByteArray("\\*\\*{\\*}}")},
        {"zero bytes", QByteArray("{\\rtf1 a\0b\0\\'00c}", 17)},
        {"multi-byte code page cut", QByteArray("{\\rtf1\\ansicpg932 \\'82}")},
        {"unknown code page", QByteArray("{\\rtf1\\ansicpg77777 \\'82\\'a0}")},
    };
    // Nothing is asserted about the text here. Getting through ReadRtf and PlainText for every
    // case is the result, and SUCCEED only records it.
    for (const Case& c : cases) {
        const TRtfDocument doc = ReadRtf(c.rtf);
        (void)doc.PlainText();
        SUCCEED() << c.name;
    }
    // Three cases do have a defined text. Bare braces without \rtf1 are still read as groups,
    // \bin16 skips exactly its 16 bytes so that "y" follows "x", and a \bin length past the end of
    // the input swallows all the rest.
    EXPECT_EQ(ReadRtf(deepClosed).PlainText(), QStringLiteral("deepafter"));
    EXPECT_EQ(ReadRtf(binary).PlainText(), QStringLiteral("xy"));
    EXPECT_EQ(ReadRtf(QByteArray("{\\rtf1 a\\bin999999999999 b}")).PlainText(), QStringLiteral("a"));
}

TEST(Rtf, PlainTextIsOneParagraphPerLine)
{
    // CR LF counts as one break and a lone CR or LF as one each. The two LF in a row give an empty
    // paragraph, while the final LF gives none.
    const TRtfDocument doc = platform::PlainTextDocument(QStringLiteral("one\r\ntwo\rthree\n\nfive\n"));
    EXPECT_EQ(doc.PlainText(), QStringLiteral("one\ntwo\nthree\n\nfive"));
    EXPECT_FALSE(platform::LooksLikeRtf("plain"));
    // Line ends and blanks before the opening brace do not hide the signature.
    EXPECT_TRUE(platform::LooksLikeRtf("\r\n  {\\rtf1}"));
}
