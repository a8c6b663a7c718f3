/*
 * Checks the text helpers of the engine: trimming, splitting, searching, replacing, number and
 * colour conversion, file loading and reference addresses. Most tests run a table of inputs and
 * expected results through one function or a related group, and where 8-bit and wide versions
 * exist they share the table. Functions that change their argument are checked for both the return
 * value and what remains. Tests that depend on the system code page set it through a scoped
 * object, since that setting is shared by the whole process.
 */
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace engine;

namespace {

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Sets the system code page for one test.
struct SystemCodePage {
    // The object needs a name: an unnamed temporary would be destroyed, and the setting reset, at
    // the end of its own statement.
    explicit SystemCodePage(int cp) { platform::SetSystemCodePage(cp); }
    // Also runs when a failed ASSERT leaves the test early, so the code page does not leak into
    // the next test.
    ~SystemCodePage() { platform::SetSystemCodePage(0); }
};

}  // namespace

TEST(StringProcs, TrimmingRemovesControlCharactersAndBlanks)
{
    // Blanks and control characters go only at the ends; the blank between a and b stays.
    EXPECT_EQ(TrimText(S("\t\r\n \x01 a b \x1F ")), S("a b"));
    EXPECT_EQ(TrimText(S(" \t ")), QString());
    EXPECT_EQ(TrimText(S("\u00A0a\u00A0")), S("\u00A0a\u00A0"));  // only codes up to 32
    EXPECT_EQ(TrimBytes("\x05 x y\r\n"), QByteArray("x y"));
    EXPECT_EQ(TrimBytes("\xA0z"), QByteArray("\xA0z"));  // 8-bit bytes above 127 are not blanks
}

TEST(StringProcs, KeyAndValueOfLine)
{
    // The first equals sign divides the line, so "Name = Value = 2" keeps the second one in its
    // value. Without a sign the whole trimmed line is the key and the value is empty.
    const struct {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"  Name = Value = 2 ", "Name", "Value = 2"},
        {"  no equals sign  ", "no equals sign", ""},
        {"=x", "", "x"},
        {"Key=", "Key", ""},
        {"", "", ""},
        {"\tChapterSign=<h4>", "ChapterSign", "<h4>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyOfLine(S(c.line)), S(c.key)) << c.line;
        EXPECT_EQ(ValueOfLine(S(c.line)), S(c.value)) << c.line;
    }
}

TEST(StringProcs, FirstWordAndPartAfterSeparator)
{
    // The part after the separator starts behind the first "$$$" and is trimmed; a later "$$$"
    // belongs to it. Text without a separator gives an empty part, not the whole text.
    const struct {
        const char* text;
        const char* firstWord;
        const char* afterSeparator;
    } cases[] = {
        {"   ", "", ""},
        {"word", "word", ""},
        {"  go kjv 1 2 ", "go", ""},
        {"x $$$ memo $$$ more", "x", "memo $$$ more"},
        {"key$$$", "key$$$", ""},
        {"a\tb c", "a\tb", ""},  // only a space separates words
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstWord(S(c.text)), S(c.firstWord)) << c.text;
        EXPECT_EQ(PartAfterSeparator(S(c.text)), S(c.afterSeparator)) << c.text;
    }
}

TEST(StringProcs, CutFirstWordTakesWordsOneByOne)
{
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"a  b c", {"a", "b", "c"}},
        {"word ", {"word"}},
        {"  go  kjv   1 ", {"go", "kjv", "1"}},
        {"single", {"single"}},
    };
    for (const auto& c : cases) {
        QString text = S(c.text);
        QStringList words;
        // The limit of ten words ends the loop even if a call failed to shorten the text.
        while (!text.isEmpty() && words.size() < 10)
            words.append(CutFirstWord(text));
        EXPECT_EQ(words, c.words) << c.text;
        EXPECT_TRUE(text.isEmpty());
    }
    // what is left is not trimmed again until the next call
    QString text = S("a  b");
    EXPECT_EQ(CutFirstWord(text), S("a"));
    // Just one of the two blanks went with the word; the next call skips the other.
    EXPECT_EQ(text, S(" b"));
    // blanks only: an empty word and nothing left
    text = S("   ");
    EXPECT_EQ(CutFirstWord(text), QString());
    EXPECT_TRUE(text.isEmpty());
}

