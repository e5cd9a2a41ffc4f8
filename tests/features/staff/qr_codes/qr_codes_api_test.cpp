// The QR code records, their REST client (lifecycle and printing included) and the list providers
// over the stand-in back-end.

#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "core/api/app_exception.h"
#include "core/models/table_entity.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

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

TEST(QrPrintPdfBody, KeysFollowTheDocumentedOrderAndPresetOnlyKeysNeedAPreset) {
    const QStringList ids{u"q1"_s, u"q2"_s};
    const struct {
        const char* name;
        PrintPdfOptions options;
        QStringList keys;
    } cases[] = {
        {"the printable sheet's defaults",
         {.showTokenTail = false,
          .preset = u"affichette"_s,
          .withLogo = true,
          .marketingTexts = true,
          .qrSize = u"moyen"_s},
         {u"qr_ids"_s, u"page_size"_s, u"show_label"_s, u"show_table_info"_s, u"show_token_tail"_s,
          u"preset"_s, u"with_logo"_s, u"marketing_texts"_s, u"qr_size"_s}},
        {"compacte",
         {.showLabel = false, .showTableInfo = false, .showTokenTail = false, .preset = u"compacte"_s},
         {u"qr_ids"_s, u"page_size"_s, u"show_label"_s, u"show_table_info"_s, u"show_token_tail"_s,
          u"preset"_s, u"with_logo"_s, u"marketing_texts"_s}},
        {"the one-code PDF",
         {.cols = 1, .rows = 1, .marginMm = 10, .gutterMm = 0, .ecLevel = u"M"_s, .borderModules = 0},
         {u"qr_ids"_s, u"page_size"_s, u"show_label"_s, u"show_table_info"_s, u"show_token_tail"_s, u"cols"_s,
          u"rows"_s, u"margin_mm"_s, u"gutter_mm"_s, u"ec_level"_s, u"border_modules"_s}},
        {"a size without preset",
         {.withLogo = true, .marketingTexts = true, .qrSize = u"petit"_s},
         {u"qr_ids"_s, u"page_size"_s, u"show_label"_s, u"show_table_info"_s, u"show_token_tail"_s}},
    };
    for (const auto& c : cases) {
        const Json body = printPdfBody(ids, c.options);
        EXPECT_EQ(body.view().keys(), c.keys) << c.name;
        EXPECT_EQ(body["page_size"].toString(), u"A4"_s) << c.name;
        EXPECT_EQ(body["qr_ids"].size(), 2) << c.name;
    }
    const Json compacte = printPdfBody(ids, cases[1].options);
    EXPECT_FALSE(compacte["with_logo"].toBool());
    EXPECT_FALSE(compacte["show_label"].toBool());
    const Json one = printPdfBody(ids, cases[2].options);
    EXPECT_TRUE(one["show_token_tail"].toBool());
    EXPECT_EQ(one["margin_mm"].toDouble(), 10.0);
    EXPECT_EQ(one["ec_level"].toString(), u"M"_s);
}

TEST_F(QrCodesApiTest, LifecycleWritesPostToTheirPaths) {
    useResto(u"r1"_s);
    backend.on("POST", "/qr-codes/q1/archive", StandInResponse::json(QJsonObject{{"ok", true}}));
    backend.on("POST", "/qr-codes/q1/lost", StandInResponse::empty());
    backend.on("POST", "/qr-codes/replace", StandInResponse::empty());
    backend.on("POST", "/qr-codes/scan-and-assign", StandInResponse::json(QJsonObject{}));
    test::runTask(api().archive(u"q1"_s));
    test::runTask(api().markLost(u"q1"_s));
    test::runTask(api().replace(u"q1"_s, u"q9"_s));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/replace")->jsonObject(),
              (QJsonObject{{"old_qr_id", "q1"}, {"new_qr_id", "q9"}}));
    test::runTask(api().scanAndAssign(u" https://x/q/ABC "_s, u"t4"_s, true));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/scan-and-assign")->jsonObject(),
              (QJsonObject{{"token", " https://x/q/ABC "}, {"table_id", "t4"}, {"allow_reassign", true}}));
    EXPECT_TRUE(backend.lastRequest("POST", "/qr-codes/q1/archive")->body.isEmpty());

    backend.on("POST", "/qr-codes/q1/lost",
               StandInResponse::json(test::errorJson("QR_NOT_FOUND", "Absent"), 404));
    EXPECT_THROW(test::runTask(api().markLost(u"q1"_s)), NotFoundException);
}

