// The actions on one booking of the reservation book, each answered with the booking as it now
// stands and followed by the events the server pushes: confirmation, refusal, cancellation
// (keeping the card imprint after a late cancellation when asked), arrival (which frees the
// imprint), honour, no-show (too early before the rules' delay, refused while an order was taken
// on the booking's table unless confirmed), tables assigned or freed (refused on a table taken
// unless forced), the card imprint charged (a card ending in 0341 is declined by the bank),
// released or marked refunded, the SMS link sent again (three sends, two minutes apart) or
// waived, and the deposit marked refunded.

#include "areas/area_support.h"
#include "areas/reservation_rows.h"

#include <QJsonArray>

#include <cmath>
#include <functional>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace reservation_actions {

using namespace reservation_rows;

using Refusal = std::optional<local_http::HttpAnswer>;
// Changes the booking or refuses; names the events to push once the booking is stored.
using BookingAction = std::function<Refusal(DemoBackend&, const DemoCall&, QJsonObject&, QStringList&)>;

// Last four digits that make a charge fail, so the declined path can be shown without a bank.
const QString kResaDeclinedCardLast4 = u"0341"_s;
// Seven days, that is 604800 seconds, counted from the booked time and not from the moment the
// absence was recorded.
constexpr qint64 kResaChargeWindowSeconds = 7 * 24 * 3600;

// Plain 409 without a code, for an action the booking's status does not allow.
Refusal refusedInThisState() {
    return reply::error(409, u"Action impossible dans l'état actuel de la réservation."_s);
}

// The details are taken by value and completed here. The text and the code are written last, so
// they replace any entry of the same name in the details.
Refusal refusedWith(const QString& code, const QString& detail, QJsonObject details = {}) {
    details.insert(u"detail"_s, detail);
    details.insert(u"code"_s, code);
    return reply::json(details, 409);
}

// A missing status reads as an empty string and matches none of the listed ones, so the action is
// refused.
bool statusIn(const QJsonObject& row, const QStringList& statuses) {
    return statuses.contains(row.value("status"_L1).toString());
}

// Writes the status and its time together, so one is not changed without the other. The user is
// recorded when a key for it is given; the end of a visit passes none.
void stampStatus(QJsonObject& row, const QString& status, const QString& stampKey, const QDateTime& now,
                 const QString& userKey = {}, const QString& userId = {}) {
    row.insert(u"status"_s, status);
    row.insert(stampKey, isoOf(now));
    if (!userKey.isEmpty()) {
        row.insert(userKey, userId);
    }
}

// The trimmed "reason" of the body, stored as the booking's reason when there is one.
void keepReason(QJsonObject& row, const QJsonObject& body) {
    const QString reason = body.value("reason"_L1).toString().trimmed();
    // Blank text counts as no reason, and a reason already on the booking is then left in place.
    if (!reason.isEmpty()) {
        row.insert(u"cancellation_reason"_s, reason);
    }
}

// Frees the card imprint when it still holds the card; true when it did.
bool releaseHold(QJsonObject& row, const QString& reason, const QDateTime& now, const QString& userId = {}) {
    // Acts on an imprint not yet set up, active, or whose charge failed. One already charged,
    // refunded or released is left as it is, and a booking without an imprint reads as an empty
    // status, so both give false. Callers use the result to decide on an event or a refusal.
    QJsonObject hold = row.value("hold"_L1).toObject();
    if (!QStringList{u"PENDING_SETUP"_s, u"ACTIVE"_s, u"CHARGE_FAILED"_s}.contains(
            hold.value("status"_L1).toString())) {
        return false;
    }
    hold.insert(u"status"_s, u"RELEASED"_s);
    hold.insert(u"released_at"_s, isoOf(now));
    hold.insert(u"release_reason"_s, reason);
    if (!userId.isEmpty()) {
        hold.insert(u"released_by_user_id"_s, userId);
    }
    hold.insert(u"updated_at"_s, isoOf(now));
    // The imprint was edited as a copy, so it has to be put back into the booking.
    row.insert(u"hold"_s, hold);
    return true;
}

void revokeLink(QJsonObject& row, const QString& reason, const QDateTime& now) {
    QJsonObject link = row.value("hold_link"_L1).toObject();
    // A link that is missing or no longer pending is left untouched, which keeps the first reason
    // it was revoked for.
    if (link.value("status"_L1) != u"PENDING"_s) {
        return;
    }
    link.insert(u"status"_s, u"REVOKED"_s);
    link.insert(u"revoke_reason"_s, reason);
    link.insert(u"revoked_at"_s, isoOf(now));
    row.insert(u"hold_link"_s, link);
}