TEST(StringProcs, ReplaceInTextOnWideAndEightBitText)
{
    // The result tells whether anything was replaced, and the text changes in place. For "aaaa"
    // with "aa" to "a", the search goes on behind each match: two matches give "aa", which is not
    // reduced again to "a".
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        bool all;
        bool replaced;
        const char* result;
    } cases[] = {
        {"x-x-x", "x", "y", false, true, "y-x-x"},
        {"x-x-x", "x", "y", true, true, "y-y-y"},
        {"abc", "z", "y", true, false, "abc"},
        {"aaa", "a", "aa", true, true, "aaaaaa"},  // a replacement is never searched again
        {"aaaa", "aa", "a", true, true, "aa"},
        {"abc", "", "y", true, false, "abc"},  // an empty pattern is never found
        {"abc", "abc", "", true, true, ""},
        {"Abc", "a", "y", true, false, "Abc"},  // case-sensitive
        {"%HEAD% %TEXT%", "%TEXT%", "body", false, true, "%HEAD% body"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy for each version, because both edit their argument.
        QByteArray bytes(c.text);
        EXPECT_EQ(ReplaceInText(bytes, c.pattern, c.replacement, c.all), c.replaced) << c.text;
        EXPECT_EQ(bytes, QByteArray(c.result)) << c.text;
        QString wide = S(c.text);
        EXPECT_EQ(WideReplaceInText(wide, S(c.pattern), S(c.replacement), c.all), c.replaced) << c.text;
        EXPECT_EQ(wide, S(c.result)) << c.text;
    }
    // Letters outside ASCII are checked in the wide version, where each of these is a single unit.
    QString wide = S("Ёлка Ёлка");
    EXPECT_TRUE(WideReplaceInText(wide, S("Ё"), S("Е"), true));
    EXPECT_EQ(wide, S("Елка Елка"));
}

