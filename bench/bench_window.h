#pragma once
// What the window benchmarks share: a scratch program folder over the real modules, the
// start options for it, and a main() with an application of the program's look.
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/memory.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "platform/widgets/look.h"
#include "shell/startup.h"
#include "shell/widgets/app_forms.h"

namespace benchwindow {

// A scratch program folder that links to the real modules, with a user folder whose
// settings name the Bible with Strong's numbers as the first favourite.
inline std::unique_ptr<QTemporaryDir> MakeProgramFolder()
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString program = dir->filePath(QStringLiteral("program/"));
    QDir().mkpath(program);
    const QDir shared(benchdata::ProgramDir());
    for (const QString& entry : shared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(shared.filePath(entry), program + entry);
    const QString user = program + QStringLiteral("users/") + shell::UserFolderName() + QLatin1Char('/');
    QDir().mkpath(user);
    platform::WriteTextLines(user + QStringLiteral("setup.ini"),
                             {QStringLiteral("HotAddress1 = King James Version with Strong's Numbers")});
    platform::SetRegistryFile(dir->filePath(QStringLiteral("registry.ini")));
    return dir;
}

inline shell::TStartOptions Options(const QTemporaryDir& dir)
{
    shell::TStartOptions o =
        shell::StartOptionsFromArguments({QStringLiteral("--program-path"), dir.filePath(QStringLiteral("program/"))});
    o.Screen = shell::TScreenSize{1400, 900};
    return o;
}

// The benchmarks of the program, run in an application (offscreen unless a platform is named).
inline int RunBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::KeepHeapForRepeatedWork();  // as the program does
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumenvera"));
    platform::look::ApplyToApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchwindow
