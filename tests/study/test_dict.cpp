// TDict: index loading and article look-up.
#include "study/dict.h"

#include "engine/errors.h"
#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <vector>

using namespace engine;
using namespace study;

namespace {

class DictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSystemCodePage(1252);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { platform::SetSystemCodePage(0); }

    QString PathOf(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFile(PathOf(name), bytes));
    }
    // An index of the given lines (CR LF) and an article file of the given bytes.
    TDict Make(const QByteArray& indexText, const QByteArray& articles, bool expectEntries = true)
    {
        Write(QStringLiteral("d.idx"), indexText);
        Write(QStringLiteral("d.htm"), articles);
        TDict dict;
        EXPECT_EQ(dict.LoadIndex(PathOf(QStringLiteral("d.idx")), PathOf(QStringLiteral("d.htm"))), expectEntries);
        return dict;
    }

    QTemporaryDir dir;
};

// Articles: "<h4>Apple</h4>red" [0,17), "fig text" [17,25), "<h4>CEDAR</h4>tall tree" [25,48)
const QByteArray kArticles = "<h4>Apple</h4>redfig text<h4>CEDAR</h4>tall tree";
const QByteArray kIndex = "Trees\r\nApple\r\n0\r\nFig tree \r\n17\r\ncedar\r\n25\r\nWithout offset\r\n";

TEST_F(DictTest, LoadsNameAndPairsIgnoringAHeadwordWithoutOffset)
{
    const TDict dict = Make(kIndex, kArticles);
    EXPECT_EQ(dict.Name, QStringLiteral("Trees"));
    ASSERT_EQ(dict.Words().size(), 3);
    EXPECT_EQ(dict.Words()[1].word, QStringLiteral("Fig tree "));  // kept as written, blanks included
    EXPECT_EQ(dict.Words()[1].offset, 17);
    EXPECT_EQ(dict.Words()[2].word, QStringLiteral("cedar"));
    EXPECT_EQ(dict.IndexFile, PathOf(QStringLiteral("d.idx")));
    EXPECT_EQ(dict.ArticleFile, PathOf(QStringLiteral("d.htm")));
}

