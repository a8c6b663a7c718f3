// Lookups in a language file: every lookup scans the lines from the top, and a
// window's translation makes three lookups per component.
#include "prefs/multi_language.h"

#include <benchmark/benchmark.h>

using namespace prefs;

namespace {

// A language file of the size of a full interface: n component lines.
TMultiLanguage LanguageFile(int components)
{
    TMultiLanguage language;
    for (int i = 0; i < components; ++i) {
        language.Strings << QStringLiteral("MainForm.Component%1.Caption = Caption %1").arg(i)
                         << QStringLiteral("MainForm.Component%1.Hint = Hint of component %1").arg(i);
    }
    return language;
}

void BM_ReadValueLastKey(benchmark::State& state)
{
    const TMultiLanguage language = LanguageFile(int(state.range(0)));
    const QString key = QStringLiteral("MainForm.Component%1.Hint").arg(state.range(0) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(language.ReadValue(key));
}
BENCHMARK(BM_ReadValueLastKey)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// What translating a window of n components costs in lookups (a third of the keys missing).
void BM_TranslationLookups(benchmark::State& state)
{
    const int components = int(state.range(0));
    const TMultiLanguage language = LanguageFile(components);
    QStringList keys;
    for (int i = 0; i < components; ++i) {
        for (const char* property : {"Caption", "Hint", "Items"})
            keys << QStringLiteral("MainForm.Component%1.%2").arg(i).arg(QLatin1String(property));
    }
    for (auto _ : state) {
        int found = 0;
        for (const QString& key : keys)
            found += language.ReadValue(key) != key;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TranslationLookups)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
