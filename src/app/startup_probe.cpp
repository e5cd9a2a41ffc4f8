#include "app/startup_probe.h"

#include "app/first_paint_watch.h"

#include <QApplication>
#include <QFile>

#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace tavik {

StartupProbe::StartupProbe(QWidget* root) : QObject(root) {
    // Reported once the first paint and the flush to the window are done.
    FirstPaintWatch::afterFirstPaint(root, [] { report(); });
}

void StartupProbe::report() {
    const std::optional<double> ms = millisecondsSinceProcessStart();
    const std::optional<qint64> rss = residentKilobytes();
    const PageFaults faults = pageFaults();
    std::printf("tavik-startup first-frame-ms=%.1f rss-kb=%lld minor-faults=%lld major-faults=%lld\n",
                ms.value_or(-1.0), static_cast<long long>(rss.value_or(-1)),
                static_cast<long long>(faults.minor), static_cast<long long>(faults.major));
    std::fflush(stdout);
    QCoreApplication::quit();
}

std::optional<double> StartupProbe::millisecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: the start time in clock ticks since boot. The command name
    // (field 2) may hold blanks, so fields are counted after its closing parenthesis.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) {
        return std::nullopt;
    }
    bool ok = false;
    const double startTicks = fields[19].toDouble(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(ticksPerSecond);
}

StartupProbe::PageFaults StartupProbe::pageFaults() {
    // Fields 10 and 12 of /proc/self/stat, counted after the command name as above.
    QFile stat(QStringLiteral("/proc/self/stat"));
    PageFaults faults;
    if (!stat.open(QIODevice::ReadOnly)) {
        return faults;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 9) {
        faults.minor = fields[7].toLongLong();
        faults.major = fields[9].toLongLong();
    }
    return faults;
}

std::optional<qint64> StartupProbe::residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            bool ok = false;
            const qint64 kb = line.mid(6).trimmed().split(' ').first().toLongLong(&ok);
            return ok ? std::optional<qint64>(kb) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tavik
