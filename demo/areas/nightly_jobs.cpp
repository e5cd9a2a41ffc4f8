/*
 * Turns a seeded job's two minute offsets into dates that follow the backend's clock. runsOf rolls
 * the schedule forward on each call without storing anything; lastRunOf finds a job by name in the
 * health snapshot and takes its last run from there.
 */
#include "areas/nightly_jobs.h"

#include "areas/area_support.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo::nightly_jobs {

using namespace Qt::StringLiterals;

Runs runsOf(DemoBackend& backend, const QJsonObject& job) {
    const qint64 minutesSinceStart = backend.startedAt().secsTo(backend.now()) / 60;
    const QJsonValue last = job.value("last_run_minutes_before_start"_L1);
    const QJsonValue next = job.value("next_run_minutes_after_start"_L1);
    Runs runs;
    if (last.isDouble()) {
        runs.last = area::seedMinutesAgo(backend.startedAt(), last.toDouble());
    }
    if (next.isDouble()) {
        qint64 nextRun = next.toInteger();
        if (nextRun <= minutesSinceStart) {
            // With last 60 and next 1380 the interval is 1440: at minute 1500 the next run becomes
            // 2820 and the last 1380. The floor of 1 keeps the division below valid when both
            // offsets are 0.
            const qint64 interval = std::max<qint64>(1, nextRun + (last.isDouble() ? last.toInteger() : 0));
            nextRun += ((minutesSinceStart - nextRun) / interval + 1) * interval;
            runs.last = backend.startedAt().addSecs((nextRun - interval) * 60);
        }
        runs.next = backend.startedAt().addSecs(nextRun * 60);
    }
    return runs;
}

std::optional<QDateTime> lastRunOf(DemoBackend& backend, const QString& name) {
    const QJsonObject snapshot =
        backend.store().find(u"admin_health"_s, u"snapshot"_s).value_or(QJsonObject{});
    for (const QJsonValue& value : snapshot.value("crons"_L1).toArray()) {
        if (value.toObject().value("name"_L1).toString() == name) {
            return runsOf(backend, value.toObject()).last;
        }
    }
    return std::nullopt;
}

}  // namespace tavik::demo::nightly_jobs
