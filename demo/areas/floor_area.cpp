// The floor: the live map of a restaurant (its floors, tables with their open orders and groups,
// and the drawn plans), a table's live state, a table's placement on the canvas, and the floor
// plans read and written against their revision.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <map>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Answers the floor screens from the demo store. Table rows go through liveTable, which joins a
// row with its orders, bookings and group at request time, so occupancy is worked out on reading
// and not stored; the map and the single-table answer share it and so agree. Plans have rows of
// their own, looked up by restaurant and floor and guarded by a revision number: a client reads
// it, sends it back with its edit, and a stale one is refused. The two write handlers check rights
// and input first, then store, then push floor_plan_changed.
const QString kFloorTables = u"tables"_s;
const QString kFloorOrders = u"commandes"_s;
const QString kFloorPlans = u"floor_plans"_s;
// Upper bound on a geometry in bytes of compact JSON. writeFloorPlan refuses only what exceeds it,
// so exactly 65536 bytes still pass.
constexpr qsizetype kFloorPlanMaxBytes = 65536;

// A missing or non-string field reads as an empty string, which is why callers test isEmpty() and
// not the presence of the key.
QString floorText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// The open order of a table and the time of its last order.
struct TableOrders {
    std::optional<QJsonObject> open;
    QString lastAt;
};

// One pass over the table's orders fills both results. Times are compared as text, which gives
// time order only as long as the stored dates share one ISO-like format and offset.
TableOrders ordersOf(DemoBackend& backend, const QString& tableId) {
    TableOrders orders;
    for (const QJsonObject& order : backend.store().where(kFloorOrders, u"id_table"_s, tableId)) {
        const QString at = floorText(order, "date_heure"_L1);
        // Orders of whatever status count here, so a table can have a last order without an open
        // one. lastAt starts empty, so an order without a date never sets it.
        if (at > orders.lastAt) {
            orders.lastAt = at;
        }
        // With several open orders the latest wins: 12:05 and 12:40 leave the 12:40 one, in
        // whichever order the store returns them. On equal times the first one met stays.
        if (floorText(order, "statut_commande"_L1) == u"OUVERTE"_s &&
            (!orders.open || at > floorText(*orders.open, "date_heure"_L1))) {
            orders.open = order;
        }
    }
    return orders;
}

// The tables of a group, primary first, then by number.
QList<QJsonObject> groupOf(DemoBackend& backend, const QString& restoId, const QString& primaryId) {
    QList<QJsonObject> members;
    // The primary is found by the same query as the others because linkTables writes its own id
    // into its link_primary_table_id; without that it would be missing from its group.
    for (const QJsonObject& t : backend.store().where(kFloorTables, u"link_primary_table_id"_s, primaryId)) {
        if (floorText(t, "id_resto"_L1) == restoId) {
            members.append(t);
        }
    }
    // With tables 5, 6 and 7 and 6 as primary the order is 6, 5, 7. The index in this list is sent
    // as link_position, and linkMembers in floor_links_area.cpp sorts the same way for its own
    // positions, so a change of order has to be made in both.
    std::stable_sort(members.begin(), members.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        const bool aFirst = floorText(a, "id"_L1) == primaryId;
        const bool bFirst = floorText(b, "id"_L1) == primaryId;
        if (aFirst != bFirst) {
            return aFirst;
        }
        return a.value("numero"_L1).toInt() < b.value("numero"_L1).toInt();
    });
    return members;
}

