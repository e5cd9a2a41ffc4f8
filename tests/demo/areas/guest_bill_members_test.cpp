// Who a guest's bill lists: each member of the table with what they still owe. A member who has
// paid all they ordered owes nothing and is left out, where an empty cart under their name would
// say they ordered nothing; a member who has ordered nothing yet, or still owes a line, stays.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

QJsonObject guestBillAnswer(const std::pair<int, QByteArray>& answer) {
    return QJsonDocument::fromJson(answer.second).object();
}

TEST(DemoGuestBillMembers, AMemberWhoPaidAllTheyOrderedIsLeftOutTheOthersStay) {
    DemoBackend backend(DemoOptions{});
    DemoHttp http(backend);
    const QString orderId =
        guestBillAnswer(http.post(u"/commandes/"_s, {{u"id_table"_s, u"table-halles-23"_s}}))
            .value("id_commande"_L1)
            .toString();
    ASSERT_FALSE(orderId.isEmpty());
    const auto member = [&](const QString& name) {
        return guestBillAnswer(http.post(u"/clients/"_s, {{u"id_commande"_s, orderId}, {u"nom"_s, name}}))
            .value("id"_L1)
            .toString();
    };
    const auto order = [&](const QString& clientId, bool paid) {
        const QString lineId = guestBillAnswer(http.post(u"/contenir/"_s, {{u"id_client"_s, clientId},
                                                                           {u"id_client_payeur"_s, clientId},
                                                                           {u"id_produit"_s, u"prod-cafe"_s},
                                                                           {u"is_menu"_s, false}}))
                                   .value("id"_L1)
                                   .toString();
        std::optional<QJsonObject> line = backend.store().find(u"contenir"_s, lineId);
        ASSERT_TRUE(line) << clientId.toStdString();
        if (paid) {
            line->insert(u"paye"_s, true);
            backend.store().replace(u"contenir"_s, *line);
        }
    };
    struct Member {
        const char* name;
        QList<bool> paidLines;  // one entry per line ordered: paid or not
        int linesOnTheBill;     // -1: not on the bill
    };
    const Member members[] = {
        {"Léa, who has ordered nothing yet", {}, 0},
        {"Hugo, who paid his one line", {true}, -1},
        {"Inès, who paid both her lines", {true, true}, -1},
        {"Ελένη, who paid one line of two", {true, false}, 1},
        {"花子, who has paid nothing", {false, false}, 2},
    };
    QHash<QString, const Member*> byId;
    for (const Member& m : members) {
        const QString id = member(QString::fromUtf8(m.name));
        ASSERT_FALSE(id.isEmpty()) << m.name;
        byId.insert(id, &m);
        for (const bool paid : m.paidLines) {
            order(id, paid);
        }
    }
    // The bill as each member reads it is the same bill.
    for (auto asker = byId.cbegin(); asker != byId.cend(); ++asker) {
        const auto [status, body] = http.get(u"/contenir/shared-addition-details/"_s,
                                             {{u"client_id"_s, asker.key()}, {u"commande_id"_s, orderId}});
        ASSERT_EQ(status, 200) << body.toStdString();
        QHash<QString, int> listed;
        for (const QJsonValue& section : guestBillAnswer({status, body}).value("sections"_L1).toArray()) {
            listed.insert(section[u"client_id"_s].toString(), int(section[u"items"_s].toArray().size()));
        }
        for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
            EXPECT_EQ(listed.value(it.key(), -1), it.value()->linesOnTheBill)
                << it.value()->name << ", read by " << asker.value()->name;
        }
    }
}

}  // namespace
