// The reservation book of a restaurant: its booking rules, its table
// combinations and its bookings, whose seed days count from the day the demo
// starts. Availability is worked out from the service windows and the bookings
// already on each table; a staff creation may ask for a card imprint, whose SMS
// link fails for a phone number ending in "99". A creation resent with the same
// idempotency key gets the booking made the first time.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QSet>
#include <QTimeZone>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kReservations = u"reservations"_s;
const QString kReservationConfigs = u"reservation_configs"_s;
const QString kCombinations = u"table_combinations"_s;
const QString kReservationTables = u"tables"_s;
const QString kReservationKeys = u"reservation_idempotency_keys"_s;
const QString kReservationManage = u"reservation.manage"_s;
constexpr qint64 kReservationDefaultMinutes = 90;

QString reservationIso(const QDateTime& instant) {
    return area::isoTime(instant);
}

QDateTime reservationInstant(const QJsonValue& value) {
    QDateTime read = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!read.isValid()) {
        read = QDateTime::fromString(value.toString(), Qt::ISODate);
    }
    return read.toUTC();
}

std::optional<QJsonObject> configOf(DemoBackend& backend, const QString& restoId) {
    return backend.store().firstWhere(kReservationConfigs, u"id_resto"_s, restoId);
}

QList<QJsonObject> reservableTablesOf(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> tables;
    for (const QJsonObject& table : backend.store().where(kReservationTables, u"id_resto"_s, restoId)) {
        if (!table.value("is_comptoir"_L1).toBool() && table.value("is_reservable"_L1).toBool(true)) {
            tables.append(table);
        }
    }
    std::sort(tables.begin(), tables.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("numero"_L1).toInt() < b.value("numero"_L1).toInt();
    });
    return tables;
}

QJsonObject tableRef(DemoBackend& backend, const QString& tableId) {
    const std::optional<QJsonObject> table = backend.store().find(kReservationTables, tableId);
    return QJsonObject{{u"id"_s, tableId},
                       {u"numero"_s, table ? table->value("numero"_L1) : QJsonValue()},
                       {u"nb_places"_s, table ? table->value("nb_places"_L1) : QJsonValue()}};
}

qint64 seatingMinutes(const QJsonObject& row) {
    return row.value("seating_duration_minutes"_L1).toInteger(kReservationDefaultMinutes);
}

bool holdsItsTables(const QJsonObject& row) {
    const QString status = row.value("status"_L1).toString();
    return status != u"CANCELLED" && status != u"REJECTED" && status != u"EXPIRED" && status != u"NO_SHOW" &&
           status != u"HONORED";
}

// The bookings that hold `tableId` at some moment of [start, start + minutes).
bool tableTakenAt(DemoBackend& backend, const QString& restoId, const QString& tableId,
                  const QDateTime& start, qint64 minutes, const QString& excludeId = {}) {
    const QDateTime end = start.addSecs(minutes * 60);
    for (const QJsonObject& row : backend.store().where(kReservations, u"id_resto"_s, restoId)) {
        if (row.value("id"_L1).toString() == excludeId || !holdsItsTables(row)) {
            continue;
        }
        const QJsonArray tables = row.value("table_ids"_L1).toArray();
        if (!tables.contains(tableId)) {
            continue;
        }
        const QDateTime otherStart = reservationInstant(row.value("reserved_at"_L1));
        const QDateTime otherEnd = otherStart.addSecs(seatingMinutes(row) * 60);
        if (otherStart < end && start < otherEnd) {
            return true;
        }
    }
    return false;
}

qint64 durationFor(const QJsonObject& config, qint64 partySize) {
    for (const QJsonValue& rule : config.value("duration_rules"_L1).toArray()) {
        if (partySize <= rule.toObject().value("max_party"_L1).toInteger()) {
            return rule.toObject().value("minutes"_L1).toInteger();
        }
    }
    return config.value("default_seating_duration_minutes"_L1).toInteger(kReservationDefaultMinutes);
}