// One table as the live map and the live state read it.
QJsonObject liveTable(DemoBackend& backend, const QJsonObject& row) {
    const QString id = floorText(row, "id"_L1);
    const TableOrders orders = ordersOf(backend, id);
    std::optional<QDateTime> nextBooking;  // the table's next booking (floor_bookings.json)
    // The earliest start is kept whatever order the rows come in, so nothing needs sorting here.
    // Without a booking the optional stays empty and both reservation fields are sent as null.
    for (const QJsonObject& booking : backend.store().where(u"upcoming_bookings"_s, u"id_table"_s, id)) {
        const QDateTime at = area::upcomingBookingAt(backend, booking.value("in_minutes"_L1).toInteger());
        if (!nextBooking || at < *nextBooking) {
            nextBooking = at;
        }
    }
    // Occupied means an open order on this very table, not on another member of its group. Without
    // is_reservable in the row, a counter is not reservable and an ordinary table is;
    // ordering_enabled falls back to true and map_scale to 1.0. reserved_in_minutes is an integer
    // division that truncates: a booking in 150 seconds gives 2, one in 50 seconds gives 0.
    QJsonObject t{
        {u"id"_s, id},
        {u"numero"_s, row.value("numero"_L1)},
        {u"nb_places"_s, row.value("nb_places"_L1)},
        {u"xx"_s, row.value("xx"_L1)},
        {u"yy"_s, row.value("yy"_L1)},
        {u"rotation"_s, row.value("rotation"_L1)},
        {u"map_scale"_s, row.contains("map_scale"_L1) ? row.value("map_scale"_L1) : QJsonValue(1.0)},
        {u"photo_url"_s, row.value("photo_url"_L1)},
        {u"is_comptoir"_s, row.value("is_comptoir"_L1).toBool()},
        {u"numero_comptoir"_s, row.value("numero_comptoir"_L1)},
        {u"is_table_service"_s, row.value("is_table_service"_L1).toBool()},
        {u"payment_mode"_s, row.value("payment_mode"_L1)},
        {u"is_occupied"_s, orders.open.has_value()},
        {u"commande_id"_s, orders.open ? QJsonValue(floorText(*orders.open, "id"_L1)) : QJsonValue()},
        {u"commande_opened_at"_s,
         orders.open ? QJsonValue(floorText(*orders.open, "date_heure"_L1)) : QJsonValue()},
        {u"last_commande_at"_s, orders.lastAt.isEmpty() ? QJsonValue() : QJsonValue(orders.lastAt)},
        {u"is_reservable"_s, row.value("is_reservable"_L1).toBool(!row.value("is_comptoir"_L1).toBool())},
        {u"next_reservation_at"_s, nextBooking ? QJsonValue(area::isoTime(*nextBooking)) : QJsonValue()},
        {u"reserved_in_minutes"_s,
         nextBooking ? QJsonValue(backend.now().secsTo(*nextBooking) / 60) : QJsonValue()},
        {u"ordering_enabled"_s, row.value("ordering_enabled"_L1).toBool(true)},
        {u"manual_status"_s, row.value("manual_status"_L1)},
        {u"manual_status_at"_s, row.value("manual_status_at"_L1)},
        {u"manual_status_by_name"_s, row.value("manual_status_by_name"_L1)},
    };
    const QString primary = floorText(row, "link_primary_table_id"_L1);
    QJsonArray ids, numeros, seats;
    // Stays null for a table without a group; 0 would mean the primary.
    QJsonValue position;
    if (!primary.isEmpty()) {
        // The three lists are filled in one loop over the sorted group, so the same index names
        // the same table in each. With primary 6 and members 5 and 7, table 7 gets position 2.
        const QList<QJsonObject> members = groupOf(backend, floorText(row, "id_resto"_L1), primary);
        for (int i = 0; i < members.size(); ++i) {
            ids.append(floorText(members[i], "id"_L1));
            numeros.append(members[i].value("numero"_L1));
            seats.append(members[i].value("nb_places"_L1));
            if (floorText(members[i], "id"_L1) == id) {
                position = i;
            }
        }
    }
    t.insert(u"link_primary_table_id"_s, primary.isEmpty() ? QJsonValue() : QJsonValue(primary));
    t.insert(u"link_member_table_ids"_s, ids);
    t.insert(u"link_member_numeros"_s, numeros);
    t.insert(u"link_member_nb_places"_s, seats);
    t.insert(u"link_label"_s, row.value("link_label"_L1));
    t.insert(u"link_position"_s, position);
    t.insert(u"link_end_mode"_s, row.value("link_end_mode"_L1));
    return t;
}

