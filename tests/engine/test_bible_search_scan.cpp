// The raw scan (of each book's raw bytes, only the verses that can hold a hit
// converted), keeping nothing or keeping the books for the next search, against the
// search that reads, converts and cuts every book whole: all must report the same
// verses with the same text, for every kind of query, on the real modules and on small
// modules made for the cases the real ones lack.
#include "engine/bible.h"
#include "engine/bible_search_scan.h"
#include "platform/code_page.h"
#include "tests/engine/script_modules.h"
#include "tests/engine/test_bible_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <cctype>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

struct Found {
    int book, chapter, verse;
    QByteArray text;
    bool operator==(const Found&) const = default;
};

// How a search is run: the books read, converted and cut whole; scanned raw keeping
// nothing (a command line's); scanned raw keeping the books for the next search (a
// window's).
enum class Way { Whole, Cold, Kept };

void Collect(TBible& bible, std::vector<Found>& hits)
{
    bible.OnVerseFound = [&hits](TBible&, int, int b, int c, int v, const QByteArray& text) {
        if (c != 0)
            hits.push_back(Found{b, c, v, text});
    };
}

std::vector<Found> Hits(TBible& bible, const QString& query, TSearchOptions options, const TBookSet* books = nullptr)
{
    std::vector<Found> hits;
    Collect(bible, hits);
    TBookSet all;
    all.set();
    bible.Search(query, options, books ? *books : all);
    EXPECT_EQ(bible.VersesFound, int(hits.size()));
    return hits;
}

// Every hit of a search of a module loaded for it.
std::vector<Found> Hits(const QString& ini, const QString& query, TSearchOptions options, Way way,
                        const TBookSet* books = nullptr)
{
    TBible bible;
    bible.LoadIniFile(ini);
    bible.KeepSearchData = way == Way::Kept;
    bible.ScanRawBytes = way != Way::Whole;
    return Hits(bible, query, options, books);
}
std::vector<Found> Hits(const QString& ini, const QString& query, TSearchOptions options, bool scan,
                        const TBookSet* books = nullptr)
{
    return Hits(ini, query, options, scan ? Way::Cold : Way::Whole, books);
}

// The hits of one way against those of the whole books.
void ExpectSame(const std::vector<Found>& whole, const std::vector<Found>& other, const QString& query,
                TSearchOptions options, const char* way)
{
    EXPECT_EQ(other.size(), whole.size()) << way << " " << query.toStdString() << " options " << int(options);
    for (std::size_t i = 0; i < std::min(whole.size(), other.size()); ++i) {
        if (!(other[i] == whole[i])) {
            ADD_FAILURE() << way << " " << query.toStdString() << " options " << int(options) << ": hit " << i << " "
                          << other[i].book << ":" << other[i].chapter << ":" << other[i].verse << " against "
                          << whole[i].book << ":" << whole[i].chapter << ":" << whole[i].verse;
            break;
        }
    }
}

// Every way finds the same; returns how many. kept, when given, is a module searched
// before (its books kept), searched again.
int SameBothWays(const QString& ini, const QString& query, TSearchOptions options, const TBookSet* books = nullptr,
                 TBible* kept = nullptr)
{
    const std::vector<Found> whole = Hits(ini, query, options, Way::Whole, books);
    ExpectSame(whole, Hits(ini, query, options, Way::Cold, books), query, options, "cold");
    ExpectSame(whole, Hits(ini, query, options, Way::Kept, books), query, options, "first kept");
    if (kept)
        ExpectSame(whole, Hits(*kept, query, options, books), query, options, "kept again");
    return int(whole.size());
}

constexpr TSearchOptions kSimple = AllWords | AnyOrder | IgnoreCase;

struct QueryCase {
    const char* query;
    TSearchOptions options;
};

