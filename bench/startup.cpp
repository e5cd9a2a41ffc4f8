// Start-up: the time from the start of the `tavik` process to its first frame on screen, and its
// resident memory at that moment, on Qt's offscreen platform; beside it, the same for a minimal Qt
// window (bench/bare_window: a window holding one label, a program of its own linked with Qt
// only), so that both run side by side on the same machine.
//
// Each iteration launches the program with its probe flag: once its window has drawn its first
// frame, the program writes one line with its own reading (from the kernel's record of the
// process start) and its resident memory, then quits. The iteration's time is measured from here,
// from the launch to that line, so it includes loading the program and its libraries.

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
    static const QRegularExpression line(QStringLiteral(R"(first-frame-ms=([\d.]+) rss-kb=(\d+))"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(out));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    probe.firstFrameMs = match.captured(1).toDouble();
    probe.rssKb = match.captured(2).toDouble();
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
