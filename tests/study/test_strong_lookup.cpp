// The Strong's lexicons: numbers as typed and listed, the lexicon folder a module
// wants, and the articles of the real Hebrew and Greek lexicons.
#include "study/strong_lookup.h"

#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

// Checks how Strong's numbers are read, turned into index keys and list entries, and looked up in
// a Hebrew and a Greek lexicon. ParseStrongNumber yields a number and a testament; StrongKey and
// StrongListEntry write these back as text, and LookUpStrongNumber uses them to choose the lexicon
// and build a page with links. SwitchLexicons fills the pair of lexicons that the look-ups read,
// so it has to run before them, except where a test loads its own two small dictionaries. The
// printer below lets failed comparisons show strings as text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace study;

namespace {

TEST(StrongNumbers, KeysEntriesAndTypedNumbers)
{
    // The fields after "reads" count only when the text is accepted; a refused text leaves the
    // loop before they are compared.
    struct Case {
        const char* typed;
        bool letterMarks;
        bool reads;
        int number;
        bool hebrew;
        const char* key;
        const char* listed;
    };
    // Without a letter, a leading zero marks a Hebrew number: "07225" is Hebrew, "7225" Greek, and
    // both have the number 7225. The key pads to five digits for either testament, so 430 becomes
    // "00430". The list entry does not pad; it puts a single "0" before a Hebrew number, giving
    // "0430", and that is why Hebrew 0 is listed as "00".
    const std::vector<Case> cases = {
        {"07225", false, true, 7225, true, "07225", "07225"},
        {"7225", false, true, 7225, false, "07225", "7225"},
        {" 0430 ", false, true, 430, true, "00430", "0430"},
        {"26", false, true, 26, false, "00026", "26"},
        {"0", false, true, 0, true, "00000", "00"},
        {"123456", false, true, 123456, false, "123456", "123456"},  // longer than five digits: not cut
        {"H7225", true, true, 7225, true, "07225", "07225"},
        {"g26", true, true, 26, false, "00026", "26"},
        {"G0026", true, true, 26, false, "00026", "26"},  // the letter decides, not the "0"
        {"H7225", false, false, 0, false, "", ""},        // letters only where they are allowed
        {"H", true, false, 0, false, "", ""},
        {"H-5", true, false, 0, false, "", ""},
        {"love", true, false, 0, false, "", ""},
        {"", false, false, 0, false, "", ""},
        {"12a", false, false, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        const auto n = ParseStrongNumber(QString::fromLatin1(c.typed), c.letterMarks);
        // Stops the test on a mismatch, so that the lines below never read a number that is not
        // there.
        ASSERT_EQ(n.has_value(), c.reads) << c.typed;
        if (!n)
            continue;
        EXPECT_EQ(n->Number, c.number) << c.typed;
        EXPECT_EQ(n->Hebrew, c.hebrew) << c.typed;
        EXPECT_EQ(StrongKey(n->Number), QString::fromLatin1(c.key)) << c.typed;
        EXPECT_EQ(StrongListEntry(n->Number, n->Hebrew), QString::fromLatin1(c.listed)) << c.typed;
    }
}

// Gives each test the default lexicons, freshly read, under a fixed code page.
class RealLexicons : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSystemCodePage(1252);
        // Without the shared data there is nothing to load; the tests check for the data
        // themselves, and SetUp must not report a failure before that.
        if (testsupport::SharedProgramDir().isEmpty())
            return;
        // Switching reads files only when the wanted folder differs from this one, so a name
        // already standing here could keep the lexicons from being loaded.
        lex.Folder.clear();  // nothing read yet
        EXPECT_TRUE(SwitchLexicons(lex, testsupport::SharedProgramDir(), WantedStrongsFolder(QString())).isEmpty());
    }
    // The code page is a setting of the whole process and would otherwise carry over into the
    // tests that follow.
    void TearDown() override { platform::SetSystemCodePage(0); }
    TLexicons lex;
};