// Queries of every kind; each Bible of the real data is searched with all of them.
const std::vector<QueryCase>& Queries()
{
    static const std::vector<QueryCase> cases = {
        {"love", kSimple},
        {"LORD", AllWords | AnyOrder},                // case kept
        {"Love", AllWords | AnyOrder},                // case kept, few hits
        {"love?", kSimple},                           // "?" after a word
        {"love?", kSimple | PartsOfWords},            // ... as a part of a word
        {"begin", kSimple | PartsOfWords},            // parts of words
        {"font", kSimple | PartsOfWords},             // only in the markup
        {"color firebrick", AnyOrder | IgnoreCase},   // any of the words, markup only
        {"in the beginning", kSimple | ExactPhrase},  // a phrase
        {"son of man", AllWords | IgnoreCase | ExactPhrase},
        {"faith hope", AllWords | IgnoreCase},        // all words, in order
        {"zebra jesus wept", AnyOrder | IgnoreCase},  // any word
        {"430", kSimple},                             // a Strong's number
        {"H430", kSimple},                            // ... with its letter
        {"G26", kSimple},
        {"25", kSimple | PartsOfWords},  // digits as parts of words
        {"Dios amor", kSimple},          // Spanish
        {"corazón", kSimple},            // accented letters
        {"CORAZÓN", kSimple | PartsOfWords},
        {"ñ", kSimple | PartsOfWords},
        {"jehová", AllWords | AnyOrder},
        {"a", kSimple},   // a one-letter word
        {"  ", kSimple},  // no word at all
    };
    return cases;
}

class ColdSearchRealModules : public ::testing::Test {
protected:
    void SetUp() override { LV_REQUIRE_SHARED_DATA(); }
    void TearDown() override { platform::SetSystemCodePage(0); }
};

TEST_F(ColdSearchRealModules, FindTheSameAsTheWholeBooks)
{
    const QStringList bibles = testsupport::Bibles();
    ASSERT_FALSE(bibles.isEmpty());
    for (const int codePage : {1252, 1251}) {
        platform::SetSystemCodePage(codePage);
        for (const QString& module : bibles) {
            const QString ini = testsupport::SharedProgramDir() + module + QStringLiteral("/setup.ini");
            // one module searched with every query in turn, keeping its books
            TBible kept;
            kept.LoadIniFile(ini);
            for (const QueryCase& c : Queries()) {
                SCOPED_TRACE(module.toStdString() + " " + std::to_string(codePage) + " \"" + c.query + "\"");
                SameBothWays(ini, QString::fromUtf8(c.query), c.options, nullptr, &kept);
            }
        }
    }
}

TEST_F(ColdSearchRealModules, AStrongsNumberWithItsLetterIsSearchedInItsTestament)
{
    platform::SetSystemCodePage(1252);
    const QString ini = testsupport::SharedProgramDir() + testsupport::StrongsBible() + QStringLiteral("/setup.ini");
    TBookSet oldTestament, newTestament;
    for (int b = 1; b <= 39; ++b)
        oldTestament.set(std::size_t(b - 1));
    for (int b = 40; b <= 66; ++b)
        newTestament.set(std::size_t(b - 1));
    for (const bool scan : {false, true}) {
        const auto hebrew = Hits(ini, QStringLiteral("h430"), kSimple, scan);
        EXPECT_FALSE(hebrew.empty());
        EXPECT_EQ(hebrew, Hits(ini, QStringLiteral("430"), kSimple, scan, &oldTestament));
        const auto greek = Hits(ini, QStringLiteral("G26"), kSimple, scan);
        EXPECT_FALSE(greek.empty());
        EXPECT_EQ(greek, Hits(ini, QStringLiteral("26"), kSimple, scan, &newTestament));
        // with a word of the text, and within the books asked for
        EXPECT_EQ(Hits(ini, QStringLiteral("God H430"), kSimple, scan),
                  Hits(ini, QStringLiteral("God 430"), kSimple, scan, &oldTestament));
        EXPECT_TRUE(Hits(ini, QStringLiteral("H430"), kSimple, scan, &newTestament).empty());
        EXPECT_TRUE(Hits(ini, QStringLiteral("H430 G26"), kSimple, scan).empty());
    }
}

// Small modules for what the real ones do not show: another code page, lines broken
// in every way, footnotes that join a word or hold a marker, markup inside words.
class ColdSearchFixtures : public ::testing::Test {
protected:
    void TearDown() override { platform::SetSystemCodePage(0); }
    QTemporaryDir dir;
};

