// The main() of bench_all, the one program that holds every benchmark. It sets up what the
// programs' own mains set up (the offscreen platform, the local time zone, the light theme, motion
// reduced), so that any row runs in it as in its own program, and it exits non-zero when a row
// reports an error (a row that skips with an error would otherwise end the run with 0).
// `--benchmark_min_time=0.001` makes every row a smoke run: ctest's bench_rows_run does so.

#include <benchmark/benchmark.h>

#include "platform/time/local_time_zone.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The console's report, keeping the names of the rows that reported an error.
class FailingRowsReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_.push_back(run.benchmark_name() + ": " + run.error_message);
            }
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    const std::vector<std::string>& failed() const { return failed_; }

  private:
    std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tavik::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    tavik::applyAppTheme(tavik::AppTheme::light());
    tavik::setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    FailingRowsReporter reporter;
    const std::size_t rows = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (rows == 0) {
        std::cerr << "no benchmark row ran\n";
        return 1;
    }
    for (const std::string& failure : reporter.failed()) {
        std::cerr << "failed: " << failure << '\n';
    }
    return reporter.failed().empty() ? 0 : 1;
}
