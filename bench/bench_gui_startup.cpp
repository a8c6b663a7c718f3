// Start-up of the window on the real modules: from creating the windows to the first
// composed page in the main view (the first favourite at Genesis 1, or the last
// passage shown at a later start).
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/registry.h"
#include "platform/text_file.h"
#include "shell/startup.h"
#include "shell/widgets/app_forms.h"
#include "platform/widgets/look.h"

using namespace shell;

namespace {

// A scratch program folder that links to the real modules, with a user folder whose
// settings name the first favourite.
std::unique_ptr<QTemporaryDir> MakeProgramFolder()
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString program = dir->filePath(QStringLiteral("program/"));
    QDir().mkpath(program);
    const QDir shared(benchdata::ProgramDir());
    for (const QString& entry : shared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(shared.filePath(entry), program + entry);
    const QString user = program + QStringLiteral("users/") + UserFolderName() + QLatin1Char('/');
    QDir().mkpath(user);
    platform::WriteTextLines(user + QStringLiteral("setup.ini"),
                             {QStringLiteral("HotAddress1 = King James Version with Strong's Numbers")});
    platform::SetRegistryFile(dir->filePath(QStringLiteral("registry.ini")));
    return dir;
}

TStartOptions Options(const QTemporaryDir& dir)
{
    TStartOptions o = StartOptionsFromArguments({QStringLiteral("--program-path"), dir.filePath(QStringLiteral("program/"))});
    o.Screen = TScreenSize{1400, 900};
    return o;
}

// every run is a first start: no history, no last passage
void BM_FirstStartToGenesisOne(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = MakeProgramFolder();
        state.ResumeTiming();
        TApplicationForms forms = CreateApplicationForms(Options(*dir));
        benchmark::DoNotOptimize(forms.MainForm->State().PageSource.size());
        state.PauseTiming();
        forms.MainForm.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartToGenesisOne)->Unit(benchmark::kMillisecond)->Iterations(10);

// a later start shows the last passage again from the saved settings
void BM_LaterStartToLastPassage(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    auto dir = MakeProgramFolder();
    {
        TApplicationForms forms = CreateApplicationForms(Options(*dir));
    }  // closing writes the settings with the last passage
    for (auto _ : state) {
        TApplicationForms forms = CreateApplicationForms(Options(*dir));
        benchmark::DoNotOptimize(forms.MainForm->State().PageSource.size());
        state.PauseTiming();
        forms.MainForm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterStartToLastPassage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumenvera"));
    platform::look::ApplyToApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