TEST_F(RealLexicons, ArticlesByTestament)
{
    LV_REQUIRE_SHARED_DATA();
    EXPECT_EQ(lex.Folder, QStringLiteral("Strongs"));
    struct Case {
        int number;
        bool hebrew;
        bool hebrewLexicon;    // the lexicon that answers
        const char* contains;  // "" : no article
    };
    // 430 is asked for twice because the same number names a different word in each testament.
    // 99999 shows that a number without an article still reports which lexicon was asked.
    const std::vector<Case> cases = {
        {7225, true, true, "ray-sheeth"},
        {430, true, true, "el-o-heem"},
        {26, false, false, "ag-ah'-pay"},
        {430, false, false, "an-ekh'-om-ahee"},
        {0, false, true, ""},  // 0 always goes to the Hebrew lexicon
        {99999, false, false, ""},
    };
    ASSERT_FALSE(testsupport::LexiconName(true).isEmpty());
    // If both lexicons had the same name, comparing names below could not tell which one had
    // answered.
    ASSERT_NE(testsupport::LexiconName(true), testsupport::LexiconName(false));
    for (const Case& c : cases) {
        const TStrongArticle a = LookUpStrongNumber(lex.Hebrew, lex.Greek, c.number, c.hebrew);
        EXPECT_EQ(a.Lexicon, testsupport::LexiconName(c.hebrewLexicon)) << c.number;
        // With no article the page stays empty too, without even the line that names the lexicon.
        if (*c.contains == 0) {
            EXPECT_TRUE(a.Article.isEmpty()) << c.number;
            EXPECT_TRUE(a.Page.isEmpty()) << c.number;
            continue;
        }
        EXPECT_TRUE(a.Article.contains(QString::fromLatin1(c.contains), Qt::CaseInsensitive))
            << c.number << ": " << a.Article.left(200).toStdString();
        EXPECT_FALSE(a.Article.startsWith(QStringLiteral("<h4>"))) << c.number;  // its own heading removed
        EXPECT_TRUE(a.Page.endsWith(QStringLiteral("<br><p><font size=-1>") + a.Lexicon + QStringLiteral("</font>")));
    }
}

TEST_F(RealLexicons, PageLinksNumbersAndKeepsTheLetters)
{
    LV_REQUIRE_SHARED_DATA();
    // "From H7218; the first ..." with its Hebrew letters written as character references
    const TStrongArticle a = LookUpStrongNumber(lex.Hebrew, lex.Greek, 7225, true);
    // The raw article has to contain the reference, or the checks on the page below would prove
    // nothing about its conversion. 1512 is 0x05E8 in hexadecimal, the letter looked for further
    // down.
    ASSERT_TRUE(a.Article.contains(QStringLiteral("&#1512;")));
    // The link target carries the leading zero of a Hebrew number, while the text shown stays as
    // the article has it.
    EXPECT_TRUE(a.Page.contains(QStringLiteral("<a href=s07218>7218</a>"))) << a.Page.toStdString();
    EXPECT_FALSE(a.Page.contains(QStringLiteral("&#"))) << a.Page.toStdString();
    EXPECT_TRUE(a.Page.contains(QChar(0x05E8)));  // resh
    EXPECT_FALSE(a.Page.contains(QStringLiteral("s1512")));
}

// Links in an article lead to the lexicon the number belongs to: its letter says so,
// else the lexicon the article stands in.
TEST(StrongArticleLinks, FollowTheLetterOrTheLexicon)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes and loads a dictionary with a single entry. Its offset is 0 and no entry follows, so
    // the article is the whole file. The key must have the five-digit form that look-ups use.
    const auto lexicon = [&dir](TDict& d, const char* name, const QByteArray& key, const QByteArray& article) {
        const QString base = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(
            testsupport::WriteFile(base + QStringLiteral(".idx"), QByteArray(name) + "\r\n" + key + "\r\n0\r\n"));
        ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral(".htm"), article));
        ASSERT_TRUE(d.LoadIndex(base + QStringLiteral(".idx"), base + QStringLiteral(".htm")));
    };
    TLexicons lex;
    lexicon(lex.Hebrew, "hebrew", "00430", "Plural of H433; see 410 and G2316.");
    lexicon(lex.Greek, "greek", "00026", "From G25; compare H157 and 5368.");
    // In the Hebrew article, 410 has no letter and so becomes s0410, while G2316 goes to the Greek
    // s2316. In the Greek article it is the other way round: 5368 stays Greek and H157 becomes
    // s0157. The letter itself stays outside the link.
    const struct {
        int number;
        bool hebrew;
        const char* links[3];
    } cases[] = {
        {430, true, {"H<a href=s0433>433</a>", "<a href=s0410>410</a>", "G<a href=s2316>2316</a>"}},
        {26, false, {"G<a href=s25>25</a>", "H<a href=s0157>157</a>", "<a href=s5368>5368</a>"}},
    };
    for (const auto& c : cases) {
        const TStrongArticle a = LookUpStrongNumber(lex.Hebrew, lex.Greek, c.number, c.hebrew);
        for (const char* link : c.links)
            EXPECT_TRUE(a.Page.contains(QString::fromLatin1(link))) << link << "\n" << a.Page.toStdString();
    }
}

