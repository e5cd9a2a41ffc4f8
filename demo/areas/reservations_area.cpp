// The reservation book of a restaurant: its booking rules (a change refused as the server refuses
// it), the tables guests may book, its table combinations and its
// bookings, placed from the day the demo starts (or from the moment it starts, for the day's
// late, pending and running ones). Availability is worked out from the service windows and the
// bookings already on each table; a staff creation may ask for a card imprint, whose SMS link
// fails for a phone number ending in "99". A creation resent with the same idempotency key gets
// the booking made the first time. A booking whose SMS link ran out expires when the book is
// next read. The actions on a booking are in reservation_actions_area.cpp.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/reservation_rows.h"

#include <QJsonArray>
#include <QSet>
#include <QTimeZone>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace reservations_area {

using namespace reservation_rows;
// Counter places are left out, and a table is taken out of booking only by a stored false: a
// missing "is_reservable" counts as true. The order by "numero" matters to the callers: the
// combination suggestions compare neighbours in this list, and freeUnits keeps this order between
// tables of equal size.
QList<QJsonObject> reservableTablesOf(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> tables;
    for (const QJsonObject& table : backend.store().where(kResaTables, u"id_resto"_s, restoId)) {
        if (!table.value("is_comptoir"_L1).toBool() && table.value("is_reservable"_L1).toBool(true)) {
            tables.append(table);
        }
    }
    std::sort(tables.begin(), tables.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("numero"_L1).toInt() < b.value("numero"_L1).toInt();
    });
    return tables;
}

// A seed note ("$hold", "$hold_link", "$deposit"): a state's text, or an object of the keys
// that differ from the usual record.
QJsonObject seedNote(const QJsonObject& row, QLatin1StringView key) {
    // A missing note would come back as an object with an empty status, so the caller first tests
    // that the key holds a text or an object.
    const QJsonValue note = row.value(key);
    return note.isObject() ? note.toObject() : QJsonObject{{u"status"_s, note.toString()}};
}

// `base` with the note's keys over it, the note's own "$" keys left out.
QJsonObject mergedOver(QJsonObject base, const QJsonObject& changes) {
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // The "$" keys inside a note, such as "$late_cancelled" or "$sent_minutes_ago", steer the
        // seeding and are read separately. They must be dropped here, because the final sweep of
        // materializeSeedBookings removes such keys from the booking itself, not from its nested
        // records.
        if (!it.key().startsWith(u'$')) {
            base.insert(it.key(), it.value());
        }
    }
    return base;
}

// When a seed booking takes place: "$day_offset" days from today at "$time" (local), or
// "$in_minutes" from now, on a five-minute step so that the book reads like one.
QDateTime seedReservedAt(const QJsonObject& row, const QDateTime& now) {
    // When a row has both notes, "$in_minutes" wins and the day and time are ignored.
    if (row.contains("$in_minutes"_L1)) {
        const qint64 step = 5 * 60;
        const qint64 at = now.toSecsSinceEpoch() + row.value("$in_minutes"_L1).toInteger() * 60;
        // Rounds down to a multiple of 300 seconds: at 12:03, a note of 10 minutes gives 12:13 and
        // so 12:10. The booking can therefore start up to five minutes earlier than its note says,
        // never later.
        return QDateTime::fromSecsSinceEpoch(at - at % step, QTimeZone::utc());
    }
    // The offset is applied to the calendar date before the conversion to UTC, so 19:30 stays
    // 19:30 on the restaurant's clock on both sides of a daylight-saving change.
    const QDate day = QDate::currentDate().addDays(row.value("$day_offset"_L1).toInt());
    const QTime time = QTime::fromString(row.value("$time"_L1).toString(), u"HH:mm"_s);
    return QDateTime(day, time, Qt::LocalTime).toUTC();
}

// The stamps of the booking's status, as its history shows them.
void stampSeedStatus(QJsonObject& row, const QDateTime& reservedAt, const QDateTime& created) {
    // Needs "table_ids" and the seating duration already written in the row, since both are read
    // below. The blocks add up: an HONORED booking gets the confirmed, arrived and honored stamps,
    // a NO_SHOW the confirmed and no-show ones. A status named in none of them gets at most
    // "assigned_at".
    const QString status = row.value("status"_L1).toString();
    const QString user = u"user-camille-moreau"_s;
    if (status == u"CONFIRMED" || status == u"ARRIVED" || status == u"HONORED" || status == u"NO_SHOW") {
        row.insert(u"confirmed_at"_s, isoOf(created));
        if (row.value("source"_L1) == u"STAFF"_s) {
            row.insert(u"confirmed_by_user_id"_s, user);
        }
    }
    if (!row.value("table_ids"_L1).toArray().isEmpty()) {
        row.insert(u"assigned_at"_s, isoOf(created));
    }
    if (status == u"ARRIVED" || status == u"HONORED") {
        // Guests are taken to come five minutes late. For a 19:30 booking that keeps its table 90
        // minutes, this gives an arrival at 19:35 and, once honored, an end at 21:00, counted from
        // the booked time and not from the arrival.
        row.insert(u"arrived_at"_s, isoOf(reservedAt.addSecs(5 * 60)));
        row.insert(u"arrived_by_user_id"_s, user);
    }
    if (status == u"HONORED") {
        row.insert(u"honored_at"_s, isoOf(reservedAt.addSecs(seatingMinutes(row) * 60)));
    }
    if (status == u"NO_SHOW") {
        row.insert(u"no_show_at"_s, isoOf(reservedAt.addSecs(30 * 60)));
        row.insert(u"no_show_by_user_id"_s, user);
    }
    if (status == u"CANCELLED") {
        // The creation lies at least three days before both now and the slot, so one day later is
        // still in the past and before the meal. For a late cancellation, materializeSeedBookings
        // writes a later instant over this one.
        row.insert(u"cancelled_at"_s, isoOf(created.addDays(1)));
        // A reason given by the seed is kept; the default text fills in when there is none.
        row.insert(u"cancellation_reason"_s,
                   row.value("cancellation_reason"_L1).toString(u"Empêchement du client"_s));
    }
    if (status == u"REJECTED") {
        row.insert(u"rejected_at"_s, isoOf(created.addDays(1)));
        row.insert(u"rejected_by_user_id"_s, user);
    }
    if (status == u"EXPIRED") {
        row.insert(u"expired_at"_s, isoOf(reservedAt.addSecs(-3600)));
        row.insert(u"cancellation_reason"_s, u"Carte non enregistrée avant l'expiration du lien"_s);
    }
}

