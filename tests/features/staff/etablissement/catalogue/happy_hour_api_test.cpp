// The happy-hour records, their client and lists over the stand-in back-end, and the texts and
// order the screens show them in.

#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/etablissement/catalogue/state/happy_hour_providers.h"
#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::etablissement {
namespace {

using test::StandInResponse;

QJsonObject fridayRule(const QJsonArray& tableIds = {}) {
    return QJsonObject{{"id", "h1"},
                       {"resto_id", "r1"},
                       {"day", "FRIDAY"},
                       {"start_time", "20:00:00"},
                       {"end_time", "02:00"},
                       {"table_ids", tableIds},
                       {"created_at", "2025-03-01T10:00:00Z"},
                       {"updated_at", "2025-03-02T10:00:00Z"}};
}

QJsonObject tableJson(const QString& id, std::optional<int> numero, bool comptoir = false,
                      std::optional<int> numeroComptoir = std::nullopt, std::optional<bool> happyHour = {}) {
    QJsonObject t{{"id", id}, {"id_resto", "r1"}, {"is_comptoir", comptoir}};
    t["numero"] = numero ? QJsonValue(*numero) : QJsonValue();
    if (numeroComptoir) {
        t["numero_comptoir"] = *numeroComptoir;
    }
    if (happyHour) {
        t["happyHour"] = *happyHour;
    }
    return t;
}

class HappyHourApiTest : public ::testing::Test {
  protected:
    void SetUp() override { start(u"r1"_s); }
    void start(std::optional<QString> restoId) {
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    HappyHourApi& api() { return *container->read(happyHourApiProvider); }
    Json sentBody(const QByteArray& method, const QString& path) {
        const auto* request = backend.lastRequest(method, path);
        return request ? Json::parse(request->body) : Json();
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST(HappyHourRecordTest, ARuleReadsWritesAndComparesEveryField) {
    const Json source = Json::fromVariant(fridayRule(QJsonArray{"t1", "t2"}).toVariantMap());
    const HappyHour rule = HappyHour::fromJson(source);
    EXPECT_EQ(rule.day, WeekDay::friday);
    EXPECT_EQ(rule.startTime, u"20:00:00"_s);
    EXPECT_EQ(rule.tableIds, (QStringList{u"t1"_s, u"t2"_s}));
    EXPECT_EQ(rule.createdAt, QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(HappyHour::fromJson(rule.toJson()), rule);
    EXPECT_EQ(rule.toJson()["day"].toString(), u"FRIDAY"_s);
    EXPECT_TRUE(rule.toString().startsWith(u"HappyHour(id: h1, restoId: r1, day: WeekDay.friday, "_s));

    HappyHour swapped = rule;
    swapped.tableIds = {u"t2"_s, u"t1"_s};
    EXPECT_NE(swapped, rule);
    EXPECT_NE(qHash(swapped), qHash(rule));
    EXPECT_EQ(qHash(HappyHour::fromJson(rule.toJson())), qHash(rule));
}

TEST(HappyHourRecordTest, AnyMissingKeyOrUnknownDayFailsTheWholeList) {
    EXPECT_TRUE(HappyHourList::fromJson(Json::parse(R"({"reglesHH":[]})")).reglesHH.isEmpty());
    EXPECT_THROW(HappyHourList::fromJson(Json::parse("{}")), JsonReadError);
    for (const char* key :
         {"id", "resto_id", "day", "start_time", "end_time", "table_ids", "created_at", "updated_at"}) {
        SCOPED_TRACE(key);
        QJsonObject rule = fridayRule();
        rule.remove(QLatin1StringView(key));
        const Json list = Json::fromVariant(QVariantMap{{u"reglesHH"_s, QVariantList{rule.toVariantMap()}}});
        EXPECT_THROW(HappyHourList::fromJson(list), JsonReadError);
    }
    QJsonObject lower = fridayRule();
    lower["day"] = "friday";
    EXPECT_THROW(HappyHour::fromJson(Json::fromVariant(lower.toVariantMap())), JsonReadError);
    QJsonObject numericId = fridayRule();
    numericId["table_ids"] = QJsonArray{1};
    EXPECT_THROW(HappyHour::fromJson(Json::fromVariant(numericId.toVariantMap())), JsonReadError);
}

TEST_F(HappyHourApiTest, EachCallSendsOneRequestUnderTheRestaurant) {
    backend.on("GET", "/happy-hours/r1",
               StandInResponse::json(QJsonObject{{"reglesHH", QJsonArray{fridayRule()}}}));
    backend.on("POST", "/happy-hours/r1", StandInResponse::json(QJsonObject{{"id", "h2"}}, 201));
    backend.on("DELETE", "/happy-hours/r1/h1", StandInResponse::empty());
    backend.on("POST", "/happy-hours/r1/link-tables", StandInResponse::json(QJsonObject{}));
    backend.on("POST", "/happy-hours/r1/unlink-tables", StandInResponse::json(QJsonObject{}));
    backend.on(
        "GET", "/tables/by-resto/r1",
        StandInResponse::json(QJsonArray{tableJson(u"t2"_s, 2), tableJson(u"t1"_s, 1, false, {}, true)}));

    const QList<HappyHour> rules = test::runTask(api().list(u"r1"_s));
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].id, u"h1"_s);

    test::runTask(api().create(WeekDay::friday, u"20:00"_s, u"02:00"_s, u"r1"_s));
    EXPECT_EQ(sentBody("POST", "/happy-hours/r1").toBytes(),
              R"({"day":"FRIDAY","start_time":"20:00","end_time":"02:00"})");
    // The restaurant comes before the rule.
    test::runTask(api().remove(u"h1"_s, u"r1"_s));
    EXPECT_EQ(backend.count("DELETE", "/happy-hours/r1/h1"), 1);
    test::runTask(api().linkTables(u"r1"_s, {u"t1"_s, u"t2"_s}));
    EXPECT_EQ(sentBody("POST", "/happy-hours/r1/link-tables").toBytes(), R"({"table_ids":["t1","t2"]})");
    test::runTask(api().unlinkTables(u"r1"_s, {}));
    EXPECT_EQ(sentBody("POST", "/happy-hours/r1/unlink-tables").toBytes(), R"({"table_ids":[]})");

    const QList<TableEntity> tables = test::runTask(api().listTables(u"r1"_s));
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].id, u"t2"_s);
    EXPECT_FALSE(tables[0].happyHour);
    EXPECT_TRUE(tables[1].happyHour);
}

TEST_F(HappyHourApiTest, RefusalsArriveAsTheirKindWithTheServerCode) {
    backend.on("POST", "/happy-hours/r1",
               StandInResponse::json(
                   QJsonObject{{"code", "HAPPY_HOUR_DAY_ALREADY_EXISTS"}, {"detail", "déjà"}}, 409));
    try {
        test::runTask(api().create(WeekDay::monday, u"18:00"_s, u"20:00"_s, u"r1"_s));
        FAIL() << "a refusal must throw";
    } catch (const AppException& e) {
        EXPECT_EQ(e.kind(), AppErrorKind::conflict);
        EXPECT_EQ(happyHourPageErrorToast(e),
                  (HappyHourErrorToast{u"Règle déjà configurée"_s,
                                       u"Une règle Happy Hour existe déjà pour ce jour."_s}));
    }
    // A write is never sent twice by the client.
    EXPECT_EQ(backend.count("POST", "/happy-hours/r1"), 1);
}

TEST_F(HappyHourApiTest, TheListsFollowTheRestaurantAndAskNothingWithoutOne) {
    backend.on("GET", "/happy-hours/r1",
               StandInResponse::json(QJsonObject{{"reglesHH", QJsonArray{fridayRule()}}}));
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{tableJson(u"t1"_s, 1)}));
    EXPECT_EQ(test::runTask(container->future(happyHourListProvider)).size(), 1);
    EXPECT_EQ(test::runTask(container->future(happyHourTablesProvider)).size(), 1);

    start(u""_s);
    backend.clearRequests();
    EXPECT_TRUE(test::runTask(container->future(happyHourListProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(container->future(happyHourTablesProvider)).isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST(HappyHourTextsTest, RuleTimesShowAsHoursAndMinutes) {
    const std::pair<const char*, const char*> cases[] = {
        {"18:00:00", "18:00"}, {"8:5", "08:05"}, {"18", "18"}, {"abc", "abc"}, {"ab:cd", "ab:cd"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(formatHappyHourTime(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
    EXPECT_EQ(happyHourTimeText(QTime(2, 0)), u"02:00"_s);
}

TEST(HappyHourTextsTest, TheLastRuleWarnsAboutItsTables) {
    HappyHour rule = HappyHour::fromJson(Json::fromVariant(fridayRule().toVariantMap()));
    const QString base = u"L'Happy Hour du vendredi (20:00 – 02:00) ne s'appliquera plus."_s;
    struct Case {
        int tables;
        int loaded;
        QString expected;
    };
    const Case cases[] = {
        {3, 1,
         base +
             u"\n\nC'est votre dernière règle : les 3 tables sélectionnées seront également "
             u"désélectionnées. Si vous recréez une règle plus tard, il faudra les sélectionner de nouveau."_s},
        {1, 0,
         base +
             u"\n\nC'est votre dernière règle : les 1 table sélectionnée seront également "
             u"désélectionnées. Si vous recréez une règle plus tard, il faudra les sélectionner de nouveau."_s},
        {0, 1, base},
        {3, 2, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tables * 10 + c.loaded);
        rule.tableIds.clear();
        for (int i = 0; i < c.tables; ++i) {
            rule.tableIds << u"t%1"_s.arg(i);
        }
        EXPECT_EQ(happyHourDeleteMessage(rule, c.loaded), c.expected);
    }
}

TEST(HappyHourTextsTest, TablesComeBeforeCountersEachByNumberThenId) {
    const auto table = [](const char* id, std::optional<qint64> numero, bool comptoir = false,
                          std::optional<qint64> numeroComptoir = std::nullopt) {
        TableEntity t;
        t.id = QString::fromUtf8(id);
        t.numero = numero;
        t.isComptoir = comptoir;
        t.numeroComptoir = numeroComptoir;
        return t;
    };
    const QList<TableEntity> ordered = orderedHappyHourTables({
        table("c2", std::nullopt, true, 2),
        table("t3", 3),
        table("c1", 9, true, 1),
        table("tx", std::nullopt),
        table("t1b", 1),
        table("c5", 5, true),
        table("t1a", 1),
        table("cx", std::nullopt, true),
    });
    QStringList ids;
    QStringList labels;
    for (const TableEntity& t : ordered) {
        ids << t.id;
        labels << t.identiteLabel();
    }
    EXPECT_EQ(ids, (QStringList{u"t1a"_s, u"t1b"_s, u"t3"_s, u"tx"_s, u"c1"_s, u"c2"_s, u"c5"_s, u"cx"_s}));
    EXPECT_EQ(labels, (QStringList{u"Table n°1"_s, u"Table n°1"_s, u"Table n°3"_s, u"Table"_s,
                                   u"Comptoir n°1"_s, u"Comptoir n°2"_s, u"Comptoir n°5"_s, u"Comptoir"_s}));
}

TEST(HappyHourTextsTest, TitleSizeFollowsTheWindowWidth) {
    EXPECT_EQ(happyHourTitleSize(390), 18);
    EXPECT_EQ(happyHourTitleSize(479), 20);
    EXPECT_EQ(happyHourTitleSize(899), 20);
    EXPECT_EQ(happyHourTitleSize(900), 22);
}

}  // namespace
}  // namespace tavik::etablissement