TEST_F(DictTest, LookupTable)
{
    const TDict dict = Make(kIndex, kArticles);
    struct Case {
        const char* word;
        const char* article;
    };
    const std::vector<Case> cases = {
        {"Apple", "red"},                // heading of the same spelling removed
        {"APPLE", "<h4>Apple</h4>red"},  // another spelling finds it but keeps the heading
        {"fig tree ", "fig text"},       // whole headword, blanks included
        {"fig tree", ""},
        {"cedar", "<h4>CEDAR</h4>tall tree"},  // last entry runs to the end of the file
        {"CEDAR", "tall tree"},
        {"Without offset", ""},
        {"nothing", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dict.Lookup(QString::fromUtf8(c.word)), QString::fromUtf8(c.article)) << c.word;
}

TEST_F(DictTest, HeadwordsDifferingInCaseGiveTheFirstArticle)
{
    const TDict dict = Make("D\r\nabel\r\n0\r\nAbel\r\n3\r\n", "onetwo");
    EXPECT_EQ(dict.Lookup(QStringLiteral("Abel")), QStringLiteral("one"));
    EXPECT_EQ(dict.Lookup(QStringLiteral("ABEL")), QStringLiteral("one"));
}

TEST_F(DictTest, ArticleSizeLimit)
{
    const QByteArray exact(TDict::MaxArticleBytes, 'x');
    const QByteArray longer(TDict::MaxArticleBytes + 1, 'y');
    const QByteArray index = "Big\r\nexact\r\n0\r\nlonger\r\n" + QByteArray::number(exact.size()) + "\r\nend\r\n" +
                             QByteArray::number(exact.size() + longer.size()) + "\r\n";
    const TDict dict = Make(index, exact + longer + "tail");
    EXPECT_EQ(dict.Lookup(QStringLiteral("exact")).size(), TDict::MaxArticleBytes);
    EXPECT_EQ(dict.Lookup(QStringLiteral("longer")), QString());
    EXPECT_EQ(dict.Lookup(QStringLiteral("end")), QStringLiteral("tail"));
}

TEST_F(DictTest, BrokenOffsetsGiveEmptyArticles)
{
    // article file of 10 bytes
    const QByteArray index =
        "Broken\r\n"
        "negative\r\n-5\r\n"
        "good\r\n2\r\n"
        "backwards\r\n6\r\n"
        "beforeNext\r\n4\r\n"
        "pastEnd\r\n100\r\n"
        "huge\r\n2147483647\r\n";
    const TDict dict = Make(index, "0123456789");
    struct Case {
        const char* word;
        const char* article;
    };
    const std::vector<Case> cases = {
        {"negative", ""},  // starts before the file
        {"good", "2345"},
        {"backwards", ""},         // the next offset is lower than its own
        {"beforeNext", "456789"},  // the next offset lies past the end: the article stops at the end
        {"pastEnd", ""},           // starts past the end
        {"huge", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dict.Lookup(QString::fromUtf8(c.word)), QString::fromUtf8(c.article)) << c.word;
}

TEST_F(DictTest, NameOnlyAndMissingFiles)
{
    TDict nameOnly = Make("Just a name\r\n", "", false);
    EXPECT_EQ(nameOnly.Name, QStringLiteral("Just a name"));
    EXPECT_TRUE(nameOnly.Words().isEmpty());
    EXPECT_EQ(nameOnly.Lookup(QStringLiteral("Just a name")), QString());

    TDict missing;
    EXPECT_FALSE(missing.LoadIndex(PathOf(QStringLiteral("none.idx")), PathOf(QStringLiteral("none.htm"))));
    EXPECT_TRUE(missing.Name.isEmpty());
    EXPECT_TRUE(missing.IndexFile.isEmpty());

    // a loaded dictionary stays as it was when the next files are missing
    TDict loaded = Make(kIndex, kArticles);
    EXPECT_FALSE(loaded.LoadIndex(PathOf(QStringLiteral("d.idx")), PathOf(QStringLiteral("none.htm"))));
    EXPECT_EQ(loaded.Name, QStringLiteral("Trees"));
    EXPECT_EQ(loaded.Words().size(), 3);

    // the article file gone after loading: look-ups give nothing
    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("d.htm"))));
    EXPECT_EQ(loaded.Lookup(QStringLiteral("Apple")), QString());
}

TEST_F(DictTest, MalformedIndexRaises)
{
    Write(QStringLiteral("a.htm"), "text");
    Write(QStringLiteral("empty.idx"), "");
    TDict dict;
    EXPECT_THROW(dict.LoadIndex(PathOf(QStringLiteral("empty.idx")), PathOf(QStringLiteral("a.htm"))), ELumenveraError);

    Write(QStringLiteral("bad.idx"), "Bad\r\none\r\n0\r\ntwo\r\n12x\r\nthree\r\n20\r\n");
    try {
        dict.LoadIndex(PathOf(QStringLiteral("bad.idx")), PathOf(QStringLiteral("a.htm")));
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12x' is not a valid integer value"));
    }
    // the entries before the bad line stay
    EXPECT_EQ(dict.Name, QStringLiteral("Bad"));
    ASSERT_EQ(dict.Words().size(), 1);
    EXPECT_EQ(dict.Words()[0].word, QStringLiteral("one"));
}