// Builds the usual deposit of 10 euros per guest, 40 for a party of four, then lays the note over
// it, so a seed row can replace any of these values, the amount included.
QJsonObject seedDeposit(const QJsonObject& row, const QJsonObject& note, const QDateTime& created) {
    const QString status = note.value("status"_L1).toString();
    // Money still to refund or already refunded was paid first, so these two states carry the
    // payment's ids and date as well.
    const bool paid = status == u"PAID" || status == u"TO_REFUND" || status == u"REFUNDED";
    const QString id = row.value("id"_L1).toString();
    QJsonObject deposit{{u"id"_s, QString(u"deposit-"_s + id)},
                        {u"status"_s, status},
                        {u"amount_ttc"_s, 10.0 * row.value("party_size"_L1).toDouble()},
                        {u"currency"_s, u"EUR"_s},
                        {u"credited_amount"_s, 0.0},
                        {u"to_refund"_s, status == u"TO_REFUND"},
                        {u"created_at"_s, isoOf(created)},
                        {u"updated_at"_s, isoOf(created)}};
    if (paid) {
        deposit.insert(u"id_paiement"_s, QString(u"pay-"_s + id));
        // Uses the last two characters of the booking's id: one ending in "07" gives "pi_demo_07".
        deposit.insert(u"stripe_payment_intent_id"_s, QString(u"pi_demo_"_s + id.right(2)));
        deposit.insert(u"paid_at"_s, isoOf(created.addSecs(120)));
    }
    return mergedOver(deposit, note);
}

// The seed's bookings placed around today, in the restaurant's local time, with their card
// imprint, SMS link and deposit made from the seed's notes.
void materializeSeedBookings(DemoBackend& backend) {
    // One instant serves all rows, so that bookings placed by "$in_minutes" keep their distances
    // from one another.
    const QDateTime now = backend.now();
    // This list is a copy and each row is copied again by the loop, so nothing changes in the
    // store until the replace at the end of the pass.
    const QList<QJsonObject> rows = backend.store().rows(kResaBookings);
    for (QJsonObject row : rows) {
        // A row without a placement note is stored as it should be answered and stays untouched.
        // Since the notes are removed below, a row already placed would be passed over here too.
        if (!row.contains("$day_offset"_L1) && !row.contains("$in_minutes"_L1)) {
            continue;
        }
        const QDateTime reservedAt = seedReservedAt(row, now);
        // Created three days before the earlier of now and the slot: a booking for next week was
        // made three days ago, one that took place five days ago was made eight days ago. A
        // booking is thus never created in the future or after its own slot.
        const QDateTime created = std::min(reservedAt, now).addDays(-3);
        const qint64 partySize = row.value("party_size"_L1).toInteger();
        // An id ending in "07" gives "R-0007". Only the last two characters count, so seed ids
        // must differ there for their references to differ.
        row.insert(u"reference"_s,
                   QString(u"R-"_s + row.value("id"_L1).toString().right(2).rightJustified(4, u'0')));
        row.insert(u"reserved_at"_s, isoOf(reservedAt));
        // 75 minutes for up to two guests, 90 for three to six, 120 from seven on. These are the
        // seed's own steps; the booking rules are not consulted here.
        row.insert(u"seating_duration_minutes"_s, partySize <= 2 ? 75 : (partySize <= 6 ? 90 : 120));
        row.insert(u"table_ids"_s, row.value("$table_ids"_L1).toArray());
        // True under the same condition that creates the deposit record further down; the two
        // tests must stay alike.
        row.insert(u"deposit_required"_s,
                   row.value("$deposit"_L1).isString() || row.value("$deposit"_L1).isObject());
        row.insert(u"created_at"_s, isoOf(created));
        row.insert(u"updated_at"_s, isoOf(created));
        // Comes after the tables and the duration are set, because the stamps depend on them, and
        // before the card imprint, which may correct "cancelled_at".
        stampSeedStatus(row, reservedAt, created);
        // The imprint and its link share this amount, 15 per guest: 60 for a party of four.
        const double amount = 15.0 * double(partySize);
        if (row.value("$hold"_L1).isString() || row.value("$hold"_L1).isObject()) {
            const QJsonObject note = seedNote(row, "$hold"_L1);
            QJsonObject hold = mergedOver(holdOf(row, note.value("status"_L1).toString(), amount), note);
            if (note.value("$late_cancelled"_L1).toBool()) {
                // A late cancellation happens three hours before the slot, 17:00 for a table at
                // 20:00. The same instant goes into the imprint and the booking, over the date
                // stampSeedStatus chose, so that both tell one story.
                const QString at = isoOf(reservedAt.addSecs(-3 * 3600));
                hold.insert(u"late_cancelled_at"_s, at);
                row.insert(u"cancelled_at"_s, at);
            }
            row.insert(u"hold"_s, hold);
        }
        if (row.value("$hold_link"_L1).isString() || row.value("$hold_link"_L1).isObject()) {
            const QJsonObject note = seedNote(row, "$hold_link"_L1);
            // Seed links are valid 45 minutes and sent 10 minutes ago by default, which leaves
            // about 35 minutes after the start. A note of 60 gives a link that ran out 15 minutes
            // ago, for the next read of the book to deal with.
            const QDateTime sentAt = now.addSecs(-60 * note.value("$sent_minutes_ago"_L1).toInteger(10));
            QJsonObject link =
                holdLinkOf(backend.origin(), row, note.value("sms_status"_L1).toString(u"SENT"_s), sentAt, 45,
                           amount, note.value("send_index"_L1).toInt(1));
            row.insert(u"hold_link"_s, mergedOver(link, note));
        }
        if (row.value("$deposit"_L1).isString() || row.value("$deposit"_L1).isObject()) {
            row.insert(u"deposit"_s, seedDeposit(row, seedNote(row, "$deposit"_L1), created));
        }
        // Must stay last, as the steps above read these notes. The loop runs over the list
        // returned by keys(), so removing entries from the row does not disturb it.
        for (const QString& key : row.keys()) {
            if (key.startsWith(u'$')) {
                row.remove(key);
            }
        }
        backend.store().replace(kResaBookings, row);
    }
}

