// A guest's calls carry no token: the demo ties the ids each one names (client, line, order,
// table) to one table's order, so that ids taken from another table's cart are refused while the
// guest's own go through.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

// Sends a list of guest calls to a demo backend, each first with an id of another table's and then
// with the guest's own ids, and compares the two statuses. TwoTables opens the orders over HTTP,
// and each case builds its calls from the ids it holds at that moment. One backend and one pair of
// tables serve the whole list, so what an accepted call changes is still there for the cases after
// it. Once the list is done, the other table's line is read straight from the store. A second test
// starts a new backend and looks only at the form of the ids given out.
const QString kResto = u"resto-bistrot-halles"_s;
// Shared by newLine and the calls that delete by product, so a line made by newLine is one that
// such a delete can match.
const QString kProduct = u"prod-cafe"_s;

// Two tables that order without the staff, each with its open order, one guest and a line.
struct TwoTables {
    // The members are initialised before this body runs, so http is ready and both tables already
    // have their tableId. The steps must keep their order: the order needs the table, the guest
    // needs the order, and the line needs the guest. The loop takes addresses so that the ids land
    // in the members and not in copies.
    explicit TwoTables(DemoBackend& backend) : http(backend) {
        for (Table* table : {&own, &other}) {
            table->orderId =
                idOf(http.post(u"/commandes/"_s, {{u"id_table"_s, table->tableId}}), "id_commande");
            table->clientId = idOf(
                http.post(u"/clients/"_s, {{u"id_commande"_s, table->orderId}, {u"nom"_s, u"Léa"_s}}), "id");
            table->lineId = newLine(*table);
        }
    }

    // One table's ids, filled from left to right as the constructor goes. own and other are
    // initialised by position with a single string, so tableId has to stay the first field.
    struct Table {
        QString tableId;
        QString orderId;
        QString clientId;
        QString lineId;
    };

    // Adds a new line at every call, with the guest as both the one who orders and the one who
    // pays. Cases that consume or alter a line call this for a fresh one, which leaves the table's
    // lineId alone for later cases.
    QString newLine(const Table& table) {
        return idOf(http.post(u"/contenir/"_s, {{u"id_client"_s, table.clientId},
                                                {u"id_client_payeur"_s, table.clientId},
                                                {u"id_produit"_s, kProduct},
                                                {u"is_menu"_s, false}}),
                    "id");
    }

    // Takes a status and body pair and returns the string under key. A body that is not JSON, or
    // has no such string, gives an empty id and not an error, so the status check is what reports
    // a failed set-up call.
    static QString idOf(const std::pair<int, QByteArray>& answer, const char* key) {
        // Not fatal, because gtest's ASSERT macros need a function returning void: after a 404,
        // say, the failure is recorded with the body and the set-up carries on.
        EXPECT_LT(answer.first, 300) << answer.second.toStdString();
        return QJsonDocument::fromJson(answer.second).object().value(QLatin1StringView(key)).toString();
    }

    DemoHttp http;
    Table own{u"table-halles-23"_s};
    Table other{u"table-halles-24"_s};
};

// One request before it is sent. The GET and DELETE cases put their ids in query and leave body
// empty; the POST and PATCH cases pass an empty query and fill body.
struct GuestCall {
    QByteArray verb;
    QString path;
    DemoHttp::Query query;
    QJsonObject body;
};

// The calls are functions and not ready-made values because some own calls add a line while they
// are being built. Made in advance, those lines would all exist before the first case ran.
struct GuestIdsCase {
    const char* what;
    // The call with one id of the other table's; the same call with the guest's own ids.
    std::function<GuestCall(TwoTables&)> foreign;
    std::function<GuestCall(TwoTables&)> own;
    // Rarely the same for two kinds of call: here 200 goes with reads and a hosted payment, 201
    // with creations, 204 with deletions and updates, and 409 with the one own call that is
    // refused.
    int ownStatus;
};

