#pragma once
// lumenvera-cli copy: the text that copying a passage puts on the clipboard.
#include "tools/cli/cli.h"

namespace cli {

// True for the options of the copy command (--verse-numbers, --reference=…, …).
bool IsCopyOption(const QString& argument);

// copy MODULE REFERENCE with the copy options given; returns the exit code. A failure
// is thrown (Failure, ELumenveraError) for Run to report.
int CmdCopy(const QString& programPath, const QStringList& positional, const QStringList& options, const Writer& out,
            const Writer& err);

// The lines of the usage text that describe the copy command.
QString CopyUsage();

}  // namespace cli