TEST(StrongLexiconFolder, SwitchesOnlyWhenTheFolderChanges)
{
    LV_REQUIRE_SHARED_DATA();
    platform::SetSystemCodePage(1252);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.path() + QLatin1Char('/');
    // Working on a copy lets the test put a second lexicon folder beside the standard one without
    // touching the shared data.
    ASSERT_TRUE(testsupport::CopyFolder(testsupport::SharedProgramDir() + QStringLiteral("Strongs"),
                                        program + QStringLiteral("Strongs")));
    // a module's own lexicons: only a Greek one with a single article
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("MyLex/GREEK.IDX"), "Own Greek\r\n00026\r\n0\r\n"));
    // The files are written as MyLex/GREEK.IDX and MyLex/greek.htm but asked for below as "mylex",
    // so they must be found whatever the case of their letters.
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("MyLex/greek.htm"), "own love"));

    TLexicons lex;
    lex.Folder.clear();
    EXPECT_TRUE(SwitchLexicons(lex, program, WantedStrongsFolder(QString())).isEmpty());
    EXPECT_EQ(LookUpStrongNumber(lex.Hebrew, lex.Greek, 26, false).Lexicon, testsupport::LexiconName(false));

    const QStringList problems = SwitchLexicons(lex, program, WantedStrongsFolder(QStringLiteral("mylex")));
    EXPECT_EQ(lex.Folder, QStringLiteral("mylex"));
    ASSERT_EQ(problems.size(), 1);  // no Hebrew lexicon there
    // The message spells the folder as it was asked for, not as it is on disk, and its "*" covers
    // both the index and the article file.
    EXPECT_EQ(problems[0],
              QStringLiteral("Error in ") + QDir::toNativeSeparators(program + QStringLiteral("mylex/hebrew.*")));
    EXPECT_EQ(LookUpStrongNumber(lex.Hebrew, lex.Greek, 26, false).Article, QStringLiteral("own love"));
    // The Hebrew lexicon of the previous folder must not linger: a failed load leaves it empty
    // instead of answering from the old files.
    EXPECT_TRUE(LookUpStrongNumber(lex.Hebrew, lex.Greek, 7225, true).Article.isEmpty());
    // the same folder again: nothing read, nothing told
    EXPECT_TRUE(SwitchLexicons(lex, program, QStringLiteral("mylex")).isEmpty());

    EXPECT_TRUE(SwitchLexicons(lex, program, WantedStrongsFolder(QString())).isEmpty());
    // Going back to the default folder reads it again, so the Hebrew article missing a moment ago
    // is found.
    EXPECT_FALSE(LookUpStrongNumber(lex.Hebrew, lex.Greek, 7225, true).Article.isEmpty());

    // a folder that leads out of the program folder reads nothing
    EXPECT_EQ(SwitchLexicons(lex, program, QStringLiteral("..\\Strongs")).size(), 2);
    // Both lexicons are reported as problems, and the Greek one loaded just before is emptied as
    // well.
    EXPECT_TRUE(lex.Greek.Words().isEmpty());
    // A plain TEST has no TearDown, so the code page is put back here.
    platform::SetSystemCodePage(0);
}

}  // namespace