// The order of the cases matters, since they share one cart: a new case that changes the guest's
// lines should make its own with newLine and not count on what earlier ones left.
std::vector<GuestIdsCase> guestIdsCases() {
    using T = TwoTables;
    return {
        {"the shared cart of an order read at another table",
         [](T& t) {
             // The table is the guest's own and only the order is foreign, so the 403 has to come
             // from comparing the two: each id exists when taken alone.
             return GuestCall{"GET",
                              u"/contenir/shared-cart-details/"_s,
                              {{u"commande_id"_s, t.other.orderId}, {u"id_table"_s, t.own.tableId}}};
         },
         [](T& t) {
             return GuestCall{"GET",
                              u"/contenir/shared-cart-details/"_s,
                              {{u"commande_id"_s, t.own.orderId}, {u"id_table"_s, t.own.tableId}}};
         },
         200},
        {"another table's guest's wish list",
         [](T& t) {
             return GuestCall{"GET",
                              u"/contenir/panier-secondaire-details/"_s,
                              {{u"client_id"_s, t.other.clientId},
                               {u"id_table"_s, t.own.tableId},
                               {u"id_resto"_s, kResto}}};
         },
         [](T& t) {
             return GuestCall{
                 "GET",
                 u"/contenir/panier-secondaire-details/"_s,
                 {{u"client_id"_s, t.own.clientId}, {u"id_table"_s, t.own.tableId}, {u"id_resto"_s, kResto}}};
         },
         200},
        {"a line put on another table's guest's bill",
         [](T& t) {
             // The line would go in the guest's own cart; only the payer is foreign. Checking
             // id_client alone would let this through.
             return GuestCall{"POST",
                              u"/contenir/"_s,
                              {},
                              {{u"id_client"_s, t.own.clientId},
                               {u"id_client_payeur"_s, t.other.clientId},
                               {u"id_produit"_s, kProduct},
                               {u"is_menu"_s, false}}};
         },
         [](T& t) {
             return GuestCall{"POST",
                              u"/contenir/"_s,
                              {},
                              {{u"id_client"_s, t.own.clientId},
                               {u"id_client_payeur"_s, t.own.clientId},
                               {u"id_produit"_s, kProduct},
                               {u"is_menu"_s, false}}};
         },
         201},
        {"another table's line deleted in its own table's name",
         [](T& t) {
             // Two ids are foreign here, and they agree with each other: the line does belong to
             // the table named. Only the client gives the call away, so comparing the line with
             // the table is not enough.
             return GuestCall{"DELETE",
                              u"/contenir/client-panier/"_s,
                              {{u"id_ligne"_s, t.other.lineId},
                               {u"id_client"_s, t.own.clientId},
                               {u"id_table"_s, t.other.tableId}}};
         },
         [](T& t) {
             // Deletes a line made for the purpose, because the cancellation case further down
             // still names own.lineId.
             return GuestCall{"DELETE",
                              u"/contenir/client-panier/"_s,
                              {{u"id_ligne"_s, t.newLine(t.own)},
                               {u"id_client"_s, t.own.clientId},
                               {u"id_table"_s, t.own.tableId}}};
         },
         204},
        {"another table's guest's product taken off from this table",
         [](T& t) {
             return GuestCall{"DELETE",
                              u"/contenir/delete-by-product/"_s,
                              {{u"id_produit"_s, kProduct},
                               {u"id_client"_s, t.other.clientId},
                               {u"id_table"_s, t.own.tableId}}};
         },
         [](T& t) {
             // The returned id is dropped, as the call names a product and not a line. The line
             // only makes sure there is something to take off.
             t.newLine(t.own);
             return GuestCall{"DELETE",
                              u"/contenir/delete-by-product/"_s,
                              {{u"id_produit"_s, kProduct},
                               {u"id_client"_s, t.own.clientId},
                               {u"id_table"_s, t.own.tableId}}};
         },
         204},
        {"another table's line kept for later from this table",
         [](T& t) {
             return GuestCall{"PATCH",
                              u"/contenir/panier_secondaire"_s,
                              {},
                              {{u"contenir_id"_s, t.other.lineId}, {u"table_id"_s, t.own.tableId}}};
         },
         [](T& t) {
             return GuestCall{"PATCH",
                              u"/contenir/panier_secondaire"_s,
                              {},
                              {{u"contenir_id"_s, t.newLine(t.own)}, {u"table_id"_s, t.own.tableId}}};
         },
         204},
        {"another table's order sent to the kitchen for this table's guest",
         [](T& t) {
             // No table is named in this call, so the order can only be held against the client.
             return GuestCall{"PATCH",
                              u"/contenir/preparation"_s,
                              {},
                              {{u"commande_id"_s, t.other.orderId},
                               {u"scope"_s, u"COMMAND_CLIENT_PANIER"_s},
                               {u"client_id"_s, t.own.clientId}}};
         },
         [](T& t) {
             // Puts a line in the cart first, so that there is something to send whatever the
             // cases before have removed or set aside.
             t.newLine(t.own);
             return GuestCall{"PATCH",
                              u"/contenir/preparation"_s,
                              {},
                              {{u"commande_id"_s, t.own.orderId},
                               {u"scope"_s, u"COMMAND_CLIENT_PANIER"_s},
                               {u"client_id"_s, t.own.clientId}}};
         },
         204},
        {"another table's line settled as free",
         [](T& t) {
             // The foreign line is the same product as the own one, so it is not free either.
             // Getting 403 here and 409 below shows that ownership is judged before the price.
             return GuestCall{"POST",
                              u"/customer-payment/pay-offert"_s,
                              {},
                              {{u"commande_id"_s, t.own.orderId},
                               {u"client_id"_s, t.own.clientId},
                               {u"line_ids"_s, QJsonArray{t.other.lineId}}}};
         },
         // Its own line costs something: refused for that, not for whose it is.
         [](T& t) {
             return GuestCall{"POST",
                              u"/customer-payment/pay-offert"_s,
                              {},
                              {{u"commande_id"_s, t.own.orderId},
                               {u"client_id"_s, t.own.clientId},
                               {u"line_ids"_s, QJsonArray{t.newLine(t.own)}}}};
         },
         409},
        {"a bill read at another table",
         [](T& t) {
             // The reverse of the cart case: client and order belong together, and the table is
             // the odd one out.
             return GuestCall{"GET",
                              u"/contenir/shared-addition-details/"_s,
                              {{u"client_id"_s, t.own.clientId},
                               {u"commande_id"_s, t.own.orderId},
                               {u"id_table"_s, t.other.tableId},
                               {u"for_remise"_s, u"false"_s}}};
         },
         [](T& t) {
             return GuestCall{"GET",
                              u"/contenir/shared-addition-details/"_s,
                              {{u"client_id"_s, t.own.clientId},
                               {u"commande_id"_s, t.own.orderId},
                               {u"id_table"_s, t.own.tableId},
                               {u"for_remise"_s, u"false"_s}}};
         },
         200},
        {"another table's line paid on this order",
         [](T& t) {
             return GuestCall{"POST",
                              u"/customer-payment/pay"_s,
                              {},
                              {{u"client_id"_s, t.own.clientId},
                               {u"commande_id"_s, t.own.orderId},
                               {u"line_ids"_s, QJsonArray{t.other.lineId}},
                               {u"pourboire_montant"_s, u"0"_s},
                               {u"return_url"_s, u"http://127.0.0.1:1/x/client/addition"_s}}};
         },
         [](T& t) {
             return GuestCall{"POST",
                              u"/customer-payment/pay"_s,
                              {},
                              {{u"client_id"_s, t.own.clientId},
                               {u"commande_id"_s, t.own.orderId},
                               {u"line_ids"_s, QJsonArray{t.newLine(t.own)}},
                               {u"pourboire_montant"_s, u"0"_s},
                               {u"return_url"_s, u"http://127.0.0.1:1/x/client/addition"_s}}};
         },
         200},
        {"the pick-up codes of another table's order",
         [](T& t) {
             return GuestCall{"GET",
                              u"/contenir/shared-counter-pickup/"_s,
                              {{u"commande_id"_s, t.other.orderId},
                               {u"id_resto"_s, kResto},
                               {u"id_table"_s, t.own.tableId}}};
         },
         [](T& t) {
             return GuestCall{"GET",
                              u"/contenir/shared-counter-pickup/"_s,
                              {{u"commande_id"_s, t.own.orderId},
                               {u"id_resto"_s, kResto},
                               {u"id_table"_s, t.own.tableId}}};
         },
         200},
        {"a waiter called for another table's guest",
         [](T& t) {
             // Table and order agree, so the client has to be checked against them as well, not
             // merely exist.
             return GuestCall{"POST",
                              u"/service-requests/"_s,
                              {},
                              {{u"id_resto"_s, kResto},
                               {u"id_table"_s, t.own.tableId},
                               {u"id_commande"_s, t.own.orderId},
                               {u"id_client"_s, t.other.clientId},
                               {u"request_type"_s, u"NEED_WATER"_s}}};
         },
         [](T& t) {
             return GuestCall{"POST",
                              u"/service-requests/"_s,
                              {},
                              {{u"id_resto"_s, kResto},
                               {u"id_table"_s, t.own.tableId},
                               {u"id_commande"_s, t.own.orderId},
                               {u"id_client"_s, t.own.clientId},
                               {u"request_type"_s, u"NEED_WATER"_s}}};
         },
         201},
        {"a cancellation asked in another table's guest's name",
         [](T& t) {
             // The line and its order are the guest's own and only the requester is foreign. This
             // is the case that needs own.lineId from the constructor to be still there.
             return GuestCall{"POST",
                              u"/cancel-requests/"_s,
                              {},
                              {{u"id_contenir"_s, t.own.lineId},
                               {u"id_commande"_s, t.own.orderId},
                               {u"requested_by_client_id"_s, t.other.clientId},
                               {u"reason"_s, u"Trop long"_s}}};
         },
         [](T& t) {
             return GuestCall{"POST",
                              u"/cancel-requests/"_s,
                              {},
                              {{u"id_contenir"_s, t.own.lineId},
                               {u"id_commande"_s, t.own.orderId},
                               {u"requested_by_client_id"_s, t.own.clientId},
                               {u"reason"_s, u"Trop long"_s}}};
         },
         201},
    };
}