QJsonObject holdOf(const QJsonObject& row, const QString& status, double amount) {
    const QString created = row.value("created_at"_L1).toString();
    QJsonObject hold{{u"id"_s, QString(u"hold-"_s + row.value("id"_L1).toString())},
                     {u"status"_s, status},
                     {u"amount_ttc"_s, amount},
                     {u"vat_rate"_s, 10.0},
                     {u"consent_at"_s, created},
                     {u"consent_text_version"_s, u"2026-09-v3"_s},
                     {u"charge_attempts"_s, status == u"CHARGED" ? 1 : 0},
                     {u"created_at"_s, created},
                     {u"updated_at"_s, created},
                     {u"card_brand"_s, u"visa"_s},
                     {u"card_last4"_s, u"4242"_s},
                     {u"activated_at"_s, created}};
    if (status == u"CHARGED") {
        hold.insert(u"charged_at"_s, row.value("reserved_at"_L1));
        hold.insert(u"charge_reason"_s, u"NO_SHOW"_s);
    }
    return hold;
}

QJsonObject holdLinkOf(const QJsonObject& row, const QString& smsStatus, const QDateTime& sentAt,
                       qint64 ttlMinutes, double amount, int sendIndex = 1) {
    const QString id = row.value("id"_L1).toString();
    const bool expired = smsStatus == u"EXPIRED";
    QJsonObject link{
        {u"id"_s, QString(u"link-"_s + id)},
        {u"status"_s, expired ? u"EXPIRED"_s : u"PENDING"_s},
        {u"amount_ttc"_s, amount},
        {u"expires_at"_s, reservationIso(sentAt.addSecs(ttlMinutes * 60))},
        {u"send_index"_s, sendIndex},
        {u"sms_status"_s, expired ? u"SENT"_s : smsStatus},
        {u"phone_e164"_s, QString(u"+33"_s + row.value("customer_phone"_L1).toString().remove(u' ').mid(1))},
        {u"created_at"_s, reservationIso(sentAt)},
        {u"sent_at"_s, smsStatus == u"FAILED" ? QJsonValue() : QJsonValue(reservationIso(sentAt))},
        {u"url"_s, QString(u"https://reserver.tavik.fr/empreinte/demo-"_s + id)}};
    if (smsStatus == u"FAILED") {
        link.insert(u"sms_error"_s, u"Numéro injoignable"_s);
    }
    return link;
}

