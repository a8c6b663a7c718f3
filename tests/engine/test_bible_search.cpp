// The search of TBible on small fixture modules (tests/fixtures/search).
#include "engine/bible.h"
#include "engine/errors.h"
#include "platform/code_page.h"
#include "tests/engine/test_bible_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QStringList>
#include <ostream>
#include <vector>

using namespace engine;

// readable failure messages
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString FixtureIni(const char* module)
{
    return testsupport::FixturesDir() + QStringLiteral("/search/") + QLatin1String(module) +
           QStringLiteral("/setup.ini");
}

struct Hit {
    int count, book, chapter, verse;
    QByteArray text;
};

// Runs a search and records every event.
struct Recorder {
    std::vector<Hit> hits;
    std::vector<int> progressBooks;  // book of each progress event, in order
    std::vector<QString> order;      // "p<book>" and "h<book>:<chapter>:<verse>" in event order
    int completions = 0;
    bool searchingSeen = false;

    void Attach(TBible& bible)
    {
        bible.OnVerseFound = [this](TBible& sender, int n, int b, int c, int v, const QByteArray& s) {
            searchingSeen = searchingSeen || sender.Searching;
            if (c == 0 && v == 0) {
                EXPECT_TRUE(s.isEmpty());
                progressBooks.push_back(b);
                order.push_back(QStringLiteral("p%1").arg(b));
                return;
            }
            hits.push_back(Hit{n, b, c, v, s});
            order.push_back(QStringLiteral("h%1:%2:%3").arg(b).arg(c).arg(v));
        };
        bible.OnSearchComplete = [this](TBible&) { ++completions; };
    }
    QStringList Places() const
    {
        QStringList out;
        for (const Hit& h : hits)
            out << QStringLiteral("%1:%2:%3").arg(h.book).arg(h.chapter).arg(h.verse);
        return out;
    }
};

TBookSet AllBooks()
{
    TBookSet set;
    set.set();
    return set;
}

constexpr TSearchOptions kDefault = AllWords | AnyOrder | IgnoreCase;
constexpr TSearchOptions kPhrase = AllWords | AnyOrder | IgnoreCase | ExactPhrase;

// Fixed system code page for the tests; the parameter selects it (a single-byte
// code page and one with multi-byte characters, which takes the general converters).
class SearchTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { platform::SetSystemCodePage(GetParam()); }
    void TearDown() override { platform::SetSystemCodePage(0); }
};

struct SearchCase {
    const char* module;
    const char* query;
    TSearchOptions options;
    QStringList expected;  // book:chapter:verse
};

TEST_P(SearchTest, FindsTheExpectedVerses)
{
    const std::vector<SearchCase> cases = {
        // chapters and verses are counted in the book file; the verse before the first chapter mark never counts
        {"basic", "light", kDefault, {"1:1:1", "1:2:2", "1:3:1"}},
        {"basic", "orphan", kDefault, {}},
        // whole words against parts of words
        {"basic", "begin", kDefault, {}},
        {"basic", "begin", kDefault | PartsOfWords, {"1:1:1", "2:1:2"}},
        {"basic", "in", kDefault, {"1:1:1", "2:1:1"}},
        // letter case
        {"basic", "Apples", AllWords | AnyOrder, {"1:1:2"}},
        {"basic", "Apples", kDefault, {"1:1:2", "1:2:1", "2:1:2"}},
        // all words, in the given order or in any order
        {"basic", "pears apples", AllWords | IgnoreCase, {"1:2:1"}},
        {"basic", "pears apples", kDefault, {"1:1:2", "1:2:1"}},
        // any word: a verse with only the last word is a hit
        {"basic", "zebra stones", AnyOrder | IgnoreCase, {"3:1:1"}},
        {"basic", "zebra stones", kDefault, {}},
        // footnotes are left out of the verse; marks the wrong way round stay
        {"basic", "hidden", kDefault, {}},
        {"basic", "note", kDefault, {"1:1:4"}},
        {"basic", "kept", kDefault, {"1:1:5"}},
        // a verse over two lines is one text, its lines joined by a blank
        {"basic", "runs over two", kPhrase, {"1:1:3"}},
        {"basic", "in the beginning", kPhrase, {"1:1:1"}},
        {"basic", "the beginning in", kPhrase, {}},
        // numbers inside a verse are words
        {"basic", "12", kDefault, {"2:1:2"}},
        // Strong's numbers between the words of an exact phrase
        {"strongs", "in the beginning", kPhrase, {"1:1:1", "1:1:3"}},
        {"strongs", "the beginning in", kPhrase, {"1:1:2"}},
        {"strongs", "beginning", kDefault, {"1:1:1", "1:1:2", "1:1:3"}},
        // queries without words
        {"basic", "", kDefault, {}},
        {"basic", "   ", kDefault, {}},
        {"basic", "  ", kPhrase, {}},
    };
    for (const SearchCase& c : cases) {
        TBible bible;
        bible.LoadIniFile(FixtureIni(c.module));
        Recorder rec;
        rec.Attach(bible);
        bible.Search(QString::fromUtf8(c.query), c.options, AllBooks());
        EXPECT_EQ(rec.Places(), c.expected) << c.module << " \"" << c.query << "\" options " << int(c.options);
        EXPECT_EQ(bible.VersesFound, c.expected.size()) << c.query;
        EXPECT_EQ(rec.completions, 1) << c.query;
        for (std::size_t i = 0; i < rec.hits.size(); ++i)
            EXPECT_EQ(rec.hits[i].count, int(i) + 1) << c.query;
    }
}

