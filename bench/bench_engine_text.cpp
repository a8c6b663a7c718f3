// Reading book files and converting between wide and 8-bit text.
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

using namespace engine;

namespace {

// An empty result stands for "no Bible with Strong's numbers". Callers need no separate test for
// it, since QFileInfo::exists is false for an empty path just as for a file that isn't there.
QString BookFile(const char* name)
{
    const QString dir = benchdata::StrongsBibleDir();
    return dir.isEmpty() ? QString() : dir + QString::fromLatin1(name);
}

// A chapter open reads the whole book file and splits it into lines.
void BM_ReadBookLines(benchmark::State& state)
{
    const QString path = BookFile("01_genesis.htm");
    if (!QFileInfo::exists(path)) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        // The list is made and destroyed inside the loop, so freeing its lines is part of the
        // measured time.
        auto lines = platform::ReadTextLines(path);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadBookLines)->Unit(benchmark::kMicrosecond);

void BM_LoadTextFile(benchmark::State& state)
{
    const QString path = BookFile("19_psalms.htm");
    if (!QFileInfo::exists(path)) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadTextFile(path));
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_LoadTextFile)->Unit(benchmark::kMicrosecond);

// Falls back to built-in text when Genesis can't be read, so the benchmarks using it run without
// the modules instead of being skipped. Their figures then belong to a different text and don't
// compare with a run on the real file.
QString SampleText()
{
    const auto text = platform::ReadTextFile(BookFile("01_genesis.htm"));
    if (text)
        return *text;
    // 66 UTF-16 units repeated 4000 times give 264,000, with Cyrillic and Latin letters mixed.
    return QString::fromUtf8("В начале сотворил Бог небо и землю. In the beginning God created. ").repeated(4000);
}

// Whole-module search converts every verse to 8-bit text of the module's code page.
void BM_EncodeSingleByte(benchmark::State& state)
{
    const int cp = int(state.range(0));
    const QString text = SampleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Encode(text, cp));
    // Counts one byte per UTF-16 unit, not the two it takes in memory, which keeps the rate on the
    // same scale as the 8-bit bytes counted for decoding.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeSingleByte)->Arg(1252)->Arg(1251)->Unit(benchmark::kMicrosecond);

void BM_DecodeSingleByte(benchmark::State& state)
{
    const int cp = int(state.range(0));
    // Encoded once ahead of the loop with the same code page, so only decoding is timed.
    const QByteArray bytes = platform::Encode(SampleText(), cp);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Decode(bytes, cp));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeSingleByte)->Arg(1252)->Arg(1251)->Unit(benchmark::kMicrosecond);

void BM_LowerBytes(benchmark::State& state)
{
    const QByteArray bytes = platform::Encode(SampleText(), 1252);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::LowerBytes(bytes, 1252));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LowerBytes)->Unit(benchmark::kMicrosecond);

// Short texts, one verse at a time, as the search does them.
void BM_EncodeVerseByVerse(benchmark::State& state)
{
    const QStringList verses = platform::SplitLines(SampleText());
    for (auto _ : state) {
        // One iteration encodes the whole list: the reported time is for all lines together, and
        // the items rate gives the cost per line.
        for (const QString& v : verses)
            benchmark::DoNotOptimize(platform::Encode(v, 1252));
    }
    state.SetItemsProcessed(state.iterations() * verses.size());
}
BENCHMARK(BM_EncodeVerseByVerse)->Unit(benchmark::kMicrosecond);

void BM_EncodeMultiByte(benchmark::State& state)
{
    // Mixes characters of two bytes in code page 932 with ASCII of one byte.
    const QString text = QString::fromUtf8("初めに言があった。言は神と共にあった。abc ").repeated(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Encode(text, 932));
    // Here the UTF-16 input is counted in bytes: 23 units repeated 2000 times are 46,000 units, or
    // 92,000 bytes an iteration.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_EncodeMultiByte)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