local_http::HttpAnswer listDay(DemoBackend& backend, const DemoCall& call) {
    const QDate day = QDate::fromString(call.query(u"date"_s), Qt::ISODate);
    if (!day.isValid()) {
        return reply::invalid({{u"date"_s, u"Date invalide."_s}});
    }
    // Runs before the rows are read, so that a booking whose link has just run out is listed, and
    // filtered by status, in its new state.
    expireLapsedLinks(backend, call.who.restoId);
    const QString status = call.query(u"status"_s);
    QList<QJsonObject> rows;
    for (const QJsonObject& row : backend.store().where(kResaBookings, u"id_resto"_s, call.who.restoId)) {
        // The day is the local one: with a clock two hours ahead of UTC, a booking stored at
        // 22:30Z belongs to the next day, at 00:30. Comparing the stored UTC date would put late
        // bookings on the wrong page.
        const QDateTime at = instantOf(row.value("reserved_at"_L1)).toLocalTime();
        // Without a status in the query, bookings of every status are listed, cancelled ones
        // included.
        if (at.date() == day && (status.isEmpty() || row.value("status"_L1).toString() == status)) {
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        // Compares the stored texts. ISO instants in UTC sort in time order as text as long as
        // they are all written in the same form.
        return a.value("reserved_at"_L1).toString() < b.value("reserved_at"_L1).toString();
    });
    QJsonArray items;
    for (const QJsonObject& row : rows) {
        items.append(answerOf(backend, row));
    }
    // The whole day goes out in one answer, so the total is the number of items and the offset is
    // 0.
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, items.size()},
                                   {u"offset"_s, 0},
                                   {u"limit"_s, call.query(u"limit"_s).toInt()},
                                   {u"date"_s, day.toString(Qt::ISODate)}});
}

local_http::HttpAnswer getOne(DemoBackend& backend, const DemoCall& call) {
    // Has to come before the lookup: bookingOf hands back a copy of the row, which would not show
    // an expiry made afterwards.
    expireLapsedLinks(backend, call.who.restoId);
    const std::optional<QJsonObject> row = bookingOf(backend, call);
    // A booking of another restaurant gets the same 404 as an unknown one, so the answer does not
    // reveal that it exists.
    if (!row) {
        return reply::notFound(u"Réservation introuvable."_s);
    }
    return reply::json(answerOf(backend, *row));
}

// The slots of a day from the service windows, with the free tables at each.
struct DemoSlot {
    // In UTC, though the slots are laid out on the local clock.
    QDateTime at;
    // "PASSE" before now, "DISPO_TABLE" or "DISPO_COMBO" when a unit is free, "SATURE" when places
    // remain but no unit fits, "COMPLET" otherwise.
    QString status;
    // Places minus the guests seated at the slot's start, never below 0. It says nothing of how
    // these places are spread over the tables.
    int remaining = 0;
    // Set only for the two "DISPO" states; createBooking relies on this to pick the alternatives
    // it offers.
    std::optional<QJsonObject> bestUnit;
    QString reason;
};

// "waste" is the number of places left empty: 2 for four guests at a table of six. It is held at 0
// because a combination's "cap_max" is set freely and may exceed the places of its tables.
QJsonObject unitJson(const QStringList& ids, const QString& label, int capacity, int partySize, bool combo) {
    return QJsonObject{{u"table_ids"_s, QJsonArray::fromStringList(ids)},
                       {u"label"_s, label},
                       {u"capacity"_s, capacity},
                       {u"waste"_s, std::max(0, capacity - partySize)},
                       {u"is_combo"_s, combo}};
}