// The seed's bookings placed around today, in the restaurant's local time.
void materializeSeedBookings(DemoBackend& backend) {
    const QDate today = QDate::currentDate();
    const QList<QJsonObject> rows = backend.store().rows(kReservations);
    for (QJsonObject row : rows) {
        if (!row.contains("$day_offset"_L1)) {
            continue;
        }
        const QDate day = today.addDays(row.value("$day_offset"_L1).toInt());
        const QTime time = QTime::fromString(row.value("$time"_L1).toString(), u"HH:mm"_s);
        const QDateTime reservedAt = QDateTime(day, time, Qt::LocalTime).toUTC();
        const QDateTime created = reservedAt.addDays(-3);
        const qint64 partySize = row.value("party_size"_L1).toInteger();
        const QJsonArray tableIds = row.value("$table_ids"_L1).toArray();
        row.insert(u"reference"_s,
                   QString(u"R-"_s + row.value("id"_L1).toString().right(2).rightJustified(4, u'0')));
        row.insert(u"reserved_at"_s, reservationIso(reservedAt));
        row.insert(u"seating_duration_minutes"_s, partySize <= 2 ? 75 : (partySize <= 6 ? 90 : 120));
        row.insert(u"table_ids"_s, tableIds);
        row.insert(u"deposit_required"_s, false);
        row.insert(u"created_at"_s, reservationIso(created));
        row.insert(u"updated_at"_s, reservationIso(created));
        const QString status = row.value("status"_L1).toString();
        if (status == u"CONFIRMED" || status == u"ARRIVED" || status == u"HONORED" || status == u"NO_SHOW") {
            row.insert(u"confirmed_at"_s, reservationIso(created));
        }
        if (status == u"ARRIVED" || status == u"HONORED") {
            row.insert(u"arrived_at"_s, reservationIso(reservedAt));
        }
        if (status == u"HONORED") {
            row.insert(u"honored_at"_s, reservationIso(reservedAt.addSecs(90 * 60)));
        }
        if (status == u"NO_SHOW") {
            row.insert(u"no_show_at"_s, reservationIso(reservedAt.addSecs(30 * 60)));
        }
        if (status == u"CANCELLED") {
            row.insert(u"cancelled_at"_s, reservationIso(created.addDays(1)));
            row.insert(u"cancellation_reason"_s, u"Empêchement du client"_s);
        }
        if (status == u"REJECTED") {
            row.insert(u"rejected_at"_s, reservationIso(created.addDays(1)));
        }
        if (status == u"EXPIRED") {
            row.insert(u"expired_at"_s, reservationIso(reservedAt.addSecs(-3600)));
        }
        const double amount = 15.0 * double(partySize);
        if (row.value("$hold"_L1).isString()) {
            row.insert(u"hold"_s, holdOf(row, row.value("$hold"_L1).toString(), amount));
        }
        if (row.value("$hold_link"_L1).isString()) {
            const QDateTime sentAt = status == u"PENDING_CARD"
                                         ? QDateTime::currentDateTimeUtc().addSecs(-10 * 60)
                                         : reservedAt.addSecs(-4 * 3600);
            row.insert(u"hold_link"_s,
                       holdLinkOf(row, row.value("$hold_link"_L1).toString(), sentAt, 45, amount));
        }
        for (const QString& key :
             {u"$day_offset"_s, u"$time"_s, u"$table_ids"_s, u"$hold"_s, u"$hold_link"_s}) {
            row.remove(key);
        }
        backend.store().replace(kReservations, row);
    }
}

// A stored row as sent: its "table_ids" replaced by the tables' references.
QJsonObject withTableRefs(DemoBackend& backend, const QJsonObject& row) {
    QJsonArray tables;
    for (const QJsonValue& id : row.value("table_ids"_L1).toArray()) {
        tables.append(tableRef(backend, id.toString()));
    }
    QJsonObject answer = row;
    answer.remove(u"table_ids"_s);
    answer.insert(u"tables"_s, tables);
    return answer;
}

QJsonObject reservationAnswer(DemoBackend& backend, const QJsonObject& row) {
    QJsonObject answer = withTableRefs(backend, row);
    const QJsonArray tables = answer.value("tables"_L1).toArray();
    answer.insert(u"placement_status"_s, tables.isEmpty() ? u"UNASSIGNED"_s : u"ASSIGNED"_s);
    if (tables.size() == 1) {
        answer.insert(u"id_table"_s, tables.first().toObject().value("id"_L1));
        answer.insert(u"table_numero"_s, tables.first().toObject().value("numero"_L1));
    }
    return answer;
}

local_http::HttpAnswer listDay(DemoBackend& backend, const DemoCall& call) {
    const QDate day = QDate::fromString(call.query(u"date"_s), Qt::ISODate);
    if (!day.isValid()) {
        return reply::invalid({{u"date"_s, u"Date invalide."_s}});
    }
    const QString status = call.query(u"status"_s);
    QList<QJsonObject> rows;
    for (const QJsonObject& row : backend.store().where(kReservations, u"id_resto"_s, call.who.restoId)) {
        const QDateTime at = reservationInstant(row.value("reserved_at"_L1)).toLocalTime();
        if (at.date() == day && (status.isEmpty() || row.value("status"_L1).toString() == status)) {
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("reserved_at"_L1).toString() < b.value("reserved_at"_L1).toString();
    });
    QJsonArray items;
    for (const QJsonObject& row : rows) {
        items.append(reservationAnswer(backend, row));
    }
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, items.size()},
                                   {u"offset"_s, 0},
                                   {u"limit"_s, call.query(u"limit"_s).toInt()},
                                   {u"date"_s, day.toString(Qt::ISODate)}});
}

