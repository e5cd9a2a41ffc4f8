// The till's table record, its labels, and the counters and tables lists over the stand-in
// back-end.

#include "core/api/app_exception.h"
#include "features/staff/pos/data/tables_api.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "pos_test_session.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::runTask;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

TEST(TableEntityRecord, DefaultsRoundTripAndRefusals) {
    const TableEntity bare = TableEntity::fromJson(Json::parse(R"({"id":"t","id_resto":"r","numero":12.9})"));
    EXPECT_EQ(bare.etage, 0);
    EXPECT_EQ(bare.paymentMode, TablePaymentMode::payAtEnd);
    EXPECT_FALSE(bare.isComptoir);
    EXPECT_TRUE(bare.isTableService);
    EXPECT_FALSE(bare.happyHour);
    EXPECT_FALSE(bare.qrCodeLinked);
    EXPECT_EQ(bare.numero, 12);
    EXPECT_EQ(bare.toJson().size(), 20);
    EXPECT_EQ(TableEntity::fromJson(Json::parse(bare.toJson().toBytes())), bare);

    const TableEntity full = TableEntity::fromJson(Json::parse(
        R"({"id":"t","id_resto":"r","payment_mode":"PAY_BEFORE_ORDER","xx":1.5,"created_at":"2025-03-05T08:30:00Z",
            "happyHour":true,"link_primary_table_id":"p","link_end_mode":"MANUAL"})"));
    EXPECT_EQ(full.paymentMode, TablePaymentMode::payBeforeOrder);
    EXPECT_EQ(full.toJson()["payment_mode"].toString(), u"PAY_BEFORE_ORDER"_s);
    EXPECT_EQ(TableEntity::fromJson(Json::parse(full.toJson().toBytes())), full);
    EXPECT_EQ(qHash(TableEntity::fromJson(full.toJson())), qHash(full));
    EXPECT_TRUE(full.toString().startsWith(u"TableEntity(id: t, idResto: r, numero: null"_s));

    const char* broken[] = {
        R"({"id_resto":"r"})",
        R"({"id":"t"})",
        R"({"id":"t","id_resto":"r","payment_mode":"UNKNOWN"})",
        R"({"id":"t","id_resto":"r","numero":"4"})",
        R"({"id":"t","id_resto":"r","created_at":"hier"})",
        R"({"id":4,"id_resto":"r"})",
    };
    for (const char* json : broken) {
        EXPECT_THROW(TableEntity::fromJson(Json::parse(json)), JsonReadError) << json;
    }
}

TEST(TableEntityRecord, Labels) {
    const struct {
        const char* json;
        const char* display;
        const char* identite;
        const char* tuile;
    } cases[] = {
        {R"({"is_comptoir":true,"numero_comptoir":2,"numero":5})", "Comptoir n°2", "Comptoir n°2", "5"},
        {R"({"is_comptoir":true})", "Comptoir", "Comptoir", "Comptoir"},
        {R"({"is_comptoir":true,"numero":3})", "Comptoir n°3", "Comptoir n°3", "3"},
        {R"({"numero":7,"link_label":"Terrasse"})", "Tables Terrasse", "Table n°7", "7"},
        {R"({"numero":7,"link_label":""})", "Table n°7", "Table n°7", "7"},
        {R"({})", "Table", "Table", ""},
    };
    for (const auto& c : cases) {
        Json json = Json::parse(c.json);
        json.set("id", "t");
        json.set("id_resto", "r");
        const TableEntity t = TableEntity::fromJson(json);
        EXPECT_EQ(t.displayLabel(), QString::fromUtf8(c.display)) << c.json;
        EXPECT_EQ(t.identiteLabel(), QString::fromUtf8(c.identite)) << c.json;
        EXPECT_EQ(t.tuileLabel(), QString::fromUtf8(c.tuile)) << c.json;
    }
}

struct TablesFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    std::unique_ptr<ProviderContainer> container;

    void start(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
};

TEST_F(TablesFixture, ListsCountersAndTablesOfTheCurrentRestaurant) {
    backend.on(
        "GET", "/tables/comptoirs-by-resto/r1",
        StandInResponse::json(QJsonArray{test::tableJson(u"c1"_s, true), test::tableJson(u"c2"_s, true)}));
    backend.on("GET", "/tables/by-resto/r1",
               StandInResponse::json(QJsonArray{test::tableJson(u"t1"_s, false, 4)}));
    start(u"r1"_s);
    const QList<TableEntity> counters = runTask(container->future(comptoirsByRestoProvider));
    ASSERT_EQ(counters.size(), 2);
    EXPECT_EQ(counters[0].id, u"c1"_s);
    const QList<TableEntity> tables = runTask(container->future(tablesByRestoProvider));
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].numero, 4);
}

TEST_F(TablesFixture, WithoutRestaurantBothListsAreEmptyWithoutRequest) {
    start(std::nullopt);
    EXPECT_TRUE(runTask(container->future(comptoirsByRestoProvider)).isEmpty());
    EXPECT_TRUE(runTask(container->future(tablesByRestoProvider)).isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(TablesFixture, FailuresAndUnreadableAnswersFailTheList) {
    start(u"r1"_s);
    backend.on("GET", "/tables/comptoirs-by-resto/r1", StandInResponse::json(QJsonObject{}, 403));
    EXPECT_THROW(runTask(container->future(comptoirsByRestoProvider)), ForbiddenException);
    QJsonObject broken = test::tableJson(u"c1"_s, true);
    broken.remove("id_resto");
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{broken}));
    EXPECT_THROW(runTask(container->future(tablesByRestoProvider)), JsonReadError);
}

TEST_F(TablesFixture, CurrentTableIsSetAndCleared) {
    start(u"r1"_s);
    EXPECT_EQ(container->read(currentTableProvider), std::nullopt);
    container->notifier(currentTableProvider)
        .set(TableEntity::fromJson(test::jsonOf(test::tableJson(u"c1"_s, true))));
    EXPECT_EQ(container->read(currentTableProvider)->id, u"c1"_s);
    container->notifier(currentTableProvider).clear();
    EXPECT_EQ(container->read(currentTableProvider), std::nullopt);
}

}  // namespace
}  // namespace tavik::pos
