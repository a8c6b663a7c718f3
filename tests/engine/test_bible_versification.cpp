// The English and common numberings, the module's own numbering and the verse
// count of a chapter.
#include "engine/bible.h"
#include "test_bible_support.h"

#include <gtest/gtest.h>

#include <climits>

using biblestest::TinyModule;

using namespace engine;

namespace {

// Checks how verse references are converted between the English numbering, the common one and a
// module's own. ToCommon and ToEnglish wrap the two table conversions, which need no module, while
// Convert runs one of the three conversions that depend on a TBible's settings. All of them return
// plain values, so the tests can hold their expectations in tables and compare whole passages at
// once. The last two tests look at the settings that decide a module's book order and at the verse
// count taken from a book file.
struct Passage {
    int book, chapter, verse;
    bool operator==(const Passage&) const = default;
};

// Lets a failed EXPECT_EQ print a passage as "19 22:1". It stands in the same namespace as Passage
// so that the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& os, const Passage& p)
{
    return os << p.book << " " << p.chapter << ":" << p.verse;
}

// The conversion writes through its last three arguments, and this gathers them into one value.
// English {19, 23, 1} comes back as {19, 22, 1}.
Passage ToCommon(const Passage& p)
{
    Passage out{};
    TBible::EnglishToCommon(p.book, p.chapter, p.verse, out.book, out.chapter, out.verse);
    return out;
}

Passage ToEnglish(const Passage& p)
{
    Passage out{};
    TBible::CommonToEnglish(p.book, p.chapter, p.verse, out.book, out.chapter, out.verse);
    return out;
}

// Equality covers the passage as well as the flag, so a failed conversion must also leave the
// expected numbers behind; the tables below expect 1 1:1 then.
struct Result {
    bool ok;
    Passage passage;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Result& r)
{
    return os << (r.ok ? "ok " : "failed ") << r.passage;
}

enum class Direction { ModuleToCommon, CommonToModule, ModuleToEnglish };

Result Convert(const TBible& bible, Direction d, const Passage& p)
{
    // No expected result holds -7, so a conversion that returns without writing its outputs shows
    // up as a mismatch, even when its flag is right.
    Result r{false, {-7, -7, -7}};
    switch (d) {
        case Direction::ModuleToCommon:
            r.ok = bible.ModuleToCommon(p.book, p.chapter, p.verse, r.passage.book, r.passage.chapter, r.passage.verse);
            break;
        case Direction::CommonToModule:
            r.ok = bible.CommonToModule(p.book, p.chapter, p.verse, r.passage.book, r.passage.chapter, r.passage.verse);
            break;
        case Direction::ModuleToEnglish:
            r.ok =
                bible.ModuleToEnglish(p.book, p.chapter, p.verse, r.passage.book, r.passage.chapter, r.passage.verse);
            break;
    }
    return r;
}

}  // namespace

