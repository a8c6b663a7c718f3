/*
 * Checks the conversion between Unicode text and the bytes of numbered code pages, from choosing
 * the code page to folding case and accents in it. An override comes before the environment
 * variable when the system code page is asked for, and the number 0 passed to Encode or Decode
 * stands for that system code page. The override and the cached tables outlive a single test, so
 * tests that set an override hold a guard that clears it, and the cache test compares counts
 * instead of expecting a fixed one. Sample texts are written as UTF-8 and go through Encode to
 * become bytes of the code page under test.
 */
#include "platform/code_page.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Restores the code page chosen by the environment and locale when a test ends.
struct CodePageGuard {
    // Zero clears the override. Being a destructor, this also runs when a failed ASSERT leaves the
    // test early.
    ~CodePageGuard() { SetSystemCodePage(0); }
};

}  // namespace

TEST(CodePage, LocaleNamesGiveTheAnsiCodePageWindowsWouldPick)
{
    // The language decides first, but a script named in the locale outweighs it and the region:
    // sr-Latn-RS gives 1250 where sr_RS gives 1251, and zh-Hant-CN gives 950 although zh_CN gives
    // 936. Separators may be hyphens or underscores, and an encoding suffix such as .UTF-8 is
    // ignored.
    const struct {
        const char* locale;
        int cp;
    } cases[] = {
        {"ru_RU", 1251},      {"uk_UA.UTF-8", 1251}, {"be", 1251},          {"bg-BG", 1251},     {"sr_RS", 1251},
        {"sr-Cyrl-RS", 1251}, {"sr-Latn-RS", 1250},  {"sr_RS@latin", 1250}, {"el_GR", 1253},     {"tr_TR", 1254},
        {"az-Latn", 1254},    {"az-Cyrl", 1251},     {"he_IL", 1255},       {"ar_EG", 1256},     {"fa_IR", 1256},
        {"ur", 1256},         {"lt_LT", 1257},       {"lv", 1257},          {"et_EE", 1257},     {"vi_VN", 1258},
        {"pl_PL", 1250},      {"cs_CZ", 1250},       {"sk", 1250},          {"hu_HU", 1250},     {"sl_SI", 1250},
        {"hr_HR", 1250},      {"ro_RO", 1250},       {"th_TH", 874},        {"ja_JP", 932},      {"zh_CN", 936},
        {"zh-Hans", 936},     {"zh_TW", 950},        {"zh_HK", 950},        {"zh-Hant-CN", 950}, {"ko_KR", 949},
        {"en_US", 1252},      {"de_DE.UTF-8", 1252}, {"fr", 1252},          {"C", 1252},         {"", 1252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePageForLocale(QString::fromLatin1(c.locale)), c.cp) << c.locale;
}

TEST(CodePage, OverrideAndEnvironment)
{
    CodePageGuard guard;
    SetSystemCodePage(1251);
    EXPECT_EQ(SystemCodePage(), 1251);
    EXPECT_EQ(FromSystem("\xCC\xE8\xF0"), QString::fromUtf8("Мир"));

    // qgetenv gives a null array for a variable that is not set, which is how the end of the test
    // tells "unset" from "set but empty".
    const QByteArray saved = qgetenv("LUMENVERA_CODEPAGE");
    qputenv("LUMENVERA_CODEPAGE", "1253");
    SetSystemCodePage(0);  // clearing the override reads the environment again
    EXPECT_EQ(SystemCodePage(), 1253);
    SetSystemCodePage(1250);  // the override wins over the environment
    EXPECT_EQ(SystemCodePage(), 1250);
    // The environment is put back before the guard's destructor runs, so the code page chosen
    // after the override is cleared comes from the restored value.
    if (saved.isNull())
        qunsetenv("LUMENVERA_CODEPAGE");
    else
        qputenv("LUMENVERA_CODEPAGE", saved);
}

TEST(CodePage, CharsetNumbers)
{
    CodePageGuard guard;
    // The system code page is set to something other than 1252, so that charsets falling back to
    // it (1, 77 and -5) can be told apart from charset 0, which is 1252 whatever the system has.
    SetSystemCodePage(1251);
    const struct {
        int charset;
        int cp;
    } cases[] = {
        {0, 1252},   {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254}, {177, 1255},
        {178, 1256}, {186, 1257}, {163, 1258}, {222, 874},  {128, 932},  {134, 936},
        {129, 949},  {136, 950},  {1, 1251},   {77, 1251},  {-5, 1251},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePageForCharset(c.charset), c.cp) << c.charset;
}

TEST(CodePage, RoundTripsOfTextTheCodePageHolds)
{
    const struct {
        int cp;
        const char* utf8;
    } cases[] = {
        {1252, "Café – naïve “quoted” €100"},
        {1251, "В начале сотворил Бог небо и землю. Ёё"},
        {1250, "Żółć gęślą jaźń, Příliš žluťoučký"},
        {1253, "Εν αρχή ην ο Λόγος"},
        {1255, "בְּרֵאשִׁית"},
        {1256, "في البدء"},
        {1257, "Pradžioje buvo Žodis"},
        {1254, "Başlangıçta Söz vardı"},
        {874, "ในปฐมกาล"},
        {932, "初めに言があった abc"},
        {936, "太初有道 abc"},
        {949, "태초에 말씀이 계시니라"},
        {950, "太初有道，道與神同在"},
        {65001, "any 🙂 text"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        const QByteArray bytes = Encode(text, c.cp);
        // None of the samples contains a question mark, so one in the bytes means a character the
        // code page could not hold.
        EXPECT_FALSE(bytes.contains('?')) << c.cp;
        EXPECT_EQ(Decode(bytes, c.cp), text) << c.cp;
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const struct {
        int cp;
        const char* utf8;
        QByteArray expected;
    } cases[] = {
        {1252, "aЖb", "a?b"},
        {1252, "x🙂y", "x?y"},  // a surrogate pair is one character
        {1251, "ä-Я", QByteArray("?-\xDF")},
        {932, "a€b", "a?b"},
        {936, "Жx", QByteArray("\xA7\xA8x")},  // GBK holds Cyrillic
        {949, "a🙂", "a?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(QString::fromUtf8(c.utf8), c.cp), c.expected) << c.cp << " " << c.utf8;
}

TEST(CodePage, EveryByteOfASingleByteCodePageSurvivesARoundTrip)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    // Each byte is decoded and its character encoded again on its own, which also shows that no
    // two defined bytes share a character.
    for (int cp : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        const TSingleByteTable* table = SingleByteTableFor(cp);
        ASSERT_NE(table, nullptr) << cp;
        EXPECT_EQ(table->codePage, cp);
        const QString text = Decode(all, cp);
        // One UTF-16 unit per byte is what lets the loop use the byte's value as an index into the
        // text.
        ASSERT_EQ(text.size(), 256);
        for (int b = 0; b < 256; ++b) {
            if (text.at(b).unicode() == 0xFFFD)
                continue;  // a byte the code page leaves undefined
            EXPECT_EQ(Encode(text.mid(b, 1), cp), all.mid(b, 1)) << cp << " byte " << b;
        }
    }
}

// Western, built into the program, reads every byte as the converter library does.
TEST(CodePage, TheBuiltInWesternTableReadsEveryByteAsTheConverterDoes)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    QStringDecoder converter("windows-1252");
    // A Qt build may come without this converter, and the comparison would then mean nothing, so
    // the test stops here.
    ASSERT_TRUE(converter.isValid());
    const QString expected = converter.decode(all);
    const QString text = Decode(all, 1252);
    ASSERT_EQ(text.size(), expected.size());
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text.at(b).unicode(), expected.at(b).unicode()) << "byte " << b;
    // The way back must work for the full range too: each of the 256 characters has to return to
    // its own byte.
    EXPECT_EQ(Encode(expected, 1252), all);
}

TEST(CodePage, TablesAreBuiltOnceAndOnlyForSingleByteCodePages)
{
    const TSingleByteTable* first = SingleByteTableFor(1251);
    // Asking for another code page in between must neither move nor replace the first table, since
    // callers may hold on to the pointer.
    SingleByteTableFor(1252);
    EXPECT_EQ(SingleByteTableFor(1251), first);
    // Multi-byte code pages and UTF-8 have no table, so the pointer must be checked for null
    // before use.
    for (int cp : {932, 936, 949, 950, 65001})
        EXPECT_EQ(SingleByteTableFor(cp), nullptr) << cp;
    EXPECT_TRUE(IsSingleByteCodePage(1253));
    EXPECT_FALSE(IsSingleByteCodePage(932));
    // the table's bytes and characters agree
    EXPECT_EQ(first->decode[0xC0], u'А');
    // The encode table is indexed by the UTF-16 unit and gives 0 for a character the code page
    // lacks, as for é in 1251. The lower table goes from byte to byte.
    EXPECT_EQ(first->encode[u'а'], 0xE0);
    EXPECT_EQ(first->encode[u'Z'], 'Z');
    EXPECT_EQ(first->encode[u'é'], 0);
    EXPECT_EQ(first->lower[0xC0], 0xE0);
}

TEST(CodePage, CaseOfEightBitTextFollowsItsCodePage)
{
    // Letters are mapped one at a time without regard to their place in the word, so the last
    // letter of ΛΟΓΟΣ becomes σ and not the final form ς. In 932 only the Latin letters change and
    // the two-byte characters stay whole.
    const struct {
        int cp;
        const char* upper;
        const char* lower;
    } cases[] = {
        {1251, "ЁЛКА ABC", "ёлка abc"}, {1252, "ÉCOLE ÀÖ", "école àö"}, {1253, "ΛΟΓΟΣ", "λογοσ"},
        {1250, "ŻÓŁĆ", "żółć"},         {932, "ABC日本", "abc日本"},
    };
    for (const auto& c : cases) {
        const QByteArray up = Encode(QString::fromUtf8(c.upper), c.cp);
        const QByteArray lo = Encode(QString::fromUtf8(c.lower), c.cp);
        EXPECT_EQ(LowerBytes(up, c.cp), lo) << c.cp;
        EXPECT_EQ(UpperBytes(lo, c.cp), up) << c.cp;
    }
    // a letter the code page lacks in the other case stays as it is (ÿ has no upper case in 1252's
    // Latin-1 half, but Ÿ is at 0x9F; ß has none at all)
    EXPECT_EQ(UpperBytes("\xDF", 1252), QByteArray("\xDF"));
    EXPECT_EQ(UpperBytes("\xFF", 1252), QByteArray("\x9F"));
}

TEST(CodePage, UnknownCodePagesFallBackToWesternAndZeroMeansSystem)
{
    CodePageGuard guard;
    SetSystemCodePage(1251);
    // Byte E0 is а in 1251 but à in 1252, so the result shows which code page the 0 led to.
    EXPECT_EQ(Decode("\xE0", 0), QString::fromUtf8("а"));
    EXPECT_EQ(Encode(QString::fromUtf8("а"), 0), QByteArray("\xE0"));
    // An unknown number goes to 1252 and not to the system code page, where E9 would be й.
    EXPECT_EQ(Decode("\xE9", 99999), QString::fromUtf8("é"));
    // A null and an empty string compare equal here, so these two lines do not settle which of
    // them is returned.
    EXPECT_EQ(Decode(QByteArray(), 1251), QString());
    EXPECT_EQ(Encode(QString(), 1251), QByteArray());
}

TEST(CodePage, NamesOfCodePages)
{
    EXPECT_EQ(CodePageName(1251), "windows-1251");
    EXPECT_EQ(CodePageName(65001), "UTF-8");
    EXPECT_EQ(CodePageName(28595), "ISO-8859-5");
}

// A file may name any code page number (an RTF file's \\ansicpgN): numbers that name no
// code page are converted as 1252 and never kept, so the caches do not grow with them.
TEST(CodePage, NumbersThatNameNoCodePageAreNotKept)
{
    // Using 1251 before the count is taken puts it among the pages already cached, so its second
    // use at the end adds nothing.
    EXPECT_EQ(Decode(QByteArray("\xE9"), 1251), QString(QChar(0x0439)));  // one that exists
    const std::size_t before = CachedCodePageCount();
    // Two thousand numbers in a row would show up clearly in the count if each left an entry
    // behind.
    for (int cp = 30000; cp < 32000; ++cp) {
        EXPECT_EQ(Decode(QByteArray("\xE9t\xE9"), cp), QStringLiteral("\u00E9t\u00E9")) << cp;
        EXPECT_EQ(Encode(QStringLiteral("\u00E9"), cp), QByteArray("\xE9")) << cp;
    }
    EXPECT_LE(CachedCodePageCount(), before + 1);  // at most 1252 itself
    EXPECT_EQ(Decode(QByteArray("\xE9"), 1251), QString(QChar(0x0439)));
}

// Letters without their accents, in wide text and in the 8-bit text of a code page.
TEST(CodePage, AccentsFold)
{
    // A hex escape runs on for as long as hex digits follow, so a sample with a letter from a to f
    // right after one needs the literal split there.
    const struct {
        const char* text;
        const char* folded;
    } wide[] = {
        {"coraz\xC3\xB3n", "corazon"},
        {"JEHOV\xC3\x81", "JEHOVA"},
        {"\xCE\x98\xCE\xB5\xCF\x8C\xCF\x82", "\xCE\x98\xCE\xB5\xCE\xBF\xCF\x82"},  // Θεός -> Θεος
        {"\xE1\xBC\x90\xCE\xBD", "\xCE\xB5\xCE\xBD"},                              // Ἐν -> εν
        {"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "\xD0\x95\xD0\xBB\xD0\xBA\xD0\xB0"},  // Ёлка -> Елка
        {"plain", "plain"},
        {"\xC3\xB8", "\xC3\xB8"},  // ø has no base letter
    };
    for (const auto& c : wide)
        EXPECT_EQ(FoldAccents(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;

    const struct {
        int codePage;
        const char* text;
        const char* folded;
    } bytes[] = {
        {1252, "coraz\xC3\xB3n JEHOV\xC3\x81", "corazon JEHOVA"},
        {1253, "\xCE\x98\xCE\xB5\xCF\x8C\xCF\x82", "\xCE\x98\xCE\xB5\xCE\xBF\xCF\x82"},
        {1251, "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "\xD0\x95\xD0\xBB\xD0\xBA\xD0\xB0"},
        {65001, "coraz\xC3\xB3n", "corazon"},
    };
    for (const auto& c : bytes) {
        const QByteArray in = Encode(QString::fromUtf8(c.text), c.codePage);
        // Folding works on bytes in the code page given, and the result is decoded only to compare
        // it.
        const QByteArray out = FoldAccentBytes(in, c.codePage);
        EXPECT_EQ(Decode(out, c.codePage), QString::fromUtf8(c.folded)) << c.codePage;
        if (IsSingleByteCodePage(c.codePage)) {
            // In a single-byte code page one byte replaces another, so positions in the text stay
            // valid. UTF-8 gives no such promise: corazón shrinks from 8 bytes to 7.
            EXPECT_EQ(out.size(), in.size()) << c.codePage;
        }
    }
}