TEST(StringProcs, LastPosStepsByThePatternLength)
{
    // Positions count from 1, with 0 for no match. For "aa" in "aaa" the first pass finds 1, the
    // next starts after two characters and sees only "a", so 1 remains the answer.
    const struct {
        const char* pattern;
        const char* text;
        int pos;
    } cases[] = {
        {"abc", "abcxxxxxxabc", 10},
        {"aa", "aaa", 1},  // the overlapping later match is not reached
        {"aa", "aaaa", 3},
        {"ab", "xabab", 4},
        {"aa", "aaaaa", 3},
        {"abab", "abababab", 5},
        {"z", "abc", 0},
        {"", "abc", 0},
        {"abc", "", 0},
        {"a", "a", 1},
        {"xy", "xyxy", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastPos(S(c.pattern), S(c.text)), c.pos) << c.pattern << " in " << c.text;
}

TEST(StringProcs, LastPosAgreesWithTheRepeatedSearch)
{
    // the passes the search makes, written out, over many small texts
    auto passes = [](const QString& pattern, const QString& text) {
        int offset = 0;
        int result = 0;
        for (;;) {
            const int p = int(text.mid(offset).indexOf(pattern)) + 1;
            // indexOf gives -1 for no match, which the added 1 turns into 0. An empty pattern
            // would match without moving the offset and loop forever, so the patterns below are
            // not empty.
            if (p == 0)
                return result;
            result = offset + p;
            // The step is counted from the old offset, not from the match. For "aa" in "baaa" the
            // first pass finds 2, the second starts at the third character and finds 3; stepping
            // past the match would have missed that one.
            offset += int(pattern.size());
        }
    };
    const QString alphabet = S("ab");
    // Lengths 0 to 8 give 1 + 2 + ... + 256 = 511 texts, each tried with six patterns.
    for (int n = 0; n < 9; ++n) {
        for (int bits = 0; bits < (1 << n); ++bits) {
            QString text;
            // Bit i picks letter i, lowest bit first: with n = 3, bits = 1 spells "baa".
            for (int i = 0; i < n; ++i)
                text += alphabet.at((bits >> i) & 1);
            for (const char* pattern : {"a", "aa", "ab", "aba", "aab", "bb"})
                ASSERT_EQ(LastPos(S(pattern), text), passes(S(pattern), text)) << pattern << " " << text.toStdString();
        }
    }
}

TEST(StringProcs, FindPrefixSorted)
{
    // The list must be sorted, and the result is an index from 0, or -1. With several matches it
    // need not be the first: in {"b1", "b2"} the key "b" gives 1. In {"a", "b1", "b2"} the middle
    // probe is index 1 and matches at once.
    const struct {
        QStringList list;
        const char* key;
        int index;
    } cases[] = {
        {{}, "a", -1},
        {{"abc"}, "ab", 0},
        {{"abc"}, "b", -1},
        {{"a1", "b1", "c1", "d1"}, "a", 0},  // the first entry is the only match
        {{"a1", "b1", "c1", "d1"}, "d", 3},
        {{"a1", "b1", "c1", "d1", "e1"}, "c", 2},
        {{"a1", "b1", "c1", "d1", "e1"}, "x", -1},
        {{"b1", "b2"}, "b", 1},       // both of the final pair match: the later one
        {{"a", "b1", "b2"}, "b", 1},  // a probe in the middle that matches ends the search
        {{"a", "b"}, "B", -1},        // case-sensitive
        {{"10.1.1", "10.1.2", "10.2.1", "40.3.16"}, "40.3.16", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPrefixSorted(c.list, S(c.key)), c.index) << c.key;
}

TEST(StringProcs, LeadingNumbers)
{
    const struct {
        const char* text;
        const char* digits;
        const char* rest;
    } cases[] = {
        {"123", "123", ""},
        {"12a", "12", "a"},
        {"a1", "", "a1"},
        {"7", "7", ""},
        {"12 In the beginning ", "12", "In the beginning"},
        {"  abc", "", "abc"},
        {"", "", ""},
        {"\xD9\xA1", "", "\xD9\xA1"},  // an Arabic-Indic one is not a digit
    };
    for (const auto& c : cases) {
        // This call only reads the digits; the two below also cut them off their argument and trim
        // the rest, even when there was no number, as "  abc" shows.
        EXPECT_EQ(LeadingDigits(S(c.text)), S(c.digits)) << c.text;
        QByteArray bytes(c.text);
        EXPECT_EQ(SplitLeadingNumber(bytes), QByteArray(c.digits)) << c.text;
        EXPECT_EQ(bytes, QByteArray(c.rest)) << c.text;
        QString wide = S(c.text);
        const QString number = WideSplitLeadingNumber(wide, S("1"));
        // The wide version takes a fallback for text without a leading number, here "1"; the 8-bit
        // one returns an empty result instead.
        EXPECT_EQ(number, *c.digits ? S(c.digits) : S("1")) << c.text;
        EXPECT_EQ(wide, S(c.rest)) << c.text;
    }
}

TEST(StringProcs, StrongsNumbers)
{
    // A number goes together with the one blank before it, so "word 1234 word" does not keep a
    // double blank. Digits at the very start have no blank to take along.
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"word 1234 word", "word word"},
        {"the Word 3056, and", "the Word, and"},
        {"God 2316", "God"},
        {"year 2", "year"},
        {"no numbers here", "no numbers here"},
        {"12abc", "abc"},
        {"a  7", "a "},  // only the blank right before a digit goes
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripStrongs(S(c.text)), S(c.stripped)) << c.text;

    // Each link is followed by an added blank, so a blank already in the text makes two. Leading
    // zeros stay in both the target and the visible number, and the small form wraps the link in a
    // font tag.
    const struct {
        const char* text;
        bool small;
        const char* links;
    } links[] = {
        {"no digits", true, "no digits"},
        {"God 2316 and 0430", false, "God <a href=s2316>2316</a>  and <a href=s0430>0430</a> "},
        {"1 2", false, "<a href=s1>1</a>  <a href=s2>2</a> "},
        {"x 07,", true, "x <font size=1><a href=s07>07</a></font> ,"},
    };
    for (const auto& c : links)
        EXPECT_EQ(StrongsToLinks(S(c.text), c.small), S(c.links)) << c.text;
}

