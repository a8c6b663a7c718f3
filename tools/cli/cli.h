#pragma once
// lumenvera-cli: module listing, passage reading, search and dictionary look-up
// from the command line.
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

// Receives one piece of text (already ending with its line break).
using Writer = std::function<void(const QString& text)>;

// Runs the command given by args (without the program name). defaultProgramPath
// is used when no --program-path is given. Returns the exit code; errors are one
// line on err.
int Run(const QStringList& args, const QString& defaultProgramPath, const Writer& out, const Writer& err);

// The usage text printed by --help.
QString Usage();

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

}  // namespace cli
