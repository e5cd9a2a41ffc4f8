/*
 * Turns remaining seconds into a label and into the delay before that label next needs checking.
 */
#include "features/staff/service/utils/minute_countdown.h"

namespace tavik::service {

QString minuteCountdownLabel(qint64 remainingSeconds, const QString& underMinute, const QString& now) {
    if (remainingSeconds <= 0) {
        return now;
    }
    if (remainingSeconds < 60) {
        return underMinute;
    }
    return QString::number(remainingSeconds / 60) + QStringLiteral(" min");
}

std::optional<int> minuteCountdownNextWait(qint64 remainingSeconds) {
    if (remainingSeconds <= 0) {
        return std::nullopt;
    }
    if (remainingSeconds <= 60) {
        return 1;
    }
    // At 150 s the label reads "2 min" and the wait is 30 s; at 120 s the wait is a full 60 s.
    const int rest = int(remainingSeconds % 60);
    return rest == 0 ? 60 : rest;
}

}  // namespace tavik::service
