// TBible: the three numberings of passages (the module's own, the common one and
// the English one) and the verse count of a chapter.
#include "engine/bible.h"

#include "platform/text_file.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace engine {

namespace {

// Turns a passage (book, chapter, verse) from one numbering into another by a book permutation and
// two tables of shift rules. EnglishToCommon and CommonToEnglish do the pure conversion. The
// Module functions wrap them: they turn the module's chapter index into a printed chapter or back,
// move New Testament books by 39, and convert only if the module's order calls for it. They read
// the module's flags and ChapterQty, so those must be filled in first. VerseCount stands apart: it
// rereads a book file into FileLines and counts marker lines.
constexpr int Any = INT_MAX;  // "every verse" / "and above" as the top of a range

// English book numbers 40..66 in the common numbering.
constexpr int EnglishToCommonBook[27] = {40, 41, 42, 43, 44, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                                         61, 62, 63, 64, 65, 45, 46, 47, 48, 49, 50, 51, 66};

// Books outside 40..66 have the same number in both orders and pass through unchanged, even when
// out of range. English 45 reads entry 5 and becomes 52.
int BookToCommon(int book)
{
    return book >= 40 && book <= 66 ? EnglishToCommonBook[book - 40] : book;
}

// The inverse of BookToCommon, found by searching its table, so one table serves both directions.
// 52 stands at index 5 and gives 45. The table must stay a permutation of 40..66 for the two to
// undo each other.
int BookToEnglish(int book)
{
    if (book < 40 || book > 66)
        return book;
    for (int e = 0; e < 27; ++e)
        if (EnglishToCommonBook[e] == book)
            return e + 40;
    return book;
}

// Psalms whose title one numbering counts as verse 1 and the other does not,
// as ranges of psalm numbers; both sets hold psalms up to 143 only.
struct Range {
    int From, To;
};
// English psalm numbers (English to common).
constexpr Range TitledEnglish[] = {{3, 9},   {12, 13}, {18, 22}, {30, 31},   {34, 34},   {36, 36},  {38, 42},
                                   {44, 49}, {53, 53}, {55, 59}, {61, 65},   {67, 70},   {75, 77},  {80, 81},
                                   {83, 85}, {88, 90}, {92, 92}, {102, 102}, {108, 108}, {140, 140}};
// Common psalm numbers (common to English): the same psalms, each numbered one
// lower. (Common psalm 22, English 23, has its title inside verse 1 in both.)
constexpr Range TitledCommon[] = {{3, 9},   {11, 12}, {17, 21}, {29, 30},   {33, 33},   {35, 35},  {37, 41},
                                  {43, 48}, {52, 52}, {54, 58}, {60, 64},   {66, 69},   {74, 76},  {79, 80},
                                  {82, 84}, {87, 89}, {91, 91}, {101, 101}, {107, 107}, {139, 139}};
// Psalms with a title of two verses.
constexpr Range DoubleTitleEnglish[] = {{51, 52}, {54, 54}, {60, 60}};
constexpr Range DoubleTitleCommon[] = {{50, 51}, {53, 53}, {59, 59}};

// The first two kinds add to the running number. VerseBecomes replaces it, for the case where two
// title verses fold into one verse.
enum class Target { Chapter, Verse, VerseBecomes };

// One rule: when the input book, chapter and verse meet the condition, the output
// chapter or verse changes by Amount (or the verse becomes Amount). The chapter
// condition is either one range or a set of ranges.
struct Rule {
    int Book;
    int ChapterFrom, ChapterTo;
    const Range* Chapters;
    int ChapterRanges;
    int VerseFrom, VerseTo;
    Target What;
    int Amount;