// Ends the booking's imprint and link with it (refusal, cancellation, arrival).
void settleHold(QJsonObject& row, const QString& reason, const DemoCall& call, const QDateTime& now,
                QStringList& events) {
    // The event is announced when an imprint was really freed, so a booking without a card does
    // not push one. Revoking the link is silent.
    if (releaseHold(row, reason, now, call.who.userId)) {
        events << u"reservation_hold_released"_s;
    }
    revokeLink(row, reason, now);
}

// The orders taken on the booking's tables since its slot began: the one still open, and the
// ones already paid, oldest first.
struct TableService {
    // Table numbers are kept as text and listed for all the booking's tables, including those
    // without an order.
    QJsonArray tableNumeros;
    std::optional<QJsonObject> open;
    QList<QJsonObject> paid;
};

// Orders are searched by table, not by booking, so what it finds is service on the tables, whoever
// ordered. A booking with no table gives an empty result, and the checks built on it then let the
// action through.
TableService serviceOnTables(DemoBackend& backend, const QJsonObject& row) {
    TableService service;
    // An order open now counts whenever it was opened: the table is taken.
    const QString since = row.value("reserved_at"_L1).toString();
    for (const QJsonValue& id : row.value("table_ids"_L1).toArray()) {
        service.tableNumeros.append(
            QString::number(tableRef(backend, id.toString()).value("numero"_L1).toInt()));
        for (const QJsonObject& order : backend.store().where(kResaOrders, u"id_table"_s, id.toString())) {
            if (order.value("statut_commande"_L1) == u"OUVERTE"_s) {
                // Whatever is not open counts as paid here, if it began at or after the booked
                // time; an earlier one belongs to guests before this booking. Dates are compared
                // as text, which follows time order as long as they share one format and time
                // zone.
                service.open = order;
            } else if (order.value("date_heure"_L1).toString() >= since) {
                service.paid.append(order);
            }
        }
    }
    // Orders were gathered table by table, so they must be sorted before the first one can be read
    // as the earliest.
    std::sort(service.paid.begin(), service.paid.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("date_heure"_L1).toString() < b.value("date_heure"_L1).toString();
    });
    return service;
}

// Keeps the order of the list, so the earliest paid order comes first in the answer as well.
QJsonArray paidOrders(const TableService& service) {
    QJsonArray paid;
    for (const QJsonObject& order : service.paid) {
        paid.append(
            QJsonObject{{u"id"_s, order.value("id"_L1)}, {u"arrived_at"_s, order.value("date_heure"_L1)}});
    }
    return paid;
}

// What a no-show refused for a served table tells: the tables, the order open now or the ones paid.
QJsonObject tableServedDetails(const TableService& service) {
    // Needs a service with at least one order, open or paid: without a paid one, the open order is
    // read with no test. When both exist, the paid orders lead and the open one is added in its
    // own field.
    QJsonObject details{{u"table_numeros"_s, service.tableNumeros}};
    if (!service.paid.isEmpty()) {
        details.insert(u"commande_closed"_s, true);
        details.insert(u"commande_opened_at"_s, service.paid.first().value("date_heure"_L1));
        details.insert(u"paid_commandes"_s, paidOrders(service));
        if (service.open) {
            details.insert(u"open_commande_opened_at"_s, service.open->value("date_heure"_L1));
        }
    } else {
        details.insert(u"commande_closed"_s, false);
        details.insert(u"commande_opened_at"_s, service.open->value("date_heure"_L1));
    }
    return details;
}

