#pragma once

#include "backend/demo_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo {

// The reservation book's rows, shared by the book's reads and creation and by the actions on a
// booking: the stored bookings (their tables as "table_ids"), the card imprint and its SMS link,
// and the booking as the server answers it.
namespace reservation_rows {

inline const QString kResaBookings = QStringLiteral("reservations");
inline const QString kResaConfigs = QStringLiteral("reservation_configs");
inline const QString kResaCombinations = QStringLiteral("table_combinations");
inline const QString kResaTables = QStringLiteral("tables");
inline const QString kResaOrders = QStringLiteral("commandes");
inline const QString kResaIdempotencyKeys = QStringLiteral("reservation_idempotency_keys");
inline const QString kResaManage = QStringLiteral("reservation.manage");
inline const QString kResaCharge = QStringLiteral("reservation.charge");
constexpr qint64 kResaDefaultSeatingMinutes = 90;
// The card imprint's and its link's limits, as the server applies them.
constexpr int kResaMaxChargeAttempts = 3;
constexpr int kResaMaxLinkSends = 3;
constexpr qint64 kResaLinkCooldownSeconds = 120;
constexpr qint64 kResaLinkExpiryMarginSeconds = 15 * 60;
constexpr qint64 kResaLinkLatestSeconds = 20 * 60;
inline const QString kResaLateCancelConsentVersion = QStringLiteral("2026-09-v3");

QString isoOf(const QDateTime& instant);
// A stored instant ("...Z", with or without milliseconds), in UTC; invalid when unreadable.
QDateTime instantOf(const QJsonValue& value);

// The booking named by the path's first "{}", when it belongs to the caller's restaurant.
std::optional<QJsonObject> bookingOf(DemoBackend& backend, const DemoCall& call);
std::optional<QJsonObject> configOf(DemoBackend& backend, const QString& restoId);
// How long a party of this size keeps its table, by the booking rules.
qint64 durationFor(const QJsonObject& config, qint64 partySize);
qint64 seatingMinutes(const QJsonObject& booking);
// Whether the booking still holds its tables (not ended, cancelled or refused).
bool holdsItsTables(const QJsonObject& booking);
// Whether another booking holds the table at some moment of [start, start + minutes).
bool tableTakenAt(DemoBackend& backend, const QString& restoId, const QString& tableId,
                  const QDateTime& start, qint64 minutes, const QString& excludeId = {});

QJsonObject tableRef(DemoBackend& backend, const QString& tableId);
// A stored row as sent: its "table_ids" replaced by the tables' references.
QJsonObject withTableRefs(DemoBackend& backend, const QJsonObject& row);
// The booking as the server answers it: its tables, placement and single table.
QJsonObject answerOf(DemoBackend& backend, const QJsonObject& booking);

// A card imprint of `amount` registered when the booking was made.
QJsonObject holdOf(const QJsonObject& booking, const QString& status, double amount);
// An SMS link sent at `sentAt` ("FAILED": the SMS did not leave), valid `ttlMinutes`; it leads to
// the guests' card-hold page on the demo's `origin` by a random token of its own.
QJsonObject holdLinkOf(const QString& origin, const QJsonObject& booking, const QString& smsStatus,
                       const QDateTime& sentAt, qint64 ttlMinutes, double amount, int sendIndex = 1);
// The imprint asked of a party by the booking rules (per guest or flat).
double holdAmountFor(const QJsonObject& config, qint64 partySize);
// How long a link sent now stays valid: the rules' validity, ending 15 minutes before the slot.
qint64 linkTtlMinutes(const QJsonObject& config, const QDateTime& slotAt, const QDateTime& now);
// Whether the SMS to this phone fails: the demo's unreachable numbers end in "99".
bool smsFailsFor(const QString& phone);

// Pushes a reservation event about the booking: its id, state and party, plus `fields`.
void pushBookingEvent(DemoBackend& backend, const QJsonObject& booking, const QString& event,
                      QJsonObject fields = {});
// Pushes an event about the booking's card imprint (its id, state, amount and card).
void pushHoldEvent(DemoBackend& backend, const QJsonObject& booking, const QString& event,
                   QJsonObject fields = {});

// Ends the bookings of the restaurant whose SMS link ran out before the card was registered,
// pushing "reservation_expired" for each.
void expireLapsedLinks(DemoBackend& backend, const QString& restoId);

}  // namespace reservation_rows

// The actions on one booking: status changes, tables, card imprint, SMS link and deposit.
void addReservationActions(DemoBackend& backend);

}  // namespace tavik::demo
