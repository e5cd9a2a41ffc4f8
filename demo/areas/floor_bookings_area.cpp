// The coming bookings of a table, for the live map's bookings dialog: each seeded booking begins
// its 'in_minutes' after the demo started and comes nearer with the clock (upcomingBookingAt).

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Answers one table's bookings, soonest first. The rows hold an offset in minutes and no date, so
// the handler turns it into a time for sorting and again for the answer, and the minutes left are
// counted from the backend's clock. Nothing is written.
const QString kUpcomingBookings = u"upcoming_bookings"_s;

local_http::HttpAnswer upcomingBookings(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> table = backend.store().find(u"tables"_s, call.arg(0));
    // The restaurant is checked before the bookings are read, so another restaurant's table
    // answers as an unknown one. A table without bookings gets an empty list, not an error.
    if (!table || table->value("id_resto"_L1).toString() != call.who.restoId) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    QList<QJsonObject> rows = backend.store().where(kUpcomingBookings, u"id_table"_s, call.arg(0));
    const auto beginsAt = [&backend](const QJsonObject& row) {
        return area::upcomingBookingAt(backend, row.value("in_minutes"_L1).toInteger());
    };
    // std::sort is not stable: bookings that begin at the same time may come in either order.
    std::sort(rows.begin(), rows.end(),
              [&](const QJsonObject& a, const QJsonObject& b) { return beginsAt(a) < beginsAt(b); });
    QJsonArray list;
    for (const QJsonObject& row : rows) {
        const QDateTime at = beginsAt(row);
        // The minutes left are truncated as in liveTable: a booking seeded at 90 reads 60 half an
        // hour after the start.
        list.append(QJsonObject{{u"id"_s, row.value("id"_L1)},
                                {u"reference"_s, row.value("reference"_L1)},
                                {u"reserved_at"_s, area::isoTime(at)},
                                {u"reserved_in_minutes"_s, backend.now().secsTo(at) / 60},
                                {u"party_size"_s, row.value("party_size"_L1)},
                                {u"customer_name"_s, row.value("customer_name"_L1)},
                                {u"status"_s, row.value("status"_L1)},
                                {u"placement_status"_s, row.value("placement_status"_L1)}});
    }
    return reply::json(list);
}

}  // namespace

void addFloorBookingsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/reservations/tables/{}/upcoming"_s, Access::Signed,
                  [b](const DemoCall& call) { return upcomingBookings(*b, call); });
}

}  // namespace tavik::demo
