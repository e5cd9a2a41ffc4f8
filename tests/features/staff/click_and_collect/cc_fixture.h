/*
 * Gives the click-and-collect tests one fixed moment and the JSON builders that go with it, so
 * that a test spells out just the fields it is about. The builders' default dates belong to the
 * day that start() sets on the clock; a change to one has to be made to the other.
 */
#pragma once

// Click-and-collect screens over the stand-in back-end (restaurant "r1"), the fake clock at 12:00
// on Friday 6 March 2026 (Paris), and the orders and settings as the server writes them.

#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::click_and_collect::test_cc {

inline const QDate kCcDay(2026, 3, 6);

// The id also makes the displayed code, "0042" giving "C-0042", while the numeric order number is
// 42 for every order.
inline QJsonObject ccOrderJson(const QString& id, const QString& statut, double total,
                               const QString& at = QStringLiteral("2026-03-06T11:05:00Z")) {
    return QJsonObject{{"id", id},
                       {"numero_commande", 42},
                       {"numero_commande_code", QString(QStringLiteral("C-") + id)},
                       {"date_heure", at},
                       {"total", total},
                       {"statut_commande", "OUVERTE"},
                       {"statut_cc", statut},
                       {"nb_articles", 3},
                       {"pickup_code", "K7P2"},
                       {"client_nom", "Léa"},
                       {"client_tel", "+33612345678"}};
}

// A negative total means the items are the whole day; a page of a longer day passes the real
// count, such as 200 items with a total of 250.
inline QJsonObject ccDayJson(const QJsonArray& items, int total = -1, int offset = 0,
                             const QString& date = QStringLiteral("2026-03-06")) {
    return QJsonObject{{"items", items},
                       {"total", total < 0 ? int(items.size()) : total},
                       {"offset", offset},
                       {"limit", 200},
                       {"date", date}};
}

// By default no counter table is set, as both its id and its number are null.
inline QJsonObject ccConfigJson(int prep = 20, const QJsonValue& counter = QJsonValue::Null,
                                const QJsonValue& numero = QJsonValue::Null) {
    return QJsonObject{
        {"id_resto", "r1"},
        {"enabled", true},
        {"service_windows", QJsonArray{QJsonObject{{"weekday", 1}, {"start", "11:30"}, {"end", "14:30"}}}},
        {"prep_time_minutes", prep},
        {"id_table_comptoir", counter},
        {"comptoir_numero", numero},
        {"pickup_message", "Retrait à l'entrée"}};
}

class ClickAndCollectTest : public test::StaffScreenTest {
  protected:
    void start(PermissionSet permissions = {PermissionCode::clickCollectRead,
                                            PermissionCode::clickCollectManage},
               QSize size = {1280, 800}) {
        // Noon is local time converted to UTC, so with Paris as the local zone the session starts
        // at 11:00 UTC.
        StaffScreenTest::start(std::move(permissions), size, QDateTime(kCcDay, QTime(12, 0)).toUTC());
    }
};

}  // namespace tavik::click_and_collect::test_cc