    // All bounds are inclusive. A null Chapters selects the single range; otherwise ChapterFrom
    // and ChapterTo are ignored and the set decides.
    constexpr bool Holds(int book, int chapter, int verse) const
    {
        if (book != Book || verse < VerseFrom || verse > VerseTo)
            return false;
        if (!Chapters)
            return chapter >= ChapterFrom && chapter <= ChapterTo;
        if (chapter > 143)
            return false;
        for (int r = 0; r < ChapterRanges; ++r)
            if (chapter >= Chapters[r].From && chapter <= Chapters[r].To)
                return true;
        return false;
    }
};

// A chapter shift leaves the verse alone, so a passage that changes both needs a Ch and a Vs rule
// with matching conditions.
constexpr Rule Ch(int book, int from, int to, int vFrom, int vTo, int delta)
{
    return Rule{book, from, to, nullptr, 0, vFrom, vTo, Target::Chapter, delta};
}
constexpr Rule Vs(int book, int from, int to, int vFrom, int vTo, int delta)
{
    return Rule{book, from, to, nullptr, 0, vFrom, vTo, Target::Verse, delta};
}
// Taking the set as an array reference lets N supply the range count, so it cannot drift from the
// table. The rule keeps a pointer to the set, which must therefore have static lifetime.
template <std::size_t N>
constexpr Rule InSet(int book, const Range (&set)[N], int vFrom, int vTo, Target what, int amount)
{
    return Rule{book, 0, 0, set, int(N), vFrom, vTo, what, amount};
}

// Conditions are in English numbers, books included: Romans is 45 here but 52 in the table below.
// Matching rules add up, so a psalm inside 10..146 already has -1 and its own rule only adds the
// rest. 116:5 gets -1 twice and becomes 114:5, while 116:10 gets -1 and verse -9 and becomes
// 115:1. INT_MIN as the lower bound lets a verse of 0 or less match too.
constexpr Rule EnglishToCommonRules[] = {
    // chapters
    Ch(18, 40, 40, 1, 5, -1),
    Ch(18, 41, 41, 1, 8, -1),
    Ch(19, 10, 146, INT_MIN, Any, -1),
    Ch(19, 147, 147, 1, 11, -1),
    Ch(19, 115, 115, INT_MIN, Any, -1),
    Ch(19, 116, 116, 1, 9, -1),
    Ch(21, 5, 5, 1, 1, -1),
    Ch(22, 6, 6, 13, 13, +1),
    Ch(27, 4, 4, 1, 3, -1),
    Ch(32, 1, 1, 17, 17, +1),
    Ch(45, 16, 16, 25, 27, -2),
    // verses
    Vs(18, 40, 40, 1, 5, +30),
    Vs(18, 40, 40, 6, 24, -5),
    Vs(18, 41, 41, 1, 8, +19),
    Vs(18, 41, 41, 9, 34, -8),
    InSet(19, TitledEnglish, 2, Any, Target::Verse, +1),
    Vs(19, 10, 10, INT_MIN, Any, +21),
    // verse 1 stays at the head of the psalm; from verse 2 on the two title
    // verses come before each verse
    InSet(19, DoubleTitleEnglish, 2, Any, Target::Verse, +2),
    Vs(19, 115, 115, INT_MIN, Any, +8),
    Vs(19, 116, 116, 10, Any, -9),
    Vs(19, 147, 147, 12, Any, -11),
    Vs(20, 13, 13, 14, 25, +1),
    Vs(20, 18, 18, 8, 24, +1),
    Vs(21, 5, 5, 1, 1, +16),
    Vs(21, 5, 5, 2, 20, -1),
    Vs(22, 1, 1, 2, 16, -1),
    Vs(22, 6, 6, 13, 13, -12),
    Vs(22, 7, 7, 1, 13, +1),
    Vs(27, 3, 3, 24, 30, +67),
    Vs(27, 4, 4, 1, 3, +97),
    Vs(27, 4, 4, 4, 37, -3),
    Vs(32, 1, 1, 17, 17, -16),
    Vs(32, 2, 2, 1, 10, +1),
    Vs(45, 16, 16, 25, 27, -1),
    Vs(47, 13, 13, 13, 14, -1),
};

// The reverse table, with conditions in common numbers; a change to one table needs its
// counterpart in the other. Shifts add up here as well: 9:22 gets verse -1 from the titled set and
// -20 from its own rule, and with chapter +1 becomes 10:1. 113:9 gets chapter +1 twice and verse
// -8, giving 115:1.
constexpr Rule CommonToEnglishRules[] = {
    // chapters
    Ch(18, 39, 39, 31, 35, +1),
    Ch(18, 40, 40, 20, 27, +1),
    Ch(19, 10, 145, INT_MIN, Any, +1),
    Ch(19, 146, 146, 1, 11, +1),
    Ch(19, 9, 9, 22, 39, +1),
    Ch(19, 113, 113, 9, 26, +1),
    Ch(19, 114, 114, INT_MIN, Any, +1),
    Ch(21, 4, 4, 17, 17, +1),
    Ch(22, 7, 7, 1, 1, -1),
    Ch(27, 3, 3, 98, 100, +1),
    Ch(32, 2, 2, 1, 1, -1),
    Ch(52, 14, 14, 24, 26, +2),
    // verses
    Vs(18, 39, 39, 31, 35, -30),
    Vs(18, 40, 40, 1, 19, +5),
    Vs(18, 40, 40, 20, 27, -19),
    Vs(18, 41, 41, 1, 26, +8),
    InSet(19, TitledCommon, 2, Any, Target::Verse, -1),
    Vs(19, 9, 9, 22, Any, -20),
    InSet(19, DoubleTitleCommon, 1, 2, Target::VerseBecomes, 1),
    InSet(19, DoubleTitleCommon, 3, Any, Target::Verse, -2),
    Vs(19, 113, 113, 9, Any, -8),
    Vs(19, 115, 115, INT_MIN, Any, +9),
    Vs(19, 147, 147, INT_MIN, Any, +11),
    Vs(20, 13, 13, 15, 26, -1),
    Vs(20, 18, 18, 9, 25, -1),
    Vs(21, 4, 4, 17, 17, -16),
    Vs(21, 5, 5, 1, 19, +1),
    Vs(22, 1, 1, 1, 15, +1),
    Vs(22, 7, 7, 1, 1, +12),
    Vs(22, 7, 7, 2, 14, -1),
    Vs(27, 3, 3, 91, 97, -67),
    Vs(27, 3, 3, 98, 100, -97),
    Vs(27, 4, 4, 1, 34, +3),
    Vs(32, 2, 2, 1, 1, +16),
    Vs(32, 2, 2, 2, 11, -1),
    Vs(52, 14, 14, 24, 26, +1),
    Vs(54, 13, 13, 13, 13, +1),
};

// Brings a 64-bit result back into int range, so extreme input ends at a limit instead of
// overflowing.
int Clamp(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Applies every rule whose condition holds for the input passage.
template <std::size_t N>
void ApplyRules(const Rule (&rules)[N], int book, int chapter, int verse, int& outChapter, int& outVerse)
{
    // The sums are 64-bit because verse may be anything up to INT_MAX, where adding a shift in int
    // would overflow.
    qint64 c = chapter, v = verse;
    for (const Rule& rule : rules) {
        // The test uses the input passage, never the running c and v. A shift therefore cannot
        // switch another rule on or off, and additive rules may stand in any order. Only
        // VerseBecomes depends on order, as it discards earlier verse shifts.
        if (!rule.Holds(book, chapter, verse))
            continue;
        switch (rule.What) {
            case Target::Chapter: c += rule.Amount; break;
            case Target::Verse: v += rule.Amount; break;
            case Target::VerseBecomes: v = rule.Amount; break;
        }
    }
    outChapter = Clamp(c);
    outVerse = Clamp(v);
}

// The placeholder passage 1, 1:1 that goes with a false result, so callers never see
// half-converted numbers.
void Unknown(int& outBook, int& outChapter, int& outVerse)
{
    outBook = 1;
    outChapter = 1;
    outVerse = 1;
}

// The printed chapter number of a chapter index.
int PrintedChapter(int index, bool chapterZero)
{
    return chapterZero ? Clamp(qint64(index) - 1) : index;
}

}  // namespace

void TBible::EnglishToCommon(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse)
{
    outBook = BookToCommon(book);
    ApplyRules(EnglishToCommonRules, book, chapter, verse, outChapter, outVerse);
}

void TBible::CommonToEnglish(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse)
{
    outBook = BookToEnglish(book);
    ApplyRules(CommonToEnglishRules, book, chapter, verse, outChapter, outVerse);
}

// Such a module numbers its books from 1, which is why the conversions add or subtract 39.
bool TBible::NewTestamentOnly() const
{
    return NewTestament && !OldTestament;
}

// Tells the book order by the chapter count where Romans would stand: slot 45, or 6 (45 - 39) in a
// New Testament module. In the common order that slot holds James, with 5 chapters, so 16 can only
// mean the English order.
bool TBible::EnglishOrder() const
{
    // Romans has 16 chapters; in a module with a chapter 0 the count holds that one too.
    const auto printedChapters = [this](int book) { return ChapterQty[book] - (ChapterZero ? 1 : 0); };
    return (NewTestamentOnly() && printedChapters(6) == 16) || printedChapters(45) == 16;
}

// Book 6, 16:25 of a New Testament module in English order becomes full book 45, then common 52,
// 14:24. With the common order only the 39 is added. A full module may also keep the common book
// order with English psalms, and then book 19 alone is converted.
bool TBible::ModuleToCommon(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse) const
{
    const int n = PrintedChapter(chapter, ChapterZero);
    outBook = book;
    outChapter = n;
    outVerse = verse;
    if (!Bible || book > 66) {
        Unknown(outBook, outChapter, outVerse);
        return false;
    }
    if (NewTestamentOnly()) {
        const int full = book + 39;
        if (EnglishOrder())
            EnglishToCommon(full, n, verse, outBook, outChapter, outVerse);
        else
            outBook = full;
    } else if (EnglishOrder() || (EnglishPsalms && book == 19)) {
        EnglishToCommon(book, n, verse, outBook, outChapter, outVerse);
    }
    return true;
}

// Runs the steps of ModuleToCommon backwards: numbering first, then the 39, then the chapter
// index. Common 54, 13:13 becomes English 47, 13:14, and book 8 of a New Testament module in
// English order. Old Testament books have no place in such a module and give false.
bool TBible::CommonToModule(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse) const
{
    outBook = book;
    outChapter = chapter;
    outVerse = verse;
    if (!Bible || book > 66) {
        Unknown(outBook, outChapter, outVerse);
        return false;
    }
    if (NewTestamentOnly()) {
        if (EnglishOrder()) {
            CommonToEnglish(book, chapter, verse, outBook, outChapter, outVerse);
            if (outBook <= 39) {
                Unknown(outBook, outChapter, outVerse);
                return false;
            }
            outBook -= 39;
        } else {
            if (book <= 39) {
                Unknown(outBook, outChapter, outVerse);
                return false;
            }
            outBook = book - 39;
        }
    } else if (EnglishOrder() || (EnglishPsalms && book == 19)) {
        CommonToEnglish(book, chapter, verse, outBook, outChapter, outVerse);
    }
    // Done last, because the rules work on printed chapters. With a chapter 0, printed 0 is index
    // 1; without one, a chapter of 0 means the first.
    if (ChapterZero)
        outChapter = Clamp(qint64(outChapter) + 1);
    else if (outChapter == 0)
        outChapter = 1;
    return true;
}

bool TBible::ModuleToEnglish(int book, int chapter, int verse, int& outBook, int& outChapter, int& outVerse) const
{
    const int n = PrintedChapter(chapter, ChapterZero);
    outBook = book;
    outChapter = n;
    outVerse = verse;
    if (!Bible || book > 66) {
        Unknown(outBook, outChapter, outVerse);
        return false;
    }
    // The rules know only full book numbers, so book 1 of a New Testament module must become 40
    // before the lookup.
    const int full = NewTestamentOnly() ? book + 39 : book;
    if (EnglishOrder()) {
        outBook = full;
    } else {
        CommonToEnglish(full, n, verse, outBook, outChapter, outVerse);
    }
    return true;
}

// The chapter is the module's index, not the printed number, and is clamped: 0 counts the first
// chapter, too high a number the last.
int TBible::VerseCount(int book, int chapter)
{
    if (book < 1 || book > MaxBooks)
        return 0;
    const int chapters = ChapterQty[book];
    if (chapters < 1)
        return 0;
    // std::clamp needs its low bound not above the high one, which the check for at least one
    // chapter ensures.
    chapter = std::clamp(chapter, 1, chapters);

    const QString file = BookFilePath(book);
    std::optional<QStringList> read;
    if (!file.isEmpty())
        read = platform::ReadTextLines(file);
    // An unreadable or missing file leaves an empty list, so lines of an earlier book never remain
    // and the count ends as 0.
    FileLines = read ? std::move(*read) : QStringList();
    if (ChapterSign.isEmpty() || VerseSign.isEmpty())
        return 0;

    const qsizetype count = FileLines.size();
    qsizetype i = 0;
    int chaptersSeen = 0;
    for (; i < count; ++i) {
        // Counts lines that hold the sign, so text before the first chapter is skipped and two
        // signs on one line count once.
        if (FileLines.at(i).contains(ChapterSign) && ++chaptersSeen == chapter)
            break;
    }
    if (i >= count)
        return 0;

    int verses = 0;
    // Starts on the chapter's own line, since a verse sign there counts too; the j > i test keeps
    // that line from ending the loop at once.
    for (qsizetype j = i; j < count; ++j) {
        const QString& line = FileLines.at(j);
        if (j > i && line.contains(ChapterSign))
            break;
        if (line.contains(VerseSign))
            ++verses;
    }
    return verses;
}

}  // namespace engine