// The row's id and restaurant stay out of the answer. The revision has to be in it, because a
// client needs it for its next write.
QJsonObject planAnswer(const QJsonObject& row) {
    return QJsonObject{{u"etage"_s, row.value("etage"_L1)},
                       {u"geometry"_s, row.value("geometry"_L1)},
                       {u"revision"_s, row.value("revision"_L1)},
                       {u"updated_at"_s, row.value("updated_at"_L1)}};
}

// The store is queried by restaurant, so the floor is matched here. A row without etage counts as
// floor 0.
std::optional<QJsonObject> planOf(DemoBackend& backend, const QString& restoId, int etage) {
    for (const QJsonObject& plan : backend.store().where(kFloorPlans, u"id_resto"_s, restoId)) {
        if (plan.value("etage"_L1).toInt() == etage) {
            return plan;
        }
    }
    return std::nullopt;
}

local_http::HttpAnswer tableMap(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    // The map keeps the floors in ascending order and gains one at its first table, so a floor
    // without tables is absent from all_emplacements even when it has a plan.
    std::map<int, QJsonArray> floors;
    int occupied = 0;
    int tables = 0;
    for (const QJsonObject& row : backend.store().where(kFloorTables, u"id_resto"_s, restoId)) {
        const QJsonObject t = liveTable(backend, row);
        floors[row.value("etage"_L1).toInt()].append(t);
        // Counters are listed on the map but left out of both totals: ten tables, three of them
        // occupied, plus an occupied counter give 10 and 3.
        if (!row.value("is_comptoir"_L1).toBool()) {
            ++tables;
            occupied += t.value("is_occupied"_L1).toBool() ? 1 : 0;
        }
    }
    QJsonArray all;
    for (const auto& [etage, rows] : floors) {
        all.append(QJsonObject{{u"etage"_s, etage}, {u"emplacements"_s, rows}});
    }
    QJsonArray plans;
    for (const QJsonObject& plan : backend.store().where(kFloorPlans, u"id_resto"_s, restoId)) {
        plans.append(planAnswer(plan));
    }
    return reply::json(QJsonObject{{u"all_emplacements"_s, all},
                                   {u"total_tables"_s, tables},
                                   {u"total_occupied"_s, occupied},
                                   {u"floor_plans"_s, plans}});
}

local_http::HttpAnswer tableLiveState(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = backend.store().find(kFloorTables, call.arg(0));
    // A table of another restaurant gets the same 404 as an unknown id, so the answer does not
    // tell that it exists.
    if (!row || floorText(*row, "id_resto"_L1) != call.who.restoId) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    return reply::json(liveTable(backend, *row));
}