Refusal markNoShow(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    if (!statusIn(row, {u"CONFIRMED"_s})) {
        return refusedInThisState();
    }
    // Without a configuration the delay is 0 and the absence can be recorded from the booked time
    // on. With 15 minutes and a booking at 20:00, 20:14 is refused and 20:15 is accepted.
    const std::optional<QJsonObject> config = configOf(b, c.who.restoId);
    const QDateTime availableAt =
        instantOf(row.value("reserved_at"_L1))
            .addSecs(60 * (config ? config->value("no_show_delay_minutes"_L1).toInteger() : 0));
    if (b.now() < availableAt) {
        return refusedWith(u"RESERVATION_NO_SHOW_TOO_EARLY"_s, u"Trop tôt pour marquer une absence."_s,
                           {{u"available_at"_s, isoOf(availableAt)}});
    }
    const TableService service = serviceOnTables(b, row);
    // An order on the table suggests the guests came, so the user has to confirm. The refusal
    // carries the tables and times needed to decide.
    if ((service.open || !service.paid.isEmpty()) && !c.body().value("confirm_table_served"_L1).toBool()) {
        return refusedWith(u"RESERVATION_NO_SHOW_TABLE_SERVED"_s, u"Une commande a été prise sur la table."_s,
                           tableServedDetails(service));
    }
    stampStatus(row, u"NO_SHOW"_s, u"no_show_at"_s, b.now(), u"no_show_by_user_id"_s, c.who.userId);
    // The link is revoked but the imprint is left as it is, because an absence is what makes it
    // chargeable; releasing it here would leave nothing to charge.
    revokeLink(row, u"NO_SHOW"_s, b.now());
    events << u"reservation_no_show"_s;
    return std::nullopt;
}

// Why the imprint may not be charged now, as the server checks it (the amount last).
Refusal refuseCharge(DemoBackend& b, const DemoCall& c, const QJsonObject& row) {
    // The order of the tests decides which code the user gets when several apply. Nothing is
    // changed here, so the charge can call it first and still leave the booking intact on a
    // refusal.
    const QJsonObject hold = row.value("hold"_L1).toObject();
    const QString holdStatus = hold.value("status"_L1).toString();
    if (hold.isEmpty()) {
        return refusedWith(u"RESERVATION_HOLD_MISSING"_s, u"Aucune empreinte."_s);
    }
    // Compared with a JSON true, so a missing field, the number 1 or the text "true" does not
    // confirm a debit.
    if (c.body().value("confirm_debit"_L1) != QJsonValue(true)) {
        return refusedWith(u"RESERVATION_HOLD_CONFIRMATION_REQUIRED"_s, u"Débit non confirmé."_s);
    }
    // Tested apart from the next case so that a second attempt on a settled imprint gets its own
    // code.
    if (holdStatus == u"CHARGED" || holdStatus == u"REFUNDED") {
        return refusedWith(u"RESERVATION_HOLD_ALREADY_CHARGED"_s, u"Empreinte déjà débitée."_s);
    }
    // A failed charge may be tried again. An imprint released or not yet set up may not be
    // charged.
    if (holdStatus != u"ACTIVE" && holdStatus != u"CHARGE_FAILED") {
        return refusedWith(u"RESERVATION_HOLD_NOT_CHARGEABLE"_s, u"Empreinte non débitable."_s);
    }
    // Set by a cancellation that kept the imprint. An ordinary cancellation leaves no such date,
    // and its imprint cannot be charged.
    const bool lateCancelled =
        statusIn(row, {u"CANCELLED"_s}) && hold.value("late_cancelled_at"_L1).isString();
    if (!statusIn(row, {u"NO_SHOW"_s}) && !lateCancelled) {
        return refusedWith(u"RESERVATION_NOT_MARKED_NO_SHOW"_s, u"Absence non enregistrée."_s);
    }
    // Charging a late cancellation needs the consent text that covers it. An absence is not held
    // to this version.
    if (lateCancelled && hold.value("consent_text_version"_L1).toString() != kResaLateCancelConsentVersion) {
        return refusedWith(u"RESERVATION_HOLD_MANDATE_TOO_OLD"_s, u"Autorisation trop ancienne."_s);
    }
    // For a booking on 1 March at 20:00, the charge is possible up to 8 March at 20:00 included,
    // and one second later it is refused.
    if (instantOf(row.value("reserved_at"_L1)).secsTo(b.now()) > kResaChargeWindowSeconds) {
        return refusedWith(u"RESERVATION_HOLD_CHARGE_WINDOW_EXPIRED"_s, u"Fenêtre de débit dépassée."_s);
    }
    // Failed attempts count as well, since the counter goes up before the outcome is known.
    if (hold.value("charge_attempts"_L1).toInt() >= kResaMaxChargeAttempts) {
        return refusedWith(u"RESERVATION_HOLD_MAX_ATTEMPTS"_s, u"Tentatives épuisées."_s);
    }
    const double expected = hold.value("amount_ttc"_L1).toDouble();
    // The amount sent must match to the cent. Rounding matters: 19.99 times 100 computes as
    // 1998.9999999999998, which becomes 1999 and not 1998. A missing amount counts as -1 and so
    // does not match an expected amount of 0 or more.
    if (c.amount(u"amount_ttc"_s).value_or(-1) != qRound64(expected * 100.0)) {
        return refusedWith(u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s, u"Montant différent."_s,
                           {{u"expected_amount_ttc"_s, expected}});
    }
    const TableService service = serviceOnTables(b, row);
    // No confirmation gets past an open order, unlike the paid ones below: guests are being served
    // on the table now.
    if (service.open) {
        return refusedWith(u"RESERVATION_HOLD_TABLE_SERVED"_s, u"La table est servie."_s,
                           {{u"table_numeros"_s, service.tableNumeros}});
    }
    if (!service.paid.isEmpty() && !c.body().value("confirm_table_served"_L1).toBool()) {
        // Tells whether the earliest paid order began before the absence was recorded. For a late
        // cancellation there is no such time, the text is empty, and the comparison gives false.
        const QString noShowAt = row.value("no_show_at"_L1).toString();
        return refusedWith(u"RESERVATION_HOLD_TABLE_SERVED_AFTER_NO_SHOW"_s,
                           u"Une commande a été réglée sur la table."_s,
                           {{u"table_numeros"_s, service.tableNumeros},
                            {u"commande_closed"_s, true},
                            {u"commande_opened_at"_s, service.paid.first().value("date_heure"_L1)},
                            {u"paid_commandes"_s, paidOrders(service)},
                            {u"arrived_before_no_show"_s,
                             service.paid.first().value("date_heure"_L1).toString() < noShowAt}});
    }
    return std::nullopt;
}

