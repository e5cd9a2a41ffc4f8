// Start-up: the time from the start of the `tavik` process to its first frame on screen, and its
// resident memory at that moment, on Qt's offscreen platform.
//
// Each iteration launches the built program with --startup-probe: once the root view has drawn its
// first frame, the program writes one line with its own reading (from the kernel's record of the
// process start) and its resident memory, then quits. The iteration's time is measured from here,
// from the launch to that line, so it includes loading the program and its libraries.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

QString tavikProgram() {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir(QFileInfo(self).absolutePath()).absoluteFilePath(QStringLiteral("../src/app/tavik"));
}

struct Probe {
    double wallMs = 0;
    double firstFrameMs = 0;
    double rssKb = 0;
};

std::optional<Probe> launchOnce(const QString& program) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QStringLiteral("--startup-probe")});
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

void BM_StartupToFirstFrame(benchmark::State& state) {
    const QString program = tavikProgram();
    if (!QFileInfo::exists(program)) {
        state.SkipWithError("the tavik program is not built next to this benchmark");
        return;
    }
    double firstFrame = 0;
    double rss = 0;
    double runs = 0;
    for (auto _ : state) {
        const std::optional<Probe> probe = launchOnce(program);
        if (!probe) {
            state.SkipWithError("tavik did not report its first frame");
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
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