TEST_F(ColdSearchFixtures, RussianInCodePage1251)
{
    ASSERT_TRUE(dir.isValid());
    // the book in code page 1251, without a byte order mark
    const QString text = QStringLiteral(
        "<h4>Глава 1</h4>\r\n"
        "<p>1 В начале сотворил Бог небо и землю.\r\n"
        "<p>2 Земля же была безвидна и пуста, и тьма над бездною, и Дух Божий носился над водою.\r\n"
        "<p>3 И сказал Бог: да будет свет. И стал <i>свет</i>.<n>СВЕТ: примечание</n>\r\n"
        "<h4>Глава 2</h4>\r\n"
        "<p>1 Так совершены небо и земля и всё воинство их.\r\n"
        "<p>2 И благословил Бог седьмой день, и освятил его; ибо в оный почил от всех дел Своих.\r\n"
        "<p>3 ЁЛКА и ёлка, БОГ и бог\r\n");
    const QByteArray book = platform::Encode(text, 1251);
    ASSERT_EQ(platform::Decode(book, 1251), text);
    const QString ini = biblestest::WriteModule(
        dir, QStringLiteral("rst"),
        "Bible = Y\r\nCodePage = 1251\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
        "PathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 2\r\n",
        {{QStringLiteral("book.htm"), book}});
    platform::SetSystemCodePage(1251);
    const struct {
        const char* query;
        TSearchOptions options;
        int count;
    } cases[] = {
        {"бог", kSimple, 4},
        {"БОГ", AllWords | AnyOrder, 1},
        {"Бог", AllWords | AnyOrder, 3},
        {"свет", kSimple, 1},
        {"свет", kSimple | PartsOfWords, 1},
        {"СВЕТ", AllWords | AnyOrder | PartsOfWords, 0},  // only in the note
        {"ёлка", kSimple, 1},
        {"небо землю", kSimple, 1},
        {"небо земля", AnyOrder | IgnoreCase, 3},
        {"и землю", kSimple | ExactPhrase, 1},
        {"божий", kSimple, 1},
        {"бож", kSimple | PartsOfWords, 1},
        {"глава", kSimple, 0},             // chapter headings are no verses
        {"1", kSimple | PartsOfWords, 0},  // verse numbers are not searched
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameBothWays(ini, QString::fromUtf8(c.query), c.options), c.count) << c.query;

    // the same book in UTF-8 searched under 1251 (Cyrillic is not scanned in UTF-8)
    const QString utf8 = biblestest::WriteModule(
        dir, QStringLiteral("rst8"),
        "Bible = Y\r\nCodePage = 1251\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
        "PathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 2\r\n",
        {{QStringLiteral("book.htm"), "\xEF\xBB\xBF" + text.toUtf8()}});
    for (const auto& c : cases)
        EXPECT_EQ(SameBothWays(utf8, QString::fromUtf8(c.query), c.options), c.count) << "UTF-8 " << c.query;
}

// The small modules of every script, each in its single-byte code page and in UTF-8,
// on every locale: the scan decides what it can fold and leaves the rest to the whole
// books, with the same hits.
TEST_F(ColdSearchFixtures, ScriptModulesOnEveryLocale)
{
    for (const scripttest::TScriptModule& m : scripttest::SmallModules()) {
        const QString ini = scripttest::WriteScriptModule(dir, m);
        const QString firstVerse = m.Books[0].Verses.first();
        const QString phrase = firstVerse.section(QLatin1Char(' '), 1, 2);  // two words inside the verse
        const struct {
            QString query;
            TSearchOptions options;
        } cases[] = {
            {m.Query, kSimple},
            {m.FoundWord, AllWords | AnyOrder},  // case kept
            {m.Query.toUpper(), kSimple | PartsOfWords},
            {m.Query.left(2), kSimple | PartsOfWords},
            {m.Query, kSimple | IgnoreAccents},
            {m.Query + QStringLiteral("?"), kSimple},
            {phrase, kSimple | ExactPhrase},
            {m.Query + QLatin1Char(' ') + phrase, AnyOrder | IgnoreCase},  // any of the words
            {QStringLiteral("1"), kSimple | PartsOfWords},                 // verse numbers are not searched
        };
        for (const int locale : scripttest::Locales) {
            platform::SetSystemCodePage(locale);
            TBible kept;
            kept.LoadIniFile(ini);
            for (const auto& c : cases) {
                SCOPED_TRACE(m.Folder.toStdString() + " on " + std::to_string(locale) + " \"" + c.query.toStdString() +
                             "\"");
                SameBothWays(ini, c.query, c.options, nullptr, &kept);
            }
            EXPECT_EQ(SameBothWays(ini, m.Query, kSimple), m.Found);
        }
    }
}