// Uses EXPECT inside the loop so that one wrong status does not hide the cases after it;
// SCOPED_TRACE names the case that failed.
TEST(DemoGuestCallIds, RefusesIdsOfAnotherTablesOrderAndTakesTheGuestsOwn) {
    DemoBackend backend(DemoOptions{});
    TwoTables tables(backend);
    // Stops at once on an empty id: the foreign calls would name no line, and the final look-up
    // would have nothing to find.
    ASSERT_FALSE(tables.other.lineId.isEmpty());
    const auto send = [&](const GuestCall& call) {
        return tables.http.request(call.verb, call.path, call.query, call.body);
    };
    for (const GuestIdsCase& c : guestIdsCases()) {
        SCOPED_TRACE(c.what);
        // The foreign call is answered before c.own builds its call, so a line added by the own
        // call cannot affect the refusal.
        const auto [foreignStatus, foreignBody] = send(c.foreign(tables));
        // Exactly 403, so that a call turned down for another reason, such as 404 for an unknown
        // id, does not pass as a refusal of ownership.
        EXPECT_EQ(foreignStatus, 403) << foreignBody.toStdString();
        const auto [ownStatus, ownBody] = send(c.own(tables));
        EXPECT_EQ(ownStatus, c.ownStatus) << ownBody.toStdString();
    }
    // Nothing of the other table's changed: its line is still in its guest's cart, unpaid.
    const std::optional<QJsonObject> line = backend.store().find(u"contenir"_s, tables.other.lineId);
    // Fails if one of the delete calls removed the line, and must come before the optional is
    // dereferenced.
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->value("statut"_L1).toString(), u"PANIER"_s);
    // toBool gives false for a missing field too, so this and the check on paye accept a line that
    // never had the flag.
    EXPECT_FALSE(line->value("panier_secondaire"_L1).toBool());
    EXPECT_FALSE(line->value("paye"_L1).toBool());
    EXPECT_EQ(line->value("id_client_payeur"_L1).toString(), tables.other.clientId);
}

// What a guest is given to name their order, themselves and their lines cannot be worked out from
// what another table sees.
TEST(DemoGuestCallIds, NewOrdersGuestsAndLinesGetUnguessableIds) {
    DemoBackend backend(DemoOptions{});
    TwoTables tables(backend);
    // Both tables are covered, which gives six ids: an order, a guest and a line for each.
    for (const QString& id : {tables.own.orderId, tables.own.clientId, tables.own.lineId,
                              tables.other.orderId, tables.other.clientId, tables.other.lineId}) {
        SCOPED_TRACE(id.toStdString());
        // A random UUID after the kind's prefix: 122 random bits.
        const QString random = id.section(u'-', 1);
        // section drops what stands before the first dash and keeps the rest, dashes included:
        // "x-1b4e28ba-…" leaves "1b4e28ba-…". A prefix with a dash of its own would break this,
        // and the text would parse to a null UUID.
        EXPECT_FALSE(QUuid::fromString(random).isNull());
        EXPECT_EQ(QUuid::fromString(random).version(), QUuid::Random);
    }
}

}  // namespace
