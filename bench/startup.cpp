#include <benchmark/benchmark.h>

#include <QString>

static void BM_QStringConstruction(benchmark::State& state) {
    for (auto _ : state) {
        QString s = QStringLiteral("Tavik");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_QStringConstruction);

BENCHMARK_MAIN();
