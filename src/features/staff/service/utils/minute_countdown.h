#pragma once

// The arithmetic of the service page's minute countdown: what it reads and when it next wakes.

#include <QString>

#include <optional>

namespace tavik::service {

// `now` at 0 or less, `underMinute` under 60 s, otherwise the whole minutes and " min".
QString minuteCountdownLabel(qint64 remainingSeconds, const QString& underMinute, const QString& now);

// The wait before the next tick, in seconds: none once nothing is left, 1 during the last
// minute, otherwise until a whole number of minutes remains (60 when one already does).
std::optional<int> minuteCountdownNextWait(qint64 remainingSeconds);

}  // namespace tavik::service