TEST_F(ColdSearchFixtures, LineBreaksFootnotesAndMarkup)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray head =
        "Bible = Y\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
        "PathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 2\r\n";
    const QByteArray body =
        "<p>0 before the first chapter love\n"
        "<h4>One</h4>\n"
        "<p>1 a word cut by a note: lo<n>x</n>ve and ki<n>a</n>nd<n>b</n>ness\n"
        "<p>2 a verse over\n"
        "two lines with love at the end of the first line love\n"
        "<p>3 <font color=firebrick>red letters</font> with l<i>ov</i>e in markup\n"
        "<p>4 a note holding a marker <n>see <h4>x</h4></n> still verse 4\n"
        "<h4>Two</h4> <n>a chapter mark with a note</n>\n"
        "<p>1 LOVE in capitals, Love, lOvE; love? beloved\n"
        "<p>2 12 numbers 25 and 2512\n"
        "<p>3 unclosed <tag and > alone love\n"
        "<p>4 \xC3\xA9t\xC3\xA9 caf\xC3\xA9 and \xE2\x80\x9Cquoted love\xE2\x80\x9D \xF0\x9F\x98\x80 love\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"lf", "\xEF\xBB\xBF" + body},
        {"crlf", "\xEF\xBB\xBF" + QByteArray(body).replace("\n", "\r\n")},
        {"cr", "\xEF\xBB\xBF" + QByteArray(body).replace("\n", "\r")},  // taken the whole way
        {"ansi", QByteArray(body).replace("\xC3\xA9", "\xE9")},         // 1252 bytes, no mark
        {"final", "\xEF\xBB\xBF" + body + "\n\n"},
        // notes that make a marker once they are cut out: of a verse within a line, of a
        // chapter on a line of its own
        {"made", "\xEF\xBB\xBF" + body + "<p>5 love <<n>x</n>p>6 made by a note\n" +
                     "and <<n>y</n>h4>Three</h4> <n>z</n>love\n<p>1 love again\n"},
    };
    const QueryCase queries[] = {
        {"love", kSimple},
        {"love", AllWords | AnyOrder},
        {"love", kSimple | PartsOfWords},
        {"LOVE", AllWords | AnyOrder | PartsOfWords},
        {"kindness", kSimple},
        {"over two", kSimple | ExactPhrase},
        {"font", kSimple | PartsOfWords},
        {"firebrick", kSimple},
        {"red letters", kSimple | ExactPhrase},
        {"12", kSimple},
        {"25", kSimple | PartsOfWords},
        {"3", kSimple | PartsOfWords},
        {"4", kSimple | PartsOfWords},
        {"verse 4", kSimple | ExactPhrase},
        {"été", kSimple},
        {"café", kSimple | PartsOfWords},
        {"tag", kSimple},
        {"love?", kSimple | PartsOfWords},
        {"quoted love", AnyOrder | IgnoreCase},
    };
    for (const int codePage : {1252, 1251}) {
        platform::SetSystemCodePage(codePage);
        for (const auto& f : files) {
            const QString ini =
                biblestest::WriteModule(dir, QLatin1String(f.name), head, {{QStringLiteral("book.htm"), f.bytes}});
            for (const QueryCase& q : queries) {
                SCOPED_TRACE(std::string(f.name) + " " + std::to_string(codePage) + " \"" + q.query + "\"");
                SameBothWays(ini, QString::fromUtf8(q.query), q.options);
            }
        }
    }

    // what the verses' own text holds, and what it does not
    platform::SetSystemCodePage(1252);
    const QString ini =
        biblestest::WriteModule(dir, QStringLiteral("lf"), head, {{QStringLiteral("book.htm"), files[0].bytes}});
    const auto places = [&](const char* query, TSearchOptions options) {
        QStringList out;
        for (const Found& f : Hits(ini, QString::fromUtf8(query), options, true))
            out << QStringLiteral("%1:%2").arg(f.chapter).arg(f.verse);
        return out;
    };
    EXPECT_EQ(places("love", kSimple), QStringList({"1:1", "1:2", "2:1", "2:3", "2:4"}));
    EXPECT_EQ(places("font", kSimple | PartsOfWords), QStringList());
    EXPECT_EQ(places("firebrick", kSimple), QStringList());
    EXPECT_EQ(places("red letters", kSimple | ExactPhrase), QStringList({"1:3"}));
    EXPECT_EQ(places("3", kSimple | PartsOfWords), QStringList());  // verse numbers are not searched
    EXPECT_EQ(places("4", kSimple | PartsOfWords), QStringList({"1:4"}));
    EXPECT_EQ(places("25", kSimple | PartsOfWords), QStringList({"2:2"}));
    EXPECT_EQ(places("12", kSimple), QStringList({"2:2"}));
    EXPECT_EQ(places("verse 4", kSimple | ExactPhrase), QStringList({"1:4"}));
}