std::optional<QJsonObject> bookingOf(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = backend.store().find(kReservations, call.arg(0));
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

local_http::HttpAnswer getOne(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = bookingOf(backend, call);
    if (!row) {
        return reply::notFound(u"Réservation introuvable."_s);
    }
    return reply::json(reservationAnswer(backend, *row));
}

// The slots of a day from the service windows, with the free tables at each.
struct DemoSlot {
    QDateTime at;
    QString status;
    int remaining = 0;
    std::optional<QJsonObject> bestUnit;
    QString reason;
};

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
    QList<QJsonObject> singles;
    for (const QJsonObject& table : reservableTablesOf(backend, restoId)) {
        const int places = table.value("nb_places"_L1).toInt();
        if (places >= partySize &&
            !tableTakenAt(backend, restoId, table.value("id"_L1).toString(), at, minutes, excludeId)) {
            singles.append(unitJson({table.value("id"_L1).toString()},
                                    u"Table %1"_s.arg(table.value("numero"_L1).toInt()), places, partySize,
                                    false));
        }
    }
    std::stable_sort(singles.begin(), singles.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("capacity"_L1).toInt() < b.value("capacity"_L1).toInt();
    });
    for (const QJsonObject& combo : backend.store().where(kCombinations, u"id_resto"_s, restoId)) {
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
    if (!config) {
        return slots;
    }
    const qint64 minutes = durationFor(*config, partySize);
    const int interval = std::max(15, config->value("slot_interval_minutes"_L1).toInt());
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
        for (QTime t = start; t.isValid() && t <= end; t = t.addSecs(interval * 60)) {
            DemoSlot slot;
            slot.at = QDateTime(day, t, Qt::LocalTime).toUTC();
            int taken = 0;
            for (const QJsonObject& row : backend.store().where(kReservations, u"id_resto"_s, restoId)) {
                const QDateTime rowAt = reservationInstant(row.value("reserved_at"_L1));
                if (holdsItsTables(row) && rowAt <= slot.at &&
                    slot.at < rowAt.addSecs(seatingMinutes(row) * 60)) {
                    taken += row.value("party_size"_L1).toInt();
                }
            }
            slot.remaining = std::max(0, totalSeats - taken);
            const QList<QJsonObject> units = freeUnits(backend, restoId, slot.at, minutes, partySize);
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
            QJsonObject{{u"slot_at"_s, reservationIso(slot.at)},
                        {u"status"_s, slot.status},
                        {u"remaining_covers"_s, slot.remaining},
                        {u"best_unit"_s, slot.bestUnit ? QJsonValue(*slot.bestUnit) : QJsonValue()},
                        {u"reason"_s, slot.reason.isEmpty() ? QJsonValue() : QJsonValue(slot.reason)}});
    }
    return reply::json(QJsonObject{
        {u"date"_s, day.toString(Qt::ISODate)},
        {u"party_size"_s, partySize},
        {u"duration_minutes"_s, config ? durationFor(*config, partySize) : 90},
        {u"table_inventory_mode"_s, config ? config->value("table_inventory_enabled"_L1).toBool() : true},
        {u"slots"_s, slots}});
}

