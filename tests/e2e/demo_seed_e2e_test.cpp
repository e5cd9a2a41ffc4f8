// The demo's seed holds together: every reference from the card, the room and the stock names a
// row that exists, so that a seed edited by hand fails here rather than on a screen.

#include "backend/demo_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>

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

}  // namespace
}  // namespace tavik::e2e