// The units a party could sit at: single free tables large enough (smallest
// first), then the active combinations whose tables are all free.
QList<QJsonObject> freeUnits(DemoBackend& backend, const QString& restoId, const QDateTime& at,
                             qint64 minutes, int partySize, const QString& excludeId = {}) {
    // Combinations are appended to this same list after the single tables are sorted, so the first
    // unit is a combination only when no single table fits. slotsOfDay and the suggestions both
    // depend on that order.
    QList<QJsonObject> singles;
    for (const QJsonObject& table : reservableTablesOf(backend, restoId)) {
        const int places = table.value("nb_places"_L1).toInt();
        // The size is tested first, which spares the search through the bookings for tables that
        // are too small. `excludeId` is passed on so that a booking being moved does not block its
        // own tables.
        if (places >= partySize &&
            !tableTakenAt(backend, restoId, table.value("id"_L1).toString(), at, minutes, excludeId)) {
            singles.append(unitJson({table.value("id"_L1).toString()},
                                    u"Table %1"_s.arg(table.value("numero"_L1).toInt()), places, partySize,
                                    false));
        }
    }
    // The stable sort keeps the order by number between equal sizes. For two guests, with table 1
    // of four places and tables 2 and 3 of two, the order is 2, 3, 1.
    std::stable_sort(singles.begin(), singles.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("capacity"_L1).toInt() < b.value("capacity"_L1).toInt();
    });
    for (const QJsonObject& combo : backend.store().where(kResaCombinations, u"id_resto"_s, restoId)) {
        // Both bounds are inclusive. The combination's own limits decide whether the party fits;
        // the sum of places computed below is only reported.
        if (!combo.value("is_active"_L1).toBool() || partySize < combo.value("cap_min"_L1).toInt() ||
            partySize > combo.value("cap_max"_L1).toInt()) {
            continue;
        }
        QStringList ids;
        int capacity = 0;
        bool free = true;
        for (const QJsonValue& id : combo.value("table_ids"_L1).toArray()) {
            ids << id.toString();
            capacity += tableRef(backend, id.toString()).value("nb_places"_L1).toInt();
            // One taken table rules out the whole combination, and the remaining tables are then
            // no longer searched.
            free = free && !tableTakenAt(backend, restoId, id.toString(), at, minutes, excludeId);
        }
        if (free) {
            singles.append(unitJson(ids, combo.value("name"_L1).toString(), capacity, partySize, true));
        }
    }
    return singles;
}

QList<DemoSlot> slotsOfDay(DemoBackend& backend, const QString& restoId, const QDate& day, int partySize) {
    QList<DemoSlot> slots;
    const std::optional<QJsonObject> config = configOf(backend, restoId);
    // Without booking rules there are no service windows, hence no slots: the day is answered
    // empty rather than refused.
    if (!config) {
        return slots;
    }
    const qint64 minutes = durationFor(*config, partySize);
    // The floor of 15 minutes also keeps the loop below moving: a missing interval reads as 0, and
    // the time would never advance.
    const int interval = std::max(15, config->value("slot_interval_minutes"_L1).toInt());
    // Qt counts from Monday = 1 to Sunday = 7, the service windows from Monday = 0 to Sunday = 6.
    const int weekday = day.dayOfWeek() - 1;
    const QDateTime now = backend.now();
    int totalSeats = 0;
    for (const QJsonObject& table : reservableTablesOf(backend, restoId)) {
        totalSeats += table.value("nb_places"_L1).toInt();
    }
    for (const QJsonValue& value : config->value("service_windows"_L1).toArray()) {
        const QJsonObject window = value.toObject();
        if (window.value("weekday"_L1).toInt() != weekday) {
            continue;
        }
        const QTime start = QTime::fromString(window.value("start"_L1).toString(), u"HH:mm"_s);
        const QTime end = QTime::fromString(window.value("end"_L1).toString(), u"HH:mm"_s);
        // The end of the window is itself a slot: from 19:00 to 20:00 every 30 minutes gives
        // 19:00, 19:30 and 20:00. An unreadable start gives no slot at all.
        for (QTime t = start; t.isValid() && t <= end; t = t.addSecs(interval * 60)) {
            DemoSlot slot;
            slot.at = QDateTime(day, t, Qt::LocalTime).toUTC();
            int taken = 0;
            for (const QJsonObject& row : backend.store().where(kResaBookings, u"id_resto"_s, restoId)) {
                const QDateTime rowAt = instantOf(row.value("reserved_at"_L1));
                // The start counts and the end does not: a party seated at 19:00 for 90 minutes is
                // still there at 20:15 but no longer at 20:30. Only presence at the slot's start
                // is looked at here, whereas freeUnits wants tables free for the whole stay.
                if (holdsItsTables(row) && rowAt <= slot.at &&
                    slot.at < rowAt.addSecs(seatingMinutes(row) * 60)) {
                    // Guests count whether or not their booking has a table yet, so the sum can
                    // exceed the places of the room; hence the floor at 0 below.
                    taken += row.value("party_size"_L1).toInt();
                }
            }
            slot.remaining = std::max(0, totalSeats - taken);
            const QList<QJsonObject> units = freeUnits(backend, restoId, slot.at, minutes, partySize);
            // The past is tested first, so a slot already gone is never offered, even with free
            // tables.
            if (slot.at < now) {
                slot.status = u"PASSE"_s;
            } else if (!units.isEmpty()) {
                slot.bestUnit = units.first();
                slot.status =
                    units.first().value("is_combo"_L1).toBool() ? u"DISPO_COMBO"_s : u"DISPO_TABLE"_s;
            } else if (slot.remaining >= partySize) {
                slot.status = u"SATURE"_s;
                slot.reason = u"Aucune table seule assez grande"_s;
            } else {
                slot.status = u"COMPLET"_s;
            }
            slots.append(slot);
            // QTime wraps at midnight: 23:45 plus 30 minutes is 00:15, which is again before an
            // end such as 23:59, and the loop would never finish. The test follows the append so
            // that the day's last slot is kept.
            if (t.addSecs(interval * 60) < t) {
                break;
            }
        }
    }
    return slots;
}