TEST_P(SearchTest, HitTextIsTheVerseWithoutItsFootnotes)
{
    TBible bible;
    bible.LoadIniFile(FixtureIni("basic"));
    Recorder rec;
    rec.Attach(bible);
    bible.Search(QStringLiteral("note"), kDefault, AllBooks());
    ASSERT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(rec.hits[0].text, QByteArray("<p>4 Plain text after the note"));

    bible.Search(QStringLiteral("runs"), kDefault, AllBooks());
    ASSERT_EQ(rec.hits.size(), 2u);
    EXPECT_EQ(rec.hits[1].text, QByteArray("<p>3 The verse that runs over two lines and ends"));
}

// An exact phrase in a module with Strong's numbers is found whether "any order" is
// on or off: the phrase fixes the order itself, while the first occurrence of one of
// its words (in the book or in the verse) may stand before the phrase or inside
// another word ("the" in "Then", "in" in "thing").
TEST_P(SearchTest, StrongsPhraseIgnoresTheOrderSetting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = biblestest::WriteModule(
        dir, QStringLiteral("strongs"),
        "Bible = Y\r\nStrongNumbers = Y\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\n"
        "BookQty = 1\r\nPathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 1\r\n",
        {{QStringLiteral("book.htm"),
          "<h4>Book 1</h4>\n"
          "<p>1 Then 3 there 1 was the 3588 end 5056\n"
          "<p>2 In 1722 the 3588 beginning 746 God 2316 created 1254\n"
          "<p>3 the 3588 son 5207 of man 444 came\n"
          "<p>4 The 3588 thing 1 in 1722 the 3588 beginning 746\n"
          "<p>5 beginning 746 the 3588 in 1722\n"}});
    struct Case {
        const char* phrase;
        QStringList expected;
    };
    const Case cases[] = {
        {"in the beginning", {"1:1:2", "1:1:4"}}, {"son of man", {"1:1:3"}}, {"the end", {"1:1:1"}},
        {"beginning the in", {"1:1:5"}},          {"the beginning in", {}},
    };
    for (const TSearchOptions options : {kPhrase, TSearchOptions(kPhrase & ~AnyOrder)}) {
        for (const Case& c : cases) {
            TBible bible;
            bible.LoadIniFile(ini);
            Recorder rec;
            rec.Attach(bible);
            bible.Search(QString::fromUtf8(c.phrase), options, AllBooks());
            EXPECT_EQ(rec.Places(), c.expected) << c.phrase << " options " << int(options);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, SearchTest, ::testing::Values(1252, 65001));

class SearchEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSystemCodePage(1252);
        bible.LoadIniFile(FixtureIni("basic"));
        rec.Attach(bible);
    }
    void TearDown() override { platform::SetSystemCodePage(0); }
    TBible bible;
    Recorder rec;
};

TEST_F(SearchEvents, ProgressComesOncePerSelectedBookBeforeItsHits)
{
    TBookSet books;
    books.set(0);
    books.set(2);
    books.set(200);  // beyond BookQty: never searched
    bible.Search(QStringLiteral("light stones"), AnyOrder | IgnoreCase, books);
    EXPECT_EQ(rec.order, (std::vector<QString>{"p1", "h1:1:1", "h1:2:2", "h1:3:1", "p3", "h3:1:1"}));
    EXPECT_TRUE(rec.searchingSeen);
    EXPECT_FALSE(bible.Searching);
}

TEST_F(SearchEvents, EmptyQuerySearchesNothingButCompletes)
{
    bible.Search(QStringLiteral("  "), kDefault, AllBooks());
    EXPECT_TRUE(rec.progressBooks.empty());
    EXPECT_EQ(rec.completions, 1);
    EXPECT_EQ(bible.VersesFound, 0);
}

