// Chapter page and start-up of the shell on the real modules.
#include "platform/registry.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"
#include "shell/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

using namespace shell;

namespace {

QString SharedProgram()
{
    return benchdata::StrongsBible().isEmpty() ? QString() : benchdata::ProgramDir();
}

// Psalm 119 (176 verses) of the King James Version beside the World English Bible.
void BM_ComposePsalm119WithSatellite(benchmark::State& bench)
{
    if (SharedProgram().isEmpty()) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    TSession state;
    state.ProgramPath = SharedProgram();
    state.PageTemplate = BuiltInPageTemplate;
    ScanModules(state);
    const TModuleEntry* main = state.Catalogue.FindByShortPath(benchdata::StrongsBible());
    if (!main) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    state.MainBook.LoadIniFile(main->Folder + QStringLiteral("setup.ini"));
    CheckSatelliteItem(state, int(state.SatelliteMenu.indexOf(QStringLiteral("World English Bible"))));
    for (auto _ : bench) {
        int book = 19, chapter = 119, verse = 1, verse2 = 0;
        benchmark::DoNotOptimize(ComposeChapter(state, book, chapter, verse, verse2));
    }
}
BENCHMARK(BM_ComposePsalm119WithSatellite)->Unit(benchmark::kMillisecond);

// The same chapter in one column.
void BM_ComposePsalm119(benchmark::State& bench)
{
    if (SharedProgram().isEmpty()) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    TSession state;
    state.ProgramPath = SharedProgram();
    state.PageTemplate = BuiltInPageTemplate;
    state.MainBook.LoadIniFile(benchdata::StrongsBibleDir() + QStringLiteral("setup.ini"));
    for (auto _ : bench) {
        int book = 19, chapter = 119, verse = 1, verse2 = 0;
        benchmark::DoNotOptimize(ComposeChapter(state, book, chapter, verse, verse2));
    }
}
BENCHMARK(BM_ComposePsalm119)->Unit(benchmark::kMillisecond);

// From nothing to the first composed page: folders, settings, template, the scan of
// every module, commentary and dictionary, the first favourite made the main module
// and its first chapter composed. With the lexicons as well when the argument is 1.
void BM_StartUpToFirstPage(benchmark::State& bench)
{
    if (SharedProgram().isEmpty()) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    QTemporaryDir scratch;
    // the program folder is read-only: the user's files go to the fall-back folder
    qputenv("XDG_DATA_HOME", (scratch.path() + QStringLiteral("/data")).toUtf8());
    platform::SetRegistryFile(scratch.path() + QStringLiteral("/registry.ini"));
    {
        TSession probe;
        TStartOptions options;
        options.ProgramPath = SharedProgram();
        StartUp(probe, options);
        QFile setup(probe.UserPath + QStringLiteral("setup.ini"));
        setup.open(QIODevice::WriteOnly);
        setup.write("HotAddress1 = King James Version with Strong's Numbers\r\n");
    }
    const bool lexicons = bench.range(0) == 1;
    for (auto _ : bench) {
        TSession state;
        TStartOptions options;
        options.ProgramPath = SharedProgram();
        options.Screen = {1920, 1080};
        StartUp(state, options);
        ScanModules(state);
        const TFirstPagePlan plan = PlanFirstPage(state);
        int book = 1, chapter = 1, verse = 1, verse2 = 0;
        const TComposedPage page = ComposeChapter(state, book, chapter, verse, verse2);
        if (!page.Composed || plan.Command.isEmpty())
            bench.SkipWithError("no first page");
        if (lexicons)
            LoadLexicons(state);
        benchmark::DoNotOptimize(page);
    }
    platform::SetRegistryFile(QString());
}
BENCHMARK(BM_StartUpToFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The scan of the real program folder into a catalogue: the modules alone (what
// lumenvera-cli does for every command), and with the dictionaries (the window).
void BM_ScanCatalogue(benchmark::State& bench)
{
    if (SharedProgram().isEmpty()) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    const TCatalogueScan what = bench.range(0) == 1 ? TCatalogueScan::WithDictionaries : TCatalogueScan::ModulesOnly;
    for (auto _ : bench) {
        const TCatalogue catalogue = ScanCatalogue(SharedProgram(), QString(), what);
        if (catalogue.IsEmpty())
            bench.SkipWithError("no module");
        benchmark::DoNotOptimize(catalogue.Entries().data());
    }
}
BENCHMARK(BM_ScanCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
