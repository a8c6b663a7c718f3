// The HTML view: showing a whole book file and mapping positions on a chapter page;
// apart from that, the rewriting of the page's HTML before the browser sees it.
#include "platform/html_source.h"
#include "platform/text_file.h"
#include "platform/widgets/html_view.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

QString BookFile(const char* name)
{
    const QString dir = benchdata::StrongsBibleDir();
    return dir.isEmpty() ? QString() : dir + QString::fromLatin1(name);
}

QString ChapterPage(int verses)
{
    QString text = QStringLiteral("<title>Psalms 119</title><h1>Psalms 119</h1>\r\n<font size=+1>\r\n<hr/>\r\n");
    for (int v = 1; v <= verses; ++v)
        text += QStringLiteral(
                    "\r\n<a name=\"%1\"><a href=\"verse %1\"><sup>%1</sup></a><font face=\"Times New "
                    "Roman\">Blessed are the undefiled in the way, who walk in the law of the LORD.</font><BR>")
                    .arg(v);
    text += QStringLiteral("\r\n<hr/></font>");
    return text;
}

void BM_LoadBookFile(benchmark::State& state)
{
    const QString path = BookFile("19_psalms.htm");
    if (!QFileInfo::exists(path)) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    platform::THtmlView view;
    for (auto _ : state)
        benchmark::DoNotOptimize(view.LoadFile(path));
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_LoadBookFile)->Unit(benchmark::kMillisecond);

void BM_LoadChapterPage(benchmark::State& state)
{
    const QString page = ChapterPage(176);
    platform::THtmlView view;
    for (auto _ : state)
        view.LoadText(page);
}
BENCHMARK(BM_LoadChapterPage)->Unit(benchmark::kMillisecond);

// The share of a load that is the page's own rewriting (the rest is the browser's).
void BM_PrepareBookFile(benchmark::State& state)
{
    const QString path = BookFile("19_psalms.htm");
    const std::optional<QByteArray> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        state.SkipWithError(benchdata::kMissing);
        return;
    }
    const QString text = platform::DecodeText(*bytes);
    platform::THtmlSource page;
    for (auto _ : state) {
        page.Load(text);
        benchmark::DoNotOptimize(page.Prepared().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes->size());
}
BENCHMARK(BM_PrepareBookFile)->Unit(benchmark::kMillisecond);

// A context menu maps three places of the view to the source.
void BM_FindSourcePos(benchmark::State& state)
{
    platform::THtmlView view;
    view.LoadText(ChapterPage(176));
    const int last = view.document()->characterCount() - 1;
    int d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.FindSourcePos(d));
        d = (d + 997) % last;
    }
}
BENCHMARK(BM_FindSourcePos)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