Refusal chargeHold(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    if (auto refused = refuseCharge(b, c, row)) {
        return refused;
    }
    QJsonObject hold = row.value("hold"_L1).toObject();
    const QString now = isoOf(b.now());
    // Counted before the outcome, so a declined card uses up an attempt.
    hold.insert(u"charge_attempts"_s, hold.value("charge_attempts"_L1).toInt() + 1);
    hold.insert(u"updated_at"_s, now);
    // A decline is not returned as a refusal. A refusal would make the handler drop the changed
    // booking, and with it the attempt count and the failure details; here they are stored and the
    // answer shows the failed imprint.
    if (hold.value("card_last4"_L1) == kResaDeclinedCardLast4) {
        hold.insert(u"status"_s, u"CHARGE_FAILED"_s);
        hold.insert(u"charge_failure_code"_s, u"insufficient_funds"_s);
        hold.insert(u"charge_failure_message"_s, u"Your card has insufficient funds."_s);
        events << u"reservation_hold_charge_failed"_s;
    } else {
        hold.insert(u"status"_s, u"CHARGED"_s);
        hold.insert(u"charged_at"_s, now);
        hold.insert(u"charged_by_user_id"_s, c.who.userId);
        // Two situations reach this point, an absence or a late cancellation, so whatever is not
        // an absence is the latter.
        hold.insert(u"charge_reason"_s, statusIn(row, {u"NO_SHOW"_s}) ? u"NO_SHOW"_s : u"LATE_CANCEL"_s);
        hold.insert(u"id_paiement"_s, DemoStore::newId(u"pay"_s));
        // The receipt is dated when there is an e-mail address to send it to.
        if (!row.value("customer_email"_L1).toString().isEmpty()) {
            hold.insert(u"receipt_sent_at"_s, now);
        }
        // Clears what an earlier declined attempt left, or a charged imprint would still show a
        // failure.
        hold.remove(u"charge_failure_code"_s);
        hold.remove(u"charge_failure_message"_s);
        events << u"reservation_hold_charged"_s;
    }
    row.insert(u"hold"_s, hold);
    return std::nullopt;
}

Refusal releaseHoldAction(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    // A missing imprint and one that can no longer be freed get different codes. The release
    // itself decides the second case through its result, so the list of releasable statuses stays
    // in one place.
    if (!row.value("hold"_L1).isObject()) {
        return refusedWith(u"RESERVATION_HOLD_MISSING"_s, u"Aucune empreinte."_s);
    }
    if (!releaseHold(row, u"STAFF"_s, b.now(), c.who.userId)) {
        return refusedWith(u"RESERVATION_HOLD_NOT_RELEASABLE"_s, u"Empreinte non libérable."_s);
    }
    events << u"reservation_hold_released"_s;
    return std::nullopt;
}

