// The study pages on the real modules, as the window builds them when the reader
// moves or points at a verse: the commentary of a chapter, the cross-references of a
// verse (each reference reads its chapter), the comparison of a verse.
#include "shell/catalogue.h"
#include "shell/session.h"
#include "shell/study_pages.h"

#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

using namespace shell;

namespace {

// A session on the real modules with the Bible with Strong's numbers at book, chapter.
bool Prepare(TSession& state, int book, int chapter)
{
    if (benchdata::StrongsBible().isEmpty())
        return false;
    state.ProgramPath = benchdata::ProgramDir();
    ScanModules(state);
    const TModuleEntry* main = state.Catalogue.FindByShortPath(benchdata::StrongsBible());
    if (!main)
        return false;
    state.MainBook.LoadIniFile(main->Folder + QStringLiteral("setup.ini"));
    state.MainBook.OpenChapter(book, chapter);
    return true;
}

// John 3 beside the first commentary, at verse 16.
void BM_CommentaryPage(benchmark::State& bench)
{
    TSession state;
    if (!Prepare(state, 43, 3) || state.Catalogue.CommentaryNames().isEmpty()) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    for (auto _ : bench)
        benchmark::DoNotOptimize(ComposeCommentaryPage(state, 0, 16));
}
BENCHMARK(BM_CommentaryPage)->Unit(benchmark::kMillisecond);

// The cross-references of Genesis 1:1 (14 in the library) and of John 3:3.
void BM_CrossReferencePage(benchmark::State& bench)
{
    TSession state;
    const int book = int(bench.range(0)), chapter = int(bench.range(1)), verse = int(bench.range(2));
    if (!Prepare(state, book, chapter)) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    std::size_t references = 0;
    for (auto _ : bench) {
        const auto page = ComposeCrossReferencePage(state, verse);
        references = page ? std::size_t(page->References.size()) : 0;
        benchmark::DoNotOptimize(page);
    }
    bench.counters["references"] = double(references);
}
BENCHMARK(BM_CrossReferencePage)->Args({1, 1, 1})->Args({43, 3, 3})->Unit(benchmark::kMillisecond);

// John 3:16 in every installed translation.
void BM_ComparisonPage(benchmark::State& bench)
{
    TSession state;
    if (!Prepare(state, 43, 3)) {
        bench.SkipWithError(benchdata::kMissing);
        return;
    }
    for (auto _ : bench)
        benchmark::DoNotOptimize(ComposeComparisonPage(state, 16));
}
BENCHMARK(BM_ComparisonPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
