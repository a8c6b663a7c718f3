// The search page on the real KJV: from the press of Find to the result page on screen
// (the whole search, the first result page and the chapter shown again), for the first
// search of a window and for the same search again.
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "navigation/widgets/search_page.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "platform/widgets/look.h"
#include "shell/startup.h"
#include "shell/widgets/app_forms.h"

using namespace shell;

namespace {

// A scratch program folder that links to the real modules, whose settings open the
// Bible with Strong's numbers.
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

void Find(TMainForm& form, const QString& query)
{
    form.SearchTab->SearchCB->setEditText(query);
    form.FindButtonClick();
}

// every search is the first one of its window
void BM_FindLoveFirst(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    auto dir = MakeProgramFolder();
    for (auto _ : state) {
        state.PauseTiming();
        TApplicationForms forms = CreateApplicationForms(Options(*dir));
        forms.MainForm->show();
        QApplication::processEvents();
        state.ResumeTiming();
        Find(*forms.MainForm, QStringLiteral("love"));
        state.PauseTiming();
        benchmark::DoNotOptimize(forms.MainForm->SearchResults.size());
        forms.MainForm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindLoveFirst)->Unit(benchmark::kMillisecond)->Iterations(10);

// the same search again in the same window
void BM_FindLoveRepeated(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    auto dir = MakeProgramFolder();
    TApplicationForms forms = CreateApplicationForms(Options(*dir));
    forms.MainForm->show();
    QApplication::processEvents();
    Find(*forms.MainForm, QStringLiteral("love"));
    for (auto _ : state) {
        Find(*forms.MainForm, QStringLiteral("love"));
        benchmark::DoNotOptimize(forms.MainForm->SearchResults.size());
    }
}
BENCHMARK(BM_FindLoveRepeated)->Unit(benchmark::kMillisecond)->Iterations(20);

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