// A charge refunded by hand outside the application: recorded, nothing pushed.
Refusal markHoldRefunded(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList&) {
    QJsonObject hold = row.value("hold"_L1).toObject();
    if (hold.isEmpty()) {
        return refusedWith(u"RESERVATION_HOLD_MISSING"_s, u"Aucune empreinte."_s);
    }
    // Only a charged imprint can be marked: one already refunded is refused, which keeps the first
    // refund's date and author.
    if (hold.value("status"_L1) != u"CHARGED"_s) {
        return refusedWith(u"RESERVATION_HOLD_NOT_REFUNDABLE"_s, u"Empreinte non débitée."_s);
    }
    hold.insert(u"status"_s, u"REFUNDED"_s);
    hold.insert(u"refunded_at"_s, isoOf(b.now()));
    hold.insert(u"refunded_by_user_id"_s, c.who.userId);
    hold.insert(u"refund_note"_s, c.body().value("refund_note"_L1).toString());
    hold.insert(u"updated_at"_s, isoOf(b.now()));
    row.insert(u"hold"_s, hold);
    return std::nullopt;
}

// Checks run from the link itself to the booking's status, the number of sends, the pause between
// them and finally the closeness of the booked time. A refusal leaves the current link in force.
Refusal resendHoldLink(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    QJsonObject link = row.value("hold_link"_L1).toObject();
    if (link.isEmpty()) {
        return refusedWith(u"RESERVATION_HOLD_MISSING"_s, u"Aucun lien d'empreinte."_s);
    }
    if (!statusIn(row, {u"PENDING_CARD"_s})) {
        return refusedInThisState();
    }
    // Counts sends already made, and the new link is numbered one higher. A failed SMS counts as a
    // send too.
    const int sends = link.value("send_index"_L1).toInt();
    if (sends >= kResaMaxLinkSends) {
        return refusedWith(u"RESERVATION_HOLD_LINK_MAX_SENDS"_s, u"Trop d'envois."_s);
    }
    // A link that was never dated as sent is measured from its creation, so the pause also applies
    // after a first send that failed.
    const QDateTime lastSent = instantOf(link.value("sent_at"_L1).isString() ? link.value("sent_at"_L1)
                                                                             : link.value("created_at"_L1));
    const QDateTime retryAt = lastSent.addSecs(kResaLinkCooldownSeconds);
    if (b.now() < retryAt) {
        return refusedWith(u"RESERVATION_HOLD_LINK_COOLDOWN"_s, u"Envoi trop rapproché."_s,
                           {{u"retry_at"_s, isoOf(retryAt)}});
    }
    const QDateTime slotAt = instantOf(row.value("reserved_at"_L1));
    const std::optional<QJsonObject> config = configOf(b, c.who.restoId);
    // Without a configuration there is no lifetime to compute for the link, so it is refused in
    // the same way as a booking that is too close.
    if (!config || b.now().secsTo(slotAt) < kResaLinkLatestSeconds) {
        return refusedWith(u"RESERVATION_HOLD_LINK_TOO_LATE"_s, u"Créneau trop proche."_s);
    }
    // Builds a whole new link with the amount of the old one and a fresh lifetime. Fields not
    // carried over below take the values of a new link.
    QJsonObject sent = holdLinkOf(
        b.origin(), row, smsFailsFor(row.value("customer_phone"_L1).toString()) ? u"FAILED"_s : u"SENT"_s,
        b.now(), linkTtlMinutes(*config, slotAt, b.now()), link.value("amount_ttc"_L1).toDouble(), sends + 1);
    sent.insert(u"created_at"_s, link.value("created_at"_L1));
    // Sent again, the link stays the one the guest may already hold.
    if (link.value("url"_L1).isString()) {
        sent.insert(u"url"_s, link.value("url"_L1));
    }
    sent.insert(u"created_by_user_id"_s, c.who.userId);
    row.insert(u"hold_link"_s, sent);
    // A failed SMS still saves the link and its send count, but no event claims that it was sent.
    if (sent.value("sms_status"_L1) == u"SENT"_s) {
        events << u"reservation_hold_link_sent"_s;
    }
    return std::nullopt;
}

