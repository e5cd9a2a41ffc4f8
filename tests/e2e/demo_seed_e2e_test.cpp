// The demo's seed holds together: every reference from the card, the room and the stock names a
// row that exists, so that a seed edited by hand fails here rather than on a screen.

#include "backend/demo_backend.h"
#include "backend/receipt_printer_stand_in.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

struct Reference {
    const char* collection;
    const char* key;
    const char* target;
};

TEST(DemoSeedE2e, EveryReferenceNamesARowThatExists) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    const Reference references[] = {
        {"produits", "id_categorie", "categories"},
        {"produits", "id_tva", "tva"},
        {"produits", "id_tva_emporter", "tva"},
        {"produits", "id_ligne_compte", "lignes_comptes"},
        {"menus", "id_categorie", "categories"},
        {"tva", "id_ligne_compte", "lignes_comptes"},
        {"inventory_items", "id_fournisseur_prefere", "fournisseurs"},
        {"inventory_items", "id_tva_achat", "tva"},
        {"inventory_container_types", "inventory_item_id", "inventory_items"},
        {"inventory_barcodes", "inventory_item_id", "inventory_items"},
        {"bons_commande_fournisseur", "id_fournisseur", "fournisseurs"},
        {"fournisseurs", "id_resto", "restos"},
        {"qr_codes", "current_table_id", "tables"},
        {"commandes", "id_table", "tables"},
        {"upcoming_bookings", "id_table", "tables"},
        {"tables", "id_resto", "restos"},
        {"categories", "id_resto", "restos"},
        {"click_and_collect_configs", "id_table_comptoir", "tables"},
        {"click_and_collect_orders", "id_resto", "restos"},
        {"loyalty_rewards", "id_produit", "produits"},
        {"loyalty_rewards", "id_menu", "menus"},
        {"loyalty_rewards", "id_resto", "restos"},
    };
    for (const Reference& ref : references) {
        ASSERT_FALSE(store.rows(QString::fromLatin1(ref.collection)).isEmpty()) << ref.collection;
        for (const QJsonObject& row : store.rows(QString::fromLatin1(ref.collection))) {
            const QJsonValue target = row.value(QLatin1StringView(ref.key));
            if (target.isNull()) {
                continue;
            }
            EXPECT_TRUE(store.find(QString::fromLatin1(ref.target), target.toString()).has_value())
                << ref.collection << " " << row.value("id"_L1).toString().toStdString() << " " << ref.key
                << " → " << target.toString().toStdString();
        }
    }
    // Inside the rows: allergens, stations, components and the products a menu offers.
    for (const QJsonObject& produit : store.rows(u"produits"_s)) {
        const std::string id = produit.value("id"_L1).toString().toStdString();
        for (const QJsonValue& allergene : produit.value("ids_allergene"_L1).toArray()) {
            EXPECT_TRUE(store.find(u"allergenes"_s, allergene.toString())) << id;
        }
        for (const QJsonValue& station : produit.value("ids_prep_station"_L1).toArray()) {
            EXPECT_TRUE(store.find(u"prep_stations"_s, station.toString())) << id;
        }
        for (const QJsonValue& section : produit.value("section_components"_L1).toArray()) {
            for (const QJsonValue& component : section.toObject().value("components"_L1).toArray()) {
                EXPECT_TRUE(store.find(u"inventory_items"_s,
                                       component.toObject().value("inventory_item_id"_L1).toString()))
                    << id;
            }
        }
    }
    for (const QJsonObject& menu : store.rows(u"menus"_s)) {
        for (const QJsonValue& section : menu.value("sections"_L1).toArray()) {
            const QJsonObject rule = section.toObject();
            EXPECT_LE(rule.value("min_choix"_L1).toInt(), rule.value("max_choix"_L1).toInt());
            for (const QJsonValue& choice : rule.value("produits"_L1).toArray()) {
                EXPECT_TRUE(store.find(u"produits"_s, choice.toObject().value("id_produit"_L1).toString()))
                    << menu.value("id"_L1).toString().toStdString();
            }
        }
    }
}

// A terminal tells who signs in from the PIN alone: two people of one restaurant never share one.
TEST(DemoSeedE2e, EveryPinIsUniqueInItsRestaurant) {
    demo::DemoBackend backend(demo::DemoOptions{});
    QHash<QString, QString> owners;
    int pins = 0;
    for (const QJsonObject& user : backend.store().rows(u"users"_s)) {
        const QString pin = user.value("_pin"_L1).toString();
        if (pin.isEmpty()) {
            continue;
        }
        ++pins;
        const QString key = user.value("id_resto"_L1).toString() + u'/' + pin;
        const QString name =
            user.value("first_name"_L1).toString() + u' ' + user.value("last_name"_L1).toString();
        EXPECT_FALSE(owners.contains(key))
            << name.toStdString() << " has the PIN of " << owners.value(key).toStdString();
        owners.insert(key, name);
    }
    EXPECT_GT(pins, 5);
}

// The registers print to the demo's own receipt printer, which writes each job where it was told.
TEST(DemoSeedE2e, TheRegistersPrintToTheReceiptPrinterThatWritesEachJob) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    demo::DemoOptions options;
    options.receiptsFolder = folder.filePath(u"receipts"_s);
    demo::DemoBackend backend(options);
    ASSERT_NE(backend.receiptPrinter(), nullptr);
    const demo::ReceiptPrinterStandIn& printer = *backend.receiptPrinter();
    int networkPrinters = 0;
    for (const QJsonObject& device : backend.store().rows(u"devices"_s)) {
        const QJsonObject config = device.value("printer_config"_L1).toObject();
        if (config.value("connection_mode"_L1).toString() == u"NETWORK"_s) {
            ++networkPrinters;
            EXPECT_EQ(config.value("printer_ip"_L1).toString(), u"127.0.0.1"_s);
            EXPECT_EQ(config.value("printer_port"_L1).toInt(), printer.port());
        }
    }
    EXPECT_GE(networkPrinters, 1);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, printer.port());
    ASSERT_TRUE(test::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    const QByteArray job = QByteArray(
        "\x1B\x40\x1B\x74\x13"
        "Caf\x82 2,20 \xD5\n\x1D\x56\x00",
        19);
    socket.write(job);
    socket.disconnectFromHost();
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }));
    EXPECT_EQ(printer.jobs().first().text, u"Café 2,20 €\n[coupe]\n"_s);
    QFile text(printer.jobs().first().textFile);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << text.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(text.readAll()), u"Café 2,20 €\n[coupe]\n"_s);
    QFile raw(text.fileName().chopped(4) + u".bin"_s);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), job);
}

}  // namespace
}  // namespace tavik::e2e