TEST(StringProcs, LoadTextFileEndsEveryLineWithCrLf)
{
    QTemporaryDir dir;
    // All three kinds of line end become CR LF, and a last line without one receives it:
    // "a\nb\r\nc\rd" yields four ended lines. An empty file stays empty, and a UTF-8 byte order
    // mark does not reach the text.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"mixed.htm", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
        {"final.htm", "<html>\n", "<html>\r\n"},
        {"empty.htm", "", ""},
        {"utf8.htm", "\xEF\xBB\xBF%HEAD%\n\xC3\xA9", "%HEAD%\r\n\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(testsupport::WriteFile(path, c.bytes));
        EXPECT_EQ(LoadTextFile(path), S(c.text)) << c.name;
    }
    // A missing file, and a folder in place of a file, give empty text and no exception.
    EXPECT_EQ(LoadTextFile(dir.filePath(QStringLiteral("missing.htm"))), QString());
    EXPECT_EQ(LoadTextFile(dir.path()), QString());

    SystemCodePage cp(1251);
    const QString path = dir.filePath(QStringLiteral("cp1251.htm"));
    // These three bytes carry no byte order mark and are not valid UTF-8; they are read in the
    // code page set above.
    ASSERT_TRUE(testsupport::WriteFile(path, "\xC1\xEE\xE3"));
    EXPECT_EQ(LoadTextFile(path), S("Бог\r\n"));
}

TEST(StringProcs, SafeFileName)
{
    // Forbidden characters become blanks, the ends are trimmed and runs shrink, though not always
    // to one. The results fit three passes that turn each pair into one blank: nine go to 5, 3, 2
    // and eight to 4, 2, 1.
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"a:b?c", "a b c"},           {"x/ / /y", "x y"},     {"a         b", "a  b"},  // nine blanks end as two
        {"a        b", "a b"},                                                          // eight end as one
        {"\"q\" *w* \\e\\", "q w e"}, {"  plain  ", "plain"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.name), QByteArray(c.safe)) << c.name;
}

TEST(StringProcs, CapitalizeWordUsesTheSystemCaseRules)
{
    {
        // The inner block ends this setting before the next one begins; otherwise the reset to 0
        // could come too late and undo it.
        SystemCodePage cp(1251);
        // The first letter goes to upper case and the others to lower, whatever case they came in.
        EXPECT_EQ(CapitalizeWord(S("рУССКИЙ")), S("Русский"));
        EXPECT_EQ(CapitalizeWord(S("english")), S("English"));
        EXPECT_EQ(CapitalizeWord(QString()), QString());
        // a letter outside the system code page does not survive the 8-bit detour
        EXPECT_EQ(CapitalizeWord(S("ελληνικά")), S("????????"));
    }
    SystemCodePage cp(1252);
    EXPECT_EQ(CapitalizeWord(S("éCOLE")), S("École"));
}

TEST(StringProcs, NamesAndFoldersOfTheSystem)
{
    EXPECT_FALSE(GetLoginName().isEmpty());
    // A null result means the variable was not set, which is different from set but empty; the
    // restoring code below depends on it.
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", " someone ");
    // The name is trimmed. A non-fatal check is used so that the variable is restored even if this
    // fails, as the environment belongs to the whole process.
    EXPECT_EQ(GetLoginName(), S("someone"));
    if (saved.isNull())
        qunsetenv("USER");
    else
        qputenv("USER", saved);

    // The folders end in exactly one slash, so a file name can be appended directly.
    for (const QString& folder : {GetTempFolder(), GetWindowsFolder()}) {
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
        EXPECT_FALSE(folder.endsWith(QLatin1String("//"))) << folder.toStdString();
    }
    EXPECT_EQ(ShortPathName("/a long/path name.txt"), QByteArray("/a long/path name.txt"));
}