TEST_F(SearchEvents, StopEndsTheSearchAndKeepsTheCount)
{
    bible.OnVerseFound = [this](TBible& sender, int n, int b, int c, int v, const QByteArray&) {
        if (c == 0)
            rec.progressBooks.push_back(b);
        else {
            rec.hits.push_back(Hit{n, b, c, v, {}});
            sender.StopSearch();
        }
    };
    bible.Search(QStringLiteral("light"), kDefault, AllBooks());
    EXPECT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(bible.VersesFound, 1);
    EXPECT_EQ(rec.progressBooks, std::vector<int>{1});
    EXPECT_EQ(rec.completions, 1);
    EXPECT_TRUE(bible.SearchStopped);

    // the next search starts afresh
    bible.OnVerseFound = nullptr;
    bible.Search(QStringLiteral("light"), kDefault, AllBooks());
    EXPECT_EQ(bible.VersesFound, 3);
    EXPECT_FALSE(bible.SearchStopped);
}

TEST_F(SearchEvents, SearchEmptiesTheChapterAndLeavesTheLastBookInFileLines)
{
    bible.OpenChapter(1, 1);
    ASSERT_FALSE(bible.Lines.isEmpty());
    TBookSet first;
    first.set(0);
    bible.Search(QStringLiteral("note"), kDefault, first);
    EXPECT_TRUE(bible.Lines.isEmpty());
    // the book's verses, footnotes removed
    EXPECT_TRUE(bible.FileLines.contains(QStringLiteral("<p>4 Plain text after the note")));
    EXPECT_TRUE(bible.FileLines.contains(QStringLiteral("<p>3 The verse that runs over two lines and ends")));
}

TEST_F(SearchEvents, NestedSearchFromAHandlerIsIgnored)
{
    int nestedCompletions = 0;
    bible.OnVerseFound = [&](TBible& sender, int, int, int c, int, const QByteArray&) {
        if (c != 0) {
            const auto outer = sender.OnSearchComplete;
            sender.OnSearchComplete = [&](TBible&) { ++nestedCompletions; };
            sender.Search(QStringLiteral("stones"), kDefault, AllBooks());
            sender.OnSearchComplete = outer;
        }
    };
    bible.Search(QStringLiteral("light"), kDefault, AllBooks());
    EXPECT_EQ(bible.VersesFound, 3);
    EXPECT_EQ(nestedCompletions, 0);
    EXPECT_EQ(rec.completions, 1);
}

TEST(SearchErrors, UnreadableBookFileRaisesWithoutCompletion)
{
    platform::SetSystemCodePage(1252);
    TBible bible;
    bible.LoadIniFile(FixtureIni("broken"));
    Recorder rec;
    rec.Attach(bible);
    try {
        bible.Search(QStringLiteral("light"), kDefault, AllBooks());
        ADD_FAILURE() << "no error";
    } catch (const ELumenveraError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file \"%1absent.htm\"").arg(bible.Path));
    }
    EXPECT_EQ(rec.completions, 0);
    EXPECT_EQ(rec.hits.size(), 1u);  // the readable book was searched first
    EXPECT_FALSE(bible.Searching);

    // the readable book alone is fine
    TBookSet first;
    first.set(0);
    bible.Search(QStringLiteral("light"), kDefault, first);
    EXPECT_EQ(bible.VersesFound, 1);

    // a book named outside the module folder is refused by name
    bible.PathName[2] = QStringLiteral("..\\basic\\one.htm");
    TBookSet second;
    second.set(1);
    try {
        bible.Search(QStringLiteral("light"), kDefault, second);
        ADD_FAILURE() << "no error";
    } catch (const ELumenveraError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Cannot open file \"%1../basic/one.htm\": it lies outside the module folder")
                      .arg(bible.Path));
    }
    platform::SetSystemCodePage(0);
}

