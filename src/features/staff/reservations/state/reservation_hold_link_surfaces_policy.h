#pragma once

// Every text the staff screens show about a card-imprint SMS link (banner, row subtitle,
// countdown, resend button, timeline, SMS failure, placement conflict), and whether the detail
// sheet shows the link at all. Times are local.

#include "features/staff/reservations/models/reservation.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

namespace tavik::reservations {

QString pendingHoldLinkBannerLabel(int count);
// "Expire à 20 h 15" for a booking waiting for its card with a link; nothing otherwise.
std::optional<QString> holdLinkRowSubtitle(const Reservation& reservation, const QDateTime& now);
// "20 h 15" on the same day, "06/03 à 00 h 30" on another.
QString holdLinkDeadlineLabel(const QDateTime& deadline, const QDateTime& now);
QString holdLinkCountdownLabel(const QDateTime& deadline, const QDateTime& now);
// "07:05"; minutes not capped at 59.
QString formatCountdownMmSs(std::chrono::milliseconds duration);
QString holdLinkResendLabel(const ReservationHoldLink& link, const QDateTime& now);
// "09 h 05 min 07 s"
QString formatHourMinuteSecondFr(const QDateTime& moment);
QString holdLinkSmsErrorMessage(const std::optional<QString>& reason);
QString holdPlacementConflictMessage(const std::optional<QList<int>>& tableNumeros);
bool holdLinkSectionVisible(const Reservation& reservation);
bool holdLinkWaived(const std::optional<ReservationHoldLink>& link);

struct HoldLinkTimelineEvent {
    QString label;
    QDateTime at;
    bool operator==(const HoldLinkTimelineEvent&) const = default;
};
// Not sorted: the detail sheet merges them into the booking's timeline.
QList<HoldLinkTimelineEvent> holdLinkTimelineEvents(const Reservation& reservation);

}  // namespace tavik::reservations
