// The stock ledger's clients over the stand-in back-end: each call's method, path, query and body,
// and the providers that send nothing without a current restaurant.

#include "features/staff/stocks/dashboard_stock/data/stock_dashboard_api.h"
#include "features/staff/stocks/data/stock_inventory_api.h"
#include "features/staff/stocks/data/stock_movements_api.h"
#include "features/staff/stocks/mouvements_stock/state/mouvements_stock_providers.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "stock_ledger_fixtures.h"

#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using namespace ledger_fixtures;
using test::StandInResponse;

// A count without `lignes` or totals, which `StockInventoryCount` reads as an empty list and
// zeros. Only the id and the statut vary, so a validated answer differs from an open one by a
// single key.
QJsonObject countJson(const QString& id, const QString& statut = u"EN_COURS"_s) {
    return QJsonObject{{"id", id},
                       {"statut", statut},
                       {"date_inventaire", "2026-12-15T07:00:00"},
                       {"id_resto", "r1"},
                       {"created_at", "2026-12-15T06:00:00Z"},
                       {"updated_at", "2026-12-15T06:40:00Z"}};
}

// The container is built from the back-end and the session, so it is declared after them: members
// are destroyed in reverse order and it goes first.
class StockLedgerApiTest : public ::testing::Test {
  protected:
    // May be called again in the same test: the new container replaces the old one, while the
    // back-end keeps its registered answers and recorded requests. An empty id means no current
    // restaurant.
    void start(std::optional<QString> restoId = u"r1"_s) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(StockLedgerApiTest, MovementCallsAskWhatTheServerExpects) {
    start();
    StockMovementsApi& api = *container->read(stockMovementsApiProvider);
    backend.on("GET", "/stock-movements/by-resto/r1",
               StandInResponse::json(QJsonArray{movementJson(u"m1"_s)}));
    backend.on("GET", "/stock-movements/by-item/a1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/stock-movements/chart/by-resto/r1", StandInResponse::json(chartJson()));
    backend.on("GET", "/stock-movements/stats/by-resto/r1", StandInResponse::json(statsJson()));
    backend.on("POST", "/stock-movements/entree-manuelle", StandInResponse::json(movementJson(u"m2"_s), 201));

    EXPECT_EQ(test::runTask(api.listByResto(u"r1"_s, u"A"_s, u"B"_s)).size(), 1);
    const test::RecordedRequest* latest = backend.lastRequest("GET", "/stock-movements/by-resto/r1");
    EXPECT_EQ(latest->queryItem(u"date_from"_s), u"A"_s);
    // The calls of this test give no limit, so 6 here, 10 by article and 7 days for the chart are
    // the client's defaults; changing one of them changes what the server is asked.
    EXPECT_EQ(latest->queryItem(u"limit"_s), u"6"_s);
    test::runTask(api.listByItem(u"a1"_s));
    EXPECT_EQ(backend.lastRequest("GET", "/stock-movements/by-item/a1")->queryItem(u"limit"_s), u"10"_s);
    EXPECT_EQ(test::runTask(api.chartByResto(u"r1"_s)).series.size(), 2);
    EXPECT_EQ(backend.lastRequest("GET", "/stock-movements/chart/by-resto/r1")->queryItem(u"days"_s), u"7"_s);
    // Amounts stay text with both decimals, so no rounding through a double can alter them.
    EXPECT_EQ(test::runTask(api.statsByResto(u"r1"_s, std::nullopt, std::nullopt)).entreesEur, u"1500.00"_s);
    EXPECT_FALSE(
        backend.lastRequest("GET", "/stock-movements/stats/by-resto/r1")->hasQueryItem(u"date_from"_s));
    EXPECT_EQ(test::runTask(api.entreeManuelle({.restoId = u"r1"_s, .itemId = u"a1"_s, .quantite = 2})).id,
              u"m2"_s);

    // An object where a list is expected is a reading failure, not a server one.
    backend.on("GET", "/stock-movements/by-resto/r1", StandInResponse::json(QJsonObject{}));
    // The answer just registered takes over from the list given for the same path above. An empty
    // object is valid JSON, so only the check of its shape can throw.
    EXPECT_THROW(test::runTask(api.listByResto(u"r1"_s, u"A"_s, u"B"_s)), JsonReadError);
}

TEST_F(StockLedgerApiTest, StockTakesAreListedCreatedCountedValidatedAndDeleted) {
    start();
    StockInventoryApi& api = *container->read(stockInventoryApiProvider);
    backend.on("GET", "/stock-inventory-counts/by-resto/r1",
               StandInResponse::json(QJsonArray{countJson(u"c1"_s)}));
    backend.on("POST", "/stock-inventory-counts/", StandInResponse::json(countJson(u"c2"_s), 201));
    backend.on("PATCH", "/stock-inventory-counts/c2/lines", StandInResponse::json(countJson(u"c2"_s)));
    backend.on("POST", "/stock-inventory-counts/c2/validate",
               StandInResponse::json(countJson(u"c2"_s, u"VALIDE"_s)));
    // A 204 has no body, so `remove` must succeed without reading any JSON.
    backend.on("DELETE", "/stock-inventory-counts/c1", StandInResponse::empty(204));

    // `value(0)` gives a default record on an empty list, so a missing row fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(test::runTask(api.listByResto(u"r1"_s)).value(0).id, u"c1"_s);
    const test::RecordedRequest* listed = backend.lastRequest("GET", "/stock-inventory-counts/by-resto/r1");
    EXPECT_EQ(listed->queryItem(u"limit"_s), u"20"_s);
    EXPECT_EQ(listed->queryItem(u"offset"_s), u"0"_s);
    test::runTask(api.create(QDateTime(QDate(2026, 12, 18), QTime(7, 30)), u"r1"_s));
    // The whole body is compared as bytes, key order included. A local 07:30 goes out as
    // 07:30:00.000 with no zone, so the server receives the wall-clock time as chosen.
    EXPECT_EQ(backend.lastRequest("POST", "/stock-inventory-counts/")->body,
              R"({"id_resto":"r1","date_inventaire":"2026-12-18T07:30:00.000"})");
    test::runTask(api.updateLines(u"c2"_s, {{.id = u"l1"_s}}));
    EXPECT_EQ(backend.lastRequest("PATCH", "/stock-inventory-counts/c2/lines")->body,
              R"({"lignes":[{"id":"l1"}]})");
    EXPECT_EQ(test::runTask(api.validate(u"c2"_s)).statut, InventoryCountStatut::valide);
    test::runTask(api.remove(u"c1"_s));
    EXPECT_EQ(backend.requests("DELETE", "/stock-inventory-counts/c1").size(), 1);

    backend.on("POST", "/stock-inventory-counts/c2/validate",
               StandInResponse::json(QJsonObject{{"detail", "Déjà validé"}}, 409));
    EXPECT_THROW(test::runTask(api.validate(u"c2"_s)), ConflictException);
}

TEST_F(StockLedgerApiTest, NothingIsAskedWithoutACurrentRestaurant) {
    start(u""_s);
    EXPECT_TRUE(test::runTask(container->scope().future(stockInventoryCountsListProvider)).isEmpty());
    const StockMovementListResponse page = test::runTask(container->scope().future(stockMovementsProvider));
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_EQ(page.limit, 50);
    // Statistics have no empty value to give, unlike the two lists above, so the provider fails
    // with a `logic_error` when no restaurant is set.
    EXPECT_THROW(test::runTask(container->scope().future(mouvementsStockStatsProvider)), std::logic_error);
    // Without a path the check covers all routes. It has to stay ahead of the POST below, which
    // the same back-end records.
    EXPECT_TRUE(backend.requests().isEmpty());

    // The alerts' generation always sends a null list of articles.
    start();
    backend.on("POST", "/stock-alerts/generate-bc", StandInResponse::json(QJsonArray{}, 201));
    EXPECT_TRUE(
        test::runTask(container->read(stockDashboardApiProvider)->generateBcFromAlerts(u"r1"_s)).isEmpty());
    // The null is written out: a body that dropped the `item_ids` key would fail here.
    EXPECT_EQ(backend.lastRequest("POST", "/stock-alerts/generate-bc")->body,
              R"({"id_resto":"r1","item_ids":null})");
}

}  // namespace
}  // namespace tavik::stocks
