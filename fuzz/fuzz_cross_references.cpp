// A cross-reference library file (TSK/01_*.ini) read for a verse of a small module.
// The first byte picks the verse.
#include "engine/bible.h"
#include "fuzz/fuzz_support.h"
#include "study/cross_references.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString program = fuzz::Scratch() + QStringLiteral("program/");
    static engine::TBible& main = *[&program] {
        const QString folder = program + QStringLiteral("tiny/");
        fuzz::WriteFile(folder + QStringLiteral("setup.ini"), fuzz::ReadFixture("modules/tiny/setup.ini"));
        fuzz::WriteFile(folder + QStringLiteral("book1.htm"), fuzz::ReadFixture("modules/tiny/book1.htm"));
        auto* b = new engine::TBible;  // kept for the whole run
        b->LoadIniFile(folder + QStringLiteral("setup.ini"));
        b->OpenChapter(1, 1);
        return b;
    }();
    const int verse = size > 0 ? data[0] % 8 : 1;
    fuzz::WriteFile(program + QStringLiteral("TSK/01_genesis.ini"), fuzz::Bytes(data, size));
    engine::TBible second;
    try {
        study::ComposeCrossReferences(main, second, program, verse);
    } catch (const std::exception&) {
    }
    return 0;
}