TEST(RawNeedle, TakesOnlyBytesThatOneOrTwoRawBytesBecome)
{
    const platform::TSingleByteTable* sys = platform::SingleByteTableFor(1252);
    ASSERT_NE(sys, nullptr);
    std::array<unsigned char, 256> lower{};
    for (int b = 0; b < 256; ++b)
        lower[std::size_t(b)] = sys->lower[b];
    // "?" stands for every character the code page lacks; a blank for line breaks and markup
    const auto needle = [&](const char* word, TRawEncoding encoding) {
        const std::optional<TRawNeedle> n = RawNeedle(word, lower, *sys, encoding);
        std::string out;
        if (n)
            for (const auto& at : n->bytes)
                out += char(at[0]);
        return out;
    };
    EXPECT_EQ(needle("love", TRawEncoding::Utf8), "LOVE");
    EXPECT_EQ(needle(" love? ", TRawEncoding::Utf8), "LOVE");
    EXPECT_EQ(needle("caf\xE9 au lait", TRawEncoding::Utf8), "LAIT");    // é is not ASCII in UTF-8
    EXPECT_EQ(needle("caf\xE9", TRawEncoding::SystemBytes), "CAF\xC9");  // ... but a byte of 1252
    EXPECT_EQ(needle("\xE9", TRawEncoding::Utf8), "");

    std::vector<std::size_t> at;
    const std::optional<TRawNeedle> love = RawNeedle("love", lower, *sys, TRawEncoding::Utf8);
    ASSERT_TRUE(love);
    FindRawNeedle("LOVE, love, Love; glove lov", *love, at);
    EXPECT_EQ(at, (std::vector<std::size_t>{0, 6, 12, 19}));
}

// The scan of long text (looked at in steps of many bytes) finds every place the
// needle stands, also across the steps' bounds and at the very end, and no other.
TEST(RawNeedle, FindsEveryPlaceInLongText)
{
    const platform::TSingleByteTable* sys = platform::SingleByteTableFor(1252);
    ASSERT_NE(sys, nullptr);
    std::array<unsigned char, 256> lower{};
    for (int b = 0; b < 256; ++b)
        lower[std::size_t(b)] = sys->lower[b];
    const char* words[] = {"v", "lo", "love", "loveth", "xq"};
    const std::size_t places[] = {0, 1, 15, 16, 30, 31, 32, 33, 63, 64, 95, 100, 127, 128, 161};
    for (const char* word : words) {
        const std::optional<TRawNeedle> needle = RawNeedle(word, lower, *sys, TRawEncoding::Utf8);
        ASSERT_TRUE(needle) << word;
        for (const std::size_t length : {std::size_t(40), std::size_t(100), std::size_t(170)}) {
            // a text of near misses ("lovx", "Lov"), the word put in at some places in
            // either case
            std::string text;
            while (text.size() < length)
                text += "lovx Lo.v ";
            text.resize(length);
            for (const std::size_t p : places) {
                if (p + std::strlen(word) > length)
                    continue;
                for (std::size_t k = 0; word[k]; ++k)
                    text[p + k] = char(p % 2 ? std::toupper(word[k]) : word[k]);
            }
            std::vector<std::size_t> expected;
            for (std::size_t s = 0; s + needle->bytes.size() <= text.size(); ++s) {
                bool here = true;
                for (std::size_t k = 0; k < needle->bytes.size() && here; ++k) {
                    const auto c = static_cast<unsigned char>(text[s + k]);
                    here = c == needle->bytes[k][0] || c == needle->bytes[k][1];
                }
                if (here)
                    expected.push_back(s);
            }
            std::vector<std::size_t> found;
            FindRawNeedle(text, *needle, found);
            EXPECT_EQ(found, expected) << word << " in " << length << " bytes";
        }
    }
}

}  // namespace
