// The dictionary page's word list, its incremental search and nearest word, and the
// articles of a word in every dictionary: on Nave's Topical Bible and on two small
// dictionaries that share headwords.
#include "study/word_lookup.h"
#include "tests/study/dict_fixture.h"

#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QTemporaryDir>
#include <ostream>
#include <vector>

// Checks the way from a typed word to its articles: FillWordList merges the headwords of the
// dictionaries, IncrementalMatch and SelectNearestWord find a position in that list, and
// LookUpWord collects the articles for the word. Two small dictionaries with overlapping headwords
// cover spelling, order and empty articles; a real dictionary then runs through the whole chain.
// Positions refer to the merged list, so they are valid only for the list they were found in. The
// printer below shows strings as text when a comparison fails.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace study;

namespace {

// Builds two dictionaries that share apple, fig and gall in different spellings. Their order
// matters: Trees is 0 and Fruits is 1 for the list filter, and Trees comes first when spellings
// compete or articles are collected.
class WordLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSystemCodePage(1252);
        ASSERT_TRUE(dir.isValid());
        // "Gall" has no article in Trees (its article is empty: the next one starts
        // at the same offset)
        dicts.push_back(MakeDict(dir, QStringLiteral("a"), QStringLiteral("Trees"),
                                 {{"Cedar", "<h4>Cedar</h4>tall"}, {"apple", "red"}, {"Gall", ""}, {"fig", "sweet"}}));
        dicts.push_back(MakeDict(dir, QStringLiteral("b"), QStringLiteral("Fruits"),
                                 {{"APPLE", "round"}, {"Banana", "long"}, {"Fig", "dried"}, {"gall", "bitter"}}));
    }
    void TearDown() override { platform::SetSystemCodePage(0); }

    // Must outlive the dictionaries, because a look-up still reads the article file after the
    // index has been loaded. Being declared first, it is destroyed last.
    QTemporaryDir dir;
    std::vector<TDict> dicts;
};

