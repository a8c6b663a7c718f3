// Links of a page and commands (bookmarks, history entries, the address line): how a
// link is classified, and a command carried out on a session over a small program
// folder.
#include "engine/errors.h"
#include "fuzz/fuzz_support.h"
#include "shell/catalogue.h"
#include "shell/dispatcher.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString program = fuzz::Scratch() + QStringLiteral("program/");
    static shell::TSession* state = [&program] {
        const QString folder = program + QStringLiteral("tiny/");
        fuzz::WriteFile(folder + QStringLiteral("setup.ini"), fuzz::ReadFixture("modules/tiny/setup.ini"));
        fuzz::WriteFile(folder + QStringLiteral("book1.htm"), fuzz::ReadFixture("modules/tiny/book1.htm"));
        auto* s = new shell::TSession;
        s->ProgramPath = program;
        s->UserPath = fuzz::Scratch() + QStringLiteral("user/");
        shell::ScanModules(*s);
        return s;
    }();
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    try {
        shell::ClassifyLink(text, program, program + QStringLiteral("tiny/"));
    } catch (const std::exception&) {
    }
    shell::ParseFileCommand(text);
    shell::ProcessCommand(*state, text);
    state->History.Assign({});
    return 0;
}