TEST(StringProcs, Colours)
{
    const SystemCodePage western(1252);  // where the cases with wide characters shrink
    // The number holds red in its lowest byte and blue in the third, the reverse of the text:
    // "#123456" becomes 0x563412. The two cases with wide characters have seven UTF-16 units, as
    // many as "#ff0000": 1 + 3 * 2 and 3 + 2 * 2.
    const struct {
        const char* text;
        std::uint32_t colour;
    } cases[] = {
        {"#ff0000", 255},
        {"#FF0000", 255},
        {"#0000FF", 16711680},
        {"#00FF00", 65280},
        {"#123456", 0x563412},
        {"X0A0B0C", 0x0C0B0A},  // the first character is not looked at
        {"#12345", 0},          // too short to be a colour
        // long enough as UTF-16, shorter once in the code page: no colour, nothing read past the end
        {"#\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0},
        {"#ff\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlColorToColor(S(c.text)), c.colour) << c.text;
    EXPECT_EQ(ReadHtmlColor(S("#563412")), std::optional<std::uint32_t>(0x123456));
    // Here an unusable text can be told from black; HtmlColorToColor gives 0 for both.
    EXPECT_EQ(ReadHtmlColor(S("#\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")), std::nullopt);

    // The highest byte is dropped on the way back: 0xFF0A0B0C gives "#0C0B0A". The digits are in
    // upper case.
    const struct {
        std::uint32_t colour;
        const char* text;
    } back[] = {{255, "#FF0000"}, {16711680, "#0000FF"}, {0, "#000000"}, {0xFF0A0B0C, "#0C0B0A"}};
    for (const auto& c : back)
        EXPECT_EQ(ColorToHtmlColor(c.colour), S(c.text)) << c.colour;

    // The round trip holds only for numbers whose highest byte is zero, as in all of these.
    for (std::uint32_t colour : {0u, 1u, 0x808080u, 0xFFFFFFu, 0x00C0FFEEu})
        EXPECT_EQ(HtmlColorToColor(ColorToHtmlColor(colour)), colour);

    EXPECT_EQ(HexDigitValue(QLatin1Char('0')), 0);
    EXPECT_EQ(HexDigitValue(QLatin1Char('9')), 9);
    EXPECT_EQ(HexDigitValue(QLatin1Char('A')), 10);
    EXPECT_EQ(HexDigitValue(QLatin1Char('F')), 15);
}

TEST(StringProcs, IntegerConversion)
{
    // Blanks around the number and a sign are accepted, anything else beside the digits is not.
    // The smallest value is written as -2147483647 - 1 because 2147483648 alone does not fit a
    // 32-bit int.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {" 42 ", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1a", false, 0},
        {"1 2", false, 0},
        {"\xD9\xA1", false, 0},
    };
    for (const auto& c : cases) {
        int value = 12345;
        EXPECT_EQ(TryStrToInt(S(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(StrToInt(S(c.text)), c.value);
        } else {
            // A failed attempt leaves the caller's number alone, so a default set beforehand
            // survives.
            EXPECT_EQ(value, 12345) << c.text;
            try {
                StrToInt(S(c.text));
                ADD_FAILURE() << "no error for " << c.text;
            } catch (const EConvertError& e) {
                // The message quotes the text as it was given, even when that is empty.
                EXPECT_EQ(e.Message(), S("'%1' is not a valid integer value").arg(S(c.text)));
            }
        }
    }
}

// A value from a damaged file goes into the message as one line of visible text.
TEST(StringProcs, ConversionErrorShowsTheValuePrintably)
{
    // Control characters, line separators and unpaired surrogates are shown as hex, with two
    // digits below 0x100 and four above, as in \x09 and \x2028. A complete surrogate pair stays.
    // Of 101 characters the first 60 are kept and "..." is added; exactly 60 are not cut.
    const struct {
        QString value;
        QString shown;
    } cases[] = {
        {S("abc"), S("abc")},
        {S("caf\u00E9 \u0434\u0430"), S("caf\u00E9 \u0434\u0430")},
        {S("a\tb\r\nc"), S("a\\x09b\\x0D\\x0Ac")},
        {QString(QChar(0)) + S("\u0001\u007F\u0081"), S("\\x00\\x01\\x7F\\x81")},
        {QString(QChar(0xD800)) + S("x\u2028"), S("\\xD800x\\x2028")},
        {S("\U0001F600"), S("\U0001F600")},
        {QString(100, QLatin1Char('7')) + S("x"), QString(60, QLatin1Char('7')) + S("...")},
        {QString(60, QLatin1Char('7')), QString(60, QLatin1Char('7'))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableValue(c.value), c.shown) << c.value.toStdString();
        EXPECT_EQ(InvalidIntegerError(c.value).Message(), S("'%1' is not a valid integer value").arg(c.shown));
    }
}

TEST(StringProcs, SplitAddress)
{
    // A verse of 0 means none was given, and a verse2 of 0 means no range: "Ps 23" gives 23, 0, 0.
    // Blanks around the colon and the range sign are accepted, but a colon or range sign with no
    // number after it fails.
    const struct {
        const char* text;
        bool ok;
        const char* name;
        int chapter, verse, verse2;
    } cases[] = {
        {"Gen 1:1", true, "Gen", 1, 1, 0},
        {"Gen. 1:1", true, "Gen.", 1, 1, 0},
        {"Gen.1:1", true, "Gen.", 1, 1, 0},  // a dot without a blank ends the name
        {"Gen1:1", false, "", 1, 0, 0},      // neither dot nor blank
        {"  Jn 3:16-18 ", true, "Jn", 3, 16, 18},
        {"Jn 3:16 - 18", true, "Jn", 3, 16, 18},
        {"Jn 3:3,5", true, "Jn", 3, 3, 5},  // a comma counts as a range sign
        {"Ps 23", true, "Ps", 23, 0, 0},
        {"1 Cor. 13:4", true, "1 Cor.", 13, 4, 0},
        {"1Cor 13:4", true, "1Cor", 13, 4, 0},
        {"I.Ki.3:5", true, "I.Ki.", 3, 5, 0},  // two dots stay in the name
        {"A.B.C.4:1", true, "A.B.C.", 4, 1, 0},
        {"Song of Songs 2:1", true, "Song of Songs", 2, 1, 0},  // the name is what stands before the numbers
        {"1 Samuel 22:5", true, "1 Samuel", 22, 5, 0},
        {"Gen 1 : 2 - 3", true, "Gen", 1, 2, 3},
        {"Gen x:1", false, "Gen", 1, 0, 0},
        {"Gen 1:", false, "Gen", 1, 0, 0},
        {"Gen 1:2-", false, "Gen", 1, 2, 0},
        {"", false, "", 1, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting values that no case expects reveal an output that was not written.
        QString name = S("junk");
        int chapter = -1, verse = -1, verse2 = -1;
        EXPECT_EQ(SplitAddress(S(c.text), name, chapter, verse, verse2), c.ok) << c.text;
        // The name is set on failure too: "Gen x:1" still gives "Gen", while "Gen1:1" clears it.
        EXPECT_EQ(name, S(c.name)) << c.text;
        // The numbers are compared only on success, so those in the failing rows of the table are
        // not checked.
        if (c.ok) {
            EXPECT_EQ(chapter, c.chapter) << c.text;
            EXPECT_EQ(verse, c.verse) << c.text;
            EXPECT_EQ(verse2, c.verse2) << c.text;
        }
    }
}
