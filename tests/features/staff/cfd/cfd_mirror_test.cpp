#include "core/printing/log_capture.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/cfd/cfd_test_session.h"
#include "features/staff/cfd/models/cfd_snapshot.h"
#include "features/staff/cfd/state/cfd_mirror_notifier.h"

#include <gtest/gtest.h>

namespace tavik::cfd {
namespace {

using namespace test;

class CfdMirrorTest : public ::testing::Test {
  protected:
    void open() {
        subscription = cfd.container->listen(cfdMirrorProvider, [](const CfdMirrorState&) {});
    }
    void push(const char* frame) { tavik::test::runTask(dispatcher()->dispatch(Json::parse(frame))); }
    void pushSnapshot(const QString& source, const QString& screen, const QString& extra = {}) {
        push(QStringLiteral(
                 R"({"event":"cfd_snapshot","source_id":"%1","source_label":"Caisse %1","screen":"%2"%3})")
                 .arg(source, screen, extra)
                 .toUtf8()
                 .constData());
    }
    std::shared_ptr<WsDispatcher> dispatcher() { return cfd.container->read(wsDispatcherProvider); }
    CfdMirrorState state() { return cfd.container->read(cfdMirrorProvider); }
    CfdMirrorNotifier& mirror() { return cfd.container->notifier(cfdMirrorProvider); }
    QString shown() {
        const CfdSnapshotPtr s = state().displayed();
        return s ? s->sourceId + u':' + cfdScreenName(s->screen) : QStringLiteral("none");
    }

