#include "navigation/passage_command.h"

#include "engine/errors.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace engine;

namespace navigation {

// readable failures: the command as it would be written, with the fields that do not show
void PrintTo(const TPassageCommand& p, std::ostream* os)
{
    *os << '"' << p.Format().toStdString() << "\" (numbers " << p.Numbers << ", verse " << p.Verse << ", verse2 "
        << p.Verse2 << (p.Display ? ", display" : ", no display") << ')';
}

}  // namespace navigation

using navigation::TPassageCommand;

namespace {

QString Text(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

// Each form the program writes: the address box and the lists end after the chapter,
// the random passage after the verse, typed references after the range, and the
// history and bookmarks carry a display text.
TEST(PassageCommand, FormatWritesTheFieldsAskedFor)
{
    struct Case {
        TPassageCommand command;
        const char* text;
    };
    const Case cases[] = {
        {{.Module = Text("kjv"), .Book = 43, .Chapter = 3, .Numbers = 2}, "go kjv 43 3"},
        {{.Module = Text("kjv"), .Book = 43, .Chapter = 3, .Verse = 16, .Numbers = 3}, "go kjv 43 3 16"},
        {{.Module = Text("kjv"), .Book = 43, .Chapter = 3, .Verse = 16, .Verse2 = 18}, "go kjv 43 3 16 18"},
        // a module whose place is not kept starts at its first chapter without a verse
        {{.Module = Text("Commentaries\\mhcc"), .Verse = 0, .Numbers = 3}, "go Commentaries\\mhcc 1 1 0"},
        {{.Module = Text("kjv"), .Numbers = 0}, "go kjv"},
        {{.Module = Text("web"), .Book = 1, .Chapter = 1, .Verse = 1, .Display = Text("WEB Genesis 1:1")},
         "go web 1 1 1 0 $$$WEB Genesis 1:1"},
        // a display text comes after all four numbers, however few were asked for
        {{.Module = Text("kjv"),
          .Book = 19,
          .Chapter = 23,
          .Verse = 1,
          .Verse2 = 6,
          .Numbers = 2,
          .Display = Text("KJV Psalms 23:1-6")},
         "go kjv 19 23 1 6 $$$KJV Psalms 23:1-6"},
        // the names are not patterns: "%1" in a folder or a display text stays as it is
        {{.Module = Text("my%1"), .Book = 2, .Chapter = 3, .Verse = 4, .Display = Text("%2 Exodus 3:4")},
         "go my%1 2 3 4 0 $$$%2 Exodus 3:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.command.Format(), Text(c.text));
        // and what is written reads back as the same passage
        EXPECT_EQ(TPassageCommand::Parse(c.command.Format()).Format(), Text(c.text));
    }
}

TEST(PassageCommand, ParseReadsTheFieldsPresentAndDefaultsTheRest)
{
    struct Case {
        const char* command;
        const char* module;
        int book, chapter, verse, verse2, numbers;
        const char* display;  // nullptr: none
        bool formatsBack;     // Format gives the command again
        const char* error;    // "" when the command splits
    };
    const Case cases[] = {
        {"go kjv", "kjv", 1, 1, 1, 0, 0, nullptr, true, ""},
        {"go kjv 2 3", "kjv", 2, 3, 1, 0, 2, nullptr, true, ""},
        {"go kjv 2 3 0", "kjv", 2, 3, 0, 0, 3, nullptr, true, ""},
        {"go kjv 43 3 16 18 $$$KJV John 3:16-18", "kjv", 43, 3, 16, 18, 4, "KJV John 3:16-18", true, ""},
        {"go  kjv   5", "kjv", 5, 1, 1, 0, 1, nullptr, false, ""},
        {"go", "", 1, 1, 1, 0, 0, nullptr, false, ""},
        {"go Commentaries\\mhcc 1 1 1", "Commentaries\\mhcc", 1, 1, 1, 0, 3, nullptr, true, ""},
        // text after the numbers that is no display text is left aside
        {"go kjv 1 1 1 0 free text", "kjv", 1, 1, 1, 0, 4, nullptr, false, ""},
        {"go kjv 1 1 1 0 $$$  Help  ", "kjv", 1, 1, 1, 0, 4, "Help", false, ""},
        {"go kjv 1 1 1 0 $$$", "kjv", 1, 1, 1, 0, 4, "", true, ""},
        // a display text before the fourth number is read as a number
        {"go kjv 1 1 $$$KJV Genesis 1", "", 0, 0, 0, 0, 0, nullptr, false, "'$$$KJV' is not a valid integer value"},
        {"go kjv one", "", 0, 0, 0, 0, 0, nullptr, false, "'one' is not a valid integer value"},
        {"go kjv 1 1 1 x", "", 0, 0, 0, 0, 0, nullptr, false, "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        try {
            const TPassageCommand p = TPassageCommand::Parse(Text(c.command));
            EXPECT_STREQ(c.error, "");
            EXPECT_EQ(p.Module, Text(c.module));
            EXPECT_EQ(p.Book, c.book);
            EXPECT_EQ(p.Chapter, c.chapter);
            EXPECT_EQ(p.Verse, c.verse);
            EXPECT_EQ(p.Verse2, c.verse2);
            EXPECT_EQ(p.Numbers, c.numbers);
            EXPECT_EQ(p.Display.has_value(), c.display != nullptr);
            if (p.Display && c.display) {
                EXPECT_EQ(*p.Display, Text(c.display));
            }
            if (c.formatsBack) {
                EXPECT_EQ(p.Format(), Text(c.command));
            }
            // a parsed command written and read again is the same command
            EXPECT_EQ(TPassageCommand::Parse(p.Format()), p);
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), Text(c.error));
        }
    }
}
