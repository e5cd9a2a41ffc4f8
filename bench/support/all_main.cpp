// The main() of bench_all, the one program that holds every benchmark. It sets up what the
// programs' mains set up (bench_application.h: the offscreen platform, the local time zone, the
// light theme, motion reduced), so that any row runs in it as in its own program, and it exits
// non-zero when a row reports an error (a row that skips with an error would otherwise end the run
// with 0).
// `--benchmark_min_time=0.001` makes every row a smoke run: ctest's bench_rows_run does so.

#include <benchmark/benchmark.h>

#include "bench_application.h"

#include <QApplication>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The console's report, keeping the names of the rows that reported an error.
class FailingRowsReporter : public benchmark::ConsoleReporter {
  public:
    explicit FailingRowsReporter(OutputOptions options) : ConsoleReporter(options) {}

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

// The value of `--name=value` among the arguments (the last one given), or `fallback`.
std::string flagValue(int argc, char** argv, const std::string& name, const std::string& fallback) {
    std::string value = fallback;
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0) {
            value = argument.substr(prefix.size());
        } else if (argument == "--" + name) {
            value = "true";
        }
    }
    return value;
}

// A flag's value read as the library reads it: anything but a "false", "no", "off", "0", "f" or "n".
bool truthy(std::string value) {
    for (char& c : value) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (value.size() == 1) {
        return std::isalnum(static_cast<unsigned char>(value[0])) && value != "0" && value != "f" &&
               value != "n";
    }
    return value != "false" && value != "no" && value != "off";
}

// The console's options: colours where `--benchmark_color` asks for them, as the library's own
// reporter reads it (by default on a terminal only, never into a pipe or a file); the counters as a
// table, as before.
benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv) {
    const std::string color = flagValue(argc, argv, "benchmark_color", "auto");
    const char* term = std::getenv("TERM");
    const bool colored =
        color == "auto" ? isatty(STDOUT_FILENO) != 0 && term && std::string(term) != "dumb" : truthy(color);
    return colored ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace

int main(int argc, char** argv) {
    tavik::bench::prepareBenchProcess();
    QApplication app(argc, argv);
    tavik::bench::prepareBenchApplication();
    // Read before the library takes its flags out of the arguments.
    const benchmark::ConsoleReporter::OutputOptions options = consoleOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    FailingRowsReporter reporter(options);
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
