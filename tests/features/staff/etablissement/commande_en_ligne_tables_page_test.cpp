// The online ordering per location over the stand-in back-end.

#include "features/staff/etablissement/tables_comptoirs/pages/commande_en_ligne_tables_page.h"
#include "etablissement_screen_fixture.h"
#include "shared/components/toggle_switch.h"

#include <QPushButton>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

QJsonObject spotJson(const QString& id, int etage, bool comptoir, const QJsonValue& numero,
                     const QJsonValue& numeroComptoir = QJsonValue::Null) {
    return QJsonObject{{"id", id},
                       {"etage", etage},
                       {"payment_mode", "PAY_AT_END"},
                       {"is_comptoir", comptoir},
                       {"is_table_service", !comptoir},
                       {"id_resto", "r1"},
                       {"happyHour", false},
                       {"qrCodeLinked", false},
                       {"created_at", "2026-01-05T09:30:00Z"},
                       {"updated_at", "2026-01-05T09:30:00Z"},
                       {"numero", numero},
                       {"numero_comptoir", numeroComptoir},
                       {"nb_places", comptoir ? QJsonValue::Null : QJsonValue(4)},
                       {"ordering_enabled", true}};
}

class CommandeEnLigneTablesPageTest : public EtablissementScreenTest {
  protected:
    void scriptRoom() {
        QJsonObject reserved = spotJson(u"t2"_s, 0, false, 2);
        reserved["ordering_enabled"] = false;
        reserved["ordering_block_reason"] = "RESERVATION";
        QJsonObject member = spotJson(u"t1"_s, 0, false, 1);
        member["link_primary_table_id"] = "t9";
        member["link_label"] = "Grande tablée";
        QJsonObject clickCollect = spotJson(u"k5"_s, 0, true, QJsonValue::Null, 5);
        clickCollect["is_click_collect_comptoir"] = true;
        backend.on("GET", "/tables/by-resto/r1",
                   StandInResponse::json(
                       QJsonArray{reserved, clickCollect, member, spotJson(u"k1"_s, 1, true, 9, 1)}));
        backend.on("GET", "/restos/r1",
                   StandInResponse::json(QJsonObject{{"id", "r1"},
                                                     {"nom", "Bistro"},
                                                     {"adresse", "1 rue des Halles"},
                                                     {"is_open", true},
                                                     {"is_active", true},
                                                     {"online_ordering_enabled", false}}));
        backend.on("PATCH", "/tables/ordering-enabled", StandInResponse::empty());
        backend.on("PATCH", "/tables/bulk-ordering-enabled", StandInResponse::empty());
    }
    CommandeEnLigneTablesPage* open() {
        page = place(new CommandeEnLigneTablesPage(container->scope()));
        EXPECT_TRUE(test::waitUntil([&] { return !labels().isEmpty(); }));
        // The establishment's note comes with the restaurant's record and moves the tiles down.
        EXPECT_TRUE(test::waitUntil([&] {
            auto* bandeau = test::findByName<QWidget>(page, u"commandeEnLigneBandeau"_s);
            return bandeau && bandeau->isVisible();
        }));
        test::runEventsFor(50ms);
        return page;
    }
    QStringList labels() {
        QStringList out;
        for (QLabel* label : page->findChildren<QLabel*>(u"commandeEnLigneLabel"_s)) {
            if (label->isVisible()) {
                out << label->text();
            }
        }
        return out;
    }
    ToggleSwitch* toggle(const QString& id) {
        return test::findByName<ToggleSwitch>(page, u"commandeEnLigneSwitch_"_s + id);
    }
    // The question asked, answered with `answer` (the confirm button's text, or "Annuler").
    QString answer(const QString& button) {
        EXPECT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
        test::runEventsFor(300ms);
        const QString shown = test::shownTexts(modal()).join(u" | "_s);
        test::clickText(modal(), button);
        EXPECT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
        return shown;
    }

    CommandeEnLigneTablesPage* page = nullptr;
};

