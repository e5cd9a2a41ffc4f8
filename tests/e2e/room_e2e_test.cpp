// The room, the stock articles and the settings against the demo back-end, through the
// application's own API classes: a new table pushed to the signed-in application, the QR codes'
// counts as they are generated and assigned, the opening hours replaced, the stock articles with
// their suppliers and containers, and the answers for a wrong path or a missing right.

#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/ws/tables/ws_table_status_handler.h"
#include "e2e/demo_app.h"
#include "features/staff/etablissement/data/tables_api.h"
#include "features/staff/pos/data/tables_api.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "features/staff/settings/data/resto_settings_api.h"
#include "features/staff/settings/data/resto_settings_api_provider.h"
#include "features/staff/stocks/data/barcode_collision.h"
#include "features/staff/stocks/data/inventory_container_types_api.h"
#include "router/route_names.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QTest>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kHalles = u"resto-bistrot-halles"_s;

void signIn(DemoApp& demo, const QString& email, const QString& password) {
    demo.signInWithEmail(email, password);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
}

TEST(RoomE2e, ANewTableIsPushedToTheSignedInApplicationAndItsNumberTakenOnce) {
    DemoApp demo;
    signIn(demo, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ProviderContainer& c = demo.container();
    ASSERT_TRUE(test::waitUntil([&] { return demo.backend().openSocketCount() > 0; }, 10s));
    c.read(wsTableStatusHandlerProvider);
    ProviderSubscription live = c.listen(wsTableStatusLiveProvider, [](const auto&) {});

    const QList<TableEntity> before =
        test::runTask(c.read(pos::tablesApiProvider)->listByResto(kHalles), 10s);
    EXPECT_EQ(before.size(), 27);  // 24 tables and 3 counters
    const auto tables = c.read(etablissement::tablesApiProvider);
    const QString id = test::runTask(tables->create({.etage = 1,
                                                     .idResto = kHalles,
                                                     .isTableService = true,
                                                     .nbPlaces = 4,
                                                     .numero = 25,
                                                     .paymentMode = PaymentMode::payAtEnd}),
                                     10s);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(test::waitUntil([&] {
        const auto& last = c.read(wsTableStatusLiveProvider).event;
        return last && last->event == u"floor_plan_changed"_s && last->tableId == id;
    }));
    EXPECT_EQ(test::runTask(c.read(pos::tablesApiProvider)->listByResto(kHalles), 10s).size(), 28);
    try {
        test::runTask(
            tables->create({.idResto = kHalles, .numero = 25, .paymentMode = PaymentMode::payAtEnd}), 10s);
        ADD_FAILURE() << "a second table 25 was created";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), u"TABLE_NUMERO_ALREADY_EXISTS"_s);
    }
}

