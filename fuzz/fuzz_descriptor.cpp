// A module's descriptor (setup.ini), then its first chapter.
#include "engine/bible.h"
#include "fuzz/fuzz_support.h"

#include <exception>

// The static initialiser below runs on the first call alone, so the chapter file is written once,
// while setup.ini is replaced for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString folder = fuzz::Scratch() + QStringLiteral("module/");
    fuzz::WriteFile(folder + QStringLiteral("setup.ini"), fuzz::Bytes(data, size));
    static const bool book = [&folder] {
        fuzz::WriteFile(folder + QStringLiteral("book1.htm"), fuzz::ReadFixture("modules/tiny/book1.htm"));
        return true;
    }();
    (void)book;
    engine::TBible bible;
    // When LoadIniFile throws, OpenChapter is skipped and the input counts as handled.
    try {
        bible.LoadIniFile(folder + QStringLiteral("setup.ini"));
        bible.OpenChapter(1, 1);
    } catch (const std::exception&) {
    }
    return 0;
}
