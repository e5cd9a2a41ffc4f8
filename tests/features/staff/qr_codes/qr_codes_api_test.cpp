// The QR code records, their REST client and the list providers over the stand-in back-end.

#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavik::qr_codes {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

QJsonObject codeJson(const QString& id, const QString& state = u"VIRGIN"_s) {
    return QJsonObject{
        {"id", id},         {"token", QString(u"tok-"_s + id)},   {"state", state},
        {"id_resto", "r1"}, {"label", QString(u"Table-"_s + id)}, {"current_table_id", QJsonValue::Null}};
}

QJsonObject statsJson() {
    return QJsonObject{{"id_resto", "r1"}, {"total", 3.0},          {"nb_virgin", 2},
                       {"nb_assigned", 1}, {"nb_lost", 0},          {"nb_replaced", 0},
                       {"nb_archived", 0}, {"nb_temp_redirect", 0}, {"nb_distinct_tables_with_qr", 1}};
}

Json toJson(const QJsonObject& o) {
    return Json::parse(QJsonDocument(o).toJson());
}

TEST(QrCodeRecords, ReadEveryStateAndWriteBackTheSameKeys) {
    const struct {
        const char* wire;
        QrState state;
    } states[] = {{"VIRGIN", QrState::virgin},     {"ASSIGNED", QrState::assigned},
                  {"LOST", QrState::lost},         {"REPLACED", QrState::replaced},
                  {"ARCHIVED", QrState::archived}, {"TEMP_REDIRECT", QrState::tempRedirect}};
    for (const auto& c : states) {
        QJsonObject json = codeJson(u"q1"_s, QString::fromLatin1(c.wire));
        json["current_table_id"] = "t9";
        json["current_table_num"] = 7.9;
        const QrCode code = QrCode::fromJson(toJson(json));
        EXPECT_EQ(code.state, c.state) << c.wire;
        EXPECT_EQ(code.currentTableNum, 7);
        EXPECT_EQ(QrCode::fromJson(code.toJson()), code);
        EXPECT_EQ(code.toJson()["state"].toString(), QString::fromLatin1(c.wire));
    }
    // The table number: absent or null is 0.
    QJsonObject bare = codeJson(u"q2"_s);
    bare.remove("label");
    const QrCode noTable = QrCode::fromJson(toJson(bare));
    EXPECT_EQ(noTable.currentTableNum, 0);
    EXPECT_EQ(noTable.label, std::nullopt);
    bare["current_table_num"] = QJsonValue::Null;
    EXPECT_EQ(QrCode::fromJson(toJson(bare)).currentTableNum, 0);
    EXPECT_EQ(qHash(noTable), qHash(QrCode::fromJson(toJson(bare))));
    EXPECT_FALSE(noTable.toString().contains(u"tok-q2"_s));
}

TEST(QrCodeRecords, RefuseMissingKeysAndUnknownStates) {
    const QList<QJsonObject> broken = [] {
        QList<QJsonObject> out;
        for (const char* key : {"id", "token", "state", "id_resto"}) {
            QJsonObject o = codeJson(u"q"_s);
            o.remove(QLatin1String(key));
            out << o;
        }
        QJsonObject unknown = codeJson(u"q"_s, u"STOLEN"_s);
        QJsonObject wrongType = codeJson(u"q"_s);
        wrongType["id"] = 12;
        return out << unknown << wrongType;
    }();
    for (const QJsonObject& o : broken) {
        EXPECT_THROW(QrCode::fromJson(toJson(o)), JsonReadError) << QJsonDocument(o).toJson().constData();
    }
    QJsonObject stats = statsJson();
    stats.remove("nb_lost");
    EXPECT_THROW(QrStats::fromJson(toJson(stats)), JsonReadError);
}