local_http::HttpAnswer availabilitySlot(DemoBackend& backend, const DemoCall& call) {
    const QDateTime at = reservationInstant(call.query(u"slot_at"_s));
    const int partySize = call.query(u"party_size"_s).toInt();
    if (!at.isValid() || partySize <= 0) {
        return reply::invalid({{u"slot_at"_s, u"Créneau ou nombre de couverts invalide."_s}});
    }
    const QString exclude = call.query(u"exclude_reservation_id"_s);
    const std::optional<QJsonObject> config = configOf(backend, call.who.restoId);
    const qint64 minutes = config ? durationFor(*config, partySize) : kReservationDefaultMinutes;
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
        const bool free = !tableTakenAt(backend, call.who.restoId, id, at, minutes, exclude);
        states.append(
            QJsonObject{{u"table_id"_s, id},
                        {u"numero"_s, table.value("numero"_L1)},
                        {u"etage"_s, table.value("etage"_L1)},
                        {u"nb_places"_s, table.value("nb_places"_L1).toInt()},
                        {u"free"_s, free},
                        {u"reason"_s, free ? QJsonValue() : QJsonValue(u"Réservée sur ce créneau"_s)}});
    }
    return reply::json(QJsonObject{{u"slot_at"_s, reservationIso(at)},
                                   {u"party_size"_s, partySize},
                                   {u"duration_minutes"_s, minutes},
                                   {u"suggestions"_s, suggestions},
                                   {u"tables_state"_s, states}});
}