// A UTF-8 book with a letter the system code page lacks is searched through wide text:
// every verse, before and after that letter, is found as it is.
TEST(SearchCodePage, ALetterOutsideTheSystemCodePageKeepsTheBookWhole)
{
    const biblestest::CodePageScope codePage(1252);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = biblestest::WriteModule(
        dir, QStringLiteral("greek"),
        "Bible = Y\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
        "PathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 1\r\n",
        {{QStringLiteral("book.htm"), QByteArray("\xEF\xBB\xBF<h4>B 1</h4>\r\n<p>1 I am \xCE\xB1 and \xCF\x89\r\n"
                                                 "<p>2 charity suffereth long\r\n<p>3 and is kind\r\n")}});
    TBible bible;
    bible.LoadIniFile(ini);
    Recorder rec;
    rec.Attach(bible);
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        {"suffer", {}},
        {"and", {"1:1:1", "1:1:3"}},
        {"suffereth long", {"1:1:2"}},
        {"kind", {"1:1:3"}},
    };
    for (const auto& c : cases) {
        rec.hits.clear();
        bible.Search(QString::fromUtf8(c.query), kDefault, AllBooks());
        EXPECT_EQ(rec.Places(), c.expected) << c.query;
    }
    // the verse comes as the module wrote it (the two letters have no byte here)
    rec.hits.clear();
    bible.Search(QStringLiteral("am"), kDefault, AllBooks());
    ASSERT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(rec.hits[0].text, QByteArray("<p>1 I am ? and ?"));
}

// Without an Alphabet key a module searches by the default letters: a "?" after a
// word ends it, and a Russian module searches as words under a Russian code page.
TEST(SearchAlphabet, DefaultLettersMakeTheWords)
{
    struct Case {
        int systemCodePage;
        const char* book;  // UTF-8 with its byte-order mark
        const char* query;
        TSearchOptions options;
        QStringList expected;
    };
    const char* english =
        "<h4>B 1</h4>\n<p>1 Where art thou?\n<p>2 the plumage of love?\n<p>3 thou?art\n"
        "<p>4 thousands\n";
    const char* russian =
        "<h4>\u0413\u043B\u0430\u0432\u0430 1</h4>\n"
        "<p>1 \u0412 \u043D\u0430\u0447\u0430\u043B\u0435 \u0431\u044B\u043B\u043E "
        "\u0421\u043B\u043E\u0432\u043E?\n"
        "<p>2 \u0421\u043B\u043E\u0432\u043E\u043C \u0438 \u0434\u0435\u043B\u043E\u043C\n"
        "<p>3 \u0451\u043B\u043A\u0430 \u0438 \u0441\u043B\u043E\u0432\u043E\n";
    const Case cases[] = {
        {1252, english, "thou", kDefault, {"1:1:1", "1:1:3"}},
        {1252, english, "love", kDefault, {"1:1:2"}},
        {1252, english, "art thou", kDefault, {"1:1:1", "1:1:3"}},
        {1252, english, "thou", kDefault | PartsOfWords, {"1:1:1", "1:1:3", "1:1:4"}},
        {1251, english, "thou", kDefault, {"1:1:1", "1:1:3"}},
        {65001, english, "love", kDefault, {"1:1:2"}},
        // "\u0441\u043B\u043E\u0432\u043E" (word) is not found in its longer forms
        {1251, russian, "\u0441\u043B\u043E\u0432\u043E", kDefault, {"1:1:1", "1:1:3"}},
        {1251, russian, "\u0421\u043B\u043E\u0432\u043E", AllWords | AnyOrder, {"1:1:1"}},
        {1251, russian, "\u0451\u043B\u043A\u0430", kDefault, {"1:1:3"}},
        {1251, russian, "\u0438", kDefault, {"1:1:2", "1:1:3"}},
    };
    for (const Case& c : cases) {
        const biblestest::CodePageScope codePage(c.systemCodePage);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // the words of a query go to the module's code page: the Russian one is 1251
        const QString ini = biblestest::WriteModule(
            dir, QStringLiteral("alphabet"),
            "Bible = Y\r\nCodePage = 1251\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
            "PathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 1\r\n",
            {{QStringLiteral("book.htm"), QByteArray("\xEF\xBB\xBF") + c.book}});
        TBible bible;
        bible.LoadIniFile(ini);
        Recorder rec;
        rec.Attach(bible);
        bible.Search(QString::fromUtf8(c.query), c.options, AllBooks());
        EXPECT_EQ(rec.Places(), c.expected) << c.systemCodePage << " \"" << c.query << "\" options " << int(c.options);
    }
}