// Each pair: the English passage and the common one it becomes; the common one
// goes back to the English one.
TEST(BibleVersification, PairsThatGoBothWays)
{
    struct Case {
        Passage english;
        Passage common;
    };
    // The shift can change within one psalm or chapter, so rows stand on both sides of such a
    // bound. English 116:3 keeps its verse in common 114, but 116:12 becomes 115:3, nine less;
    // 147:11 stays verse 11 of 146, while 147:12 starts common 147 at verse 1. A two-verse title
    // adds two: 51:2 becomes 50:4 and 51:19 becomes 50:21.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}},         {{19, 23, 1}, {19, 22, 1}},
        {{19, 3, 2}, {19, 3, 3}},  // a title counted in the common numbering only
        {{19, 10, 5}, {19, 9, 26}},     {{19, 10, 1}, {19, 9, 22}},
        {{19, 23, 2}, {19, 22, 2}},                                  // no title in either numbering
        {{19, 23, 6}, {19, 22, 6}},     {{19, 22, 2}, {19, 21, 3}},  // its neighbour has one in the common numbering
        {{19, 51, 2}, {19, 50, 4}},                                  // a title of two verses
        {{19, 51, 3}, {19, 50, 5}},     {{19, 51, 19}, {19, 50, 21}},
        {{19, 60, 2}, {19, 59, 4}},     {{19, 115, 3}, {19, 113, 11}},
        {{19, 116, 3}, {19, 114, 3}},   {{19, 116, 12}, {19, 115, 3}},
        {{19, 147, 11}, {19, 146, 11}}, {{19, 147, 12}, {19, 147, 1}},
        {{19, 148, 1}, {19, 148, 1}},   {{18, 40, 3}, {18, 39, 33}},
        {{18, 40, 6}, {18, 40, 1}},     {{18, 41, 1}, {18, 40, 20}},
        {{18, 41, 9}, {18, 41, 1}},     {{20, 13, 14}, {20, 13, 15}},
        {{20, 18, 24}, {20, 18, 25}},   {{21, 5, 1}, {21, 4, 17}},
        {{21, 5, 2}, {21, 5, 1}},       {{22, 6, 13}, {22, 7, 1}},
        {{22, 7, 1}, {22, 7, 2}},       {{22, 1, 2}, {22, 1, 1}},
        {{27, 3, 24}, {27, 3, 91}},     {{27, 4, 1}, {27, 3, 98}},
        {{27, 4, 4}, {27, 4, 1}},       {{32, 1, 17}, {32, 2, 1}},
        {{32, 2, 1}, {32, 2, 2}},       {{40, 5, 3}, {40, 5, 3}},
        {{45, 16, 25}, {52, 14, 24}},  // Romans' doxology
        {{45, 16, 24}, {52, 16, 24}},   {{47, 13, 14}, {54, 13, 13}},
        {{58, 1, 1}, {65, 1, 1}},  // Hebrews
        {{59, 1, 1}, {45, 1, 1}},  // James
        {{65, 1, 1}, {51, 1, 1}},  // Jude
        {{66, 22, 21}, {66, 22, 21}},
    };
    // A row belongs here only if it survives both directions; a passage that is joined or split
    // goes into the one-way table below.
    for (const Case& c : cases) {
        EXPECT_EQ(ToCommon(c.english), c.common) << "English " << c.english;
        EXPECT_EQ(ToEnglish(c.common), c.english) << "common " << c.common;
    }
}

