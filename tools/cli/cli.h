#pragma once
// lumenvera-cli: module listing, passage reading, search and dictionary look-up
// from the command line.
#include <QString>
#include <QStringList>
#include <functional>

namespace engine {
class TBible;
}

namespace cli {

// Receives one piece of text (already ending with its line break).
using Writer = std::function<void(const QString& text)>;

// Runs the command given by args (without the program name). defaultProgramPath
// is used when no --program-path is given. Returns the exit code; errors are one
// line on err.
int Run(const QStringList& args, const QString& defaultProgramPath, const Writer& out, const Writer& err);

// The usage text printed by --help.
QString Usage();

// Opens the chapter of reference in the module and gives the verses the reference
// names (the whole chapter when it names none). The module is named, letter case
// ignored, by its folder in the program folder, else by the short name or the name of
// a Bible or book there (its first, should two share it). Throws Failure: unknown module, a reference not understood,
// no such chapter or verse.
struct TPassageVerses {
    int first = 1;
    int last = 0;
};
TPassageVerses OpenPassage(engine::TBible& bible, const QString& programPath, const QString& module,
                           const QString& reference);

// Exit codes, and the failure a command throws to end with one line on stderr (Run
// reports it).
constexpr int ExitOk = 0;
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
struct Failure {
    QString message;
    int code = ExitError;
};
[[noreturn]] void Fail(const QString& message, int code = ExitError);

// The program folder as the commands use it: absolute, ending with "/".
QString ProgramFolder(const QString& programPath);

// The command the arguments (without the program name) run: the first that is neither
// an option nor an option's value; "" when there is none.
QString CommandOf(const QStringList& arguments);
// True when the arguments (without the program name) run a command that renders pages
// (pdf): it needs the graphical libraries, which the other commands do without. This
// program hands such a command to lumenvera-cli-pdf beside it.
bool NeedsWidgets(const QStringList& arguments);
// The lines of the usage text that describe the pdf command.
QString PdfUsage();

}  // namespace cli
