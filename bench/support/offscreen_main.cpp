// The main() of the benchmark programs that write none of their own: a widget application set up
// as bench_all's (support/bench_application.h), so that a row reads the same in its own program.

#include <benchmark/benchmark.h>

#include "bench_application.h"

#include <QApplication>

int main(int argc, char** argv) {
    tavik::bench::prepareBenchProcess();
    QApplication app(argc, argv);
    tavik::bench::prepareBenchApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