// Confirms the booking without a card. The link is revoked first so the guest can no longer use
// it, and any imprint is freed without an event of its own; the confirmation is the one event
// pushed.
Refusal waiveHoldLink(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    if (!statusIn(row, {u"PENDING_CARD"_s})) {
        return refusedInThisState();
    }
    revokeLink(row, u"WAIVED"_s, b.now());
    releaseHold(row, u"WAIVED"_s, b.now(), c.who.userId);
    stampStatus(row, u"CONFIRMED"_s, u"confirmed_at"_s, b.now(), u"confirmed_by_user_id"_s, c.who.userId);
    events << u"reservation_confirmed"_s;
    return std::nullopt;
}

Refusal assignTables(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    // Tables are frozen while the card is awaited. This has its own code, and so is tested before
    // the general status check.
    if (statusIn(row, {u"PENDING_CARD"_s})) {
        return refusedWith(u"RESERVATION_PENDING_CARD_LOCKED"_s, u"Réservation figée."_s);
    }
    if (!holdsItsTables(row)) {
        return refusedInThisState();
    }
    // The list replaces the booking's tables as a whole. An empty one is refused here, since
    // freeing tables is a separate action.
    const QJsonArray ids = c.body().value("table_ids"_L1).toArray();
    if (ids.isEmpty()) {
        return reply::invalid({{u"table_ids"_s, u"Choisissez au moins une table."_s}});
    }
    QJsonArray conflicting;
    int seats = 0;
    for (const QJsonValue& id : ids) {
        // A table of another restaurant is answered like an unknown one. Forcing does not lift
        // this, as it is tested before the force flag is read.
        const std::optional<QJsonObject> table = b.store().find(kResaTables, id.toString());
        if (!table || table->value("id_resto"_L1).toString() != c.who.restoId) {
            return reply::invalid({{u"table_ids"_s, u"Table inconnue."_s}});
        }
        // Seats add up over the chosen tables: tables of 2 and 4 give 6, enough for a party of 6
        // but not of 7.
        seats += table->value("nb_places"_L1).toInt();
        if (tableTakenAt(b, c.who.restoId, id.toString(), instantOf(row.value("reserved_at"_L1)),
                         seatingMinutes(row), row.value("id"_L1).toString())) {
            conflicting.append(table->value("numero"_L1));
        }
    }
    // Forcing lifts both the conflict and the size check. Conflicts are gathered over all the
    // tables first, so the refusal names them together, and they are reported before a lack of
    // seats.
    if (!c.body().value("force"_L1).toBool()) {
        if (!conflicting.isEmpty()) {
            return refusedWith(
                u"RESERVATION_TABLE_CONFLICT"_s, u"Table déjà réservée sur ce créneau."_s,
                {{u"conflicting_table_numeros"_s, conflicting}, {u"alternatives"_s, QJsonArray()}});
        }
        if (seats < row.value("party_size"_L1).toInt()) {
            return refusedWith(u"RESERVATION_TABLE_TOO_SMALL"_s, u"Table trop petite."_s);
        }
    }
    row.insert(u"table_ids"_s, ids);
    row.insert(u"assigned_at"_s, isoOf(b.now()));
    row.insert(u"assigned_by_user_id"_s, c.who.userId);
    events << u"reservation_assigned"_s;
    return std::nullopt;
}

Refusal unassignTables(DemoBackend&, const DemoCall&, QJsonObject& row, QStringList& events) {
    if (statusIn(row, {u"PENDING_CARD"_s})) {
        return refusedWith(u"RESERVATION_PENDING_CARD_LOCKED"_s, u"Réservation figée."_s);
    }
    // Leaves an empty list rather than removing the field, and drops who assigned the tables and
    // when, as that no longer describes anything. It pushes the same event as an assignment.
    row.insert(u"table_ids"_s, QJsonArray());
    row.remove(u"assigned_at"_s);
    row.remove(u"assigned_by_user_id"_s);
    events << u"reservation_assigned"_s;
    return std::nullopt;
}