local_http::HttpAnswer availabilityDay(DemoBackend& backend, const DemoCall& call) {
    const QDate day = QDate::fromString(call.query(u"date"_s), Qt::ISODate);
    const int partySize = call.query(u"party_size"_s).toInt();
    if (!day.isValid() || partySize <= 0) {
        return reply::invalid({{u"date"_s, u"Date ou nombre de couverts invalide."_s}});
    }
    const std::optional<QJsonObject> config = configOf(backend, call.who.restoId);
    QJsonArray slots;
    for (const DemoSlot& slot : slotsOfDay(backend, call.who.restoId, day, partySize)) {
        slots.append(
            QJsonObject{{u"slot_at"_s, isoOf(slot.at)},
                        {u"status"_s, slot.status},
                        {u"remaining_covers"_s, slot.remaining},
                        {u"best_unit"_s, slot.bestUnit ? QJsonValue(*slot.bestUnit) : QJsonValue()},
                        {u"reason"_s, slot.reason.isEmpty() ? QJsonValue() : QJsonValue(slot.reason)}});
    }
    // Without booking rules the answer still has its full shape: no slots, 90 minutes and the
    // table inventory on.
    return reply::json(QJsonObject{
        {u"date"_s, day.toString(Qt::ISODate)},
        {u"party_size"_s, partySize},
        {u"duration_minutes"_s, config ? durationFor(*config, partySize) : 90},
        {u"table_inventory_mode"_s, config ? config->value("table_inventory_enabled"_L1).toBool() : true},
        {u"slots"_s, slots}});
}

local_http::HttpAnswer availabilitySlot(DemoBackend& backend, const DemoCall& call) {
    const QDateTime at = instantOf(call.query(u"slot_at"_s));
    const int partySize = call.query(u"party_size"_s).toInt();
    if (!at.isValid() || partySize <= 0) {
        return reply::invalid({{u"slot_at"_s, u"Créneau ou nombre de couverts invalide."_s}});
    }
    const QString exclude = call.query(u"exclude_reservation_id"_s);
    const std::optional<QJsonObject> config = configOf(backend, call.who.restoId);
    const qint64 minutes = config ? durationFor(*config, partySize) : kResaDefaultSeatingMinutes;
    QJsonArray suggestions;
    int score = 100;
    for (const QJsonObject& unit :
         freeUnits(backend, call.who.restoId, at, minutes, partySize, exclude).mid(0, 5)) {
        suggestions.append(QJsonObject{
            {u"unit"_s, unit},
            {u"score"_s, score},
            {u"explanation"_s,
             unit.value("is_combo"_L1).toBool()
                 ? u"Tables voisines réunies pour le groupe."_s
                 : (unit.value("waste"_L1).toInt() == 0 ? u"Table exactement à la taille du groupe."_s
                                                        : u"Table libre sur tout le créneau."_s)}});
        score -= 10;
    }
    QJsonArray states;
    for (const QJsonObject& table : reservableTablesOf(backend, call.who.restoId)) {
        const QString id = table.value("id"_L1).toString();
        // Every bookable table is listed, those too small for the party included; "free" speaks
        // only of other bookings during the stay.
        const bool free = !tableTakenAt(backend, call.who.restoId, id, at, minutes, exclude);
        states.append(
            QJsonObject{{u"table_id"_s, id},
                        {u"numero"_s, table.value("numero"_L1)},
                        {u"etage"_s, table.value("etage"_L1)},
                        {u"nb_places"_s, table.value("nb_places"_L1).toInt()},
                        {u"free"_s, free},
                        {u"reason"_s, free ? QJsonValue() : QJsonValue(u"Réservée sur ce créneau"_s)}});
    }
    return reply::json(QJsonObject{{u"slot_at"_s, isoOf(at)},
                                   {u"party_size"_s, partySize},
                                   {u"duration_minutes"_s, minutes},
                                   {u"suggestions"_s, suggestions},
                                   {u"tables_state"_s, states}});
}