TEST_F(WordLookupTest, WordListMergesSortsAndKeepsTheFirstSpelling)
{
    struct Case {
        int filter;
        QStringList words;
    };
    // Filter -1 takes all dictionaries, 0 or 1 just that one, and 2, past the last, gives an empty
    // list. In the merged list "apple" and "fig" keep the spelling of Trees, and Fruits adds only
    // "Banana". Sorting ignores case, or "Banana" would come before "apple". "Gall" is listed
    // although its article in Trees is empty, since the list is made from headwords alone.
    const std::vector<Case> cases = {
        {-1,
         {QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("Cedar"), QStringLiteral("fig"),
          QStringLiteral("Gall")}},
        {0, {QStringLiteral("apple"), QStringLiteral("Cedar"), QStringLiteral("fig"), QStringLiteral("Gall")}},
        {1, {QStringLiteral("APPLE"), QStringLiteral("Banana"), QStringLiteral("Fig"), QStringLiteral("gall")}},
        {2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillWordList(dicts, c.filter), c.words) << "filter " << c.filter;
    EXPECT_TRUE(FillWordList({}).isEmpty());
}

TEST_F(WordLookupTest, IncrementalAndNearestWord)
{
    const QStringList words = FillWordList(dicts);  // apple Banana Cedar fig Gall
    struct Case {
        const char* typed;
        int incremental;
        // -1 stands for a look-up that changes nothing; the index is then not compared.
        int nearest;
        const char* shownAfterLookUp;
    };
    // The two searches differ when nothing matches. For "figure" the incremental search falls back
    // to position 0, while the nearest word drops letters from the end, "figur", "figu", "fig",
    // and stops at position 3. It also trims blanks first, so " fig " is found there but not by
    // the incremental search. The text left over keeps the typed case, as "FIG" does, and for
    // "zebra" nothing is left.
    const std::vector<Case> cases = {
        {"", 0, -1, ""},  // nothing typed: the first word; a look-up changes nothing
        {"   ", 0, -1, "   "},     {"B", 1, 1, "B"},       {"ce", 2, 2, "ce"},
        {"FIG", 3, 3, "FIG"},      {" fig ", 0, 3, "fig"},  // the incremental search takes the text as typed
        {"figure", 0, 3, "fig"},                            // shortened until a word begins with it
        {"Gallows", 0, 4, "Gall"}, {"zebra", 0, 0, ""},     // no beginning matches: the first word
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(IncrementalMatch(words, typed), c.incremental) << c.typed;
        const TNearestWord n = SelectNearestWord(words, typed);
        EXPECT_EQ(n.Changed, c.nearest >= 0) << c.typed;
        if (n.Changed) {
            EXPECT_EQ(n.Index, c.nearest) << c.typed;
        }
        EXPECT_EQ(n.Text, QString::fromLatin1(c.shownAfterLookUp)) << c.typed;
    }
    // Position 0 is the fallback only when there is a first word; an empty list gives -1 in both
    // searches.
    EXPECT_EQ(IncrementalMatch({}, QStringLiteral("a")), -1);
    EXPECT_EQ(SelectNearestWord({}, QStringLiteral("a")).Index, -1);
}

TEST_F(WordLookupTest, ArticlesOfAWordInEveryDictionary)
{
    struct Case {
        const char* word;
        const char* filter;
        QStringList names;
        QStringList articles;
        // Position within the articles found, not within the dictionaries. For "Banana" with the
        // filter Trees only Fruits answers, so the selection falls back to 0.
        int preselected;
        // The key for one dictionary needs exactly one article; no article at all gives the same
        // key as several.
        const char* foundKey;
    };
    const QString trees = QStringLiteral("Trees"), fruits = QStringLiteral("Fruits");
    const std::vector<Case> cases = {
        {"apple",
         "",
         {trees, fruits},
         {QStringLiteral("red"), QStringLiteral("round")},
         0,
         "FoundInSeveralDictionaries"},
        {"apple",
         "Fruits",
         {trees, fruits},
         {QStringLiteral("red"), QStringLiteral("round")},
         1,
         "FoundInSeveralDictionaries"},
        {"Cedar", "", {trees}, {QStringLiteral("tall")}, 0, "FoundInOneDictionary"},
        {"gall", "", {fruits}, {QStringLiteral("bitter")}, 0, "FoundInOneDictionary"},  // empty article left out
        {"Banana", "Trees", {fruits}, {QStringLiteral("long")}, 0, "FoundInOneDictionary"},
        {"cherry", "", {}, {}, 0, "FoundInSeveralDictionaries"},
        {"  ", "", {}, {}, 0, "FoundInSeveralDictionaries"},
    };
    for (const Case& c : cases) {
        // The filter here is a dictionary's name, unlike the number FillWordList takes, and it
        // only moves the selection: "apple" with "Fruits" still returns both articles, with
        // position 1 selected.
        const TWordArticles r = LookUpWord(dicts, QString::fromLatin1(c.word), QString::fromLatin1(c.filter));
        QStringList names, articles;
        // Split into two lists so that each is compared as a whole, which also checks that the
        // articles follow the order of the dictionaries.
        for (const TDictionaryArticle& a : r.Articles) {
            names << a.Dictionary;
            articles << a.Article;
        }
        EXPECT_EQ(names, c.names) << c.word << " / " << c.filter;
        EXPECT_EQ(articles, c.articles) << c.word;
        EXPECT_EQ(r.Preselected, c.preselected) << c.word << " / " << c.filter;
        EXPECT_EQ(r.FoundKey(), QString::fromLatin1(c.foundKey)) << c.word;
    }
    // Finds the headword "Fig" from "fig" in the dictionary of that name alone; a name that no
    // dictionary has gives an empty article.
    EXPECT_EQ(ArticleIn(dicts, fruits, QStringLiteral("fig")), QStringLiteral("dried"));
    EXPECT_EQ(ArticleIn(dicts, QStringLiteral("None"), QStringLiteral("fig")), QString());
}

TEST(WordLookupReal, NavesWordsAndArticles)
{
    LV_REQUIRE_SHARED_DATA();
    const QString base = testsupport::SharedProgramDir() + testsupport::Dictionary();
    std::vector<TDict> dicts(1);
    ASSERT_TRUE(dicts[0].LoadIndex(base + QStringLiteral(".idx"), base + QStringLiteral(".htm")));
    const QStringList words = FillWordList(dicts);
    ASSERT_FALSE(words.isEmpty());
    // The list may be shorter than the index, because headwords that differ only in case are
    // merged into one.
    EXPECT_LE(words.size(), dicts[0].Words().size());
    // Strictly less, not just in order: this proves at once that the list is sorted and that no
    // word appears twice when case is ignored.
    for (int i = 1; i < words.size(); ++i)
        ASSERT_LT(words[i - 1].compare(words[i], Qt::CaseInsensitive), 0) << words[i].toStdString();

    // a word no headword has: shortened to the longest beginning some headword has
    const TNearestWord n = SelectNearestWord(words, QStringLiteral("Aaronxyz"));
    // Three letters are dropped from "Aaronxyz". The text keeps the typed spelling "Aaron", while
    // the position leads to the headword "AARON".
    EXPECT_EQ(n.Text, QStringLiteral("Aaron"));
    EXPECT_EQ(words[n.Index], QStringLiteral("AARON"));
    // Looked up by the headword from the list rather than the typed text: with the same spelling
    // the article comes without its heading, which the check on its beginning relies on.
    const TWordArticles r = LookUpWord(dicts, words[n.Index]);
    ASSERT_EQ(r.Articles.size(), 1);
    EXPECT_EQ(r.Articles[0].Dictionary, dicts[0].Name);
    // as written, whether its references are links or not
    EXPECT_TRUE(QString(r.Articles[0].Article)
                    .remove(QRegularExpression(QStringLiteral("</?a\\b[^>]*>")))
                    .trimmed()
                    .startsWith(QStringLiteral("&#8594; Lineage of Ex 6:16-20")))
        << r.Articles[0].Article.left(80).toStdString();
    EXPECT_EQ(r.FoundKey(), QStringLiteral("FoundInOneDictionary"));
    // the headword shown is not the word asked for: the caption says so
    EXPECT_EQ(r.FoundKey(QStringLiteral("Aaronxyz"), words[n.Index]), QStringLiteral("WordNotFoundNearest"));
    // Case and surrounding blanks do not count as a difference between the word asked for and the
    // one shown, so this is an ordinary find.
    EXPECT_EQ(r.FoundKey(QStringLiteral(" aaron "), words[n.Index]), QStringLiteral("FoundInOneDictionary"));
}

}  // namespace
