#pragma once

// The platform's scheduled jobs as the publisher's health page lists them: each job's last and
// next runs, counted from the demo's start (the last ones before it, the next ones after), so
// that what a job did is dated the same wherever it is read.

#include "backend/demo_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo::nightly_jobs {

struct Runs {
    std::optional<QDateTime> last;
    std::optional<QDateTime> next;
};

// The runs of a job as the seed gives it ("last_run_minutes_before_start",
// "next_run_minutes_after_start"): once its next run has come, it runs again at the interval
// between those two, so that a next run is never in the past.
Runs runsOf(DemoBackend& backend, const QJsonObject& job);

// The last run of the job named `name`, none when the seed has no such job or it never ran.
std::optional<QDateTime> lastRunOf(DemoBackend& backend, const QString& name);

}  // namespace tavik::demo::nightly_jobs