    CfdTestSession cfd;
    ProviderSubscription subscription;
};

TEST(CfdSnapshotReaderTest, ReadsEveryKeyTolerantly) {
    const CfdSnapshotPtr s = CfdSnapshot::fromJson(Json::parse(
        R"({"source_id":12,"source_label":null,"screen":"bill","table_label":"  T4 ","ts":12.9,"data":{"a":1}})"));
    EXPECT_EQ(s->sourceId, "12");
    EXPECT_EQ(s->sourceLabel, "");
    EXPECT_EQ(s->screen, CfdScreen::bill);
    EXPECT_EQ(s->tableLabel, "T4");
    EXPECT_EQ(s->ts, 12);
    EXPECT_EQ(s->data.toText(), R"({"a":1})");
    EXPECT_EQ(toString(s->screen), "CfdScreen.bill");

    struct Case {
        const char* frame;
        CfdScreen screen;
        std::optional<QString> table;
        qint64 ts;
        const char* data;
    } cases[] = {
        {R"({"screen":"Cart"})", CfdScreen::idle, std::nullopt, 0, "{}"},
        {R"({"screen":"CART","table_label":"   "})", CfdScreen::idle, std::nullopt, 0, "{}"},
        {R"({"event":"cfd_snapshot","screen":"thanks","ts":null,"data":[1,2]})", CfdScreen::thanks,
         std::nullopt, 0, "{}"},
        {R"({"screen":"paying","ts":-3.7,"data":"x"})", CfdScreen::paying, std::nullopt, -3, "{}"},
        {R"({"data":null,"table_label":5})", CfdScreen::idle, QStringLiteral("5"), 0, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const CfdSnapshotPtr r = CfdSnapshot::fromJson(Json::parse(c.frame));
        EXPECT_EQ(r->screen, c.screen);
        EXPECT_EQ(r->tableLabel, c.table);
        EXPECT_EQ(r->ts, c.ts);
        EXPECT_EQ(r->data.toText(), c.data);
    }

    try {
        CfdSnapshot::fromJson(Json::parse(R"({"event":"new_order_batch","source_id":"a"})"));
        ADD_FAILURE() << "another event was read";
    } catch (const CfdSnapshotError& e) {
        EXPECT_EQ(e.message(), "event inattendu: new_order_batch");
    }
    EXPECT_THROW(CfdSnapshot::fromJson(Json::parse(R"({"source_id":"a","ts":"12"})")), JsonReadError);
    EXPECT_THROW(CfdSnapshot::fromJson(Json::parse(R"({"source_id":"a","ts":true})")), JsonReadError);
}

TEST(CfdSnapshotReaderTest, ScreenDataDefaultsAndSkipsWhatIsNotAnObject) {
    const CfdCartData cart = CfdCartData::fromData(Json::parse(
        R"({"items":[{"name":"Soda","components":["", " ", null, "Frites", 3],"remarks":"  "},7,"x",)"
        R"({"qty":2.8,"line_total":12.5,"remarks":" sans sel "},{"qty":"3"}]})"));
    ASSERT_EQ(cart.items.size(), 3);
    EXPECT_EQ(cart.total, "0");
    EXPECT_EQ(cart.items[0].qty, 1);
    EXPECT_EQ(cart.items[0].lineTotal, "0");
    EXPECT_EQ(cart.items[0].components, QStringList({"", " ", "Frites", "3"}));
    EXPECT_EQ(cart.items[0].remarks, std::nullopt);
    EXPECT_EQ(cart.items[1].qty, 2);
    EXPECT_EQ(cart.items[1].lineTotal, "12.5");
    EXPECT_EQ(cart.items[1].remarks, "sans sel");
    EXPECT_EQ(cart.items[2].qty, 1);

    const CfdBillData bill =
        CfdBillData::fromData(Json::parse(R"({"sections":{"a":1},"selected_total":"12.00"})"));
    EXPECT_TRUE(bill.sections.isEmpty());
    EXPECT_EQ(bill.selectedTotal, "12.00");
    EXPECT_EQ(bill.remainingTotal, "0");
    EXPECT_EQ(bill.alreadyPaidTotal, "0");
    const CfdBillData sections = CfdBillData::fromData(Json::parse(
        R"({"sections":[{"client_nom":"Paul","is_employee":"true","items":[{"name":"Vin","selected":"true"},)"
        R"({"name":"Café","price":"1.20","selected":true},[]]},{"is_employee":true}]})"));
    ASSERT_EQ(sections.sections.size(), 2);
    EXPECT_FALSE(sections.sections[0].isEmployee);
    EXPECT_TRUE(sections.sections[1].isEmployee);
    EXPECT_EQ(sections.sections[0].totalClient, "0");
    ASSERT_EQ(sections.sections[0].items.size(), 2);
    EXPECT_FALSE(sections.sections[0].items[0].selected);
    EXPECT_EQ(sections.sections[0].items[0].price, "0");
    EXPECT_TRUE(sections.sections[0].items[1].selected);

    const CfdPayingData paying = CfdPayingData::fromData(Json::parse("{}"));
    EXPECT_EQ(paying.amount, "0");
    EXPECT_EQ(paying.method, "");
    EXPECT_EQ(CfdThanksData::fromData(Json::parse(R"({"amount":23.4,"change":5})")).change, "5");
    EXPECT_EQ(CfdThanksData::fromData(Json::parse(R"({"change":null})")).change, std::nullopt);
}

TEST_F(CfdMirrorTest, FramesThatDoNotReadAreReportedAndChangeNothing) {
    open();
    tavik::printing_test::LogCapture log("tavik.cfd");
    push(R"({"event":"cfd_snapshot","source_id":"a","screen":"cart","ts":"12"})");
    EXPECT_EQ(state(), CfdMirrorState{});
    EXPECT_TRUE(log.contains("cfdMirror: échec parse cfd_snapshot"));
    // Another event never reaches the mirror; handed to it directly it is refused.
    mirror().onSnapshot(Json::parse(R"({"event":"kds","source_id":"a","screen":"cart"})"));
    EXPECT_EQ(state(), CfdMirrorState{});
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().last().contains("event inattendu: kds"));

    pushSnapshot("", "cart");
    EXPECT_EQ(state(), CfdMirrorState{});
    EXPECT_EQ(mirror().pendingRevertCount(), 0);
    EXPECT_EQ(log.lines().size(), 2);
}

TEST_F(CfdMirrorTest, EachScreenRevertsToIdleAfterItsDelayKeepingTheLabels) {
    open();
    pushSnapshot("a", "thanks", R"(,"table_label":"Table n°4","ts":99)");
    cfd.clock().advance(7999ms);
    EXPECT_EQ(shown(), "a:thanks");
    cfd.clock().advance(1ms);
    const CfdSnapshotPtr idle = state().displayed();
    EXPECT_EQ(shown(), "a:idle");
    EXPECT_EQ(idle->sourceLabel, "Caisse a");
    EXPECT_EQ(idle->tableLabel, "Table n°4");
    EXPECT_EQ(idle->ts, 99);
    EXPECT_EQ(mirror().pendingRevertCount(), 0);

    pushSnapshot("a", "paying");
    cfd.clock().advance(44s);
    EXPECT_EQ(shown(), "a:paying");
    cfd.clock().advance(1s);
    EXPECT_EQ(shown(), "a:idle");

    pushSnapshot("a", "cart");
    cfd.clock().advance(10min);
    pushSnapshot("a", "cart");
    EXPECT_EQ(mirror().pendingRevertCount(), 1);
    cfd.clock().advance(20min);
    EXPECT_EQ(shown(), "a:cart");  // the first cart's 30 minutes have passed: nothing
    cfd.clock().advance(10min);
    EXPECT_EQ(shown(), "a:idle");

    pushSnapshot("a", "idle");
    EXPECT_EQ(mirror().pendingRevertCount(), 0);
}

TEST_F(CfdMirrorTest, AllTillsShowTheLastPublicationEvenAnExpiryOfAnEarlierTill) {
    open();
    pushSnapshot("a", "cart");
    cfd.clock().advance(1min);
    pushSnapshot("b", "bill");
    EXPECT_EQ(shown(), "b:bill");
    cfd.clock().advance(29min);
    EXPECT_EQ(shown(), "a:idle");
    EXPECT_EQ(state().lastOf("b")->screen, CfdScreen::bill);
    EXPECT_EQ(state().seenSources(),
              (QList<std::pair<QString, QString>>{{"a", "Caisse a"}, {"b", "Caisse b"}}));
}

TEST_F(CfdMirrorTest, OneTillChosenIsStoredAndReadAgainNextTime) {
    open();
    pushSnapshot("a", "cart");
    mirror().setSourceFilter("b");
    EXPECT_EQ(shown(), "none");  // b has not published since the page opened
    EXPECT_EQ(cfd.session.prefs->getString(kCfdSourceFilterKey), "b");
    pushSnapshot("b", "thanks");
    pushSnapshot("a", "paying");
    EXPECT_EQ(shown(), "b:thanks");

    subscription.close();
    tavik::test::flushEvents();
    open();
    EXPECT_EQ(state().sourceFilter, "b");
    EXPECT_EQ(shown(), "none");
}

TEST_F(CfdMirrorTest, AFailedWriteOfTheChoiceIsReportedAndTheChoiceStays) {
    open();
    tavik::printing_test::LogCapture log("tavik.cfd");
    cfd.session.prefs->setWritesFail(true);
    mirror().setSourceFilter("a");
    EXPECT_EQ(state().sourceFilter, "a");
    EXPECT_TRUE(log.contains("cfdMirror: échec persistance filtre"));
}

TEST_F(CfdMirrorTest, LeavingThePageStopsTheHandlerAndEveryRevert) {
    open();
    pushSnapshot("a", "thanks");
    EXPECT_EQ(dispatcher()->handlerCount("cfd_snapshot"), 1);
    subscription.close();
    tavik::test::flushEvents();
    EXPECT_EQ(dispatcher()->handlerCount("cfd_snapshot"), 0);
    EXPECT_EQ(cfd.clock().activeTimerCount(), 0);
    cfd.clock().advance(10s);
    open();
    EXPECT_EQ(state(), CfdMirrorState{});
}

TEST_F(CfdMirrorTest, DevicesOfTheCurrentRestaurant) {
    cfd.backend.on("GET", "/devices/",
                   StandInResponse::json(QJsonArray{cfdServerJson(cfdTerminal("dev-1", "Caisse 1", "C1"))}));
    const QList<DeviceModel> devices = tavik::test::runTask(cfd.container->future(cfdDevicesProvider));
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().name, "Caisse 1");
    const auto* sent = cfd.backend.lastRequest("GET", "/devices/");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->queryItem("id_resto"), "r1");
    EXPECT_EQ(sent->queryItem("offset"), "0");
    EXPECT_EQ(sent->queryItem("limit"), "100");

    CfdTestSession noResto(std::nullopt);
    EXPECT_TRUE(tavik::test::runTask(noResto.container->future(cfdDevicesProvider)).isEmpty());
    EXPECT_TRUE(noResto.backend.requests().isEmpty());
}

}  // namespace
}  // namespace tavik::cfd
