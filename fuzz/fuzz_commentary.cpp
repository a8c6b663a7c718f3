// A commentary's book file: its entries anchored by their leading numbers, composed
// for a chapter of a small module. The first byte picks the verse and the style.
#include "engine/bible.h"
#include "fuzz/fuzz_support.h"
#include "study/commentary.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString program = fuzz::Scratch() + QStringLiteral("program/");
    static engine::TBible& main = *[&program] {
        const QString folder = program + QStringLiteral("tiny/");
        fuzz::WriteFile(folder + QStringLiteral("setup.ini"), fuzz::ReadFixture("modules/tiny/setup.ini"));
        fuzz::WriteFile(folder + QStringLiteral("book1.htm"), fuzz::ReadFixture("modules/tiny/book1.htm"));
        fuzz::WriteFile(program + QStringLiteral("notes/setup.ini"),
                        fuzz::ReadFixture("program_shell/Commentaries/Notes/setup.ini"));
        auto* b = new engine::TBible;  // kept for the whole run
        b->LoadIniFile(folder + QStringLiteral("setup.ini"));
        b->OpenChapter(1, 1);
        return b;
    }();
    const int first = size > 0 ? data[0] : 0;
    fuzz::WriteFile(program + QStringLiteral("notes/n_gen.htm"), fuzz::Bytes(data, size));
    engine::TBible second;
    try {
        second.LoadIniFile(program + QStringLiteral("notes/setup.ini"));
        const study::TCommentaryPage page = study::ComposeCommentary(main, second, (first & 1) != 0, first >> 1);
        (void)page;
    } catch (const std::exception&) {
    }
    return 0;
}