// An index opened for later gives what one read at once gives: the same answer, name,
// headwords, look-ups and errors, whatever its encoding, line breaks or offsets.
TEST_F(DictTest, OpenedIndexReadsAtFirstUseAsALoadedOne)
{
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QString wideIndex = QStringLiteral("Caf\u00e9s\r\ncaf\u00e9\r\n0\r\nB\r\n6\r\n");
    struct Case {
        const char* what;
        QByteArray index;
        const char* lookedUp;
    };
    const std::vector<Case> cases = {
        {"CR LF", kIndex, "Fig tree "},
        {"LF and CR alone", "Trees\nApple\r0\nFig tree \r\n17\n", "Apple"},
        {"no final line break", "Trees\r\nApple\r\n0\r\ncedar\r\n25", "cedar"},
        {"8-bit name", "Caf\xE9s\r\ncaf\xE9\r\n0\r\n", "caf\xC3\xA9"},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9s\r\ncaf\xC3\xA9\r\n0\r\n",
         "caf\xC3\xA9"},
        {"UTF-16", QByteArray("\xFF\xFE", 2) + QByteArray(utf16(wideIndex)), "B"},
        {"offsets written otherwise", "Trees\r\nApple\r\n +0\r\nFig tree \r\n017\r\n", "Fig tree "},
        {"name only", "Just a name\r\n", "Just a name"},
        {"empty lines", "\r\n\r\n0\r\n", ""},
        {"no line at all", "", "x"},
        {"bad offset", "Bad\r\none\r\n0\r\ntwo\r\n12x\r\n", "one"},
        {"offset out of range", "Big\r\none\r\n99999999999\r\n", "one"},
    };
    Write(QStringLiteral("d.htm"), kArticles);
    for (const Case& c : cases) {
        Write(QStringLiteral("d.idx"), c.index);
        const QString idx = PathOf(QStringLiteral("d.idx")), htm = PathOf(QStringLiteral("d.htm"));
        TDict loaded, opened;
        QString loadError, openError;
        bool loadResult = false, openResult = false;
        try {
            loadResult = loaded.LoadIndex(idx, htm);
        } catch (const ELumenveraError& e) {
            loadError = e.Message();
        }
        try {
            openResult = opened.OpenIndex(idx, htm);
        } catch (const ELumenveraError& e) {
            openError = e.Message();
        }
        EXPECT_EQ(openResult, loadResult) << c.what;
        EXPECT_EQ(openError, loadError) << c.what;
        EXPECT_EQ(opened.Name, loaded.Name) << c.what;
        if (!loadError.isEmpty())
            continue;  // the catalogue leaves such a dictionary out
        // the look-up first: it reads the headwords by itself
        const QString word = QString::fromUtf8(c.lookedUp);
        EXPECT_EQ(opened.Lookup(word), loaded.Lookup(word)) << c.what;
        ASSERT_EQ(opened.Words().size(), loaded.Words().size()) << c.what;
        for (qsizetype i = 0; i < loaded.Words().size(); ++i) {
            EXPECT_EQ(opened.Words()[i].word, loaded.Words()[i].word) << c.what;
            EXPECT_EQ(opened.Words()[i].offset, loaded.Words()[i].offset) << c.what;
        }
    }
    // missing files: no answer and no change, as for a loaded one
    TDict opened;
    EXPECT_FALSE(opened.OpenIndex(PathOf(QStringLiteral("none.idx")), PathOf(QStringLiteral("d.htm"))));
    EXPECT_TRUE(opened.Name.isEmpty());
    EXPECT_TRUE(opened.Words().isEmpty());
}

// Opened, then gone before its first use: no headwords rather than an error.
TEST_F(DictTest, OpenedIndexGoneBeforeItsFirstUse)
{
    Write(QStringLiteral("d.idx"), kIndex);
    Write(QStringLiteral("d.htm"), kArticles);
    TDict dict;
    ASSERT_TRUE(dict.OpenIndex(PathOf(QStringLiteral("d.idx")), PathOf(QStringLiteral("d.htm"))));
    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("d.idx"))));
    EXPECT_EQ(dict.Name, QStringLiteral("Trees"));
    EXPECT_TRUE(dict.Words().isEmpty());
    EXPECT_EQ(dict.Lookup(QStringLiteral("Apple")), QString());
}