Refusal cancelBooking(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    if (!statusIn(row, {u"PENDING_PAYMENT"_s, u"PENDING_APPROVAL"_s, u"PENDING_CARD"_s, u"CONFIRMED"_s})) {
        return refusedInThisState();
    }
    QJsonObject hold = row.value("hold"_L1).toObject();
    // Without a deadline on the imprint no cancellation counts as late. At the exact deadline it
    // is still free.
    const bool pastFreeCancellation = hold.value("late_cancel_deadline_at"_L1).isString() &&
                                      b.now() > instantOf(hold.value("late_cancel_deadline_at"_L1));
    // Four conditions must hold: the user asked for it, the imprint is active, the deadline has
    // passed, and the guest accepted the consent text that covers late cancellation. If one fails
    // the imprint is freed without an error, so asking to keep it is not a guarantee.
    const bool keepHold = c.body().value("keep_hold_for_late_cancel"_L1).toBool() &&
                          hold.value("status"_L1) == u"ACTIVE"_s && pastFreeCancellation &&
                          hold.value("consent_text_version"_L1).toString() == kResaLateCancelConsentVersion;
    if (keepHold) {
        // This date is what later allows the charge of a cancelled booking. The imprint stays
        // active and no event about it is pushed.
        hold.insert(u"late_cancelled_at"_s, isoOf(b.now()));
        hold.insert(u"updated_at"_s, isoOf(b.now()));
        row.insert(u"hold"_s, hold);
        revokeLink(row, u"CANCELLED"_s, b.now());
    } else {
        settleHold(row, u"CANCELLED"_s, c, b.now(), events);
    }
    QJsonObject deposit = row.value("deposit"_L1).toObject();
    // A paid deposit is not refunded here but marked as owed, to be closed by the action that
    // records the refund by hand. A deposit in another state is left alone.
    if (deposit.value("status"_L1) == u"PAID"_s) {
        deposit.insert(u"status"_s, u"TO_REFUND"_s);
        deposit.insert(u"to_refund"_s, true);
        deposit.insert(u"updated_at"_s, isoOf(b.now()));
        row.insert(u"deposit"_s, deposit);
    }
    keepReason(row, c.body());
    stampStatus(row, u"CANCELLED"_s, u"cancelled_at"_s, b.now(), u"cancelled_by_user_id"_s, c.who.userId);
    // Put in front because freeing the imprint may already have added its event, and listeners
    // should learn of the cancellation first.
    events.prepend(u"reservation_cancelled"_s);
    return std::nullopt;
}

Refusal rejectBooking(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    // Covers requests not accepted yet. A confirmed booking has to be cancelled instead.
    if (!statusIn(row, {u"PENDING_PAYMENT"_s, u"PENDING_APPROVAL"_s})) {
        return refusedInThisState();
    }
    settleHold(row, u"REJECTED"_s, c, b.now(), events);
    keepReason(row, c.body());
    stampStatus(row, u"REJECTED"_s, u"rejected_at"_s, b.now(), u"rejected_by_user_id"_s, c.who.userId);
    // A refusal is announced with the cancellation event; the stored status is what tells the two
    // apart.
    events.prepend(u"reservation_cancelled"_s);
    return std::nullopt;
}

Refusal markArrived(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    // A guest may turn up before giving the card, so a booking awaiting it is accepted too; its
    // imprint and link end with the arrival.
    if (!statusIn(row, {u"CONFIRMED"_s, u"PENDING_CARD"_s})) {
        return refusedInThisState();
    }
    settleHold(row, u"ARRIVED"_s, c, b.now(), events);
    stampStatus(row, u"ARRIVED"_s, u"arrived_at"_s, b.now(), u"arrived_by_user_id"_s, c.who.userId);
    events.prepend(u"reservation_arrived"_s);
    return std::nullopt;
}

Refusal confirmBooking(DemoBackend& b, const DemoCall& c, QJsonObject& row, QStringList& events) {
    // A booking waiting for its card is not confirmed this way; that takes the waiver, which also
    // ends the link.
    if (!statusIn(row, {u"PENDING_APPROVAL"_s, u"PENDING_PAYMENT"_s})) {
        return refusedInThisState();
    }
    stampStatus(row, u"CONFIRMED"_s, u"confirmed_at"_s, b.now(), u"confirmed_by_user_id"_s, c.who.userId);
    events << u"reservation_confirmed"_s;
    return std::nullopt;
}

// The end of a visit: no event of the channel tells it.
Refusal honorBooking(DemoBackend& b, const DemoCall&, QJsonObject& row, QStringList&) {
    if (!statusIn(row, {u"ARRIVED"_s})) {
        return refusedInThisState();
    }
    stampStatus(row, u"HONORED"_s, u"honored_at"_s, b.now());
    return std::nullopt;
}

