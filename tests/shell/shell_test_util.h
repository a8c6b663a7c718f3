#pragma once
// Helpers of the shell tests.
#include "shell/session.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

// Readable failure messages for wide text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace shelltest {

// The fixture program folder of the shell tests (read-only use).
inline QString FixtureProgram()
{
    return testsupport::FixturesDir() + QStringLiteral("program_shell/");
}

// A copy of a folder, for tests that change it.
using testsupport::CopyFolder;

// A state on a program folder with its interface texts from English.lng of the fixture.
inline void PrepareState(shell::TSession& state, const QString& programPath)
{
    state.ProgramPath = programPath;
    state.InterfaceLanguage.LoadIniFile(FixtureProgram() + QStringLiteral("English.lng"));
}

}  // namespace shelltest
