// What a TBible keeps from one search to the next: the same hits on every search,
// never the hits of a module or a file that is gone.
#include "engine/bible.h"
#include "platform/code_page.h"
#include "tests/engine/test_bible_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace engine;

namespace {

constexpr char kDescriptor[] =
    "Bible = Y\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 2\r\n"
    "PathName = one.htm\r\nFullName = One\r\nShortName = One\r\nChapterQty = 1\r\n"
    "PathName = two.htm\r\nFullName = Two\r\nShortName = Two\r\nChapterQty = 1\r\n";

// Book one holds the word in plain verses; in book two it is only made by taking a
// footnote out of a verse.
constexpr char kBookOne[] =
    "<html><body>\r\n<h4>One 1</h4>\r\n"
    "<p>1 Love is patient\r\n"
    "<p>2 they loved<n>a note with love</n> much\r\n"
    "<p>3 the lover and the\r\nlove of the other line\r\n"
    "<p>4 lo<n>x</n>ve made whole\r\n"
    "</body></html>\r\n";
constexpr char kBookTwo[] = "<h4>Two 1</h4>\n<p>1 nothing here\n<p>2 lo<n>x</n>ve\n";

QStringList Hits(TBible& bible, const QString& query, TSearchOptions options)
{
    QStringList out;
    bible.OnVerseFound = [&out](TBible&, int, int b, int c, int v, const QByteArray& text) {
        if (c > 0)
            out << QStringLiteral("%1:%2:%3 %4").arg(b).arg(c).arg(v).arg(QString::fromLatin1(text));
    };
    TBookSet all;
    all.set();
    bible.Search(query, options, all);
    return out;
}

}  // namespace

// A search repeated on the same TBible, mixed with searches under other options,
// finds what a TBible that never searched finds.
TEST(SearchCache, RepeatedSearchesFindWhatAFirstSearchFinds)
{
    biblestest::CodePageScope cp(1252);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini =
        biblestest::WriteModule(dir, QStringLiteral("m"), kDescriptor,
                                {{QStringLiteral("one.htm"), kBookOne}, {QStringLiteral("two.htm"), kBookTwo}});
    struct Case {
        const char* query;
        TSearchOptions options;
    };
    const Case cases[] = {
        {"love", AllWords | AnyOrder | IgnoreCase},
        {"love", AllWords | AnyOrder},
        {"love", PartsOfWords | AllWords | AnyOrder | IgnoreCase},
        {"love", PartsOfWords | AllWords | AnyOrder},
        {"the love", AllWords},
        {"love the", AllWords},
        {"patient whole", IgnoreCase},
        {"lover and the love", ExactPhrase | AllWords | AnyOrder | IgnoreCase},
        {"1", AllWords | AnyOrder},
    };
    TBible kept;
    kept.LoadIniFile(ini);
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            TBible fresh;
            fresh.LoadIniFile(ini);
            const QStringList expected = Hits(fresh, QString::fromLatin1(c.query), c.options);
            EXPECT_EQ(Hits(kept, QString::fromLatin1(c.query), c.options), expected)
                << c.query << " options " << int(c.options) << " round " << round;
            EXPECT_EQ(kept.FileLines, fresh.FileLines) << c.query;
        }
    }
    // and the hits themselves: a word that a footnote cuts in two is a word of the verse's
    // own text, also in a book that has it nowhere else
    EXPECT_EQ(
        Hits(kept, QStringLiteral("love"), AllWords | AnyOrder | IgnoreCase),
        (QStringList{QStringLiteral("1:1:1 <p>1 Love is patient"),
                     QStringLiteral("1:1:3 <p>3 the lover and the love of the other line"),
                     QStringLiteral("1:1:4 <p>4 love made whole </body></html>"), QStringLiteral("2:1:2 <p>2 love")}));
}

// Loading another module, or the same one after its book changed, or changing the
// book while the module stays loaded: the next search reads what is there now.
TEST(SearchCache, NoHitsOfAModuleOrFileThatIsGone)
{
    biblestest::CodePageScope cp(1252);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = biblestest::WriteModule(dir, QStringLiteral("a"), kDescriptor,
                                                  {{QStringLiteral("one.htm"), "<h4>1\n<p>1 apple\n<p>2 pear\n"},
                                                   {QStringLiteral("two.htm"), "<h4>1\n<p>1 plum\n"}});
    const QString second = biblestest::WriteModule(dir, QStringLiteral("b"), kDescriptor,
                                                   {{QStringLiteral("one.htm"), "<h4>1\n<p>1 pear\n<p>2 apple\n"},
                                                    {QStringLiteral("two.htm"), "<h4>1\n<p>1 apple\n"}});
    const TSearchOptions options = AllWords | AnyOrder | IgnoreCase;
    TBible bible;
    bible.LoadIniFile(first);
    EXPECT_EQ(Hits(bible, QStringLiteral("apple"), options), QStringList{QStringLiteral("1:1:1 <p>1 apple")});

    bible.LoadIniFile(second);
    EXPECT_EQ(Hits(bible, QStringLiteral("apple"), options),
              (QStringList{QStringLiteral("1:1:2 <p>2 apple"), QStringLiteral("2:1:1 <p>1 apple")}));

    // the book changes on disk while the module stays loaded
    const QString book = dir.path() + QStringLiteral("/b/two.htm");
    testsupport::WriteFile(book, "<h4>1\n<p>1 plum\n<p>2 plum\n<p>3 an apple\n");
    EXPECT_EQ(Hits(bible, QStringLiteral("apple"), options),
              (QStringList{QStringLiteral("1:1:2 <p>2 apple"), QStringLiteral("2:1:3 <p>3 an apple")}));

    // the same module loaded again after a change
    testsupport::WriteFile(book, "<h4>1\n<p>1 apple apple\n");
    bible.LoadIniFile(second);
    EXPECT_EQ(Hits(bible, QStringLiteral("apple"), options),
              (QStringList{QStringLiteral("1:1:2 <p>2 apple"), QStringLiteral("2:1:1 <p>1 apple apple")}));

    // a marker set by hand cuts the verses anew
    bible.VerseSign = QStringLiteral("apple");
    EXPECT_EQ(Hits(bible, QStringLiteral("pear"), options), QStringList{});
}