TEST_F(CommandeEnLigneTablesPageTest, ShowsTheLocationsByFloorWithTheirNotes) {
    scriptRoom();
    start({PermissionCode::productsManage});
    open();
    EXPECT_EQ(labels(), (QStringList{u"Comptoir N°5"_s, u"Table N°1"_s, u"Table N°2"_s, u"Comptoir N°1"_s}));
    EXPECT_EQ(test::findByName<QLabel>(page, u"commandeEnLigneResume"_s)->text(),
              u"1 emplacement coupé sur 4."_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Coupée automatiquement pour une réservation"_s));
    EXPECT_TRUE(test::findByText<QLabel>(page,
                                         u"Rassemblée (Grande tablée) : la commande en ligne suit la table "
                                         u"principale du groupe"_s));
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Étage 0"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QWidget>(page, u"commandeEnLigneBandeau"_s)->isVisible(); }));
    test::saveSnapshot(window.get(), u"commande_en_ligne_1280"_s);
    test::expectNothingClipped(window.get());
    EXPECT_EQ(headerAtSizes(false), (QStringList{u"64"_s, u"24"_s, u"64"_s}));
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(window.get(), u"commande_en_ligne_390"_s);
}

TEST_F(CommandeEnLigneTablesPageTest, AsksBeforeCuttingAndBeforeReopeningAReservation) {
    scriptRoom();
    start({PermissionCode::productsManage});
    open();
    test::click(toggle(u"k5"_s));
    EXPECT_TRUE(toggle(u"k5"_s)->isChecked());
    const QString asked = answer(u"Annuler"_s);
    EXPECT_TRUE(asked.contains(u"Couper la commande en ligne de Comptoir N°5 ?"_s)) << asked.toStdString();
    EXPECT_TRUE(asked.contains(u"Couper quand même"_s));
    EXPECT_TRUE(asked.contains(u"le couper empêche TOUS vos clients"_s));
    EXPECT_EQ(backend.count("PATCH", u"/tables/ordering-enabled"_s), 0);
    EXPECT_TRUE(toggle(u"k5"_s)->isChecked());

    test::click(toggle(u"t1"_s));
    answer(u"Couper"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PATCH", u"/tables/ordering-enabled"_s) == 1; }));
    ASSERT_TRUE(test::waitUntil([&] { return !toggle(u"t1"_s)->isChecked(); }));

    test::click(toggle(u"t2"_s));
    const QString reopen = answer(u"Rouvrir quand même"_s);
    EXPECT_TRUE(reopen.contains(u"Rouvrir cette table ?"_s));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PATCH", u"/tables/ordering-enabled"_s) == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return toggle(u"t2"_s)->isChecked(); }));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/tables/ordering-enabled"_s)->jsonObject(),
              (QJsonObject{{"table_id", "t2"}, {"ordering_enabled", true}}));
    // t1 was cut by hand: reopening asks nothing.
    test::click(toggle(u"t1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PATCH", u"/tables/ordering-enabled"_s) == 3; }));
    EXPECT_EQ(modal(), nullptr);
}

TEST_F(CommandeEnLigneTablesPageTest, ChangesAllAtOnceLeavingTheClickAndCollectCounter) {
    scriptRoom();
    start({PermissionCode::productsManage});
    open();
    test::clickText(page, u"Tout rouvrir"_s);
    // Only the table cut for a reservation is cut: nothing to reopen.
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->title, u"Toutes les tables sont déjà ouvertes"_s);
    test::clickText(page, u"Tout couper"_s);
    const QString asked = answer(u"Tout couper"_s);
    EXPECT_TRUE(asked.contains(u"Couper la commande en ligne de 2 emplacements ?"_s)) << asked.toStdString();
    EXPECT_TRUE(asked.contains(u"Le comptoir du Click & Collect est exclu : réglez-le tuile par tuile."_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("PATCH", u"/tables/bulk-ordering-enabled"_s) == 1; }));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/tables/bulk-ordering-enabled"_s)->jsonObject(),
              (QJsonObject{{"table_ids", QJsonArray{"t1", "k1"}}, {"ordering_enabled", false}}));
    ASSERT_TRUE(test::waitUntil([&] { return lastToast()->title == u"Commande en ligne coupée"_s; }));
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(test::findByName<QLabel>(page, u"commandeEnLigneResume"_s)->text(),
              u"3 emplacements coupés sur 4."_s);
}

TEST_F(CommandeEnLigneTablesPageTest, ARefusedCutComesBackAndTheListIsFetchedAgain) {
    scriptRoom();
    backend.on("PATCH", "/tables/ordering-enabled",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    start({PermissionCode::productsManage});
    open();
    test::click(toggle(u"k1"_s));
    answer(u"Couper"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", u"/tables/by-resto/r1"_s) == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->description, u"Vous n'avez pas l'autorisation de gérer la commande en ligne."_s);
    ASSERT_TRUE(test::waitUntil([&] { return toggle(u"k1"_s) && toggle(u"k1"_s)->isChecked(); }));
}

}  // namespace
}  // namespace tavik::etablissement
