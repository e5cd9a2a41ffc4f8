// A guest's hosted payment names the lines it pays: one naming none is refused with its own code,
// which the guest's page turns into words, and no payment page is opened for it.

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

// Opens an order with a guest and one line over HTTP, then asks for its payment twice, first with
// an empty list of lines and then with that line. The helper reads only the body and ignores the
// status, so a failed call shows up as an empty id or field. The rows of client_web_checkouts,
// counted around the refused call, tell whether a payment was started.
QJsonObject guestPayAnswer(const std::pair<int, QByteArray>& answer) {
    return QJsonDocument::fromJson(answer.second).object();
}

TEST(DemoGuestPayNoLine, IsRefusedWithItsCodeAndOpensNoPage) {
    DemoBackend backend(DemoOptions{});
    DemoHttp http(backend);
    const QString orderId =
        guestPayAnswer(http.post(u"/commandes/"_s, {{u"id_table"_s, u"table-halles-23"_s}}))
            .value("id_commande"_L1)
            .toString();
    const QString clientId =
        guestPayAnswer(http.post(u"/clients/"_s, {{u"id_commande"_s, orderId}, {u"nom"_s, u"Léa"_s}}))
            .value("id"_L1)
            .toString();
    // Without a guest, the payment could be refused for a reason other than its empty list.
    ASSERT_FALSE(clientId.isEmpty());
    const QString lineId = guestPayAnswer(http.post(u"/contenir/"_s, {{u"id_client"_s, clientId},
                                                                      {u"id_client_payeur"_s, clientId},
                                                                      {u"id_produit"_s, u"prod-cafe"_s},
                                                                      {u"is_menu"_s, false}}))
                               .value("id"_L1)
                               .toString();
    // Both payments differ in line_ids alone, so the list explains the different answers.
    const auto pay = [&](const QJsonArray& lines) {
        return http.post(u"/customer-payment/pay"_s, {{u"client_id"_s, clientId},
                                                      {u"commande_id"_s, orderId},
                                                      {u"line_ids"_s, lines},
                                                      {u"pourboire_montant"_s, u"0.00"_s},
                                                      {u"return_url"_s, u"/client/addition"_s}});
    };
    // Counted beforehand and compared later, so rows already in the store do not matter.
    const qsizetype sessions = backend.store().rows(u"client_web_checkouts"_s).size();
    // The field is sent as an empty array, not left out.
    const auto nothing = pay({});
    EXPECT_EQ(nothing.first, 422) << nothing.second.toStdString();
    EXPECT_TRUE(nothing.second.contains("PAYMENT_NO_LINES")) << nothing.second.toStdString();
    EXPECT_EQ(backend.store().rows(u"client_web_checkouts"_s).size(), sessions);
    // The guest's own line pays as before.
    const auto one = pay({lineId});
    EXPECT_EQ(one.first, 200) << one.second.toStdString();
    // A missing checkout_url also reads as empty, so status 200 alone is not enough.
    EXPECT_FALSE(guestPayAnswer(one).value("checkout_url"_L1).toString().isEmpty());
}

}  // namespace
