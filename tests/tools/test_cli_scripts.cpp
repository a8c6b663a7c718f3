// lumenvera-cli on modules of several scripts and code pages, run on several locales:
// what it prints is UTF-8 with the modules' own letters.
#include "tests/engine/script_modules.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

// Starts from the system environment because a process given its own environment inherits nothing
// else, and it may need variables such as the search path. The insert replaces a code page already
// set there.
QProcessEnvironment Locale(int codePage)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMENVERA_CODEPAGE"), QString::number(codePage));
    return env;
}

}  // namespace

TEST(CliScripts, ModulesSearchAndCopyKeepTheirLetters)
{
    std::vector<scripttest::TScriptModule> modules = scripttest::SmallModules();
    // An empty descriptor means the Spanish module is not available, and the test then runs on the
    // small modules alone.
    const QString spanish = scripttest::SpanishDescriptor();
    if (!spanish.isEmpty())
        modules.push_back(scripttest::Spanish());
    QTemporaryDir program;
    for (const scripttest::TScriptModule& m : modules) {
        QString folder = m.Folder;
        QString programPath = program.path();
        // An empty Folder marks the module that is read where it is installed. Its folder name is
        // taken from the directory holding the descriptor, and nothing is written there.
        if (m.Folder.isEmpty()) {
            const QFileInfo ini(spanish);
            folder = ini.dir().dirName();
            programPath = testsupport::SharedProgramDir();
        } else {
            // The made modules collect in one temporary program folder, so the listing below is
            // searched for a name rather than compared whole.
            scripttest::WriteScriptModule(program, m);
        }
        for (const int locale : scripttest::Locales) {
            SCOPED_TRACE(QStringLiteral("%1 on %2").arg(folder).arg(locale).toStdString());
            const QProcessEnvironment env = Locale(locale);

            if (!m.Folder.isEmpty()) {
                const TCliRun list = RunCliIn(programPath, {QStringLiteral("modules")}, &env);
                EXPECT_EQ(list.code, 0) << list.err.toStdString();
                EXPECT_TRUE(list.out.contains(m.Name)) << list.out.toStdString();
            }

            const TCliRun search = RunCliIn(programPath, {QStringLiteral("search"), folder, m.Query}, &env);
            ASSERT_EQ(search.code, 0) << search.err.toStdString();
            const QStringList lines = search.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            // The search prints its count as the last line, after the verses. The assertion above
            // keeps last() from being called on an empty list.
            EXPECT_EQ(lines.last(), QString::number(m.Found));
            EXPECT_TRUE(search.out.contains(m.FoundWord, Qt::CaseInsensitive)) << search.out.toStdString();

            const TCliRun copy = RunCliIn(programPath, {QStringLiteral("copy"), folder, m.CopyReference}, &env);
            ASSERT_EQ(copy.code, 0) << copy.err.toStdString();
            EXPECT_TRUE(copy.out.contains(m.CopyText)) << copy.out.toStdString();
        }
    }
}