// A deposit refunded by hand outside the application: recorded, nothing pushed.
Refusal markDepositRefunded(DemoBackend& b, const DemoCall&, QJsonObject& row, QStringList&) {
    QJsonObject deposit = row.value("deposit"_L1).toObject();
    // Either mark is enough, the status or the flag. Both are rewritten below, so a second call
    // finds neither and is refused.
    if (deposit.value("status"_L1) != u"TO_REFUND"_s && !deposit.value("to_refund"_L1).toBool()) {
        return refusedInThisState();
    }
    deposit.insert(u"status"_s, u"REFUNDED"_s);
    deposit.insert(u"to_refund"_s, false);
    deposit.insert(u"refunded_at"_s, isoOf(b.now()));
    deposit.insert(u"updated_at"_s, isoOf(b.now()));
    row.insert(u"deposit"_s, deposit);
    return std::nullopt;
}

// Wraps an action in the steps common to all of them: permission, lapsed links, lookup, storage,
// events and answer. An action therefore just changes the row it is given and lists its events; it
// must not store or push by itself.
void addAction(DemoBackend& backend, const QByteArray& method, const QString& action,
               const QString& permission, BookingAction apply) {
    DemoBackend* b = &backend;
    // The permission and the action are captured by value because they outlive this call. The
    // backend is held as a pointer and must outlive its routes.
    backend.route(method, QString(u"/reservations/{}/"_s + action), Access::Person,
                  [b, permission, apply](const DemoCall& call) -> local_http::HttpAnswer {
                      if (auto refused = area::refuseWithout(*b, call, permission)) {
                          return *refused;
                      }
                      // Done before the booking is read, so the action judges a status that
                      // already takes lapsed links into account.
                      expireLapsedLinks(*b, call.who.restoId);
                      std::optional<QJsonObject> row = bookingOf(*b, call);
                      if (!row) {
                          return reply::notFound(u"Réservation introuvable."_s);
                      }
                      QStringList events;
                      // The action works on a local row. On a refusal that row is dropped unsaved,
                      // so changes made before refusing do not reach the store.
                      if (auto refused = apply(*b, call, *row, events)) {
                          return *refused;
                      }
                      row->insert(u"updated_at"_s, isoOf(b->now()));
                      // Stored before the events go out, so a client that reads the booking again
                      // on an event finds the new state.
                      b->store().replace(kResaBookings, *row);
                      for (const QString& event : events) {
                          // Events about the imprint go through their own push, while those about
                          // its link share the prefix but are sent as booking events. So
                          // "reservation_hold_released" takes the first path and
                          // "reservation_hold_link_sent" the second.
                          const bool aboutHold = event.startsWith(u"reservation_hold_"_s) &&
                                                 !event.startsWith(u"reservation_hold_link"_s);
                          aboutHold ? pushHoldEvent(*b, *row, event) : pushBookingEvent(*b, *row, event);
                      }
                      return reply::json(answerOf(*b, *row));
                  });
}

}  // namespace reservation_actions

void addReservationActions(DemoBackend& backend) {
    using namespace reservation_actions;
    // The last part of the path selects the action. The handlers share one signature, so adding an
    // action takes one function and one line here.
    addAction(backend, "PATCH", u"confirm"_s, kResaManage, confirmBooking);
    addAction(backend, "PATCH", u"arrived"_s, kResaManage, markArrived);
    addAction(backend, "PATCH", u"honor"_s, kResaManage, honorBooking);
    addAction(backend, "PATCH", u"no-show"_s, kResaManage, markNoShow);
    addAction(backend, "PATCH", u"reject"_s, kResaManage, rejectBooking);
    addAction(backend, "PATCH", u"cancel"_s, kResaManage, cancelBooking);
    addAction(backend, "PATCH", u"assign"_s, kResaManage, assignTables);
    addAction(backend, "PATCH", u"unassign"_s, kResaManage, unassignTables);
    // Charging the card and recording its refund ask for a separate permission from the rest, so
    // someone who manages bookings cannot by that alone take money.
    addAction(backend, "POST", u"hold/charge"_s, kResaCharge, chargeHold);
    addAction(backend, "POST", u"hold/release"_s, kResaManage, releaseHoldAction);
    addAction(backend, "PATCH", u"hold/refunded"_s, kResaCharge, markHoldRefunded);
    addAction(backend, "POST", u"hold-link"_s, kResaManage, resendHoldLink);
    addAction(backend, "PATCH", u"hold-link/waive"_s, kResaManage, waiveHoldLink);
    addAction(backend, "PATCH", u"deposit/refunded"_s, kResaManage, markDepositRefunded);
}

}  // namespace tavik::demo
