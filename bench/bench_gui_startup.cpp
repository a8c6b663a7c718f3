// Start-up of the window on the real modules: from creating the windows to the first
// composed page in the main view (the first favourite at Genesis 1, or the last
// passage shown at a later start).
#include "bench/bench_window.h"
#include "shell/reader.h"
#include "shell/session.h"

using namespace shell;
using benchwindow::MakeProgramFolder;
using benchwindow::Options;

namespace {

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
        benchmark::DoNotOptimize(forms.MainForm->Reader().Session().PageSource.size());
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
        benchmark::DoNotOptimize(forms.MainForm->Reader().Session().PageSource.size());
        state.PauseTiming();
        forms.MainForm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterStartToLastPassage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    return benchwindow::RunBenchmarks(argc, argv);
}
