/*
 * Reads and reshapes reservation rows kept as JSON in the demo store, and builds the card hold,
 * payment link and events that go with them. Stored rows carry bare table ids; answerOf turns a
 * row into the shape sent out, with table details and a placement status, and events draw their
 * fields from that same shape. Instants are parsed to UTC before being compared or shifted.
 * Functions keep no state of their own: it lives in the backend's store, and expireLapsedLinks is
 * the one that writes there. Run it before tableTakenAt, which looks at status alone and would
 * still count a booking whose link has lapsed.
 */
#include "areas/reservation_rows.h"

#include "areas/area_support.h"
#include "backend/demo_tokens.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo::reservation_rows {

using namespace Qt::StringLiterals;

QString isoOf(const QDateTime& instant) {
    return area::isoTime(instant);
}

QDateTime instantOf(const QJsonValue& value) {
    QDateTime read = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!read.isValid()) {
        read = QDateTime::fromString(value.toString(), Qt::ISODate);
    }
    // Text that neither format accepts gives an invalid instant, not an error.
    return read.toUTC();
}

// A booking of another restaurant gives the same empty result as an unknown id, so callers can't
// tell the two apart.
std::optional<QJsonObject> bookingOf(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = backend.store().find(kResaBookings, call.arg(0));
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

std::optional<QJsonObject> configOf(DemoBackend& backend, const QString& restoId) {
    return backend.store().firstWhere(kResaConfigs, u"id_resto"_s, restoId);
}

// The first rule large enough wins, so rules must be listed by rising max_party. With 2 → 75 and 4
// → 90, a party of 3 gets 90 minutes; listed the other way round, a party of 2 would get 90 as
// well. A party above every limit falls through to the configured default, then to the constant.
qint64 durationFor(const QJsonObject& config, qint64 partySize) {
    for (const QJsonValue& rule : config.value("duration_rules"_L1).toArray()) {
        if (partySize <= rule.toObject().value("max_party"_L1).toInteger()) {
            return rule.toObject().value("minutes"_L1).toInteger();
        }
    }
    return config.value("default_seating_duration_minutes"_L1).toInteger(kResaDefaultSeatingMinutes);
}

qint64 seatingMinutes(const QJsonObject& booking) {
    return booking.value("seating_duration_minutes"_L1).toInteger(kResaDefaultSeatingMinutes);
}

// Names the statuses that free a table, so a new or missing status keeps it occupied until it is
// added here.
bool holdsItsTables(const QJsonObject& booking) {
    const QString status = booking.value("status"_L1).toString();
    return status != u"CANCELLED" && status != u"REJECTED" && status != u"EXPIRED" && status != u"NO_SHOW" &&
           status != u"HONORED";
}

// Tells whether another booking overlaps the wanted seating on this table. Pass a booking's own id
// as excludeId when moving it, or it would collide with itself.
bool tableTakenAt(DemoBackend& backend, const QString& restoId, const QString& tableId,
                  const QDateTime& start, qint64 minutes, const QString& excludeId) {
    const QDateTime end = start.addSecs(minutes * 60);
    for (const QJsonObject& row : backend.store().where(kResaBookings, u"id_resto"_s, restoId)) {
        if (row.value("id"_L1).toString() == excludeId || !holdsItsTables(row) ||
            !row.value("table_ids"_L1).toArray().contains(tableId)) {
            continue;
        }
        const QDateTime otherStart = instantOf(row.value("reserved_at"_L1));
        const QDateTime otherEnd = otherStart.addSecs(seatingMinutes(row) * 60);
        // Ends are exclusive: a 19:00 seating of 90 minutes runs to 20:30, so one starting at
        // 20:30 fits, while one at 20:29 does not.
        if (otherStart < end && start < otherEnd) {
            return true;
        }
    }
    return false;
}

// A table no longer in the store still yields its id, with null for the number and the seats.
QJsonObject tableRef(DemoBackend& backend, const QString& tableId) {
    const std::optional<QJsonObject> table = backend.store().find(kResaTables, tableId);
    return QJsonObject{{u"id"_s, tableId},
                       {u"numero"_s, table ? table->value("numero"_L1) : QJsonValue()},
                       {u"nb_places"_s, table ? table->value("nb_places"_L1) : QJsonValue()}};
}

QJsonObject withTableRefs(DemoBackend& backend, const QJsonObject& row) {
    QJsonArray tables;
    for (const QJsonValue& id : row.value("table_ids"_L1).toArray()) {
        tables.append(tableRef(backend, id.toString()));
    }
    // Works on a copy, so the row passed in keeps its table_ids, the form that tableTakenAt reads.
    QJsonObject answer = row;
    answer.remove(u"table_ids"_s);
    answer.insert(u"tables"_s, tables);
    return answer;
}

QJsonObject answerOf(DemoBackend& backend, const QJsonObject& booking) {
    QJsonObject answer = withTableRefs(backend, booking);
    const QJsonArray tables = answer.value("tables"_L1).toArray();
    answer.insert(u"placement_status"_s, tables.isEmpty() ? u"UNASSIGNED"_s : u"ASSIGNED"_s);
    // The flat table fields can name one table only; for a booking spread over several, readers
    // need the tables array.
    if (tables.size() == 1) {
        answer.insert(u"id_table"_s, tables.first().toObject().value("id"_L1));
        answer.insert(u"table_numero"_s, tables.first().toObject().value("numero"_L1));
    }
    return answer;
}

QJsonObject holdOf(const QJsonObject& booking, const QString& status, double amount) {
    const QString created = booking.value("created_at"_L1).toString();
    const QDateTime reservedAt = instantOf(booking.value("reserved_at"_L1));
    // The id derives from the booking's, so rebuilding a hold for the same booking gives the same
    // id.
    QJsonObject hold{{u"id"_s, QString(u"hold-"_s + booking.value("id"_L1).toString())},
                     {u"status"_s, status},
                     {u"amount_ttc"_s, amount},
                     {u"vat_rate"_s, 10.0},
                     {u"consent_at"_s, created},
                     {u"consent_text_version"_s, kResaLateCancelConsentVersion},
                     {u"charge_attempts"_s, status == u"CHARGED" ? 1 : 0},
                     {u"created_at"_s, created},
                     {u"updated_at"_s, created},
                     {u"late_cancel_delay_minutes"_s, 1440},
                     {u"late_cancel_deadline_at"_s, isoOf(reservedAt.addDays(-1))}};
    // Any status past PENDING_SETUP implies a card was registered, so the card fields appear from
    // then on.
    if (status != u"PENDING_SETUP") {
        hold.insert(u"card_brand"_s, u"visa"_s);
        hold.insert(u"card_last4"_s, u"4242"_s);
        hold.insert(u"activated_at"_s, created);
    }
    if (status == u"CHARGED") {
        hold.insert(u"charged_at"_s, isoOf(reservedAt.addSecs(3600)));
        hold.insert(u"charge_reason"_s, u"NO_SHOW"_s);
        hold.insert(u"id_paiement"_s, QString(u"pay-"_s + booking.value("id"_L1).toString()));
    }
    if (status == u"RELEASED") {
        // Falls back to the creation time when the booking has no arrival time.
        hold.insert(u"released_at"_s, booking.value("arrived_at"_L1).toString(created));
        hold.insert(u"release_reason"_s, u"ARRIVED"_s);
    }
    return hold;
}

QJsonObject holdLinkOf(const QString& origin, const QJsonObject& booking, const QString& smsStatus,
                       const QDateTime& sentAt, qint64 ttlMinutes, double amount, int sendIndex) {
    const QString id = booking.value("id"_L1).toString();
    const bool failed = smsStatus == u"FAILED";
    QJsonObject link{{u"id"_s, QString(u"link-"_s + id)},
                     {u"status"_s, u"PENDING"_s},
                     {u"amount_ttc"_s, amount},
                     {u"expires_at"_s, isoOf(sentAt.addSecs(ttlMinutes * 60))},
                     {u"send_index"_s, sendIndex},
                     {u"sms_status"_s, smsStatus},
                     {u"phone_e164"_s,
                      QString(u"+33"_s + booking.value("customer_phone"_L1).toString().remove(u' ').mid(1))},
                     {u"created_at"_s, isoOf(sentAt)},
                     {u"sent_at"_s, failed ? QJsonValue() : QJsonValue(isoOf(sentAt))},
                     // A random token, nothing a guest could work out from another booking's link.
                     {u"url"_s, QString(origin + u"/client/e/"_s + DemoTokens::opaque())}};
    if (failed) {
        link.insert(u"sms_error"_s, u"Numéro injoignable"_s);
    }
    return link;
}

// Any mode other than FLAT, a missing one included, is charged per guest: 20 for a party of 4
// holds 80, against 20 when flat.
double holdAmountFor(const QJsonObject& config, qint64 partySize) {
    const double amount = config.value("hold_amount"_L1).toDouble();
    return config.value("hold_mode"_L1).toString() == u"FLAT" ? amount : amount * double(partySize);
}

// The link must lapse a margin before the slot, however long the configured lifetime. Were the
// margin 600 seconds, a slot 30 minutes away would give (1800 - 600) / 60 = 20 minutes instead of
// 45. The result is zero or negative when the slot is too near or past.
qint64 linkTtlMinutes(const QJsonObject& config, const QDateTime& slotAt, const QDateTime& now) {
    return std::min<qint64>(config.value("hold_link_ttl_minutes"_L1).toInteger(45),
                            (now.secsTo(slotAt) - kResaLinkExpiryMarginSeconds) / 60);
}

bool smsFailsFor(const QString& phone) {
    // Takes a copy because remove edits the string in place.
    return QString(phone).remove(u' ').endsWith(u"99"_s);
}

// The booking passed in must already carry its new state, since the event is filled from it and
// not from the store.
void pushBookingEvent(DemoBackend& backend, const QJsonObject& booking, const QString& event,
                      QJsonObject fields) {
    const QJsonObject answer = answerOf(backend, booking);
    const QDateTime reservedAt = instantOf(booking.value("reserved_at"_L1));
    for (const char* key :
         {"id_resto", "reserved_at", "party_size", "customer_name", "status", "placement_status", "source",
          "id_table", "id_commande", "cancellation_reason", "confirmed_by_user_id", "assigned_by_user_id",
          "arrived_by_user_id", "no_show_by_user_id"}) {
        const QString name = QString::fromLatin1(key);
        // Values given by the caller win over the booking's, and keys the booking lacks are left
        // out rather than sent as null.
        if (!fields.contains(name) && !answer.value(name).isUndefined()) {
            fields.insert(name, answer.value(name));
        }
    }
    fields.insert(u"reservation_id"_s, booking.value("id"_L1));
    // Negative once the reserved time has passed by a minute or more.
    fields.insert(u"reserved_in_minutes"_s, backend.now().secsTo(reservedAt) / 60);
    area::pushEvent(backend, booking.value("id_resto"_L1).toString(), event, fields);
}

void pushHoldEvent(DemoBackend& backend, const QJsonObject& booking, const QString& event,
                   QJsonObject fields) {
    const QJsonObject hold = booking.value("hold"_L1).toObject();
    // Inserting an undefined value removes the key in a QJsonObject, so details the hold lacks
    // drop out of the event, even if the caller had set them.
    fields.insert(u"hold_id"_s, hold.value("id"_L1));
    fields.insert(u"hold_status"_s, hold.value("status"_L1));
    fields.insert(u"amount_ttc"_s, hold.value("amount_ttc"_L1));
    fields.insert(u"card_brand"_s, hold.value("card_brand"_L1));
    fields.insert(u"card_last4"_s, hold.value("card_last4"_L1));
    fields.insert(u"charge_attempts"_s, hold.value("charge_attempts"_L1));
    fields.insert(u"failure_code"_s, hold.value("charge_failure_code"_L1));
    fields.insert(u"release_reason"_s, hold.value("release_reason"_L1));
    fields.insert(u"released_by_user_id"_s, hold.value("released_by_user_id"_L1));
    fields.insert(u"charged_by_user_id"_s, hold.value("charged_by_user_id"_L1));
    pushBookingEvent(backend, booking, event, fields);
}

// Only a PENDING_CARD booking with a PENDING link qualifies, and both statuses change here, so a
// second run neither rewrites the row nor repeats its event. A link expiring exactly now counts as
// lapsed.
void expireLapsedLinks(DemoBackend& backend, const QString& restoId) {
    const QDateTime now = backend.now();
    for (QJsonObject row : backend.store().where(kResaBookings, u"id_resto"_s, restoId)) {
        QJsonObject link = row.value("hold_link"_L1).toObject();
        if (row.value("status"_L1).toString() != u"PENDING_CARD" || link.value("status"_L1) != u"PENDING"_s ||
            instantOf(link.value("expires_at"_L1)) > now) {
            continue;
        }
        link.insert(u"status"_s, u"EXPIRED"_s);
        // The link is a copy taken out of the row, so it has to be put back for the change to be
        // stored; the same goes for the hold below.
        row.insert(u"hold_link"_s, link);
        row.insert(u"status"_s, u"EXPIRED"_s);
        // Records when the link ran out, which may be well before this sweep noticed it.
        row.insert(u"expired_at"_s, link.value("expires_at"_L1));
        row.insert(u"cancellation_reason"_s, u"Carte non enregistrée avant l'expiration du lien"_s);
        row.insert(u"updated_at"_s, isoOf(now));
        if (row.value("hold"_L1).isObject()) {
            QJsonObject hold = row.value("hold"_L1).toObject();
            hold.insert(u"status"_s, u"EXPIRED"_s);
            hold.insert(u"updated_at"_s, isoOf(now));
            row.insert(u"hold"_s, hold);
        }
        // Stored before the event goes out, so whoever reacts by reading the booking finds it
        // expired.
        backend.store().replace(kResaBookings, row);
        pushBookingEvent(backend, row, u"reservation_expired"_s);
    }
}

}  // namespace tavik::demo::reservation_rows
