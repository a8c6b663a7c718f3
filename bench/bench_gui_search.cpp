// The search page on the real KJV: from the press of Find to the result page on screen
// (the whole search, the first result page and the chapter shown again), for the first
// search of a window and for the same search again.
#include "bench/bench_window.h"
#include "shell/reader.h"
#include "shell/session.h"

#include <QComboBox>
#include <QPushButton>

#include "navigation/widgets/search_page.h"

using namespace shell;
using benchwindow::MakeProgramFolder;
using benchwindow::Options;

namespace {

// Find pressed, then what changed drawn (the result page, the count)
void Find(TMainForm& form, const QString& query)
{
    auto* page = form.findChild<navigation::TSearchPage*>(QStringLiteral("SearchTab"));
    page->SearchCB->setEditText(query);
    page->FindButton->click();
    form.Reader().WaitForSearch();
    QApplication::processEvents();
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
        benchmark::DoNotOptimize(forms.MainForm->Reader().SearchResults().size());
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
        benchmark::DoNotOptimize(forms.MainForm->Reader().SearchResults().size());
    }
}
BENCHMARK(BM_FindLoveRepeated)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    return benchwindow::RunBenchmarks(argc, argv);
}
