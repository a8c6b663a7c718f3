// Opening a module: reading its descriptor and reading chapters out of book files.
#include "engine/bible.h"
#include "engine/string_procs.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

using namespace engine;

namespace {

QString KjvDescriptor()
{
    return benchdata::StrongsBibleDir() + QStringLiteral("setup.ini");
}

bool LoadKjv(TBible& bible, benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return false;
    }
    bible.LoadIniFile(KjvDescriptor());
    return true;
}

// The descriptor of a module of 66 books.
void BM_LoadIniFile(benchmark::State& state)
{
    TBible bible;
    if (!LoadKjv(bible, state))
        return;
    for (auto _ : state) {
        bible.LoadIniFile(KjvDescriptor());
        benchmark::DoNotOptimize(bible.BookQty);
    }
}
BENCHMARK(BM_LoadIniFile)->Unit(benchmark::kMicrosecond);

// Psalm 119, the longest chapter, out of the largest book file of the KJV: the
// whole file is read and scanned on every open.
void BM_OpenChapterPsalm119(benchmark::State& state)
{
    TBible bible;
    if (!LoadKjv(bible, state))
        return;
    const qint64 size = QFileInfo(bible.BookFilePath(19)).size();
    for (auto _ : state) {
        bible.OpenChapter(19, 119);
        benchmark::DoNotOptimize(bible.VerseQty);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_OpenChapterPsalm119)->Unit(benchmark::kMicrosecond);

// The same without the markup filter, to see what the filter costs.
void BM_OpenChapterPsalm119Unfiltered(benchmark::State& state)
{
    TBible bible;
    if (!LoadKjv(bible, state))
        return;
    bible.Filtered = false;
    for (auto _ : state) {
        bible.OpenChapter(19, 119);
        benchmark::DoNotOptimize(bible.VerseQty);
    }
}
BENCHMARK(BM_OpenChapterPsalm119Unfiltered)->Unit(benchmark::kMicrosecond);

// A short chapter at the end of a long book: the scan to it dominates.
void BM_OpenChapterPsalm150(benchmark::State& state)
{
    TBible bible;
    if (!LoadKjv(bible, state))
        return;
    for (auto _ : state) {
        bible.OpenChapter(19, 150);
        benchmark::DoNotOptimize(bible.VerseQty);
    }
}
BENCHMARK(BM_OpenChapterPsalm150)->Unit(benchmark::kMicrosecond);

void BM_VerseCountPsalm119(benchmark::State& state)
{
    TBible bible;
    if (!LoadKjv(bible, state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(bible.VerseCount(19, 119));
}
BENCHMARK(BM_VerseCountPsalm119)->Unit(benchmark::kMicrosecond);

// The filter alone over the text of Psalm 119.
void BM_FilterTagsPsalm119(benchmark::State& state)
{
    TBible bible;
    if (!LoadKjv(bible, state))
        return;
    bible.Filtered = false;
    bible.OpenChapter(19, 119);
    const QString text = bible.Lines.join(QStringLiteral("\r\n"));
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterTags(text, TBible::DefaultHTMLFilter));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_FilterTagsPsalm119)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