// Passages that two numberings join or split go one way only.
TEST(BibleVersification, OneWayPassages)
{
    struct Case {
        Passage from;
        bool fromEnglish;
        Passage to;
    };
    // English 51:1 goes to common 50:1, yet common 50:2 and 50:3 both come back to 51:1, so no
    // round trip could hold. Likewise common 3:1 and 3:2 share English 3:1. Book numbers outside
    // the table, such as 70, 0 and -3, pass through unchanged.
    const Case cases[] = {
        {{19, 51, 1}, true, {19, 50, 1}},                                       // verse 1 goes to the head of the psalm
        {{19, 50, 3}, false, {19, 51, 1}},  {{19, 50, 2}, false, {19, 51, 1}},  // the two-verse title
        {{19, 3, 1}, false, {19, 3, 1}},    {{19, 3, 2}, false, {19, 3, 1}},
        {{22, 1, 1}, true, {22, 1, 1}},     {{22, 1, 1}, false, {22, 1, 2}},
        {{47, 13, 13}, true, {54, 13, 12}}, {{70, 1, 1}, true, {70, 1, 1}},  // books beyond the table stay
        {{0, 1, 1}, false, {0, 1, 1}},      {{-3, 1, 1}, false, {-3, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fromEnglish ? ToCommon(c.from) : ToEnglish(c.from), c.to)
            << (c.fromEnglish ? "English " : "common ") << c.from;
}

TEST(BibleVersification, ExtremeNumbersDoNotOverflow)
{
    // Psalm 10 adds 21 to the verse, as in 10:5 to 9:26. Added to INT_MAX this would overflow, so
    // the result must stop at INT_MAX; from INT_MIN the sum fits and must be exact.
    EXPECT_EQ(ToCommon({19, 10, INT_MAX}), (Passage{19, 9, INT_MAX}));
    EXPECT_EQ(ToCommon({19, 10, INT_MIN}), (Passage{19, 9, INT_MIN + 21}));
    // Going back, common 147:1 is English 147:12, so 11 is added here and the upper limit is met
    // again.
    EXPECT_EQ(ToEnglish({19, 147, INT_MAX}), (Passage{19, 147, INT_MAX}));
    EXPECT_EQ(ToEnglish({INT_MAX, INT_MIN, INT_MAX}), (Passage{INT_MAX, INT_MIN, INT_MAX}));
}

TEST(BibleVersification, ModuleNumberings)
{
    // The settings that a conversion reads, copied into a TBible below. chapters6 and chapters45
    // become ChapterQty[6] and ChapterQty[45]: 16 chapters in the deciding book mean the English
    // order, since Romans stands there, while 5 mean James and the common order.
    struct Module {
        const char* name;
        bool bible, oldTestament, newTestament, englishPsalms, chapterZero;
        int chapters6, chapters45;
    };
    const Module common{"common order", true, true, true, false, false, 24, 5};
    const Module english{"English order", true, true, true, false, false, 24, 16};
    const Module psalms{"English psalms", true, true, true, true, false, 24, 5};
    // With the New Testament alone, book 1 is Matthew, so numbers are 39 lower and book 6 takes
    // the part of book 45.
    const Module ntCommon{"New Testament, common order", true, false, true, false, false, 5, 0};
    const Module ntEnglish{"New Testament, English order", true, false, true, false, false, 16, 0};
    const Module zero{"chapter zero", true, true, true, false, true, 24, 5};
    // The chapter counts are those of an English Bible, so only the bible flag can make its
    // conversions fail.
    const Module book{"not a Bible", false, true, true, false, false, 24, 16};
    // with a chapter 0 the chapter counts hold one more: Romans has 17
    const Module zeroEnglish{"chapter zero, English order", true, true, true, false, true, 25, 17};
    const Module ntZeroEnglish{"New Testament, chapter zero, English order", true, false, true, false, true, 17, 0};
    // Of the 16 chapters one is chapter 0, which leaves 15. The count alone must not be taken for
    // Romans, so this module keeps the common order.
    const Module zeroShort{"chapter zero, book 45 of 15 chapters", true, true, true, false, true, 25, 16};

    struct Case {
        const Module* module;
        Direction direction;
        Passage in;
        Result expected;
    };
    using D = Direction;
    // Several settings can act on one row. For zeroEnglish, 45 17:25 first loses the chapter shift
    // and is English 16:25, which is common 52 14:24. For ntZeroEnglish, common 45 1:1 is English
    // book 59, less 39 is 20, and its chapter 1 is stored as 2. The INT_MIN and INT_MAX rows check
    // that the chapter shift stops at the limits.
    const Case cases[] = {
        {&english, D::ModuleToCommon, {45, 16, 25}, {true, {52, 14, 24}}},
        {&english, D::CommonToModule, {52, 14, 24}, {true, {45, 16, 25}}},
        {&english, D::ModuleToEnglish, {45, 16, 25}, {true, {45, 16, 25}}},
        {&english, D::ModuleToCommon, {19, 22, 2}, {true, {19, 21, 3}}},
        {&common, D::ModuleToCommon, {45, 1, 1}, {true, {45, 1, 1}}},
        {&common, D::ModuleToCommon, {19, 21, 3}, {true, {19, 21, 3}}},
        {&common, D::CommonToModule, {19, 21, 3}, {true, {19, 21, 3}}},
        {&common, D::ModuleToEnglish, {19, 21, 3}, {true, {19, 22, 2}}},
        {&common, D::ModuleToEnglish, {45, 1, 1}, {true, {59, 1, 1}}},
        {&common, D::CommonToModule, {1, 0, 5}, {true, {1, 1, 5}}},  // chapter 0 is read as 1
        {&psalms, D::ModuleToCommon, {19, 22, 2}, {true, {19, 21, 3}}},
        {&psalms, D::CommonToModule, {19, 21, 3}, {true, {19, 22, 2}}},
        {&psalms, D::ModuleToCommon, {45, 1, 1}, {true, {45, 1, 1}}},  // only the psalms
        {&psalms, D::ModuleToEnglish, {45, 1, 1}, {true, {59, 1, 1}}},
        {&ntCommon, D::ModuleToCommon, {1, 5, 3}, {true, {40, 5, 3}}},
        {&ntCommon, D::CommonToModule, {40, 5, 3}, {true, {1, 5, 3}}},
        {&ntCommon, D::CommonToModule, {10, 1, 1}, {false, {1, 1, 1}}},
        {&ntCommon, D::ModuleToEnglish, {6, 1, 1}, {true, {59, 1, 1}}},
        {&ntEnglish, D::ModuleToCommon, {6, 16, 25}, {true, {52, 14, 24}}},
        {&ntEnglish, D::CommonToModule, {52, 14, 24}, {true, {6, 16, 25}}},
        {&ntEnglish, D::CommonToModule, {45, 1, 1}, {true, {20, 1, 1}}},
        {&ntEnglish, D::CommonToModule, {39, 1, 1}, {false, {1, 1, 1}}},
        {&ntEnglish, D::ModuleToEnglish, {6, 16, 25}, {true, {45, 16, 25}}},
        {&zero, D::ModuleToCommon, {1, 1, 1}, {true, {1, 0, 1}}},
        {&zero, D::CommonToModule, {1, 0, 1}, {true, {1, 1, 1}}},
        {&zero, D::CommonToModule, {1, 3, 1}, {true, {1, 4, 1}}},
        {&zero, D::ModuleToEnglish, {1, 4, 1}, {true, {1, 3, 1}}},
        {&zeroEnglish, D::ModuleToCommon, {45, 17, 25}, {true, {52, 14, 24}}},
        {&zeroEnglish, D::CommonToModule, {52, 14, 24}, {true, {45, 17, 25}}},
        {&zeroEnglish, D::ModuleToCommon, {59, 2, 1}, {true, {45, 1, 1}}},
        {&zeroEnglish, D::ModuleToEnglish, {45, 17, 25}, {true, {45, 16, 25}}},
        {&ntZeroEnglish, D::ModuleToCommon, {6, 17, 25}, {true, {52, 14, 24}}},
        {&ntZeroEnglish, D::CommonToModule, {45, 1, 1}, {true, {20, 2, 1}}},
        {&zeroShort, D::ModuleToCommon, {45, 2, 1}, {true, {45, 1, 1}}},
        {&book, D::ModuleToCommon, {1, 1, 1}, {false, {1, 1, 1}}},
        {&book, D::CommonToModule, {1, 2, 3}, {false, {1, 1, 1}}},
        {&book, D::ModuleToEnglish, {1, 2, 3}, {false, {1, 1, 1}}},
        {&common, D::ModuleToCommon, {67, 1, 1}, {false, {1, 1, 1}}},
        {&common, D::CommonToModule, {67, 1, 1}, {false, {1, 1, 1}}},
        {&common, D::ModuleToEnglish, {INT_MAX, 1, 1}, {false, {1, 1, 1}}},
        {&zero, D::ModuleToCommon, {1, INT_MIN, 1}, {true, {1, INT_MIN, 1}}},
        {&zero, D::CommonToModule, {1, INT_MAX, 1}, {true, {1, INT_MAX, 1}}},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps one module's settings out of the next. No descriptor is
        // loaded; the fields set here are enough for the conversions.
        TBible bible;
        bible.Bible = c.module->bible;
        bible.OldTestament = c.module->oldTestament;
        bible.NewTestament = c.module->newTestament;
        bible.EnglishPsalms = c.module->englishPsalms;
        bible.ChapterZero = c.module->chapterZero;
        bible.ChapterQty[6] = c.module->chapters6;
        bible.ChapterQty[45] = c.module->chapters45;
        EXPECT_EQ(Convert(bible, c.direction, c.in), c.expected)
            << c.module->name << ", direction " << int(c.direction) << ", " << c.in;
    }
}

TEST(BibleVersification, OrderOfTheModule)
{
    // The steps build on each other: each change stays in force for the checks after it, so their
    // order matters.
    TBible bible;
    EXPECT_FALSE(bible.NewTestamentOnly());
    EXPECT_FALSE(bible.EnglishOrder());
    bible.ChapterQty[6] = 16;
    EXPECT_FALSE(bible.EnglishOrder());  // book 6 counts in a New Testament only
    // The 16 chapters given to book 6 above had no effect until now; without the Old Testament
    // that book decides the order.
    bible.OldTestament = false;
    EXPECT_TRUE(bible.NewTestamentOnly());
    EXPECT_TRUE(bible.EnglishOrder());
    // With neither testament set the module is not New Testament only, so book 45 decides again
    // and the 16 in book 6 is ignored.
    bible.NewTestament = false;
    EXPECT_FALSE(bible.NewTestamentOnly());
    EXPECT_FALSE(bible.EnglishOrder());
    bible.ChapterQty[45] = 16;
    EXPECT_TRUE(bible.EnglishOrder());
}

TEST(BibleVersification, VerseCount)
{
    struct Case {
        int book, chapter, expected;
    };
    // Chapters outside the book are brought to its first or last one, so {1, 0} gives the 3 of
    // chapter 1 and {2, INT_MAX} the same 1 as {2, 5}. A book number out of range gives 0 instead.
    const Case cases[] = {
        {1, 1, 3},       {1, 2, 2},       {1, 3, 3},  // one verse more than the filtered chapter shows
        {1, 4, 1},                                    // one line with two marks counts once
        {1, 5, 2},                                    // the chapter line with a verse mark counts
        {1, 6, 0},       {1, 0, 3},                   // below 1: chapter 1
        {1, INT_MIN, 3}, {1, 99, 0},                  // beyond the book: the last chapter
        {2, 5, 1},       {2, INT_MAX, 1}, {3, 1, 0},  // outside the module folder
        {0, 1, 0},       {4, 1, 0},       {257, 1, 0}, {INT_MIN, 1, 0},
    };
    // One loaded module serves all rows. The checks after the loop alter its settings, so they
    // have to come last.
    TBible bible;
    bible.LoadIniFile(TinyModule());
    for (const Case& c : cases)
        EXPECT_EQ(bible.VerseCount(c.book, c.chapter), c.expected) << c.book << " " << c.chapter;

    // the count reads the file into FileLines
    bible.VerseCount(2, 1);
    // Two lines only: the book just counted replaces the lines of those read before it.
    EXPECT_EQ(bible.FileLines.size(), 2);

    // a book without chapters, a chapter the file does not hold, no markers
    bible.ChapterQty[1] = 0;
    // Without any chapter there is no last one to fall back on, so the count is 0.
    EXPECT_EQ(bible.VerseCount(1, 1), 0);
    // Raising the quantity to 9 keeps chapter 8 from being brought down to a lower one, so the
    // search really runs through the file without finding it.
    bible.ChapterQty[1] = 9;
    EXPECT_EQ(bible.VerseCount(1, 8), 0);
    // An empty sign must count nothing rather than match every line; chapter 1 gave 3 while the
    // sign was set.
    bible.VerseSign.clear();
    EXPECT_EQ(bible.VerseCount(1, 1), 0);
}
