// Typed references against the module's abbreviations and the English names, and
// the passage signatures.
#include "engine/bible.h"
#include "test_bible_support.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <climits>

using biblestest::CodePageScope;

using namespace engine;

namespace {

struct Address {
    bool ok;
    int book, chapter, verse, verse2;
    bool operator==(const Address&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Address& a)
{
    return os << (a.ok ? "ok " : "failed ") << a.book << " " << a.chapter << ":" << a.verse << "-" << a.verse2;
}

Address Parse(const TBible& bible, const QString& text, bool english = false)
{
    Address a{false, -7, -7, -7, -7};
    a.ok = english ? bible.ParseEnglishAddress(text, a.book, a.chapter, a.verse, a.verse2)
                   : bible.ParseAddress(text, a.book, a.chapter, a.verse, a.verse2);
    return a;
}

// A module of four books with abbreviations as descriptors write them.
void FourBooks(TBible& bible)
{
    bible.BookQty = 4;
    const QString names[5] = {QString(), QStringLiteral("Gen. Gen Ge"), QStringLiteral("Ex. Exod Exodus"),
                              QStringLiteral("Song Song of Songs SS."),
                              QStringLiteral("\u0411\u044B\u0442. \u0411\u044B\u0442")};
    for (int n = 1; n <= 4; ++n) {
        bible.ShortNames[n] = names[n];
        bible.ShortName[n] = names[n].section(QLatin1Char(' '), 0, 0);
    }
}

}  // namespace

TEST(BibleReferences, ModuleAbbreviations)
{
    CodePageScope cp(1252);
    struct Case {
        const char* text;
        Address expected;
    };
    const Case cases[] = {
        {"Gen 1:1", {true, 1, 1, 1, 0}},
        {"  gen 3  ", {true, 1, 3, 0, 0}},
        {"GEN. 3:5-7", {true, 1, 3, 5, 7}},
        {"Gen.1:1", {true, 1, 1, 1, 0}},       // a dot ends the name
        {"Exod. 3:4,6", {false, 1, 1, 0, 0}},  // listed without the dot only
        {"Ex 3:4,6", {true, 2, 3, 4, 6}},      // listed with the dot only
        {"Ex. 3:4,6", {true, 2, 3, 4, 6}},     // a comma counts as a range sign
        {"Exodus 2", {true, 2, 2, 0, 0}},
        {"Exo 1:1", {false, 1, 1, 0, 0}},  // part of a word is no match
        {"Gen1:1", {false, 1, 1, 0, 0}},   // no blank, no dot: no name
        {"Gen x:1", {false, 1, 1, 0, 0}},
        {"", {false, 1, 1, 0, 0}},
        {"Lev 1:1", {false, 1, 1, 0, 0}},
        {"SS. 2:1", {true, 3, 2, 1, 0}},
        {"Song of Songs 2:1", {true, 3, 2, 1, 0}},  // a name of several words
        {"SS 2:1", {true, 3, 2, 1, 0}},             // the dot left out
    };
    TBible bible;
    FourBooks(bible);
    for (const Case& c : cases)
        EXPECT_EQ(Parse(bible, QString::fromUtf8(c.text)), c.expected) << c.text;
}

// The full names the book list shows are understood too, blanks and all; a listed
// abbreviation wins over another book's name without a dot, and that over a full name.
TEST(BibleReferences, FullNamesAsTheBookListShowsThem)
{
    CodePageScope cp(1252);
    TBible bible;
    bible.BookQty = 4;
    const char* shortNames[] = {"", "Ge. Gen.", "1Sa. 1S.", "Re. Rev.", "Juan."};
    const char* fullNames[] = {"", "Genesis", "1 Samuel", "Revelation", "San Juan"};
    for (int n = 1; n <= 4; ++n) {
        bible.ShortNames[n] = QString::fromUtf8(shortNames[n]);
        bible.FullName[n] = QString::fromUtf8(fullNames[n]);
    }
    struct Case {
        const char* text;
        Address expected;
    };
    const Case cases[] = {
        {"Genesis 3:1", {true, 1, 3, 1, 0}},    {"genesis 3", {true, 1, 3, 0, 0}},
        {"Revelation 1:1", {true, 3, 1, 1, 0}}, {"1 Samuel 22:5", {true, 2, 22, 5, 0}},
        {"1 samuel 22", {true, 2, 22, 0, 0}},   {"Juan 3:16", {true, 4, 3, 16, 0}},
        {"San Juan 3:16", {true, 4, 3, 16, 0}}, {"Gen 1:1", {true, 1, 1, 1, 0}},
        {"Genes 1:1", {false, 1, 1, 0, 0}},     {"Samuel 22:5", {false, 1, 1, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(bible, QString::fromUtf8(c.text)), c.expected) << c.text;
}

// The lowest book whose list holds the name wins.
TEST(BibleReferences, FirstBookWins)
{
    TBible bible;
    bible.BookQty = 3;
    bible.ShortNames[1] = QStringLiteral("A");
    bible.ShortNames[2] = QStringLiteral("B Jn");
    bible.ShortNames[3] = QStringLiteral("Jn");
    EXPECT_EQ(Parse(bible, QStringLiteral("Jn 3:16")), (Address{true, 2, 3, 16, 0}));
    // books beyond BookQty are not looked at
    bible.BookQty = 1;
    EXPECT_EQ(Parse(bible, QStringLiteral("Jn 3:16")), (Address{false, 1, 1, 0, 0}));
    // a reference without a name matches no book, not even two blanks in a list
    bible.ShortNames[1] = QStringLiteral("A  Aa");
    EXPECT_EQ(Parse(bible, QStringLiteral("5")), (Address{false, 1, 1, 0, 0}));
    EXPECT_EQ(Parse(bible, QStringLiteral("5:3")), (Address{false, 1, 1, 0, 0}));
    // nor beyond the arrays, whatever BookQty says
    bible.BookQty = 100000;
    EXPECT_EQ(Parse(bible, QStringLiteral("Zz 1")), (Address{false, 1, 1, 0, 0}));
}

// Letters of every script are compared without regard to case, whatever the system's
// code page; a name the module does not list matches nothing.
TEST(BibleReferences, LettersOfEveryScriptOnEveryLocale)
{
    TBible bible;
    FourBooks(bible);
    for (const int system : {1251, 1252, 1253}) {
        CodePageScope cp(system);
        EXPECT_EQ(Parse(bible, QStringLiteral("\u0431\u044B\u0442 1:2")), (Address{true, 4, 1, 2, 0})) << system;
        EXPECT_EQ(Parse(bible, QStringLiteral("\u0411\u042B\u0422. 1:2")), (Address{true, 4, 1, 2, 0})) << system;
    }
    CodePageScope cp(1252);
    // nor does one unknown name stand in for another
    bible.ShortNames[1] = QStringLiteral("\u05D0\u05D1\u05D2");
    EXPECT_EQ(Parse(bible, QStringLiteral("\u0411\u0443\u0442 1:2")), (Address{false, 1, 1, 0, 0}));
    EXPECT_EQ(Parse(bible, QStringLiteral("\u05D0\u05D1\u05D2 1:2")), (Address{true, 1, 1, 2, 0}));
}

TEST(BibleReferences, EnglishNames)
{
    CodePageScope cp(1252);
    struct Case {
        const char* text;
        Address expected;
    };
    const Case cases[] = {
        {"Gen 1:1", {true, 1, 1, 1, 0}},       {"genesis 50:26", {true, 1, 50, 26, 0}},
        {"Psalm 23", {true, 19, 23, 0, 0}},    {"Obad. 1:4", {true, 31, 1, 4, 0}},
        {"Obad 1:4", {true, 31, 1, 4, 0}},  // listed with the dot only: the dot may be left out
        {"Jnh. 2:1", {true, 32, 2, 1, 0}},     {"Jnh 2:1", {true, 32, 2, 1, 0}},
        {"Phi. 4:13", {true, 50, 4, 13, 0}},   {"Phi 4:13", {true, 50, 4, 13, 0}},
        {"Es. 2:1", {true, 17, 2, 1, 0}},      {"Mt 5:3-12", {true, 40, 5, 3, 12}},
        {"Ro 16:25", {true, 45, 16, 25, 0}},   {"Jas 1:1", {true, 59, 1, 1, 0}},
        {"1Jn 4:8", {true, 62, 4, 8, 0}},      {"3John 1:4", {true, 64, 1, 4, 0}},
        {"Rev. 22:21", {true, 66, 22, 21, 0}}, {"Revelations 1:1", {false, 1, 1, 0, 0}},
    };
    TBible bible;  // no module needed
    for (const Case& c : cases)
        EXPECT_EQ(Parse(bible, QString::fromUtf8(c.text), true), c.expected) << c.text;
}

TEST(BibleReferences, EnglishTableNamesEachBookOnce)
{
    const auto& names = TBible::EnglishBookNames();
    EXPECT_TRUE(names[0].isEmpty());
    QMap<QString, int> owner;
    for (int book = 1; book <= 66; ++book) {
        ASSERT_FALSE(names[book].isEmpty()) << book;
        const QStringList words = names[book].split(QLatin1Char(' '));
        for (const QString& word : words) {
            ASSERT_FALSE(word.isEmpty()) << book;
            const int other = owner.value(word.toLower(), book);
            EXPECT_EQ(other, book) << word.toStdString() << " in " << book << " and " << other;
            owner.insert(word.toLower(), book);
        }
    }
    EXPECT_EQ(names[1], QStringLiteral("Ge. Ge Gen. Gen Gn. Gn Genesis"));
    EXPECT_EQ(names[19], QStringLiteral("Ps. Ps Psa. Psa Psal. Psal Psalm Psalms"));
    EXPECT_EQ(names[40], QStringLiteral("Mt. Mt Ma. Ma Matt. Matt Mat. Mat Matthew"));
    EXPECT_EQ(names[66], QStringLiteral("Rev. Rev Re. Re Rv. Rv Revelation"));
}

TEST(BibleReferences, Signatures)
{
    struct Case {
        bool chapterZero;
        int chapter, verse, verse2;
        const char* full;
        const char* shortForm;
    };
    const Case cases[] = {
        {false, 3, 0, 0, "Genesis 3", "Gen 3"},         {false, 3, 1, 0, "Genesis 3", "Gen 3"},
        {false, 3, 7, 0, "Genesis 3:7", "Gen 3:7"},     {false, 3, 7, 7, "Genesis 3:7", "Gen 3:7"},
        {false, 3, 1, 1, "Genesis 3:1", "Gen 3:1"},     {false, 3, 3, 4, "Genesis 3:3,4", "Gen 3:3,4"},
        {false, 3, 3, 5, "Genesis 3:3-5", "Gen 3:3-5"}, {false, 3, 0, 1, "Genesis 3:0,1", "Gen 3:0,1"},
        {false, 3, 5, 2, "Genesis 3:5-2", "Gen 3:5-2"}, {true, 1, 0, 0, "Genesis 0", "Gen 0"},
        {true, 1, 2, 3, "Genesis 0:2,3", "Gen 0:2,3"},  {true, 4, 2, 0, "Genesis 3:2", "Gen 3:2"},
    };
    CodePageScope cp(1252);
    TBible bible;
    bible.CodePage = 1252;
    bible.FullName[1] = QStringLiteral("Genesis");
    bible.ShortName[1] = QStringLiteral("Gen");
    bible.HTMLName[1] = QStringLiteral("<i>Genesis</i>");
    for (const Case& c : cases) {
        bible.ChapterZero = c.chapterZero;
        EXPECT_EQ(bible.FullPassageSignature(1, c.chapter, c.verse, c.verse2), QString::fromUtf8(c.full)) << c.full;
        EXPECT_EQ(bible.ShortPassageSignature(1, c.chapter, c.verse, c.verse2), QString::fromUtf8(c.shortForm))
            << c.shortForm;
        // memo keys keep the form without the blank
        EXPECT_EQ(bible.KeyPassageSignature(1, c.chapter, c.verse, c.verse2),
                  QString::fromUtf8(c.shortForm).remove(QLatin1Char(' ')))
            << c.shortForm;
        EXPECT_EQ(bible.HTMLPassageSignature(1, c.chapter, c.verse, c.verse2),
                  QString::fromUtf8(c.full).replace(QStringLiteral("Genesis"), QStringLiteral("<i>Genesis</i>")))
            << c.full;
    }
}

// The short form is the module's 8-bit text read in the system's code page.
// An abbreviation that ends with its dot is followed by the numbers at once.
TEST(BibleReferences, ShortSignatureAfterADot)
{
    CodePageScope cp(1252);
    TBible bible;
    bible.CodePage = 1252;
    bible.ShortName[1] = QStringLiteral("Jn.");
    bible.ShortName[2] = QStringLiteral("John");
    EXPECT_EQ(bible.ShortPassageSignature(1, 3, 16, 0), QStringLiteral("Jn.3:16"));
    EXPECT_EQ(bible.ShortPassageSignature(2, 3, 16, 0), QStringLiteral("John 3:16"));
}

// References (shown, kept in the history, used as memo keys) keep the module's letters
// whatever the module's and the system's code pages.
TEST(BibleReferences, SignaturesKeepTheModulesLetters)
{
    const int codePages[][2] = {{1251, 1251}, {1252, 1252}, {1251, 1252}, {65001, 1253}};
    TBible bible;
    bible.ShortName[1] = QStringLiteral("\u0411\u044B\u0442");
    for (const auto& c : codePages) {
        CodePageScope cp(c[1]);
        bible.CodePage = c[0];
        bible.CodePageGiven = true;
        EXPECT_EQ(bible.ShortPassageSignature(1, 1, 2, 0), QStringLiteral("\u0411\u044B\u0442 1:2"))
            << c[0] << " " << c[1];
        EXPECT_EQ(bible.KeyPassageSignature(1, 1, 2, 0), QStringLiteral("\u0411\u044B\u04421:2"))
            << c[0] << " " << c[1];
    }
}

TEST(BibleReferences, SignaturesOfBooksOutsideTheArrays)
{
    TBible bible;
    for (const int book : {0, -1, 257, INT_MAX, INT_MIN}) {
        EXPECT_EQ(bible.FullPassageSignature(book, 2, 0, 0), QStringLiteral(" 2")) << book;
        EXPECT_EQ(bible.ShortPassageSignature(book, 2, 3, 0), QStringLiteral("2:3")) << book;
    }
    bible.ChapterZero = true;
    EXPECT_EQ(bible.FullPassageSignature(1, INT_MIN, 0, 0), QStringLiteral(" -2147483649"));
    EXPECT_EQ(bible.FullPassageSignature(1, 2, INT_MAX, INT_MAX), QStringLiteral(" 1:2147483647"));
    EXPECT_EQ(bible.FullPassageSignature(1, 2, INT_MAX, INT_MIN), QStringLiteral(" 1:2147483647--2147483648"));
}
