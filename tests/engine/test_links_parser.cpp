/*
 * Checks how a text of Bible references is cut into tokens and expanded into single references.
 * Tables of cases drive the tests: one pins the tokens, one the finished list, and one the
 * conversion error together with the references produced before it. A book, and within it a
 * chapter, carries over to the shorter references that follow.
 */
#include "engine/errors.h"
#include "engine/links_parser.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LinksParser, Tokens)
{
    const struct {
        const char* text;
        QStringList tokens;
    } cases[] = {
        {"Jn 3:16-18, 20; 4:1", {"Jn", "3", ":", "16", "-", "18", ",", "20", ";", "4", ":", "1"}},
        {"Gen. 1.2", {"Gen.", "1", ".", "2"}},  // a dot after a letter stays with the name
        {"Gen.1", {"Gen.", "1"}},
        {"1Cor 13:4", {"1Cor", "13", ":", "4"}},
        {"Mt 5:3--4", {"Mt", "5", ":", "3", "-", "", "-", "4"}},  // an empty token between separators
        {"a-b", {"a-b"}},                                         // a separator after a letter is part of the word
        {"  Jn   3  ", {"Jn", "3"}},
        {"", {}},
        {":1", {":1"}},
    };
    for (const auto& c : cases) {
        // The splitter appends: what the list held before must stay in front of the new tokens.
        QStringList tokens = {QStringLiteral("kept")};
        SplitReferenceTokens(c.text, tokens);
        EXPECT_EQ(tokens, QStringList{QStringLiteral("kept")} + c.tokens) << c.text;
    }
}

TEST(LinksParser, ReferenceLists)
{
    // In "Jn 1:1-3,5;2:4" the 5 after the comma is a verse of chapter 1, while the 2 after the
    // semicolon opens a new chapter of the same book.
    const struct {
        const char* text;
        QStringList refs;
    } cases[] = {
        {"Jn 1:1-3,5;2:4", {"Jn 1:1-3", "Jn 1:5", "Jn 2:4"}},
        {"Jn 3:16-18, 20; 4:1", {"Jn 3:16-18", "Jn 3:20", "Jn 4:1"}},
        {"Ps 23", {"Ps 23:1"}},  // a book and a chapter: its first verse
        {"Genesis", {"Genesis 1:1"}},
        {"Gen 1:1; Ex 2:3", {"Gen 1:1", "Ex 2:3"}},
        {"Gen. 1.2", {"Gen. 1:2"}},
        {"Jn 3:16", {"Jn 3:16"}},
        {"Mt 5:3,4,5", {"Mt 5:3", "Mt 5:4", "Mt 5:5"}},
        {"1 Cor 13:4", {"1 Cor 13:4"}},  // a name of several words
        {"1 Samuel 22:5", {"1 Samuel 22:5"}},
        {"Song of Songs 2:1; 1 Samuel 3:4", {"Song of Songs 2:1", "1 Samuel 3:4"}},
        {"1 Jn 3", {"1 Jn 3:1"}},
        {"Gen 1:1; 3", {"Gen 1:1", "Gen 3:1"}},  // a number after ";" is a chapter
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        // Unlike the splitter, the parser replaces the list, even for empty text, so "old" must be
        // gone.
        QStringList out = {QStringLiteral("old")};
        ParseReferenceList(c.text, out);
        EXPECT_EQ(out, c.refs) << c.text;
    }
}

TEST(LinksParser, TextWhereANumberBelongsRaisesTheConversionError)
{
    const struct {
        const char* text;
        QStringList emitted;
        const char* message;
    } cases[] = {
        {"Jn 3:x", {}, "'x' is not a valid integer value"},
        {"Jn 3:1; Mt x:2", {"Jn 3:1"}, "'x:2' is not a valid integer value"},
        {"Jn 3:1,", {"Jn 3:1"}, "';' is not a valid integer value"},
        {"Mt 5:3--4", {}, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        QStringList out;
        try {
            ParseReferenceList(c.text, out);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.text;
        }
        // References finished before the error stay in the list: "Jn 3:1; Mt x:2" fails at the
        // second but keeps "Jn 3:1".
        EXPECT_EQ(out, c.emitted) << c.text;
    }
}
