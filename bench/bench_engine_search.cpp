// Whole-Bible searches of the King James Version.
#include "engine/bible.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_data.h"

using namespace engine;

namespace {

void RunSearch(benchmark::State& state, const QString& query, TSearchOptions options)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    platform::SetSystemCodePage(1252);
    TBible bible;
    bible.LoadIniFile(benchdata::StrongsBibleDir() + QStringLiteral("setup.ini"));
    TBookSet all;
    all.set();
    for (auto _ : state) {
        bible.Search(query, options, all);
        benchmark::DoNotOptimize(bible.VersesFound);
    }
    state.counters["verses_found"] = bible.VersesFound;
}

// The first search of a module in a process: nothing prepared yet (a new TBible each
// time; the descriptor load is not timed).
void BM_SearchLoveFirst(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    platform::SetSystemCodePage(1252);
    TBookSet all;
    all.set();
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bible = std::make_unique<TBible>();
        bible->LoadIniFile(benchdata::StrongsBibleDir() + QStringLiteral("setup.ini"));
        state.ResumeTiming();
        bible->Search(QStringLiteral("love"), AllWords | AnyOrder | IgnoreCase, all);
        found = bible->VersesFound;
        state.PauseTiming();
        bible.reset();
        state.ResumeTiming();
    }
    state.counters["verses_found"] = found;
}
BENCHMARK(BM_SearchLoveFirst)->Unit(benchmark::kMillisecond);

// A search that keeps nothing, as the command line runs it: the raw scan of each book
// (argument 1) or every book read, converted and cut whole (argument 0).
void BM_SearchLoveKeepingNothing(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    platform::SetSystemCodePage(1252);
    TBookSet all;
    all.set();
    TBible bible;
    bible.LoadIniFile(benchdata::StrongsBibleDir() + QStringLiteral("setup.ini"));
    bible.KeepSearchData = false;
    bible.ScanRawBytes = state.range(0) != 0;
    for (auto _ : state) {
        bible.Search(QStringLiteral("love"), AllWords | AnyOrder | IgnoreCase, all);
        benchmark::DoNotOptimize(bible.VersesFound);
    }
    state.counters["verses_found"] = bible.VersesFound;
}
BENCHMARK(BM_SearchLoveKeepingNothing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// the same search again on the same TBible
void BM_SearchLoveRepeated(benchmark::State& state)
{
    RunSearch(state, QStringLiteral("love"), AllWords | AnyOrder | IgnoreCase);
}
BENCHMARK(BM_SearchLoveRepeated)->Unit(benchmark::kMillisecond);

// one common word, whole words, ignore case
void BM_SearchOneWord(benchmark::State& state)
{
    RunSearch(state, QStringLiteral("god"), AllWords | AnyOrder | IgnoreCase);
}
BENCHMARK(BM_SearchOneWord)->Unit(benchmark::kMillisecond);

// a three-word exact phrase (Strong's numbers stand between the words in this module)
void BM_SearchExactPhrase(benchmark::State& state)
{
    RunSearch(state, QStringLiteral("the son of"), AllWords | AnyOrder | IgnoreCase | ExactPhrase);
}
BENCHMARK(BM_SearchExactPhrase)->Unit(benchmark::kMillisecond);

// a word that occurs in few books
void BM_SearchRareWord(benchmark::State& state)
{
    RunSearch(state, QStringLiteral("melchizedek"), AllWords | AnyOrder | IgnoreCase);
}
BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMillisecond);

// the floor: reading and decoding every book file once, as every search does
void BM_ReadAllBooks(benchmark::State& state)
{
    if (benchdata::StrongsBible().isEmpty()) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    TBible bible;
    bible.LoadIniFile(benchdata::StrongsBibleDir() + QStringLiteral("setup.ini"));
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int b = 1; b <= bible.BookQty; ++b)
            chars += platform::DecodeText(platform::ReadFileBytes(bible.BookFilePath(b)).value_or(QByteArray())).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ReadAllBooks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
