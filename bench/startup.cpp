// Start-up: the time from the start of the `tavik` process to its first frame on screen, and its
// resident memory at that moment, on Qt's offscreen platform; beside it, the same for a minimal Qt
// window (bench/bare_window: a window holding one label, a program of its own linked with Qt
// only), so that both run side by side on the same machine.
//
// Each iteration launches the program with its probe flag: once its window has drawn its first
// frame, the program writes one line with its own reading (from the kernel's record of the
// process start) and its resident memory, then quits. The iteration's time is measured from here,
// from the launch to that line, so it includes loading the program and its libraries.
//
// Where the time goes (Release, this machine with the other builds running, one pinned core):
// - Before, on 31 December: 1,17x, 36,5 MB. The list of the functions the start runs, which the
//   link places side by side, had been written by hand and had gone stale (a tenth of its names,
//   mostly lambdas renumbered by later edits of their source batch), so 2,7 MB of the program's
//   code was in memory at the first frame. The optimised build now lists them from a run of its
//   first link (scripts/startup-order): 0,8 MB of code, 34,6 MB in all. The time, both programs
//   in turn in five rounds of 30 starts, went down by 0,4 to 8 %: within the spread of the runs.
// - After, on 1 January: 1,15-1,18x in four runs (23,0-24,0 against 19,8-20,6 ms), 34,5-34,7 MB
//   against 28,6 MB.
//   Counted in instructions (callgrind, to the probe's reading) the two differ by 4 % (71 against
//   68 million), two thirds of both in Qt's font database (fontconfig's set-up, 28 million); the
//   program runs 2 million more in the loader and 1,2 million in the gamma table Qt builds for its
//   text blending (QRasterPaintEngine::alphaPenBlt), which the bare window's label does not use.
//   The rest of the gap is the kernel's: 2 670 page faults against 2 140, 530 more, of which
//   327 are the program's relocated data, copied page by page at each start (1,2 MB read-only
//   once relocated, 880 KB of it vtables and 220 KB type information, four fifths of it the
//   features' classes, and 116 KB of data; 2,6 us a page here), 106 its larger heap, 52 the
//   reads of its code and constants (each maps the 64 KB around it: 2,7 MB of its 10 MB of
//   constants) and 30 other memory. Its 23 static initialisers run 0,6 million instructions; the
//   style sheet, the later font faces, Qt's translations and the modules (the secret store's
//   first) all come after the first frame.
// - Then, still on 1 January, with the relocated data out of the way (each step measured beside the
//   step before, both programs in turn, 40 pairs a run, three runs or more each):
//   - at the start of the round: 1,14-1,15x, 34,9-35,0 MB, 2 655 faults against 2 140. The
//     relative relocations were already packed (DT_RELR), but packing them spares the loader only
//     the reading: it still writes every page they land in, so each of the 300 pages of relocated
//     data was copied at every start;
//   - linked at a fixed address (-no-pie; the code stays position-independent, as Qt requires):
//     the vtables and tables hold their final addresses in the file, and only the pages naming a
//     library's symbol are written, 187 of them. 2 533 faults, 1,13x, 34,1 MB;
//   - the data naming a library's symbol (the type information, the meta-objects) gathered by the
//     link (-fdata-sections and the start's order file, cmake/vtable_thunks.py): 80 pages
//     written. 2 433 faults, 1,12x, 34,1 MB;
//   - the C++ runtime's type-information vtables copied into the program, which in a program at a
//     fixed address leaves its classes' type information unrelocated (10 500 of its 12 300 symbol
//     relocations go): 32 pages written. 2 380 faults, 1,07-1,11x, 33,6 MB;
//   - the staff's and the publisher's route areas made at their first use rather than before the
//     first frame (0,8 million instructions and 100 KB of heap): 2 350 faults, 1,07-1,10x in
//     nine runs (19,3-22,5 against 17,3-20,6 ms), 33,2-33,3 MB, where the start of the round
//     gave 1,14-1,15x beside it.
//   What is left: 1 million instructions more than the bare window (69,1 against 68,1 million
//   to the probe's reading), and 210 faults: 70 more of heap (the providers, the router, the start
//   page), 30 of zeroed data (the providers' constants, all set up by the static initialisers), 55
//   reads of the program's constants and vtables, 32 pages still written for the symbols of Qt
//   they name (each QWidget's type information names QWidget's, each meta-object its
//   superclass's).
//   The bound measured before this round, the program linked with the start page's route alone
//   (-fdata-sections, --gc-sections), was 1,08x and 32,4 MB.
// - Tried, and left out for want of a gain beyond the runs' spread: --gc-sections with
//   -fdata-sections (1 MB less code, none of it read at the start), lld -O2 with the GNU hash
//   alone, and transparent huge pages for malloc (500 faults fewer in both programs, the window's
//   4 MB image, but each huge page cleared costs more: both start later), and -fvisibility=hidden
//   -fvisibility-inlines-hidden -fno-semantic-interposition on all the code (the same faults,
//   1,07-1,09x beside 1,07-1,09x: a program's own symbols bind to it anyway). The type
//   information's vtables copied into a position-independent program only turned 10 000 symbol
//   relocations into relative ones, the pages written the same.
// - Then, on the evening of 1 January, position-independent again, so that the program's own image
//   has a random address too (a till that reads what the network sends keeps the hardening Debian
//   gives its programs): the fixed address had cost 0,04-0,05 of the ratio, the loader writing
//   every page of the 1,2 MB of relocated data at each start. What the start never shows is no
//   longer in the program: the staff's, the publisher's and the onboarding's screens are the module
//   tavik_areas (app/routes/area_tables.h), and the program's relocated data is 0,3 MB. Beside the
//   fixed-address program, in turn in the same run (40 pairs each, one pinned core, the machine
//   busy with other builds, ten runs and four): 1,04-1,07x against 1,04-1,08x, 32,0 MB at most
//   in eight runs of ten (33,3 in the others) against 33,4-33,5 MB, 2 328-2 331 faults against
//   2 347 (the bare window 2 141-2 142).
//   Kept and dropped, each measured beside the program with it: the vtable thunks still spare
//   19 000 symbol look-ups, 1,5 million instructions (a hundredth of the start) and 7 faults,
//   within the runs' spread in time (1,059-1,072x with them, 1,065-1,073x without); gathering the
//   data that names a library's symbol changed nothing (2 328 faults with it and without) and went.
// The counters say it for each run: `app_minor_faults` beside `bare_minor_faults`.