local_http::HttpAnswer createBooking(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = call.who.restoId;
    const QString key = body.value("idempotency_key"_L1).toString();
    // Looked up before the body is checked, so that a resend is answered with the booking as it
    // stands now, without a second row or a conflict with itself. Without a key, each call makes a
    // new booking.
    if (!key.isEmpty()) {
        if (const std::optional<QJsonObject> seen = backend.store().find(kResaIdempotencyKeys, key)) {
            // A key whose booking is no longer stored falls through, and the booking is created
            // anew.
            if (const auto row =
                    backend.store().find(kResaBookings, seen->value("reservation_id"_L1).toString())) {
                return reply::json(answerOf(backend, *row), 201);
            }
        }
    }
    // The errors are gathered and refused together, so that the form can mark all its faulty
    // fields at once.
    QList<FieldError> errors;
    area::requireText(body, u"customer_name"_s, errors);
    area::requireText(body, u"customer_phone"_s, errors);
    const QDateTime at = instantOf(body.value("slot_at"_L1));
    if (!at.isValid()) {
        errors.append({u"slot_at"_s, u"Créneau invalide."_s});
    }
    const int partySize = body.value("party_size"_L1).toInt();
    if (partySize <= 0) {
        errors.append({u"party_size"_s, u"Nombre de couverts invalide."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const std::optional<QJsonObject> config = configOf(backend, restoId);
    // A duration in the request wins over the booking rules; the fallback of 90 minutes serves a
    // restaurant without rules.
    const qint64 minutes = body.contains("duration_minutes"_L1)
                               ? body.value("duration_minutes"_L1).toInteger()
                               : (config ? durationFor(*config, partySize) : kResaDefaultSeatingMinutes);
    const QJsonArray tableIds = body.value("table_ids"_L1).toArray();
    const bool force = body.value("force"_L1).toBool();
    // A forced creation skips both checks, the tables already taken and the tables too small.
    if (!force) {
        QJsonArray conflicting;
        int seats = 0;
        for (const QJsonValue& id : tableIds) {
            seats += tableRef(backend, id.toString()).value("nb_places"_L1).toInt();
            if (tableTakenAt(backend, restoId, id.toString(), at, minutes)) {
                conflicting.append(tableRef(backend, id.toString()).value("numero"_L1));
            }
        }
        // Comes before the size check, so a table both taken and too small is reported as a
        // conflict, with its alternatives.
        if (!conflicting.isEmpty()) {
            QJsonArray alternatives;
            for (const DemoSlot& slot : slotsOfDay(backend, restoId, at.toLocalTime().date(), partySize)) {
                // Offers the other slots of the same local day that are still to come and have a
                // free unit. They are worked out with the duration of the booking rules, even when
                // the request gave its own.
                if (slot.bestUnit && slot.at != at && slot.at > backend.now()) {
                    const QTime local = slot.at.toLocalTime().time();
                    // The minutes are padded to two digits: 19:05 gives "19h05".
                    alternatives.append(
                        u"%1h%2"_s.arg(local.hour()).arg(local.minute(), 2, 10, QLatin1Char('0')));
                }
            }
            return reply::json(QJsonObject{{u"detail"_s, u"Table déjà réservée sur ce créneau."_s},
                                           {u"code"_s, u"RESERVATION_TABLE_CONFLICT"_s},
                                           {u"alternatives"_s, alternatives},
                                           {u"conflicting_table_numeros"_s, conflicting}},
                               409);
        }
        // The places of all chosen tables are added up: two tables of two refuse a party of five.
        // A booking without tables passes, its table being chosen later.
        if (!tableIds.isEmpty() && seats < partySize) {
            return reply::error(409, u"Table trop petite."_s, u"RESERVATION_TABLE_TOO_SMALL"_s);
        }
    }
    const QString now = isoOf(backend.now());
    // Starts as a confirmed booking; the card imprint below may turn it back into one that waits
    // for the card.
    QJsonObject row{{u"id_resto"_s, restoId},
                    {u"status"_s, u"CONFIRMED"_s},
                    {u"source"_s, u"STAFF"_s},
                    {u"reserved_at"_s, isoOf(at)},
                    {u"party_size"_s, partySize},
                    {u"seating_duration_minutes"_s, minutes},
                    {u"customer_name"_s, body.value("customer_name"_L1)},
                    {u"customer_phone"_s, body.value("customer_phone"_L1)},
                    {u"customer_email"_s, body.value("customer_email"_L1)},
                    {u"customer_note"_s, body.value("customer_note"_L1)},
                    {u"table_ids"_s, tableIds},
                    {u"deposit_required"_s, false},
                    {u"confirmed_at"_s, now},
                    {u"confirmed_by_user_id"_s, call.who.userId},
                    {u"created_at"_s, now},
                    {u"updated_at"_s, now}};
    if (!tableIds.isEmpty()) {
        row.insert(u"assigned_at"_s, now);
        row.insert(u"assigned_by_user_id"_s, call.who.userId);
    }
    // The id is set before the link is made, because holdLinkOf receives the row.
    const QString id = DemoStore::newId(u"resa"_s);
    row.insert(u"id"_s, id);
    row.insert(u"reference"_s, QString(u"R-"_s + id.right(4).toUpper()));
    if (body.value("request_card_hold"_L1).toBool()) {
        const bool ready = config && config->value("online_payment_ready"_L1).toBool();
        // When no link can be sent the booking is still made and stays confirmed; the skipped
        // reason tells the staff why no card was asked for.
        if (!ready) {
            row.insert(u"hold_link_skipped_reason"_s, u"NOT_AVAILABLE"_s);
        } else if (backend.now().secsTo(at) < kResaLinkLatestSeconds) {
            row.insert(u"hold_link_skipped_reason"_s, u"TOO_LATE"_s);
        } else {
            // A failed SMS does not refuse the creation: the booking waits for the card all the
            // same, with a link marked "FAILED".
            const bool smsFails = smsFailsFor(body.value("customer_phone"_L1).toString());
            row.insert(u"status"_s, u"PENDING_CARD"_s);
            // The booking is not confirmed until the card is registered, so both confirmation
            // stamps go. The tables and their assignment stay.
            row.remove(u"confirmed_at"_s);
            row.remove(u"confirmed_by_user_id"_s);
            QJsonObject link =
                holdLinkOf(backend.origin(), row, smsFails ? u"FAILED"_s : u"SENT"_s, backend.now(),
                           linkTtlMinutes(*config, at, backend.now()), holdAmountFor(*config, partySize));
            link.insert(u"created_by_user_id"_s, call.who.userId);
            row.insert(u"hold_link"_s, link);
        }
    }
    backend.store().insert(kResaBookings, row);
    if (!key.isEmpty()) {
        // Stored after the booking, so that a key never points to a row not yet there.
        backend.store().insert(kResaIdempotencyKeys, QJsonObject{{u"id"_s, key}, {u"reservation_id"_s, id}});
    }
    pushBookingEvent(backend, row, u"reservation_created"_s, QJsonObject{{u"created_at"_s, now}});
    // The creation is announced first, then the link, and only when its SMS left. Without a link
    // the status is absent and nothing more is pushed.
    if (row.value("hold_link"_L1).toObject().value("sms_status"_L1) == u"SENT"_s) {
        pushBookingEvent(backend, row, u"reservation_hold_link_sent"_s);
    }
    return reply::json(answerOf(backend, row), 201);
}

// The server's checks of a change of the booking rules, on the rules as they would become.
std::optional<local_http::HttpAnswer> configRefusal(const QJsonObject& stored, const QJsonObject& changes) {
    // The rules are judged as a whole after the change. Turning off "hold_enabled" alone is
    // refused while the stored late cancellation charge or staff requirement still needs it,
    // although the request names neither.
    QJsonObject next = stored;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        next.insert(it.key(), it.value());
    }
    const bool hold = next.value("hold_enabled"_L1).toBool();
    const int ttl = next.value("hold_link_ttl_minutes"_L1).toInt(45);
    const int delay = next.value("late_cancel_delay_minutes"_L1).toInt(1440);
    // The limits, both inclusive, are checked only for a field present in the change, so an old
    // stored value outside them does not block an unrelated edit.
    if (changes.contains("hold_link_ttl_minutes"_L1) && (ttl < 15 || ttl > 48 * 60)) {
        return reply::error(422, u"hold_link_ttl_minutes must be between 15 and 2880"_s,
                            u"RESERVATION_CONFIG_HOLD_LINK_TTL_INVALID"_s);
    }
    if (changes.contains("late_cancel_delay_minutes"_L1) && (delay < 15 || delay > 7 * 24 * 60)) {
        return reply::error(422, u"late_cancel_delay_minutes must be between 15 and 10080"_s,
                            u"RESERVATION_CONFIG_LATE_CANCEL_DELAY_INVALID"_s);
    }
    if (next.value("late_cancel_charge_enabled"_L1).toBool() && !hold) {
        return reply::error(422, u"late cancellation charge requires the card hold"_s,
                            u"RESERVATION_CONFIG_LATE_CANCEL_REQUIRES_HOLD"_s);
    }
    if (next.value("hold_staff_required"_L1).toBool() && !hold) {
        return reply::error(422, u"staff hold requires the card hold"_s,
                            u"RESERVATION_CONFIG_HOLD_STAFF_REQUIRES_HOLD"_s);
    }
    return std::nullopt;
}

// Switches places of the caller's restaurant in or out of online booking; an unknown place, or
// one of another restaurant, refuses the whole change.
local_http::HttpAnswer setReservable(DemoBackend& backend, const DemoCall& call, const QJsonArray& ids) {
    if (auto refused = area::refuseWithout(backend, call, kResaManage)) {
        return *refused;
    }
    const QJsonValue flag = call.body().value("is_reservable"_L1);
    // The flag must be a real JSON boolean; a text such as "true" is refused rather than read as
    // false.
    if (!flag.isBool() || ids.isEmpty()) {
        return reply::error(422, u"is_reservable and table ids are required"_s);
    }
    // All tables are checked before the first one is written. Merging in this same loop would
    // leave a refused change half applied.
    for (const QJsonValue& id : ids) {
        const std::optional<QJsonObject> table = backend.store().find(kResaTables, id.toString());
        if (!table || table->value("id_resto"_L1).toString() != call.who.restoId) {
            return reply::error(404, u"Table introuvable."_s, u"RESERVATION_TABLE_NOT_FOUND"_s);
        }
    }
    for (const QJsonValue& id : ids) {
        backend.store().merge(kResaTables, id.toString(), QJsonObject{{u"is_reservable"_s, flag}});
    }
    return reply::noContent();
}

QJsonObject combinationAnswer(DemoBackend& backend, const QJsonObject& row) {
    return withTableRefs(backend, row);
}

void addCombinationRoutes(DemoBackend& backend) {
    // The handlers run long after this function has returned and hold this pointer, so the backend
    // must outlive its routes.
    DemoBackend* b = &backend;
    backend.route("GET", u"/reservations/combinations"_s, Access::Person, [b](const DemoCall& call) {
        QJsonArray list;
        for (const QJsonObject& row : b->store().where(kResaCombinations, u"id_resto"_s, call.who.restoId)) {
            list.append(combinationAnswer(*b, row));
        }
        return reply::json(list);
    });
    backend.route(
        "GET", u"/reservations/combinations/suggestions"_s, Access::Person, [b](const DemoCall& call) {
            QJsonArray list;
            const QList<QJsonObject> tables = reservableTablesOf(*b, call.who.restoId);
            // Only tables that follow each other in number order are paired, so combinations of
            // three are never suggested. With fewer than two tables the list stays empty.
            for (int i = 0; i + 1 < tables.size(); ++i) {
                const QJsonObject& a = tables[i];
                const QJsonObject& n = tables[i + 1];
                // Both values must be equal for the pair to be proposed.
                if (a.value("etage"_L1) != n.value("etage"_L1) || a.value("yy"_L1) != n.value("yy"_L1)) {
                    continue;
                }
                const int seats = a.value("nb_places"_L1).toInt() + n.value("nb_places"_L1).toInt();
                list.append(QJsonObject{
                    {u"table_ids"_s, QJsonArray{a.value("id"_L1), n.value("id"_L1)}},
                    {u"numeros"_s, QJsonArray{a.value("numero"_L1), n.value("numero"_L1)}},
                    {u"cap_min_prop"_s,
                     std::max(a.value("nb_places"_L1).toInt(), n.value("nb_places"_L1).toInt()) + 1},
                    {u"cap_max_prop"_s, seats},
                    {u"distance"_s, std::abs(n.value("xx"_L1).toDouble() - a.value("xx"_L1).toDouble())}});
            }
            return reply::json(list);
        });
    backend.route("POST", u"/reservations/combinations"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kResaManage)) {
            return *refused;
        }
        const QJsonArray ids = call.body().value("table_ids"_L1).toArray();
        if (ids.size() < 2 || ids.size() > 3) {
            return reply::error(422, u"Une combinaison réunit deux ou trois tables."_s,
                                u"RESERVATION_COMBINATION_INVALID"_s);
        }
        // The name and the default upper limit come from the tables: numbers 4 and 5, with four
        // and two places, give "Tables 4 + 5" and a "cap_max" of 6 unless the request sets its
        // own.
        QStringList numbers;
        int seats = 0;
        for (const QJsonValue& id : ids) {
            const QJsonObject ref = tableRef(*b, id.toString());
            numbers << QString::number(ref.value("numero"_L1).toInt());
            seats += ref.value("nb_places"_L1).toInt();
        }
        const QString now = isoOf(b->now());
        const QJsonObject row = b->store().insert(
            kResaCombinations, QJsonObject{{u"id"_s, DemoStore::newId(u"combo"_s)},
                                           {u"id_resto"_s, call.who.restoId},
                                           {u"name"_s, QString(u"Tables "_s + numbers.join(u" + "_s))},
                                           {u"cap_min"_s, call.body().value("cap_min"_L1).toInt(2)},
                                           {u"cap_max"_s, call.body().value("cap_max"_L1).toInt(seats)},
                                           {u"is_active"_s, true},
                                           {u"table_ids"_s, ids},
                                           {u"created_at"_s, now},
                                           {u"updated_at"_s, now}});
        return reply::json(combinationAnswer(*b, row), 201);
    });
    backend.route("PATCH", u"/reservations/combinations/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kResaManage)) {
            return *refused;
        }
        // Only the active switch can be changed this way; a name or limits in the body are
        // ignored. An inactive combination stays stored and listed, but freeUnits no longer offers
        // it.
        const std::optional<QJsonObject> row =
            b->store().merge(kResaCombinations, call.arg(0),
                             QJsonObject{{u"is_active"_s, call.body().value("is_active"_L1).toBool()},
                                         {u"updated_at"_s, isoOf(b->now())}});
        if (!row) {
            return reply::notFound();
        }
        return reply::json(combinationAnswer(*b, *row));
    });
    backend.route("DELETE", u"/reservations/combinations/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kResaManage)) {
            return *refused;
        }
        b->store().remove(kResaCombinations, call.arg(0));
        return reply::noContent();
    });
}

}  // namespace reservations_area