class QrCodesApiTest : public ::testing::Test {
  protected:
    void useResto(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    QrCodesApi& api() { return *container->read(qrCodesApiProvider); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(QrCodesApiTest, ListsAskTheFirstPageWithOnlyTheFiltersGiven) {
    useResto(u"r1"_s);
    backend.on("GET", "/qr-codes/by-resto/r1",
               StandInResponse::json(QJsonArray{codeJson(u"b"_s), codeJson(u"a"_s)}));
    const QList<QrCode> codes = test::runTask(api().listByResto(u"r1"_s));
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[0].id, u"b"_s);  // the server's order
    const auto* plain = backend.lastRequest("GET", "/qr-codes/by-resto/r1");
    EXPECT_EQ(plain->query.toString(), u"offset=0&limit=200"_s);

    test::runTask(api().listByResto(u"r1"_s, {.state = u"VIRGIN"_s, .assigned = false, .limit = 100}));
    const auto* filtered = backend.lastRequest("GET", "/qr-codes/by-resto/r1");
    EXPECT_EQ(filtered->query.toString(), u"offset=0&limit=100&state=VIRGIN&assigned=false"_s);
}

TEST_F(QrCodesApiTest, AnAnswerOfTheWrongShapeFailsAsAWhole) {
    useResto(u"r1"_s);
    const QList<StandInResponse> answers{
        StandInResponse::json(QJsonArray{codeJson(u"a"_s), codeJson(u"b"_s, u"GONE"_s)}),
        StandInResponse::json(QJsonObject{{"items", QJsonArray{}}}),
        StandInResponse::empty(),
    };
    for (const StandInResponse& answer : answers) {
        backend.on("GET", "/qr-codes/by-resto/r1", answer);
        EXPECT_THROW(test::runTask(api().listByResto(u"r1"_s)), JsonReadError);
    }
    backend.on("GET", "/qr-codes/stats/r1", StandInResponse::json(QJsonArray{}));
    EXPECT_THROW(test::runTask(api().statsByResto(u"r1"_s)), JsonReadError);
    backend.on("GET", "/qr-codes/stats/r1", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    EXPECT_THROW(test::runTask(api().statsByResto(u"r1"_s)), ForbiddenException);
}

TEST_F(QrCodesApiTest, WritesSendTheirBodies) {
    useResto(u"r1"_s);
    for (const char* path : {"/qr-codes/generate", "/qr-codes/assign", "/qr-codes/unassign"}) {
        backend.on("POST", path, StandInResponse::json(QJsonObject{}, 201));
    }
    test::runTask(api().generate(u"r1"_s, 3, u""_s, std::nullopt));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/generate")->jsonObject(),
              (QJsonObject{{"id_resto", "r1"}, {"count", 3}, {"label_prefix", ""}}));
    test::runTask(api().generate(u"r1"_s, 2, u"Bar "_s, 0));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/generate")->jsonObject(),
              (QJsonObject{{"id_resto", "r1"}, {"count", 2}, {"label_prefix", "Bar "}, {"label_start", 0}}));
    test::runTask(api().assignToTable({u"q1"_s, u"q2"_s}, u"t1"_s));
    EXPECT_EQ(
        backend.lastRequest("POST", "/qr-codes/assign")->jsonObject(),
        (QJsonObject{{"table_id", "t1"}, {"qr_ids", QJsonArray{"q1", "q2"}}, {"allow_reassign", false}}));
    test::runTask(api().unassignFromTable({u"q1"_s}));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/unassign")->jsonObject(),
              (QJsonObject{{"qr_ids", QJsonArray{"q1"}}}));
}

TEST_F(QrCodesApiTest, TheProvidersReadTheCurrentRestaurantOnly) {
    useResto(u"r1"_s);
    backend.on("GET", "/qr-codes/by-resto/r1", StandInResponse::json(QJsonArray{codeJson(u"a"_s)}));
    backend.on("GET", "/qr-codes/stats/r1", StandInResponse::json(statsJson()));
    EXPECT_EQ(test::runTask(container->scope().future(qrCodesListProvider)).size(), 1);
    const std::optional<QrStats> stats = test::runTask(container->scope().future(qrCodesStatsProvider));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->total, 3);
    EXPECT_EQ(stats->nbVirgin, 2);

    useResto(std::nullopt);
    backend.clearRequests();
    EXPECT_TRUE(test::runTask(container->scope().future(qrCodesListProvider)).isEmpty());
    EXPECT_EQ(test::runTask(container->scope().future(qrCodesStatsProvider)), std::nullopt);
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace tavik::qr_codes