#include "app/startup_probe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A program built next to this benchmark, by its path from the benchmark's folder.
QString builtProgram(const QString& relativePath) {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir(QFileInfo(self).absolutePath()).absoluteFilePath(relativePath);
}

struct Probe {
    double wallMs = 0;
    double firstFrameMs = 0;
    double rssKb = 0;
    double minorFaults = 0;
};

std::optional<Probe> launchOnce(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        return std::nullopt;
    }
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
    }
    Probe probe;
    probe.wallMs = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(10000);
    static const QRegularExpression line(
        QStringLiteral(R"(first-frame-ms=([\d.]+) rss-kb=(\d+)(?: minor-faults=(\d+))?)"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(out));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    probe.firstFrameMs = match.captured(1).toDouble();
    probe.rssKb = match.captured(2).toDouble();
    probe.minorFaults = match.captured(3).toDouble();
    return probe;
}

// Launches `program` with `arguments` once per iteration and reports the first frame's time and
// resident memory.
void runStartups(benchmark::State& state, const QString& program, const QStringList& arguments) {
    if (!QFileInfo::exists(program)) {
        state.SkipWithError("the program is not built next to this benchmark");
        return;
    }
    double firstFrame = 0;
    double rss = 0;
    double runs = 0;
    for (auto _ : state) {
        const std::optional<Probe> probe = launchOnce(program, arguments);
        if (!probe) {
            state.SkipWithError("the program did not report its first frame");
            return;
        }
        state.SetIterationTime(probe->wallMs / 1000.0);
        firstFrame += probe->firstFrameMs;
        rss = std::max(rss, probe->rssKb);
        ++runs;
    }
    // The program's own reading (10 ms resolution) and its resident memory at the first frame.
    state.counters["first_frame_ms_inside"] = firstFrame / runs;
    state.counters["rss_mb_at_first_frame"] = rss / 1024.0;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    runStartups(state, builtProgram(QStringLiteral("../src/app/tavik")),
                {QString::fromLatin1(tavik::StartupProbe::kFlag)});
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareWindowToFirstFrame(benchmark::State& state) {
    runStartups(state, builtProgram(QStringLiteral("bench_bare_window")),
                {QString::fromLatin1(tavik::StartupProbe::kFlag)});
}
BENCHMARK(BM_BareWindowToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Both programs launched in turn in each iteration (the order swapped every other one), so that a
// change in the machine's load weighs on both alike: the figure to read is the ratio of the two
// medians. The iteration's time is the application's.
void BM_StartupBesideBareWindow(benchmark::State& state) {
    const QString application = builtProgram(QStringLiteral("../src/app/tavik"));
    const QString bareWindow = builtProgram(QStringLiteral("bench_bare_window"));
    if (!QFileInfo::exists(application) || !QFileInfo::exists(bareWindow)) {
        state.SkipWithError("the programs are not built next to this benchmark");
        return;
    }
    const QStringList arguments{QString::fromLatin1(tavik::StartupProbe::kFlag)};
    std::vector<double> applicationMs;
    std::vector<double> bareMs;
    std::vector<double> applicationFaults;
    std::vector<double> bareFaults;
    double rss = 0;
    bool applicationFirst = true;
    for (auto _ : state) {
        std::optional<Probe> first = launchOnce(applicationFirst ? application : bareWindow, arguments);
        std::optional<Probe> second = launchOnce(applicationFirst ? bareWindow : application, arguments);
        if (!first || !second) {
            state.SkipWithError("a program did not report its first frame");
            return;
        }
        const Probe& app = applicationFirst ? *first : *second;
        const Probe& bare = applicationFirst ? *second : *first;
        state.SetIterationTime(app.wallMs / 1000.0);
        applicationMs.push_back(app.wallMs);
        bareMs.push_back(bare.wallMs);
        applicationFaults.push_back(app.minorFaults);
        bareFaults.push_back(bare.minorFaults);
        rss = std::max(rss, app.rssKb);
        applicationFirst = !applicationFirst;
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    };
    const double applicationMedian = median(applicationMs);
    const double bareMedian = median(bareMs);
    state.counters["app_median_ms"] = applicationMedian;
    state.counters["bare_median_ms"] = bareMedian;
    state.counters["ratio"] = applicationMedian / bareMedian;
    state.counters["app_minor_faults"] = median(applicationFaults);
    state.counters["bare_minor_faults"] = median(bareFaults);
    state.counters["rss_mb_at_first_frame"] = rss / 1024.0;
}
BENCHMARK(BM_StartupBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
