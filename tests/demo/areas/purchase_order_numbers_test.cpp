// Purchase orders and their receipts are numbered in the year of their own date, the seed's as the
// ones made that day, around the new year: on New Year's Eve every seeded order is of the year that
// ends, two days later the seed's orders of 1 and 2 January are of the new one, and an order made
// then follows them; the receipts and the e-invoices that name an order or a receipt name its
// number. A partly received order keeps its expected delivery.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace purchase_order_numbers {

const QString kResto = u"resto-bistrot-halles"_s;

// The year a number names ("BC-2027-003" -> 2027), 0 when it names none.
int yearOf(const QString& numero) {
    const QStringList parts = numero.split(u'-');
    return parts.size() == 3 ? parts[1].toInt() : 0;
}

int localYear(const QJsonValue& iso) {
    return QDateTime::fromString(iso.toString(), Qt::ISODateWithMs).toLocalTime().date().year();
}

struct NewYearCase {
    const char* when;
    QDateTime startAt;  // local time
    int yearOfNewOrders;
};

class PurchaseOrderNumbers : public ::testing::TestWithParam<NewYearCase> {};

TEST_P(PurchaseOrderNumbers, EachOrderAndReceiptIsNumberedInTheYearOfItsDate) {
    const NewYearCase& c = GetParam();
    DemoOptions options;
    options.startAt = c.startAt;
    DemoBackend backend(options);
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);

    const auto [status, body] = owner.get(u"/bons-commande-fournisseur/by-resto/"_s + kResto);
    ASSERT_EQ(status, 200);
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonArray orders = doc.isArray() ? doc.array() : doc.object().value("items"_L1).toArray();
    ASSERT_GE(orders.size(), 8);
    QSet<QString> numeros;
    QHash<QString, QString> numeroOfOrder;
    int lastOfTheNewOrdersYear = 0;
    for (const QJsonValue& value : orders) {
        const QJsonObject order = value.toObject();
        const QString numero = order["numero"_L1].toString();
        EXPECT_EQ(yearOf(numero), localYear(order["date_commande"_L1]))
            << c.when << ": " << numero.toStdString() << " ordered "
            << order["date_commande"_L1].toString().toStdString();
        EXPECT_FALSE(numeros.contains(numero)) << c.when << ": " << numero.toStdString() << " twice";
        numeros.insert(numero);
        numeroOfOrder.insert(order["id"_L1].toString(), numero);
        if (yearOf(numero) == c.yearOfNewOrders) {
            lastOfTheNewOrdersYear = std::max(lastOfTheNewOrdersYear, numero.section(u'-', 2).toInt());
        }
        if (order["statut"_L1].toString() == u"RECUE_PARTIELLEMENT") {
            EXPECT_TRUE(order["date_livraison_prevue"_L1].isString())
                << c.when << ": " << numero.toStdString() << " lost its expected delivery";
        }
    }

    // Each receipt of the seed in the year of its date, naming its order by the order's number.
    for (const QJsonObject& reception : backend.store().where(u"receptions"_s, u"id_resto"_s, kResto)) {
        const QJsonObject shown = owner.object(u"/receptions/"_s + reception["id"_L1].toString());
        const QString numero = shown["numero"_L1].toString();
        EXPECT_EQ(yearOf(numero), localYear(shown["date_reception"_L1]))
            << c.when << ": " << numero.toStdString() << " received "
            << shown["date_reception"_L1].toString().toStdString();
        const QString orderId = reception["bon_commande_id"_L1].toString();
        if (numeroOfOrder.contains(orderId)) {
            EXPECT_EQ(shown["bon_commande_numero"_L1].toString(), numeroOfOrder.value(orderId))
                << c.when << ": " << numero.toStdString();
        }
    }

    // The e-invoice a receipt was made from names it by its number.
    for (const QJsonObject& einvoice : backend.store().rows(u"einvoice_inbox"_s)) {
        const auto reception = backend.store().find(u"receptions"_s, einvoice["reception_id"_L1].toString());
        if (reception && einvoice["reception_numero"_L1].isString()) {
            EXPECT_EQ(einvoice["reception_numero"_L1].toString(), (*reception)["numero"_L1].toString())
                << c.when << ": " << einvoice["id"_L1].toString().toStdString();
        }
    }

    // An order made now follows the year's last.
    const auto [created, answer] =
        owner.post(u"/bons-commande-fournisseur/"_s,
                   QJsonObject{{u"id_resto"_s, kResto},
                               {u"id_fournisseur"_s, u"four-metro"_s},
                               {u"is_brouillon"_s, true},
                               {u"lignes"_s, QJsonArray{QJsonObject{{u"inventory_item_id"_s, u"inv-bacon"_s},
                                                                    {u"quantite_commandee"_s, 2}}}}});
    ASSERT_EQ(created, 201) << answer.toStdString();
    const QString numero = QJsonDocument::fromJson(answer).object()["numero"_L1].toString();
    EXPECT_EQ(numero,
              u"BC-%1-%2"_s.arg(c.yearOfNewOrders).arg(lastOfTheNewOrdersYear + 1, 3, 10, QLatin1Char('0')))
        << c.when;
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheNewYear, PurchaseOrderNumbers,
    ::testing::Values(NewYearCase{"New Year's Eve", QDateTime(QDate(2026, 12, 31), QTime(15, 0)), 2026},
                      NewYearCase{"New Year's Day", QDateTime(QDate(2027, 1, 1), QTime(11, 0)), 2027},
                      NewYearCase{"2 January", QDateTime(QDate(2027, 1, 2), QTime(9, 30)), 2027}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace purchase_order_numbers