TEST_F(QrCodesApiTest, RotateTokenReadsTheNewTokenOrNothing) {
    useResto(u"r1"_s);
    const struct {
        StandInResponse answer;
        QString token;
    } cases[] = {
        {StandInResponse::json(QJsonObject{{"new_token", "NEW"}}), u"NEW"_s},
        {StandInResponse::json(QJsonObject{{"new_token", 42}}), u"42"_s},
        {StandInResponse::json(QJsonObject{{"other", 1}}), u""_s},
        {StandInResponse::json(QJsonObject{{"new_token", QJsonValue::Null}}), u""_s},
        {StandInResponse::empty(), u""_s},
    };
    for (const auto& c : cases) {
        backend.on("POST", "/qr-codes/q1/rotate-token", c.answer);
        EXPECT_EQ(test::runTask(api().rotateToken(u"q1"_s)), c.token);
    }
}

TEST_F(QrCodesApiTest, PrintPdfReadsTheFileAndRefusesAnIncompleteAnswer) {
    useResto(u"r1"_s);
    backend.on("POST", "/qr-codes/print/pdf",
               StandInResponse::json(QJsonObject{{"filename", "qr.pdf"}, {"pdf_base64", "JVBERi0="}}));
    const QrCodesPdf pdf = test::runTask(api().printPdf({u"q1"_s}, {.preset = u"compacte"_s}));
    EXPECT_EQ(pdf, (QrCodesPdf{u"qr.pdf"_s, u"JVBERi0="_s}));
    EXPECT_EQ(pdf.toString(), u"QrCodesPdf(filename: qr.pdf, pdfBase64: JVBERi0=)"_s);
    EXPECT_EQ(QrCodesPdf::fromJson(pdf.toJson()), pdf);
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/print/pdf")->jsonObject().value("preset"), "compacte");
    for (const StandInResponse& answer :
         {StandInResponse::empty(), StandInResponse::json(QJsonObject{{"filename", "qr.pdf"}}),
          StandInResponse::json(QJsonObject{{"filename", 3}, {"pdf_base64", "x"}})}) {
        backend.on("POST", "/qr-codes/print/pdf", answer);
        EXPECT_THROW(test::runTask(api().printPdf({u"q1"_s}, {})), JsonReadError);
    }
}

TEST_F(QrCodesApiTest, AssignSourcesAskOnlyWithARestaurant) {
    useResto(u"r1"_s);
    backend.on(
        "GET", "/qr-codes/by-resto/r1",
        StandInResponse::json(QJsonArray{QJsonObject{
            {"id", "v1"}, {"token", "T1"}, {"state", "VIRGIN"}, {"id_resto", "r1"}, {"label", "Table-9"}}}));
    backend.on("GET", "/tables/by-resto/r1",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "t1"}, {"id_resto", "r1"}, {"numero", 4}},
                                                QJsonObject{{"id", "c1"},
                                                            {"id_resto", "r1"},
                                                            {"is_comptoir", true},
                                                            {"etage", 1},
                                                            {"qrCodeLinked", true}}}));
    EXPECT_EQ(test::runTask(container->scope().future(virginUnassignedQrCodesProvider)).size(), 1);
    EXPECT_EQ(backend.lastRequest("GET", "/qr-codes/by-resto/r1")->query.toString(),
              u"offset=0&limit=100&state=VIRGIN&assigned=false"_s);
    const QList<TableEntity> tables = test::runTask(container->scope().future(tablesForQrAssignProvider));
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].etage, 0);
    EXPECT_TRUE(tables[1].qrCodeLinked);

    backend.on("GET", "/tables/by-resto/r1", StandInResponse::empty());
    container->scope().invalidate(tablesForQrAssignProvider);
    EXPECT_THROW(test::runTask(container->scope().future(tablesForQrAssignProvider)), JsonReadError);

    useResto(u""_s);
    backend.clearRequests();
    EXPECT_TRUE(test::runTask(container->scope().future(virginUnassignedQrCodesProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(container->scope().future(tablesForQrAssignProvider)).isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace tavik::qr_codes
