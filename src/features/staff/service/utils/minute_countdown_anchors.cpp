/*
 * Remembers each countdown's end so that refilling a list does not restart it.
 */
#include "features/staff/service/utils/minute_countdown_anchors.h"

#include <algorithm>

namespace tavik::service {

QDateTime MinuteCountdownAnchors::endFor(const QString& key, qint64 seconds, const QDateTime& now) {
    const auto found = anchors_.constFind(key);
    // With an estimate of 300 s, a call 40 s later still returns the first end; an estimate of 240
    // s starts afresh from `now`.
    if (found != anchors_.cend() && found->seconds == seconds) {
        return found->endAt;
    }
    const QDateTime endAt = now.addSecs(std::max<qint64>(0, seconds));
    anchors_.insert(key, Anchor{seconds, endAt});
    return endAt;
}

void MinuteCountdownAnchors::keepOnly(const QSet<QString>& keys) {
    anchors_.removeIf([&](const auto& entry) { return !keys.contains(entry.key()); });
}

}  // namespace tavik::service
