// The search on the real King James Version (with Strong's numbers and notes).
// The counts were cross-checked with grep over the book files (notes removed, and
// for phrases the Strong's numbers too).
#include "engine/bible.h"
#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class KjvSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        LV_REQUIRE_SHARED_DATA();
        platform::SetSystemCodePage(1252);
        bible.LoadIniFile(testsupport::SharedProgramDir() + testsupport::StrongsBible() + QStringLiteral("/setup.ini"));
    }
    void TearDown() override { platform::SetSystemCodePage(0); }

    static TBookSet Books(int first, int last)
    {
        TBookSet set;
        for (int b = first; b <= last; ++b)
            set.set(std::size_t(b - 1));
        return set;
    }

    TBible bible;
};

TEST_F(KjvSearch, HitCounts)
{
    struct Case {
        const char* query;
        TSearchOptions options;
        int first, last;
        int expected;
    };
    constexpr TSearchOptions def = AllWords | AnyOrder | IgnoreCase;
    const std::vector<Case> cases = {
        {"god", def, 1, 66, 3893},
        {"god", def, 40, 66, 1196},
        {"LORD", AllWords | AnyOrder, 1, 66, 5549},
        {"beginning", def | PartsOfWords, 1, 66, 108},
        {"in the beginning", def | ExactPhrase, 1, 66, 17},
        // the order setting makes no difference to an exact phrase ("son of man?" included)
        {"in the beginning", AllWords | IgnoreCase | ExactPhrase, 1, 66, 17},
        {"son of man", def | ExactPhrase, 1, 66, 193},
        {"son of man", AllWords | IgnoreCase | ExactPhrase, 1, 66, 193},
        {"the son of", def | ExactPhrase, 1, 66, 993},
        {"Melchizedek Melchisedec", AnyOrder | IgnoreCase, 1, 66, 11},
        {"son god", def, 1, 66, 218},
        {"son god", AllWords | IgnoreCase, 1, 66, 139},
    };
    for (const Case& c : cases) {
        bible.Search(QString::fromUtf8(c.query), c.options, Books(c.first, c.last));
        EXPECT_EQ(bible.VersesFound, c.expected) << c.query << " options " << int(c.options);
    }
}

TEST_F(KjvSearch, NewTestamentRangeReportsEachBookOnceInOrder)
{
    std::vector<int> progress;
    std::vector<std::tuple<int, int, int>> hits;
    bible.OnVerseFound = [&](TBible&, int, int b, int c, int v, const QByteArray& text) {
        if (c == 0) {
            EXPECT_TRUE(text.isEmpty());
            progress.push_back(b);
        } else {
            EXPECT_EQ(b, progress.back());  // the book's progress report came first
            hits.emplace_back(b, c, v);
        }
    };
    bible.Search(QStringLiteral("in the beginning"), AllWords | AnyOrder | IgnoreCase | ExactPhrase, Books(40, 66));
    ASSERT_EQ(progress.size(), 27u);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(progress[std::size_t(i)], 40 + i);
    // John 1:1, John 1:2, Philippians 4:15, Hebrews 1:10
    EXPECT_EQ(hits, (std::vector<std::tuple<int, int, int>>{{43, 1, 1}, {43, 1, 2}, {50, 4, 15}, {58, 1, 10}}));
}

}  // namespace