local_http::HttpAnswer placeTable(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const std::optional<QJsonObject> row = backend.store().find(kFloorTables, call.arg(0));
    if (!row || floorText(*row, "id_resto"_L1) != call.who.restoId) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    // The three values are required together, and the loop gathers the failures instead of
    // stopping at the first, so one answer names the fields to correct. JSON has a single number
    // type, so isDouble() accepts integers too; a number in quotes is refused.
    for (const char* key : {"xx", "yy", "rotation"}) {
        if (!body.value(QLatin1StringView(key)).isDouble()) {
            errors.append({QString::fromLatin1(key), u"Nombre attendu."_s});
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    QJsonObject fields{{u"xx"_s, body.value("xx"_L1)},
                       {u"yy"_s, body.value("yy"_L1)},
                       {u"rotation"_s, body.value("rotation"_L1)},
                       {u"updated_at"_s, area::isoTime(backend.now())}};
    // The scale is optional: when it is absent or not a number it is left out of the merge and no
    // error is raised.
    if (body.value("map_scale"_L1).isDouble()) {
        fields.insert(u"map_scale"_s, body.value("map_scale"_L1));
    }
    backend.store().merge(kFloorTables, call.arg(0), fields);
    // Pushed after the merge, so that a client reloading on the event reads the new placement. A
    // saved plan uses the same event name with etage in place of table_id.
    area::pushEvent(backend, call.who.restoId, u"floor_plan_changed"_s, {{u"table_id"_s, call.arg(0)}});
    return reply::noContent();
}

local_http::HttpAnswer readFloorPlan(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const int etage = call.arg(1).toInt();
    const std::optional<QJsonObject> plan = planOf(backend, restoId, etage);
    // A floor without a stored plan is not an error: it answers an empty geometry at revision 0,
    // the number writeFloorPlan expects for a first save.
    if (!plan) {
        return reply::json(QJsonObject{{u"etage"_s, etage},
                                       {u"geometry"_s, QJsonObject{{u"version"_s, 1}}},
                                       {u"revision"_s, 0},
                                       {u"updated_at"_s, QJsonValue()}});
    }
    return reply::json(planAnswer(*plan));
}

local_http::HttpAnswer writeFloorPlan(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const int etage = call.arg(1).toInt();
    const QJsonObject body = call.body();
    const QJsonValue geometry = body.value("geometry"_L1);
    if (!geometry.isObject() || !body.value("revision"_L1).isDouble()) {
        return reply::invalid({{u"geometry"_s, u"Plan attendu."_s}});
    }
    // The geometry is serialised again in compact form, so spaces and line breaks in the request
    // do not count. The output is UTF-8, where an accented letter takes two bytes.
    if (QJsonDocument(geometry.toObject()).toJson(QJsonDocument::Compact).size() > kFloorPlanMaxBytes) {
        return reply::error(422, u"Le plan est trop volumineux."_s, u"FLOOR_PLAN_TOO_LARGE"_s);
    }
    const std::optional<QJsonObject> stored = planOf(backend, restoId, etage);
    // The client must send the revision it last read. With 3 stored, a write sending 3 is kept as
    // 4, and a second client still sending 3 gets the 409 and has to read again. A floor without a
    // row counts as 0, so its first save becomes revision 1.
    const int current = stored ? stored->value("revision"_L1).toInt() : 0;
    if (body.value("revision"_L1).toInt() != current) {
        return reply::error(409, u"Le plan a été modifié entre-temps."_s, u"FLOOR_PLAN_REVISION_CONFLICT"_s);
    }
    QJsonObject row{{u"id_resto"_s, restoId},
                    {u"etage"_s, etage},
                    {u"revision"_s, current + 1},
                    {u"geometry"_s, geometry},
                    {u"updated_at"_s, area::isoTime(backend.now())}};
    // The stored row's id is carried over so that the save replaces that row and the floor keeps a
    // single plan. A first save takes back the row that insert returns and answers from it.
    if (stored) {
        row.insert(u"id"_s, stored->value("id"_L1));
        backend.store().replace(kFloorPlans, row);
    } else {
        row = backend.store().insert(kFloorPlans, row);
    }
    area::pushEvent(backend, restoId, u"floor_plan_changed"_s, {{u"etage"_s, etage}});
    return reply::json(planAnswer(row));
}

}  // namespace

// The handlers keep a pointer to the backend, so it must outlive its routes. The {} parts of a
// path arrive as call.arg(0) and call.arg(1), in order. The reads ask for Access::Signed, while
// the two writes ask for Access::Person and then check for a manager themselves.
void addFloorArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/tables/map/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return tableMap(*b, call); });
    backend.route("GET", u"/tables/{}/live"_s, Access::Signed,
                  [b](const DemoCall& call) { return tableLiveState(*b, call); });
    backend.route("PUT", u"/tables/placement/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return placeTable(*b, call); });
    backend.route("GET", u"/floor-plans/{}/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return readFloorPlan(*b, call); });
    backend.route("PUT", u"/floor-plans/{}/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return writeFloorPlan(*b, call); });
}

}  // namespace tavik::demo
