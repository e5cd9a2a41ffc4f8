#pragma once

// The card-hold and hold-link rules every reservation screen applies before offering an action
// (charge, no-show, resend, a link at all), and the French sentences that describe a hold. The
// server owns the hold and enforces every limit; these only decide what to offer. Functions that
// need the time take it: callers pass the device's current time.

#include "features/staff/reservations/models/reservation.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace tavik::reservations {

struct ReservationConfig;

inline constexpr int kHoldMaxChargeAttempts = 3;
inline constexpr qint64 kHoldChargeWindowSeconds = 604800;
inline constexpr int kHoldLinkMaxSends = 3;
inline constexpr qint64 kHoldLinkResendCooldownSeconds = 120;
inline constexpr qint64 kHoldLinkMinLeadSeconds = 1800;
inline constexpr qint64 kHoldLinkSlotMarginSeconds = 900;

// ---- charge ----
bool canChargeHold(const QDateTime& now, const Reservation& reservation);
QDateTime holdChargeWindowEnd(const QDateTime& reservedAt);
// Only the latest consent text covers a late-cancellation charge.
bool holdLateCancelMandateOk(const ReservationCardHold& hold);
bool holdInLateCancelWindow(const std::optional<ReservationCardHold>& hold, const QDateTime& now);

// ---- no-show ----
QDateTime noShowAvailableAt(int delayMinutes, const QDateTime& reservedAt);
// True without a configured delay.
bool canMarkNoShow(std::optional<int> delayMinutes, const QDateTime& now, const QDateTime& reservedAt);
// "Absence — possible à 20 h 30"
QString noShowPendingLabel(const QDateTime& availableAt);

// ---- hold link ----
bool holdLinkAllowedForSlot(const QDateTime& slotAt, const QDateTime& now);
std::chrono::seconds holdLinkEffectiveTtl(const QDateTime& slotAt, int ttlMinutes, const QDateTime& now);
// The imprint asked of a party, in euros, to the cent.
double holdAmountForStaff(const reservations::ReservationConfig& config, int partySize);
// Why the creation form shows a notice instead of the link switch.
QString holdLinkUnavailableReason(const reservations::ReservationConfig* config, const QDateTime& now,
                                  const std::optional<QDateTime>& slotAt);
bool holdLinkSmsFailed(const ReservationHoldLink& link);
// "Envoi 2/3"
QString holdLinkSendCounterLabel(const ReservationHoldLink& link);
QDateTime holdLinkCooldownRetryAt(const ReservationHoldLink& link);
bool canResendHoldLink(const ReservationHoldLink& link, const QDateTime& now);
int pendingHoldLinkCount(const QList<Reservation>& reservations);

// ---- texts ----
QString holdStateSentence(const ReservationCardHold& hold);
QString holdLateCancelStateSentence(const ReservationCardHold& hold);
QString holdFailureMessage(const std::optional<QString>& code);
// "Visa •••• 4242", or nothing without the last digits.
std::optional<QString> holdCardLabel(const ReservationCardHold& hold);
std::optional<QString> holdDisarmReasonLabel(
    const std::optional<QString>& reason, const std::optional<QString>& replacementReference = std::nullopt);
std::optional<QString> holdLateCancelDisarmLabel(const ReservationCardHold& hold);
// "05/03/2026 à 19 h 30"
QString holdDateHourLabel(const QDateTime& moment);
std::optional<QString> holdRowBadgeLabel(ReservationCardHoldStatus status, bool lateCancelled);

}  // namespace tavik::reservations
