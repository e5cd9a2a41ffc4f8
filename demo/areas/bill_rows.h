#pragma once

#include "backend/demo_backend.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::demo {

// What the bill and the table summary both read of a table's payments and of who took them.
namespace bill_rows {

inline const QString kLines = QStringLiteral("contenir");
inline const QString kOrders = QStringLiteral("commandes");
inline const QString kPayments = QStringLiteral("paiements");
inline const QString kSessions = QStringLiteral("payment_sessions");
inline const QString kRemises = QStringLiteral("ventes_remises");

// What an order line costs once the order's discounts apply: its line discounts first (a rate
// or an amount), then the order's rate (unless `withOrderRate` is false); rounded to the cent.
// What a payment of the line takes; a paid line's price is what it was paid.
double linePrice(DemoBackend& backend, const QJsonObject& line, bool withOrderRate = true);

// Marks the lines paid by `paiement`, each keeping what it was paid ("montant_paye", at its price
// once the discounts then applied), so that a discount granted afterwards leaves them as they
// were; the order's discounts then read as used, in part or whole, by the lines they cover.
void settleLines(DemoBackend& backend, const QJsonArray& lineIds, const QJsonObject& paiement);

// The lines a payment settled: its session's, else those the seed names.
QJsonArray paymentLineIds(DemoBackend& backend, const QJsonObject& paiement);

// The definitive number of the ticket a payment settles, as the bill, the receipt, the sales
// records and the offline replay give it: the one given when it was taken ("TA-2026-00121"),
// else "TA-" and the payment's id.
QString ticketNumberOf(const QJsonObject& paiement);
// The number the restaurant's next bill ticket of that year takes, after the seed's and the
// payments' ones.
QString nextTicketNumber(DemoBackend& backend, const QString& restoId, const QDate& day);

// The seed's sales of today, taken shortly before the demo started, get their bill tickets in
// the year's series after those of the days lived before them, in the order they were taken, as
// the till numbered them: they are the day's sales, listed with the ones taken since.
void numberTodaysSeedSales(DemoBackend& backend);

// Journals the bill ticket a payment of `order` settled, taken by `userId`.
void recordTicketAddition(DemoBackend& backend, const QString& userId, const QJsonObject& paiement,
                          const QJsonObject& order);

// The guests' hosted payment sessions (the stand-in of the card provider's page).
inline const QString kHostedCheckouts = QStringLiteral("client_web_checkouts");
// How long a guest's open hosted page keeps its lines from any other payment: a guest who left
// the page without paying or cancelling frees them after it.
inline constexpr qint64 kHostedHoldSeconds = 15 * 60;

// Whether a payment under way holds the line, whichever channel took it: a till's payment session
// whose lock runs, or a guest's hosted page still open. `exceptHoldId` is the caller's own
// session or page, which does not hold the line against itself.
bool lineHeld(DemoBackend& backend, const QJsonObject& line, const QString& exceptHoldId = {});
// The same for the guests' open hosted pages only (the till's own sessions say which of them
// hold the line, so that it may cancel them).
bool lineHeldOnline(DemoBackend& backend, const QJsonObject& line, const QString& exceptHoldId = {});

// Closes a table's order once it is settled: every line paid (or cancelled, refunded) and none
// still waiting in the kitchen or at the pass, whatever was paid. A counter's order closes as soon
// as it is paid: its next customer starts another.
void closeOrderWhenSettled(DemoBackend& backend, const QString& commandeId);

// The order as a list of orders shows it: its "total" what its lines cost once the discounts
// apply (a paid line at what it was paid), as the bill and the receipts read them; an order the
// seed gives without its lines keeps its own.
QJsonObject orderAsListed(DemoBackend& backend, QJsonObject order);

// The base before VAT of a payment: its amount split over the rates of the lines it paid, as
// the books and the Z split it.
double paymentBase(DemoBackend& backend, const QJsonObject& paiement);

// The tips the restaurant's payments of the business days `first` to `last` carried, in cents: the
// dashboard's tips and a month's tips to pay out to the staff.
qint64 tipsOfDays(DemoBackend& backend, const QString& restoId, const QDate& first, const QDate& last);

// "First Last" of a user of the seed; empty for an unknown id.
QString userNameOf(DemoBackend& backend, const QString& userId);

}  // namespace bill_rows

}  // namespace tavik::demo
