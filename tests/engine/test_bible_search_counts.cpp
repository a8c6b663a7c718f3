// The search on the real modules against an independent count: verse-count.py (beside
// the shared data, in tools/) counts the verses a search with whole words, all words,
// any order and ignore case must find, written from the module format alone.
#include "engine/bible.h"
#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

constexpr TSearchOptions kSimple = AllWords | AnyOrder | IgnoreCase;

struct CountCase {
    const char* module;
    int systemCodePage;
    const char* words;
    int count;
};

// Figures given by the script on the imported modules, e.g.
//   python3 ../shared/tools/verse-count.py build-test/test-data/program/engweb2015eb 1252 love
// (one run per line: MODULE SYSTEM_CODEPAGE WORDS...). The modules imported from the
// SWORD KJV and WEB give the same figures. "kjv" stands for the Bible with Strong's
// numbers, "web" for the one without, whatever their folders are called.
const std::vector<CountCase>& Counts()
{
    static const std::vector<CountCase> cases = {
        // words that also stand before a question mark (Job 39:13 "...plumage of love?")
        {"web", 1252, "love", 319},
        {"web", 1251, "love", 319},
        {"kjv", 1252, "love", 281},
        {"kjv", 1252, "thou", 3881},
        {"kjv", 1251, "thou", 3881},
        {"kjv", 1252, "where art thou", 8},
        {"kjv", 1252, "art thou", 446},
        {"web", 1252, "where are you", 48},
        {"web", 1252, "who", 4989},
        {"kjv", 1252, "god", 3893},
        {"web", 1252, "god", 3575},
        {"kjv", 1252, "lord", 6749},
        {"web", 1252, "lord", 1294},
        {"kjv", 1252, "hath", 1840},
        {"web", 1252, "hath", 0},
        {"kjv", 1252, "faith hope", 8},
        {"web", 1252, "faith hope", 8},
        {"kjv", 1252, "jesus wept", 3},
        {"web", 1252, "jesus wept", 3},
        // the verse's own text only: no markup, no verse number
        {"kjv", 1252, "25", 109},
        {"kjv", 1252, "font", 0},
        {"kjv", 1252, "color", 0},
        {"kjv", 1252, "firebrick", 0},
        {"web", 1252, "font", 0},
    };
    return cases;
}

// The folder of the module a table names by its role.
QString Folder(const char* module)
{
    return QLatin1String(module) == QLatin1String("kjv") ? testsupport::StrongsBible() : testsupport::PlainBible();
}

// verse-count.py where it is at hand: in the tools beside the clone.
QString CountScript()
{
    const QFileInfo script(testsupport::FixturesDir() + QStringLiteral("../../../shared/tools/verse-count.py"));
    return script.exists() ? script.absoluteFilePath() : QString();
}

class SearchCounts : public ::testing::Test {
protected:
    void SetUp() override { LV_REQUIRE_SHARED_DATA(); }
    void TearDown() override { platform::SetSystemCodePage(0); }

    // Verses found by the search (book, chapter, verse), counted.
    static int Search(const QString& module, int systemCodePage, const QString& words,
                      std::vector<std::tuple<int, int, int>>* hits = nullptr)
    {
        platform::SetSystemCodePage(systemCodePage);
        TBible bible;
        bible.LoadIniFile(testsupport::SharedProgramDir() + Folder(module.toLatin1().constData()) +
                          QStringLiteral("/setup.ini"));
        if (hits) {
            bible.OnVerseFound = [hits](TBible&, int, int b, int c, int v, const QByteArray&) {
                if (c != 0)
                    hits->emplace_back(b, c, v);
            };
        }
        TBookSet all;
        all.set();
        bible.Search(words, kSimple, all);
        return bible.VersesFound;
    }
};

TEST_F(SearchCounts, AgreeWithTheIndependentCount)
{
    for (const CountCase& c : Counts()) {
        EXPECT_EQ(Search(QLatin1String(c.module), c.systemCodePage, QString::fromUtf8(c.words)), c.count)
            << c.module << " " << c.systemCodePage << " \"" << c.words << "\"";
    }

    // where the script and Python are at hand, a few figures are counted afresh on the
    // modules at hand, so that the table keeps matching the data it is run on
    const QString script = CountScript();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (script.isEmpty() || python.isEmpty())
        return;
    const CountCase live[] = {
        {"web", 1252, "love", 0},       {"kjv", 1252, "thou", 0}, {"kjv", 1252, "where art thou", 0},
        {"web", 1252, "faith hope", 0}, {"kjv", 1252, "25", 0},   {"kjv", 1252, "font", 0},
        {"web", 1252, "1", 0},  // a verse number is never found; a digit of the text is
    };
    for (const CountCase& c : live) {
        QProcess p;
        p.start(python, QStringList{script, testsupport::SharedProgramDir() + Folder(c.module),
                                    QString::number(c.systemCodePage)} +
                            QString::fromUtf8(c.words).split(QLatin1Char(' ')));
        ASSERT_TRUE(p.waitForFinished(300000)) << c.words;
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        bool ok = false;
        const int expected = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt(&ok);
        ASSERT_TRUE(ok) << c.words;
        EXPECT_EQ(Search(QLatin1String(c.module), c.systemCodePage, QString::fromUtf8(c.words)), expected)
            << c.module << " \"" << c.words << "\" counted afresh";
    }
}

// The verses that brought the question mark to light.
TEST_F(SearchCounts, WordsBeforeAQuestionMarkAreFound)
{
    const struct {
        const char* module;
        const char* word;
        std::tuple<int, int, int> verse;
    } cases[] = {
        {"web", "love", {18, 39, 13}},  // "...feathers and plumage of love?"
        {"kjv", "thou", {1, 3, 9}},     // "Where art thou?"
        {"web", "you", {1, 3, 9}},      // "Where are you?"
        {"web", "keeper", {1, 4, 9}},   // "Am I my brother's keeper?"
    };
    for (const auto& c : cases) {
        for (const int cp : {1252, 1251}) {
            std::vector<std::tuple<int, int, int>> hits;
            Search(QLatin1String(c.module), cp, QLatin1String(c.word), &hits);
            EXPECT_NE(std::find(hits.begin(), hits.end(), c.verse), hits.end())
                << c.module << " " << c.word << " " << cp << " " << std::get<0>(c.verse) << ":" << std::get<1>(c.verse)
                << ":" << std::get<2>(c.verse);
        }
    }
}

}  // namespace