TEST(RoomE2e, QrCodesAreCountedGeneratedAssignedAndTakenOff) {
    DemoApp demo;
    signIn(demo, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto qr = demo.container().read(qr_codes::qrCodesApiProvider);
    qr_codes::QrStats stats = test::runTask(qr->statsByResto(kHalles), 10s);
    EXPECT_EQ(stats.nbAssigned, 25);
    EXPECT_EQ(stats.nbVirgin, 8);
    EXPECT_EQ(stats.nbLost, 2);
    EXPECT_EQ(stats.nbDistinctTablesWithQr, 25);

    test::runTask(qr->generate(kHalles, 3, u"Terrasse"_s, 1), 10s);
    const QList<qr_codes::QrCode> virgin =
        test::runTask(qr->listByResto(kHalles, {.state = u"VIRGIN"_s, .assigned = false}), 10s);
    ASSERT_EQ(virgin.size(), 11);
    EXPECT_EQ(virgin.last().label, u"Terrasse 3"_s);

    // A code already on table 1 does not move to table 2 unasked.
    EXPECT_THROW(test::runTask(qr->assignToTable({u"qr-halles-1"_s}, u"table-halles-2"_s), 10s),
                 ConflictException);
    test::runTask(qr->assignToTable({virgin.last().id}, u"table-halles-2"_s), 10s);
    test::runTask(qr->unassignFromTable({u"qr-halles-1"_s}), 10s);
    stats = test::runTask(qr->statsByResto(kHalles), 10s);
    EXPECT_EQ(stats.nbAssigned, 25);
    EXPECT_EQ(stats.nbVirgin, 11);
    EXPECT_EQ(stats.nbDistinctTablesWithQr, 24);
    EXPECT_THROW(test::runTask(qr->generate(kHalles, 0, u"X"_s, std::nullopt), 10s), ValidationException);
}

TEST(RoomE2e, OpeningHoursAreReadAndReplaced) {
    DemoApp demo;
    signIn(demo, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto api = demo.container().read(settings::restoSettingsApiProvider);
    const QList<settings::OperatingHour> hours = test::runTask(api->getHoraires(kHalles), 10s);
    ASSERT_EQ(hours.size(), 11);
    EXPECT_EQ(hours.first().day, u"TUESDAY"_s);
    EXPECT_EQ(hours.first().openTime, u"11:30:00"_s);

    Json rows = Json::array();
    rows.append(Json::object({{"day", "MONDAY"}, {"open_time", "12:00"}, {"close_time", "15:00"}}));
    const QList<settings::OperatingHour> stored = test::runTask(api->setHoraires(kHalles, rows), 10s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().closeTime, u"15:00:00"_s);

    Json wrong = Json::array();
    wrong.append(Json::object({{"day", "LUNDI"}, {"open_time", "12:00"}, {"close_time", "15:00"}}));
    EXPECT_THROW(test::runTask(api->setHoraires(kHalles, wrong), 10s), ValidationException);
    EXPECT_EQ(test::runTask(api->getHoraires(kHalles), 10s).size(), 1);
}

TEST(StocksE2e, ArticlesComeWithTheirSupplierContainersAndBarcodes) {
    DemoApp demo;
    signIn(demo, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ProviderContainer& c = demo.container();
    const auto items = c.read(inventoryItemsApiProvider);
    const InventoryItem fut = test::runTask(items->getById(u"inv-fut-blonde"_s), 10s);
    EXPECT_EQ(fut.fournisseurPrefereNom, u"Brasserie de la Goutte d'Or"_s);
    EXPECT_EQ(fut.contenantDefautLibelle, u"Demi 25 cl"_s);
    EXPECT_EQ(fut.tvaAchatTaux, 20.0);

    const auto containers = c.read(stocks::inventoryContainerTypesApiProvider);
    test::runTask(containers->create({.nom = u"Galopin 12 cl"_s,
                                      .contenance = 0.12,
                                      .isDefault = true,
                                      .inventoryItemId = u"inv-fut-blonde"_s,
                                      .idResto = kHalles}),
                  10s);
    const QList<stocks::InventoryContainerType> listed =
        test::runTask(containers->listByItem(u"inv-fut-blonde"_s), 10s);
    ASSERT_EQ(listed.size(), 4);
    int defaults = 0;
    for (const auto& container : listed) {
        defaults += container.isDefault ? 1 : 0;
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(test::runTask(items->getById(u"inv-fut-blonde"_s), 10s).contenantDefautLibelle,
              u"Galopin 12 cl"_s);

    // The Coca-Cola code is already on the cans: the answer names them for the move.
    try {
        test::runTask(items->associateBarcode(u"inv-orangina"_s, u"5449000000996"_s, std::nullopt, false),
                      10s);
        ADD_FAILURE() << "one code on two articles";
    } catch (const ConflictException& e) {
        const auto collision = stocks::barcodeCollisionOf(e);
        ASSERT_TRUE(collision.has_value());
        EXPECT_EQ(collision->existingItemLibelle, u"Coca-Cola canette 33 cl"_s);
        EXPECT_EQ(collision->existingBarcodeId, u"bc-coca"_s);
    }
    // An article a product is made of is not deleted.
    EXPECT_THROW(test::runTask(items->del(u"inv-cheddar"_s), 10s), ConflictException);
}

TEST(DemoAnswersE2e, AWrongPathOrAMissingRightGetsTheServersAnswer) {
    DemoApp demo;
    signIn(demo, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    const auto client = demo.container().read(apiClientProvider);
    QStringList logged;
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { sink->append(message); });
    EXPECT_THROW(test::runTask(client->get(u"/chemin-inconnu"_s), 10s), NotFoundException);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.join(u'\n').contains(u"no route for GET /api/chemin-inconnu"_s))
        << logged.join(u'\n').toStdString();

    // A manager may manage the card but not another restaurant's.
    EXPECT_THROW(
        test::runTask(client->get(u"/produits/all-categories-with-products/resto-table-margaux/"_s), 10s),
        ForbiddenException);
}

TEST(DemoAnswersE2e, AWaiterMayNotChangeTheCardNorTheSettings) {
    DemoApp demo;
    demo.signInTerminal(u"SALLE-HALLES"_s, u"salle-halles-2026"_s);
    ASSERT_TRUE(demo.reach(RouteNames::pin));
    QWidget* sheet = demo.pinSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet, u"135790"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffPos)) << demo.location().toStdString();
    const auto client = demo.container().read(apiClientProvider);
    try {
        test::runTask(client->post(u"/categories/"_s, Json::object({{"libelle", Json(u"Suggestions"_s)},
                                                                    {"description", Json()},
                                                                    {"id_resto", Json(kHalles)}})),
                      10s);
        ADD_FAILURE() << "a waiter created a category";
    } catch (const ForbiddenException& e) {
        EXPECT_EQ(e.code(), u"PERMISSION_DENIED"_s);
    }
    Json hours = Json::array();
    EXPECT_THROW(test::runTask(client->put(u"/operating-hours/resto-bistrot-halles/horaires"_s, hours), 10s),
                 ForbiddenException);
    // Switching a product off the card is hers to do.
    test::runTask(
        client->patch(u"/produits/set-disponible/prod-tarte-tatin"_s, Json::object({{"disponible", false}})),
        10s);
    EXPECT_FALSE(
        demo.backend().store().find(u"produits"_s, u"prod-tarte-tatin"_s)->value("disponible"_L1).toBool());
}

}  // namespace
}  // namespace tavik::e2e
