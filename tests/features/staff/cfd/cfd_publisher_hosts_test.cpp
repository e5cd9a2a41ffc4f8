#include "features/staff/cfd/cfd_test_session.h"
#include "features/staff/cfd/state/cfd_host_publication.h"
#include "features/staff/exploitation/widgets/cfd_bill_publisher_host.h"
#include "features/staff/pos/state/cfd_cart_publication.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/cfd_cart_publisher_host.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QWidget>

namespace tavik::cfd {
namespace {

using namespace test;

const StateProvider<AsyncValue<BillOverviewResp>> testBillProvider{
    "testBillProvider", [](Ref&) { return AsyncValue<BillOverviewResp>::loading(); }};
const StateProvider<CfdBillSelection> testSelectionProvider{"testSelectionProvider",
                                                            [](Ref&) { return CfdBillSelection{}; }};

QJsonObject postedObject(const CfdTestSession& cfd, qsizetype index) {
    return QJsonDocument::fromJson(cfd.posted().at(index)).object();
}

BillOverviewResp billWith(QStringList lineIds) {
    BillSection section;
    section.clientNom = QStringLiteral("Paul");
    section.totalByClient = QStringLiteral("10");
    for (const QString& id : lineIds) {
        BillItem line;
        line.ligneId = id;
        line.produitNom = QStringLiteral("Plat ") + id;
        line.unitPrice = line.unitPriceAfterRemise = QStringLiteral("5.00");
        section.items.append(line);
    }
    BillOverviewResp bill;
    bill.sectionsToPay = {section};
    bill.totalToPay = QStringLiteral("10");
    return bill;
}

class CfdPublisherHostsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cfd.setAuth(cfdTerminalWaiting(cfdTerminal("dev-1", "Caisse 1")));
        page = std::make_unique<QWidget>();
    }
    pos::PosCartNotifier& cart() { return cfd.container->notifier(pos::posCartProvider); }
    // The host's first publication waits for the page to be up, then for the publisher's 250 ms.
    void settle(int expectedTotal) {
        tavik::test::flushEvents();
        cfd.advance(250ms, expectedTotal);
    }

    CfdTestSession cfd;
    std::unique_ptr<QWidget> page;
};

TEST_F(CfdPublisherHostsTest, TheCartHostPublishesTheCartWithTheTableThenIdleWhenTheDraftEmpties) {
    cart().orderInit(QStringLiteral("t4"));
    cart().setCatalog(pos::test::sampleCatalog());
    TableEntity table;
    table.id = QStringLiteral("t4");
    table.numero = 4;
    cfd.container->notifier(pos::currentTableProvider).set(table);
    new pos::CfdCartPublisherHost(cfd.container->scope(), page.get());
    settle(1);
    EXPECT_EQ(cfd.postedScreens(), QStringList({"idle"}));

    cart().orderAddSimpleDelta(QStringLiteral("p-soda"));
    cart().orderAddSimpleDelta(QStringLiteral("p-soda"));
    cfd.advance(250ms, 2);
    const QJsonObject sent = postedObject(cfd, 1);
    EXPECT_EQ(sent.value("screen"), "cart");
    EXPECT_EQ(sent.value("source_label"), "Caisse 1");
    EXPECT_EQ(sent.value("table_label"), "Table n°4");
    EXPECT_EQ(sent.value("data").toObject().value("items").toArray().first().toObject().value("qty"), 2);

    // An empty draft publishes idle even while the preview still holds its lines.
    Json raw = cart().readDraftRaw();
    raw.set("items", Json::array());
    cart().writeDraftRaw(raw);
    ASSERT_FALSE(cfd.container->read(pos::posCartProvider).orderPreview.items.isEmpty());
    cfd.advance(250ms, 3);
    EXPECT_EQ(cfd.postedScreens().last(), "idle");
}

TEST(CfdCartPublicationTest, ADraftWithLinesAndAnEmptyPreviewPublishesAnEmptyCart) {
    CfdTestSession cfd;
    pos::PosCartEngineState cart = pos::PosCartEngineState::empty();
    cart.orderDraft.items = {pos::OrderDraftItemSimple{.idProduit = QStringLiteral("p-soda")}};
    pos::publishCartState(cfd.publisher(), cart, QStringLiteral("  "));
    cfd.advance(250ms, 1);
    EXPECT_EQ(cfd.posted().first(), R"({"source_id":"","source_label":"","screen":"cart","table_label":null,)"
                                    R"("data":{"items":[],"total":"0.00"}})");
}

TEST_F(CfdPublisherHostsTest, TheBillHostWaitsForTheBillAndForTheEndOfACashIn) {
    new CfdBillPublisherHost(
        cfd.container->scope(), testBillProvider, testSelectionProvider,
        std::function<CfdBillSelection(const CfdBillSelection&)>([](const CfdBillSelection& s) { return s; }),
        QStringLiteral("Table n°7"), page.get());
    settle(0);  // still loading: nothing

    cfd.container->update(testBillProvider, AsyncValue<BillOverviewResp>::data(billWith({"l1", "l2"})));
    cfd.advance(250ms, 1);
    QJsonObject sent = postedObject(cfd, 0);
    EXPECT_EQ(sent.value("screen"), "bill");
    EXPECT_EQ(sent.value("table_label"), "Table n°7");
    EXPECT_EQ(sent.value("data").toObject().value("selected_total"), "0.00");

    // Submitting: neither the selection nor the bill publish.
    cfd.container->update(
        testSelectionProvider,
        CfdBillSelection{.isSubmitting = true, .paiementType = "ESPECES", .idsSelected = {"l1"}});
    cfd.container->update(testBillProvider, AsyncValue<BillOverviewResp>::data(billWith({"l1", "l2", "l3"})));
    cfd.advance(1s, 1);

    // The change that ends the cash-in publishes the bill again.
    cfd.container->update(
        testSelectionProvider,
        CfdBillSelection{.isSubmitting = false, .paiementType = "ESPECES", .idsSelected = {"l1"}});
    cfd.advance(250ms, 2);
    sent = postedObject(cfd, 1);
    const QJsonObject data = sent.value("data").toObject();
    EXPECT_EQ(data.value("selected_total"), "5.00");
    EXPECT_EQ(data.value("paiement_type"), "ESPECES");
    EXPECT_EQ(data.value("sections").toArray().first().toObject().value("items").toArray().size(), 3);

    // Nothing left to pay: idle.
    cfd.container->update(testBillProvider, AsyncValue<BillOverviewResp>::data(BillOverviewResp{}));
    cfd.advance(250ms, 3);
    EXPECT_EQ(cfd.postedScreens().last(), "idle");
}

TEST(CfdBillPublicationTest, ARefusedBillPublishesNothing) {
    CfdTestSession cfd;
    publishBillIfIdle(cfd.publisher(),
                      AsyncValue<BillOverviewResp>::failure(std::make_exception_ptr(std::runtime_error("x"))),
                      {}, std::nullopt);
    EXPECT_EQ(cfd.publisher().waitingCount(), 0);
}

}  // namespace
}  // namespace tavik::cfd