TEST_F(DictTest, Utf16IndexAndEightBitArticles)
{
    // headwords with a letter outside ASCII; the article file is always 8-bit text (here windows-1252)
    const QString index = QStringLiteral("Caf\u00e9s\r\ncaf\u00e9\r\n0\r\nna\u00efve\r\n6\r\n");
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QByteArray utf16Bytes = QByteArray("\xFF\xFE", 2) + QByteArray(utf16(index));
    const QByteArray articles = "cr\xE8me plain";  // 1252: "crème plain"

    const TDict wide = Make(utf16Bytes, articles);
    const TDict eightBit = Make(platform::Encode(index, 1252), articles);
    ASSERT_EQ(wide.Words().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(wide.Words()[i].word, eightBit.Words()[i].word);
        EXPECT_EQ(wide.Words()[i].offset, eightBit.Words()[i].offset);
    }
    EXPECT_EQ(wide.Name, QStringLiteral("Caf\u00e9s"));
    EXPECT_EQ(wide.Lookup(QStringLiteral("CAF\u00c9")), QStringLiteral("cr\u00e8me "));
    EXPECT_EQ(eightBit.Lookup(QStringLiteral("na\u00efve")), QStringLiteral("plain"));
}

// An article file in ASCII (letters beyond it as character references) reads the same
// in every code page, its heading included.
TEST_F(DictTest, AsciiArticlesReadTheSameInEveryCodePage)
{
    const QByteArray index = "\xEF\xBB\xBFWords\r\n" + QStringLiteral("caf\u00e9\r\n0\r\nB\r\n33\r\n").toUtf8();
    const QByteArray articles = "<h4>caf&#233;</h4>ag&#225;p&#275;<h4>B</h4>b";
    ASSERT_EQ(articles.indexOf("<h4>B"), 33);
    for (const int cp : {1252, 1251, 1253, 65001}) {
        platform::SetSystemCodePage(cp);
        const TDict dict = Make(index, articles);
        EXPECT_EQ(dict.Lookup(QStringLiteral("caf\u00e9")), QStringLiteral("ag&#225;p&#275;")) << cp;
        EXPECT_EQ(dict.Lookup(QStringLiteral("B")), QStringLiteral("b")) << cp;
    }
}

TEST(DictRealData, LexiconsAndTopicalBible)
{
    LV_REQUIRE_SHARED_DATA();
    platform::SetSystemCodePage(1252);
    const QString base = testsupport::SharedProgramDir();
    struct Case {
        const char* file;
        const char* name;
        int entries;
        const char* word;
        const char* begins;
    };
    const std::vector<Case> cases = {
        // the names: of the program folder beside the clone | of one made by lumenvera-import
        {"Strongs/greek", "Strong's Greek Lexicon|Strong's Greek Dictionary of Bible Words", 5624, "00001",
         "\r\n<b>&#913;</b> <b>A</b>"},
        {"Strongs/hebrew", "Strong's Hebrew Lexicon|Strongs Real Hebrew Bible Dictionary", 8674, "00430", ""},
        {"Dictionaries/naves", "Nave's Topical Bible", 5322, "AARON", "\r\n&#8594; Lineage of Ex 6:16-20"},
        {"Dictionaries/naves", "Nave's Topical Bible", 5322, "aaron", "<h4>AARON</h4>"},
        {"Dictionaries/naves", "Nave's Topical Bible", 5322, "ZUZIMS", ""},
    };
    for (const Case& c : cases) {
        // the dictionary by role, whatever its file is called
        const QString role = QLatin1String(c.file);
        const QString file = base + QLatin1Char('/') +
                             (role.startsWith(QLatin1String("Dictionaries/")) ? testsupport::Dictionary() : role);
        TDict dict;
        ASSERT_TRUE(dict.LoadIndex(file + QStringLiteral(".idx"), file + QStringLiteral(".htm"))) << c.file;
        EXPECT_TRUE(QString::fromUtf8(c.name).split(QLatin1Char('|')).contains(dict.Name)) << dict.Name.toStdString();
        EXPECT_EQ(dict.Words().size(), c.entries) << c.file;
        const QString article = dict.Lookup(QString::fromUtf8(c.word));
        EXPECT_FALSE(article.isEmpty()) << c.word;
        // the article as written, whether its references are links or not
        const QString words = QString(article).remove(QRegularExpression(QStringLiteral("</?a\\b[^>]*>")));
        EXPECT_TRUE(words.startsWith(QString::fromUtf8(c.begins))) << c.word << ": " << article.left(60).toStdString();
    }
    platform::SetSystemCodePage(0);
}

}  // namespace
