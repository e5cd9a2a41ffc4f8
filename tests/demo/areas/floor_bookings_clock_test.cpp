// The live map's coming bookings as the restaurant's clock goes on: each comes nearer by the
// minutes that passed, on the map and in the table's bookings dialog alike, its start staying put;
// a quarter of an hour after it began, it comes back a cycle later.

#include <gtest/gtest.h>

#include "areas/area_support.h"
#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
namespace area = tavik::demo::area;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

struct Booking {
    QDateTime at;
    qint64 minutes = -1;
};

// The table's next booking as the live map reads it.
Booking onTheMap(DemoHttp& owner, const QString& tableId) {
    const QJsonObject map = owner.object(u"/tables/map/resto-bistrot-halles"_s);
    for (const QJsonValue& floor : map["all_emplacements"_L1].toArray()) {
        for (const QJsonValue& table : floor["emplacements"_L1].toArray()) {
            if (table["id"_L1].toString() == tableId) {
                return {QDateTime::fromString(table["next_reservation_at"_L1].toString(), Qt::ISODateWithMs),
                        table["reserved_in_minutes"_L1].toInteger(-1)};
            }
        }
    }
    return {};
}

// The table's first coming booking as its bookings dialog lists it.
Booking inTheDialog(DemoHttp& owner, const QString& tableId) {
    const auto [status, body] = owner.get(u"/reservations/tables/"_s + tableId + u"/upcoming"_s);
    EXPECT_EQ(status, 200);
    const QJsonArray list = QJsonDocument::fromJson(body).array();
    if (list.isEmpty()) {
        return {};
    }
    return {QDateTime::fromString(list[0]["reserved_at"_L1].toString(), Qt::ISODateWithMs),
            list[0]["reserved_in_minutes"_L1].toInteger(-1)};
}

TEST(DemoFloorBookingsClock, AComingBookingComesNearerAsTheClockGoesOn) {
    DemoOptions options;
    options.startAt = area::serviceDayStart(QDateTime::currentDateTime()).addSecs(3 * 3600);
    DemoBackend backend(options);
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QDateTime start = backend.startedAt();
    const struct {
        const char* what;
        qint64 minutesSinceStart;
        QString table;
        qint64 minutesAhead;  // the next booking's, from the seed's 45, 420 (table 4) and 95 (table 21)
    } rows[] = {
        {"table 4 at the start", 0, u"table-halles-4"_s, 45},
        {"table 21 at the start", 0, u"table-halles-21"_s, 95},
        {"table 4 thirteen minutes on", 13, u"table-halles-4"_s, 32},
        {"table 21 thirteen minutes on", 13, u"table-halles-21"_s, 82},
        {"table 4 as its booking begins", 45, u"table-halles-4"_s, 0},
        {"table 4 once its booking is long begun: the evening's", 63, u"table-halles-4"_s, 357},
        {"table 21 a quarter-hour after its booking: back a cycle later", 111, u"table-halles-21"_s,
         area::kBookingCycleHours * 60 - 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Half a minute early: the whole minutes ahead read the same while the clock runs on.
        backend.setClock(start.addSecs(row.minutesSinceStart * 60 - 30));
        const Booking map = onTheMap(owner, row.table);
        const Booking dialog = inTheDialog(owner, row.table);
        EXPECT_EQ(map.minutes, row.minutesAhead);
        EXPECT_EQ(dialog.minutes, row.minutesAhead);
        EXPECT_EQ(map.at, dialog.at);
        EXPECT_EQ(map.at, start.addSecs((row.minutesSinceStart + row.minutesAhead) * 60))
            << "its start stays put";
    }
}

}  // namespace
