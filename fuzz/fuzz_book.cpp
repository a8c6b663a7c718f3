// A book file read through a module (chapters, verses, the markup filter), and the
// text procedures a chapter's verses go through.
#include "engine/bible.h"
#include "engine/string_procs.h"
#include "fuzz/fuzz_support.h"

#include <exception>

// Runs one input twice over: as the book file of a module, and as plain UTF-8 text given straight
// to the text functions. Results are dropped; a run fails only by a crash, a sanitizer report or
// an escaping exception.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString folder = fuzz::Scratch() + QStringLiteral("module/");
    // Written once per process, as the settings do not depend on the input; only the book file
    // changes from run to run.
    static const bool setup = [&folder] {
        fuzz::WriteFile(folder + QStringLiteral("setup.ini"),
                        fuzz::ReadFixture("modules/tiny/setup.ini") +
                            "\r\nStrongNumbers = Y\r\nHTMLFilter = <p><h4><b></b><i></i><a></a><font></font>\r\n");
        return true;
    }();
    (void)setup;
    const QByteArray input = fuzz::Bytes(data, size);
    fuzz::WriteFile(folder + QStringLiteral("book1.htm"), input);
    // A new object each time, so no chapter is carried over from the previous input.
    engine::TBible bible;
    try {
        bible.LoadIniFile(folder + QStringLiteral("setup.ini"));
        for (int chapter = 1; chapter <= 3; ++chapter)
            bible.OpenChapter(1, chapter);
    } catch (const std::exception&) {
    }
    const QString text = QString::fromUtf8(input);
    engine::FilterTags(text, QStringLiteral("<p><b></b><a></a>"));
    engine::RemoveFootnotes(text);
    engine::StripStrongs(text);
    // The parity of the size lets inputs reach both styles of link.
    engine::StrongsToLinks(text, size % 2 == 0);
    QString rest = text;
    engine::WideSplitLeadingNumber(rest, QStringLiteral("1"));
    engine::ReverseRuns(text);
    engine::VerseAtPosition(text, 1, int(size / 2));
    return 0;
}