void addReservationsArea(DemoBackend& backend) {
    using namespace reservations_area;
    // Placed before any route is added, so that no request can see a seed row with its notes still
    // in it.
    materializeSeedBookings(backend);
    DemoBackend* b = &backend;
    backend.route("GET", u"/reservations/config"_s, Access::Signed, [b](const DemoCall& call) {
        const std::optional<QJsonObject> config = configOf(*b, call.who.restoId);
        if (!config) {
            return reply::notFound(u"Aucune configuration de réservation."_s);
        }
        return reply::json(*config);
    });
    backend.route("PUT", u"/reservations/config"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kResaManage)) {
            return *refused;
        }
        const std::optional<QJsonObject> config = configOf(*b, call.who.restoId);
        if (!config) {
            return reply::notFound(u"Aucune configuration de réservation."_s);
        }
        QJsonObject changes = call.body();
        // The row's id and its restaurant are not the caller's to change: merged in, they would
        // detach the rules from the restaurant that owns them.
        changes.remove(u"id"_s);
        changes.remove(u"id_resto"_s);
        if (std::optional<local_http::HttpAnswer> refused = configRefusal(*config, changes)) {
            return *refused;
        }
        // Written after the checks and over any value the caller sent, so the date is the
        // backend's own.
        changes.insert(u"updated_at"_s, isoOf(b->now()));
        return reply::json(*b->store().merge(kResaConfigs, config->value("id"_L1).toString(), changes));
    });
    backend.route("GET", u"/reservations/availability/day"_s, Access::Signed,
                  [b](const DemoCall& call) { return availabilityDay(*b, call); });
    backend.route("GET", u"/reservations/availability/slot"_s, Access::Signed,
                  [b](const DemoCall& call) { return availabilitySlot(*b, call); });
    addCombinationRoutes(backend);
    backend.route("PATCH", u"/reservations/tables/reservable"_s, Access::Person, [b](const DemoCall& call) {
        // A single table goes through the same path as a group, as a list of one.
        return setReservable(*b, call, QJsonArray{call.body().value("table_id"_L1)});
    });
    backend.route("PATCH", u"/reservations/tables/bulk-reservable"_s, Access::Person,
                  [b](const DemoCall& call) {
                      return setReservable(*b, call, call.body().value("table_ids"_L1).toArray());
                  });
    backend.route("GET", u"/reservations"_s, Access::Signed,
                  [b](const DemoCall& call) { return listDay(*b, call); });
    backend.route("POST", u"/reservations"_s, Access::Person,
                  [b](const DemoCall& call) { return createBooking(*b, call); });
    // This pattern also fits paths such as "/reservations/config" and
    // "/reservations/combinations". They are registered before it; keep that order unless the
    // route matching is known to prefer fixed paths.
    backend.route("GET", u"/reservations/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return getOne(*b, call); });
    addReservationActions(backend);
}

}  // namespace tavik::demo
