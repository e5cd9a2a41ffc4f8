#pragma once

#include "backend/demo_backend.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo {

// The cash registers' rows, shared by the payments that put cash in a drawer and the cash
// session routes: sessions (with their movements and theoretical balance) and the cash taken
// where there is no register, waiting for a deposit.
namespace caisse_rows {

inline const QString kSessions = QStringLiteral("sessions_caisse");
inline const QString kCashPending = QStringLiteral("cash_pending");
// The Z tickets the till issues (their number and session), and those kept whole, as printed.
inline const QString kTicketsZ = QStringLiteral("tickets_z");
inline const QString kTicketsZRecords = QStringLiteral("ventes_tickets_z");

// The device's open session in the restaurant, if any.
std::optional<QJsonObject> openSessionOf(const DemoStore& store, const QString& restoId,
                                         const QString& deviceId);

// Whether the device is one of the restaurant's terminals without a cash drawer (a room tablet):
// a "devices" row that has no register.
bool isDeviceWithoutRegister(const DemoStore& store, const QString& deviceId);

// The register session whose Z holds a payment: its own register's session open when it was
// taken; for a terminal without a drawer, the restaurant's register session open then (the first
// opened when several are), so that its sale is in exactly one Z. None when none was open.
std::optional<QJsonObject> sessionOfPayment(const DemoStore& store, const QJsonObject& paiement);

// Appends a movement to the session (chained to the previous one), moves its theoretical
// balance and stores it; the movement as the server answers it. `sens` is "IN" or "OUT".
QJsonObject addMovement(DemoBackend& backend, const QString& sessionId, const QString& type, double montant,
                        const QString& sens, const QJsonValue& motif, const QString& userId,
                        const QJsonValue& sourceType = QJsonValue::Null,
                        const QJsonValue& sourceId = QJsonValue::Null);

// Opens a session on the register `device` (a "devices" row) at the restaurant's clock, with its
// float as its first movement, and journals the opening; the session as stored. `sessionId` names
// it when it keeps a name of its own (the seed's detailed days), else a new id is drawn.
QJsonObject openSession(DemoBackend& backend, const QString& restoId, const QJsonObject& device,
                        const QString& userId, double fond, const QJsonValue& comptage,
                        const QString& sessionId = {});

// Closes the open session with the cash counted and issues its Z ticket, at the restaurant's
// clock, journalling the closing, a difference in the count and the Z; the Z ticket's row (the
// session, stored, holds its id). `ticketZId` names the Z when it is kept whole under a name of
// its own (the seed's past days), else a new id is drawn.
QJsonObject closeSession(DemoBackend& backend, QJsonObject& session, const QString& userId, double compte,
                         const QJsonValue& commentaire, const QString& ticketZId = {});

// A Z ticket for the closed session, numbered after the restaurant's last of the same fiscal
// year (the calendar year of its business day; the first Z of a year is its number 1), whether
// the till still derives it from its session or keeps it whole.
QJsonObject issueTicketZ(DemoBackend& backend, const QJsonObject& session, const QString& ticketZId = {});
// Journals the Z ticket issued by `userId`.
void recordTicketZ(DemoBackend& backend, const QString& userId, const QJsonObject& ticket);

// The fiscal year of a Z ticket the till issued: the one it was numbered in, else the year of
// its business day.
int fiscalYearOf(const QJsonObject& issued);
// The number a Z ticket the till issued prints: "Z-", its fiscal year, "-" and its rank in that
// year on four digits ("Z-2027-0001").
QString ticketZNumber(const QJsonObject& issued);

// Puts a cash payment where it belongs: into the device's open session when the device is a
// register with one, else into the cash waiting for a deposit.
void keepCashPayment(DemoBackend& backend, const DemoCall& call, const QJsonObject& paiement,
                     const QJsonObject& order);

}  // namespace caisse_rows

}  // namespace tavik::demo