TEST(SearchLineBreaks, EveryKindOfLineBreakSplitsTheSameVerses)
{
    platform::SetSystemCodePage(1252);
    const QByteArrayList lines = {"<h4>One 1</h4>", "<p>1 first verse", "<p>2 second verse runs",
                                  "on here",        "<h4>One 2</h4>",   "<p>1 last one"};
    struct Case {
        const char* name;
        QByteArray text;
    };
    const std::vector<Case> cases = {
        {"CR LF", lines.join("\r\n") + "\r\n"},
        {"LF", lines.join("\n") + "\n"},
        {"CR", lines.join("\r") + "\r"},
        {"CR without final break", lines.join("\r")},
        {"mixed", lines.mid(0, 3).join("\r\n") + "\r" + lines.mid(3).join("\n")},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + lines.join("\r\n")},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/setup.ini"),
                                           "ChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
                                           "PathName = book.htm\r\nFullName = One\r\nShortName = On\r\n"));
        ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/book.htm"), c.text));
        TBible bible;
        bible.LoadIniFile(dir.path() + QStringLiteral("/setup.ini"));
        Recorder rec;
        rec.Attach(bible);
        bible.Search(QStringLiteral("runs on"), kPhrase, AllBooks());
        bible.Search(QStringLiteral("last"), kDefault, AllBooks());
        EXPECT_EQ(rec.Places(), (QStringList{"1:1:2", "1:2:1"})) << c.name;
        if (rec.hits.size() == 2) {
            EXPECT_EQ(rec.hits[0].text, QByteArray("<p>2 second verse runs on here")) << c.name;
        }
    }
    platform::SetSystemCodePage(0);
}

struct MatchCase {
    const char* text;
    QStringList words;
    TSearchOptions options;
    bool expected;
};

TEST(MatchVerse, Table)
{
    platform::SetSystemCodePage(1252);
    TBible bible;
    bible.LoadIniFile(FixtureIni("basic"));
    const std::vector<MatchCase> cases = {
        {"in the beginning", {" in "}, AllWords, true},
        {"beginning", {" in "}, AllWords | IgnoreCase, false},
        {"beginning", {"in"}, AllWords | PartsOfWords, true},
        // order of the words
        {"b then a", {" a ", " b "}, AllWords, false},
        {"b then a", {" a ", " b "}, AllWords | AnyOrder, true},
        {"a then a", {" a ", " a "}, AllWords, true},
        // any word
        {"only b", {" a ", " b "}, 0, true},
        {"neither", {" a ", " b "}, 0, false},
        // characters outside the alphabet separate words
        {"apples,pears;figs", {" pears "}, AllWords, true},
        // letter case
        {"Apples", {" apples "}, AllWords, false},
        {"Apples", {" apples "}, AllWords | IgnoreCase, true},
        {"Apples", {" apples "}, IgnoreCase, true},
        {"\xC3\x9C"
         "BER alles",
         {QString::fromUtf8("\xC3\xBC"
                            "ber")},
         AllWords | PartsOfWords | IgnoreCase,
         true},
        {"\xC3\x9C"
         "BER alles",
         {QString::fromUtf8("\xC3\xBC"
                            "ber")},
         PartsOfWords | IgnoreCase,
         true},
        {"\xC3\x9C"
         "BER alles",
         {QString::fromUtf8("\xC3\xBC"
                            "ber")},
         PartsOfWords,
         false},
        // the leading number of a Bible verse is no word of it
        {"12 apples", {" 12 "}, AllWords, false},
        {"x 12 apples", {" 12 "}, AllWords, true},
        {"12 apples", {" apples "}, AllWords, true},
        // every mode searches the verse's own text: neither its markup (tags and their
        // attributes) nor its number
        {"<p>12 apples", {"<p>12"}, AllWords | PartsOfWords, false},
        {"<p>12 apples", {"12"}, AllWords | PartsOfWords, false},
        {"<p>12 apples", {"apples"}, AllWords | PartsOfWords, true},
        {"x 12 apples", {"12"}, AllWords | PartsOfWords, true},
        {"<font color=firebrick>red</font> letters", {"font"}, AnyOrder | PartsOfWords, false},
        {"<font color=firebrick>red</font> letters", {" firebrick "}, AllWords, false},
        {"<font color=firebrick>red</font> letters", {" red "}, AllWords, true},
        {"l<i>ov</i>e", {"love"}, AllWords | PartsOfWords, false},
        {"a <b and c> d", {" b "}, AllWords, false},
        {"a < b and c", {" b "}, AllWords, true},
        // an empty word is never found
        {"a b", {""}, AllWords | PartsOfWords, false},
        {"a b", {""}, PartsOfWords, false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(bible.MatchVerse(QString::fromUtf8(c.text), c.words, c.options), c.expected)
            << c.text << " / " << c.words.join(QLatin1Char('|')).toStdString() << " / " << int(c.options);

    // outside a Bible the leading number is a word like any other
    bible.Bible = false;
    EXPECT_TRUE(bible.MatchVerse(QStringLiteral("12 apples"), {QStringLiteral(" 12 ")}, AllWords));
    platform::SetSystemCodePage(0);
}

}  // namespace
