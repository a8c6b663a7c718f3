// Passage references as a reader types them, as the cross-reference library and links
// give them, and passage commands.
#include "engine/bible.h"
#include "engine/links_parser.h"
#include "engine/string_procs.h"
#include "fuzz/fuzz_support.h"
#include "navigation/passage_command.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(input);
    QString name;
    int chapter = 0, verse = 0, verse2 = 0, book = 0;
    engine::SplitAddress(text, name, chapter, verse, verse2);
    static engine::TBible& bible = *[] {
        auto* b = new engine::TBible;  // kept for the whole run
        const QString folder = fuzz::Scratch() + QStringLiteral("module/");
        fuzz::WriteFile(folder + QStringLiteral("setup.ini"), fuzz::ReadFixture("modules/tiny/setup.ini"));
        fuzz::WriteFile(folder + QStringLiteral("book1.htm"), fuzz::ReadFixture("modules/tiny/book1.htm"));
        try {
            b->LoadIniFile(folder + QStringLiteral("setup.ini"));
        } catch (const std::exception&) {
        }
        return b;
    }();
    bible.ParseAddress(text, book, chapter, verse, verse2);
    bible.ParseEnglishAddress(text, book, chapter, verse, verse2);
    QStringList tokens;
    engine::SplitReferenceTokens(input, tokens);
    // text where a number belongs is an error the callers report
    try {
        QStringList list;
        engine::ParseReferenceList(input, list);
    } catch (const std::exception&) {
    }
    try {
        navigation::TPassageCommand::Parse(text);
    } catch (const std::exception&) {
    }
    return 0;
}