local_http::HttpAnswer createBooking(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = call.who.restoId;
    const QString key = body.value("idempotency_key"_L1).toString();
    if (!key.isEmpty()) {
        if (const std::optional<QJsonObject> seen = backend.store().find(kReservationKeys, key)) {
            if (const auto row =
                    backend.store().find(kReservations, seen->value("reservation_id"_L1).toString())) {
                return reply::json(reservationAnswer(backend, *row), 201);
            }
        }
    }
    QList<FieldError> errors;
    area::requireText(body, u"customer_name"_s, errors);
    area::requireText(body, u"customer_phone"_s, errors);
    const QDateTime at = reservationInstant(body.value("slot_at"_L1));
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
    const qint64 minutes = body.contains("duration_minutes"_L1)
                               ? body.value("duration_minutes"_L1).toInteger()
                               : (config ? durationFor(*config, partySize) : kReservationDefaultMinutes);
    const QJsonArray tableIds = body.value("table_ids"_L1).toArray();
    const bool force = body.value("force"_L1).toBool();
    if (!force) {
        QJsonArray conflicting;
        int seats = 0;
        for (const QJsonValue& id : tableIds) {
            seats += tableRef(backend, id.toString()).value("nb_places"_L1).toInt();
            if (tableTakenAt(backend, restoId, id.toString(), at, minutes)) {
                conflicting.append(tableRef(backend, id.toString()).value("numero"_L1));
            }
        }
        if (!conflicting.isEmpty()) {
            QJsonArray alternatives;
            for (const DemoSlot& slot : slotsOfDay(backend, restoId, at.toLocalTime().date(), partySize)) {
                if (slot.bestUnit && slot.at != at && slot.at > backend.now()) {
                    const QTime local = slot.at.toLocalTime().time();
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
        if (!tableIds.isEmpty() && seats < partySize) {
            return reply::error(409, u"Table trop petite."_s, u"RESERVATION_TABLE_TOO_SMALL"_s);
        }
    }
    const QString now = reservationIso(backend.now());
    QJsonObject row{{u"id_resto"_s, restoId},
                    {u"status"_s, u"CONFIRMED"_s},
                    {u"source"_s, u"STAFF"_s},
                    {u"reserved_at"_s, reservationIso(at)},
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
    const QString id = DemoStore::newId(u"resa"_s);
    row.insert(u"id"_s, id);
    row.insert(u"reference"_s, QString(u"R-"_s + id.right(4).toUpper()));
    if (body.value("request_card_hold"_L1).toBool()) {
        const bool ready = config && config->value("online_payment_ready"_L1).toBool();
        if (!ready) {
            row.insert(u"hold_link_skipped_reason"_s, u"NOT_AVAILABLE"_s);
        } else if (backend.now().secsTo(at) < 20 * 60) {
            row.insert(u"hold_link_skipped_reason"_s, u"TOO_LATE"_s);
        } else {
            const qint64 ttl = std::min<qint64>(config->value("hold_link_ttl_minutes"_L1).toInteger(45),
                                                (backend.now().secsTo(at) - 900) / 60);
            const double amount = config->value("hold_mode"_L1).toString() == u"FLAT"
                                      ? config->value("hold_amount"_L1).toDouble()
                                      : config->value("hold_amount"_L1).toDouble() * partySize;
            const bool smsFails = body.value("customer_phone"_L1).toString().remove(u' ').endsWith(u"99"_s);
            row.insert(u"status"_s, u"PENDING_CARD"_s);
            row.remove(u"confirmed_at"_s);
            row.remove(u"confirmed_by_user_id"_s);
            row.insert(u"hold_link"_s,
                       holdLinkOf(row, smsFails ? u"FAILED"_s : u"SENT"_s, backend.now(), ttl, amount));
        }
    }
    backend.store().insert(kReservations, row);
    if (!key.isEmpty()) {
        backend.store().insert(kReservationKeys, QJsonObject{{u"id"_s, key}, {u"reservation_id"_s, id}});
    }
    area::pushEvent(backend, restoId, u"reservation_created"_s, QJsonObject{{u"reservation_id"_s, id}});
    return reply::json(reservationAnswer(backend, row), 201);
}

// A status change of a booking, answered with the booking as it now stands.
local_http::HttpAnswer changeBooking(
    DemoBackend& backend, const DemoCall& call, const QString& event,
    const std::function<std::optional<local_http::HttpAnswer>(QJsonObject&)>& apply) {
    if (auto refused = area::refuseWithout(backend, call, kReservationManage)) {
        return *refused;
    }
    std::optional<QJsonObject> row = bookingOf(backend, call);
    if (!row) {
        return reply::notFound(u"Réservation introuvable."_s);
    }
    if (auto refused = apply(*row)) {
        return *refused;
    }
    row->insert(u"updated_at"_s, reservationIso(backend.now()));
    backend.store().replace(kReservations, *row);
    area::pushEvent(backend, call.who.restoId, event, QJsonObject{{u"reservation_id"_s, call.arg(0)}});
    return reply::json(reservationAnswer(backend, *row));
}

void addBookingAction(
    DemoBackend& backend, const QByteArray& method, const QString& action, const QString& event,
    std::function<std::optional<local_http::HttpAnswer>(DemoBackend&, const DemoCall&, QJsonObject&)> apply) {
    DemoBackend* b = &backend;
    backend.route(
        method, u"/reservations/{}/"_s + action, Access::Person, [b, event, apply](const DemoCall& call) {
            return changeBooking(*b, call, event,
                                 [b, &call, &apply](QJsonObject& row) { return apply(*b, call, row); });
        });
}

std::optional<local_http::HttpAnswer> setStatus(DemoBackend& backend, const DemoCall& call, QJsonObject& row,
                                                const QString& status, const QString& stampKey,
                                                const QString& userKey = {}) {
    row.insert(u"status"_s, status);
    row.insert(stampKey, reservationIso(backend.now()));
    if (!userKey.isEmpty()) {
        row.insert(userKey, call.who.userId);
    }
    return std::nullopt;
}

void addBookingActions(DemoBackend& backend) {
    addBookingAction(backend, "PATCH", u"confirm"_s, u"reservation_confirmed"_s,
                     [](DemoBackend& b, const DemoCall& c, QJsonObject& row) {
                         return setStatus(b, c, row, u"CONFIRMED"_s, u"confirmed_at"_s,
                                          u"confirmed_by_user_id"_s);
                     });
    addBookingAction(backend, "PATCH", u"arrived"_s, u"reservation_arrived"_s,
                     [](DemoBackend& b, const DemoCall& c, QJsonObject& row) {
                         return setStatus(b, c, row, u"ARRIVED"_s, u"arrived_at"_s, u"arrived_by_user_id"_s);
                     });
    addBookingAction(backend, "PATCH", u"honor"_s, u"reservation_confirmed"_s,
                     [](DemoBackend& b, const DemoCall& c, QJsonObject& row) {
                         return setStatus(b, c, row, u"HONORED"_s, u"honored_at"_s);
                     });
    addBookingAction(backend, "PATCH", u"no-show"_s, u"reservation_no_show"_s,
                     [](DemoBackend& b, const DemoCall& c, QJsonObject& row) {
                         return setStatus(b, c, row, u"NO_SHOW"_s, u"no_show_at"_s, u"no_show_by_user_id"_s);
                     });
    addBookingAction(backend, "PATCH", u"reject"_s, u"reservation_cancelled"_s,
                     [](DemoBackend& b, const DemoCall& c, QJsonObject& row) {
                         return setStatus(b, c, row, u"REJECTED"_s, u"rejected_at"_s,
                                          u"rejected_by_user_id"_s);
                     });
    addBookingAction(backend, "PATCH", u"cancel"_s, u"reservation_cancelled"_s,
                     [](DemoBackend& b, const DemoCall& c, QJsonObject& row) {
                         const QString reason = c.body().value("reason"_L1).toString();
                         if (!reason.isEmpty()) {
                             row.insert(u"cancellation_reason"_s, reason);
                         }
                         return setStatus(b, c, row, u"CANCELLED"_s, u"cancelled_at"_s,
                                          u"cancelled_by_user_id"_s);
                     });
    addBookingAction(
        backend, "PATCH", u"assign"_s, u"reservation_assigned"_s,
        [](DemoBackend& b, const DemoCall& c, QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
            const QJsonArray ids = c.body().value("table_ids"_L1).toArray();
            const QDateTime at = reservationInstant(row.value("reserved_at"_L1));
            if (!c.body().value("force"_L1).toBool()) {
                for (const QJsonValue& id : ids) {
                    if (tableTakenAt(b, c.who.restoId, id.toString(), at, seatingMinutes(row),
                                     row.value("id"_L1).toString())) {
                        return reply::error(409, u"Table déjà réservée."_s, u"RESERVATION_TABLE_CONFLICT"_s);
                    }
                }
            }
            row.insert(u"table_ids"_s, ids);
            row.insert(u"assigned_at"_s, reservationIso(b.now()));
            row.insert(u"assigned_by_user_id"_s, c.who.userId);
            return std::nullopt;
        });
    addBookingAction(
        backend, "PATCH", u"unassign"_s, u"reservation_assigned"_s,
        [](DemoBackend&, const DemoCall&, QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
            row.insert(u"table_ids"_s, QJsonArray());
            return std::nullopt;
        });
    addBookingAction(
        backend, "POST", u"hold-link"_s, u"reservation_hold_link_sent"_s,
        [](DemoBackend& b, const DemoCall&, QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
            QJsonObject link = row.value("hold_link"_L1).toObject();
            if (link.isEmpty()) {
                return reply::error(409, u"Aucun lien."_s, u"RESERVATION_HOLD_MISSING"_s);
            }
            const int sends = link.value("send_index"_L1).toInt();
            if (sends >= 3) {
                return reply::error(409, u"Trop d'envois."_s, u"RESERVATION_HOLD_LINK_MAX_SENDS"_s);
            }
            link.insert(u"send_index"_s, sends + 1);
            link.insert(u"sms_status"_s, u"SENT"_s);
            link.insert(u"sent_at"_s, reservationIso(b.now()));
            link.remove(u"sms_error"_s);
            row.insert(u"hold_link"_s, link);
            return std::nullopt;
        });
    addBookingAction(
        backend, "PATCH", u"hold-link/waive"_s, u"reservation_confirmed"_s,
        [](DemoBackend& b, const DemoCall& c, QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
            QJsonObject link = row.value("hold_link"_L1).toObject();
            link.insert(u"status"_s, u"REVOKED"_s);
            link.insert(u"revoke_reason"_s, u"WAIVED"_s);
            link.insert(u"revoked_at"_s, reservationIso(b.now()));
            row.insert(u"hold_link"_s, link);
            return setStatus(b, c, row, u"CONFIRMED"_s, u"confirmed_at"_s, u"confirmed_by_user_id"_s);
        });
}

QJsonObject combinationAnswer(DemoBackend& backend, const QJsonObject& row) {
    return withTableRefs(backend, row);
}

void addCombinationRoutes(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/reservations/combinations"_s, Access::Person, [b](const DemoCall& call) {
        QJsonArray list;
        for (const QJsonObject& row : b->store().where(kCombinations, u"id_resto"_s, call.who.restoId)) {
            list.append(combinationAnswer(*b, row));
        }
        return reply::json(list);
    });
    backend.route(
        "GET", u"/reservations/combinations/suggestions"_s, Access::Person, [b](const DemoCall& call) {
            QJsonArray list;
            const QList<QJsonObject> tables = reservableTablesOf(*b, call.who.restoId);
            for (int i = 0; i + 1 < tables.size(); ++i) {
                const QJsonObject& a = tables[i];
                const QJsonObject& n = tables[i + 1];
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
        if (auto refused = area::refuseWithout(*b, call, kReservationManage)) {
            return *refused;
        }
        const QJsonArray ids = call.body().value("table_ids"_L1).toArray();
        if (ids.size() < 2 || ids.size() > 3) {
            return reply::error(422, u"Une combinaison réunit deux ou trois tables."_s,
                                u"RESERVATION_COMBINATION_INVALID"_s);
        }
        QStringList numbers;
        int seats = 0;
        for (const QJsonValue& id : ids) {
            const QJsonObject ref = tableRef(*b, id.toString());
            numbers << QString::number(ref.value("numero"_L1).toInt());
            seats += ref.value("nb_places"_L1).toInt();
        }
        const QString now = reservationIso(b->now());
        const QJsonObject row = b->store().insert(
            kCombinations, QJsonObject{{u"id"_s, DemoStore::newId(u"combo"_s)},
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
        if (auto refused = area::refuseWithout(*b, call, kReservationManage)) {
            return *refused;
        }
        const std::optional<QJsonObject> row =
            b->store().merge(kCombinations, call.arg(0),
                             QJsonObject{{u"is_active"_s, call.body().value("is_active"_L1).toBool()},
                                         {u"updated_at"_s, reservationIso(b->now())}});
        if (!row) {
            return reply::notFound();
        }
        return reply::json(combinationAnswer(*b, *row));
    });
    backend.route("DELETE", u"/reservations/combinations/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kReservationManage)) {
            return *refused;
        }
        b->store().remove(kCombinations, call.arg(0));
        return reply::noContent();
    });
}

}  // namespace

void addReservationsArea(DemoBackend& backend) {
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
        if (auto refused = area::refuseWithout(*b, call, kReservationManage)) {
            return *refused;
        }
        const std::optional<QJsonObject> config = configOf(*b, call.who.restoId);
        if (!config) {
            return reply::notFound(u"Aucune configuration de réservation."_s);
        }
        QJsonObject changes = call.body();
        changes.remove(u"id"_s);
        changes.remove(u"id_resto"_s);
        changes.insert(u"updated_at"_s, reservationIso(b->now()));
        return reply::json(
            *b->store().merge(kReservationConfigs, config->value("id"_L1).toString(), changes));
    });
    backend.route("GET", u"/reservations/availability/day"_s, Access::Signed,
                  [b](const DemoCall& call) { return availabilityDay(*b, call); });
    backend.route("GET", u"/reservations/availability/slot"_s, Access::Signed,
                  [b](const DemoCall& call) { return availabilitySlot(*b, call); });
    addCombinationRoutes(backend);
    backend.route("GET", u"/reservations"_s, Access::Signed,
                  [b](const DemoCall& call) { return listDay(*b, call); });
    backend.route("POST", u"/reservations"_s, Access::Person,
                  [b](const DemoCall& call) { return createBooking(*b, call); });
    backend.route("GET", u"/reservations/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return getOne(*b, call); });
    addBookingActions(backend);
}

}  // namespace tavik::demo
