// The main() of the benchmark programs that need nothing but a widget application on the offscreen
// platform; a program with other needs (a theme, a core application) writes its own.

#include <benchmark/benchmark.h>

#include "platform/time/local_time_zone.h"

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the application does at its start.
    tavik::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
