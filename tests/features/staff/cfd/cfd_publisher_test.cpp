#include "features/staff/cfd/state/cfd_publisher.h"
#include "features/staff/cfd/cfd_test_session.h"
#include "features/staff/cfd/state/cfd_payloads.h"

#include <gtest/gtest.h>

namespace tavik::cfd {
namespace {

using namespace test;

// The total and the subtotal both follow the quantity, so a posted body tells which cart it came
// from: cartOf(10) gives a quantity of 10 and 25.00.
OrderPreview cartOf(int sodas) {
    OrderPreview preview;
    preview.total = 2.5 * sodas;
    preview.items = {OrderPreviewItemSimple{.qty = sodas,
                                            .productId = "p-soda",
                                            .productName = "Soda",
                                            .unitPrice = 2.5,
                                            .subtotal = 2.5 * sodas}};
    return preview;
}

// Amounts are passed as text, which lets a test hand in "12,5" or "abc" and see how the payload
// reads them.
BillSection sectionOf(const QString& client, const QString& total, QList<BillItem> items) {
    BillSection s;
    s.clientNom = client;
    s.totalByClient = total;
    s.items = std::move(items);
    return s;
}

// An empty afterRemise makes the payload fall back on unitPrice: "14.00" with "" is sent as 14.00,
// while "6" with "4.5" is sent as 4.50.
BillItem lineOf(const QString& id, const QString& name, const QString& unitPrice,
                const QString& afterRemise) {
    BillItem l;
    l.ligneId = id;
    l.produitNom = name;
    l.unitPrice = unitPrice;
    l.unitPriceAfterRemise = afterRemise;
    return l;
}

class CfdPublisherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The bodies expected below carry dev-1 and Caisse 1 as their source, so the operator is
        // signed in before a test publishes.
        cfd.setAuth(cfdOperatorOn(cfdTerminal("dev-1", "Caisse 1"), cfdUser("u1", "Léa")));
    }
    CfdTestSession cfd;
};

TEST_F(CfdPublisherTest, TenCartChangesInABurstPostTheLastOne250MsAfterIt) {
    // Carts are published at 0, 10, … 90 ms, and the loop leaves the clock at 100 ms.
    for (int i = 1; i <= 10; ++i) {
        cfd.publisher().publishCart(cartOf(i), std::nullopt);
        cfd.clock().advance(10ms);
    }
    // The last change came at 90 ms; 100 ms have passed.
    cfd.advance(239ms, 0);
    // 100 + 239 + 1 = 340 ms, which is 90 + 250: the delay counts from the last change, and the
    // nine earlier carts are replaced without being posted.
    cfd.advance(1ms, 1);
    EXPECT_EQ(cfd.posted().first(),
              R"({"source_id":"dev-1","source_label":"Caisse 1","screen":"cart","table_label":null,)"
              R"("data":{"items":[{"qty":10,"name":"Soda","unit_price":"2.50","line_total":"25.00",)"
              R"("is_menu":false,"components":[],"remarks":""}],"total":"25.00"}})");
    // A long wait shows that no earlier cart of the burst trails behind.
    cfd.advance(10s, 1);
}

TEST_F(CfdPublisherTest, ThanksHoldsBillAndIdleForEightSecondsButNotTheOtherScreens) {
    cfd.publisher().publishThanks(23.4);
    cfd.advance(250ms, 1);  // t + 0.25 s
    cfd.advance(750ms, 1);  // t + 1 s
    // Without the hold this bill would leave at t + 1.25 s, together with the cart below.
    cfd.publisher().publishBill(BillOverviewResp{.sectionsToPay = {sectionOf("Paul", "12", {})}},
                                std::nullopt, {}, std::nullopt, 0);
    cfd.publisher().publishCart(cartOf(1), QStringLiteral("Table n°4"));
    cfd.advance(250ms, 2);  // t + 1.25 s: the cart leaves, the bill waits
    EXPECT_EQ(cfd.postedScreens(), QStringList({"thanks", "cart"}));
    cfd.publisher().publishIdle();
    cfd.advance(6749ms, 2);  // just before t + 8 s
    cfd.advance(1ms, 4);     // t + 8 s: bill and idle together
    // The two held screens leave at the same instant, in the order they were published.
    EXPECT_EQ(cfd.postedScreens().mid(2), QStringList({"bill", "idle"}));
    // No change was given to publishThanks, and the key is still sent, as null rather than left
    // out.
    EXPECT_EQ(QJsonDocument::fromJson(cfd.posted().first()).object().value("data").toObject(),
              QJsonObject({{"amount", "23.40"}, {"change", QJsonValue::Null}}));
}

TEST_F(CfdPublisherTest, ABillAfterTheHoldLeavesAfterTheUsualDelayAndASecondThanksRestartsIt) {
    cfd.publisher().publishThanks(5);
    // The hold ended at 8 s, so the idle screen published at 8.1 s waits just the usual 250 ms and
    // leaves at 8.35 s.
    cfd.advance(8100ms, 1);
    cfd.publisher().publishIdle();
    cfd.advance(249ms, 1);
    cfd.advance(1ms, 2);

    cfd.publisher().publishThanks(6);  // at about t' = 8.35 s
    cfd.advance(5s, 3);
    cfd.publisher().publishThanks(7);  // restarts the 8 s
    cfd.publisher().publishIdle();
    // The first of these two holds would have ended 3 s after the second thanks. Idle is still
    // waiting at 7.9 s, so the later thanks has replaced that deadline, and idle leaves at 8 s
    // exactly.
    cfd.advance(7900ms, 4);  // only the second thanks
    cfd.advance(100ms, 5);
    EXPECT_EQ(cfd.postedScreens(), QStringList({"thanks", "idle", "thanks", "thanks", "idle"}));
}

TEST_F(CfdPublisherTest, DisposeWithEnvelopesWaitingPostsNothing) {
    cfd.publisher().publishCart(cartOf(2), std::nullopt);
    cfd.publisher().publishPaying(QStringLiteral("ESPECES"), 12);
    // Different screens wait side by side, whereas a newer cart takes the place of a waiting cart.
    EXPECT_EQ(cfd.publisher().waitingCount(), 2);
    cfd.publisher().dispose();
    EXPECT_EQ(cfd.publisher().waitingCount(), 0);
    cfd.publisher().publishIdle();  // nothing is scheduled once disposed
    // Ten seconds outlast both the 250 ms delay and the 8 s hold, so a timer left running would
    // show up here.
    cfd.advance(10s, 0);
}

TEST_F(CfdPublisherTest, TheContainerGoingAwayDropsWhatWaits) {
    cfd.publisher().publishIdle();
    // The publisher is read from the container, so from here on the test goes through the
    // session's clock and no longer through cfd.publisher().
    cfd.container.reset();
    EXPECT_EQ(cfd.session.clock->activeTimerCount(), 0);
    cfd.session.clock->advance(1s);
    // The fake clock does not move network traffic; a little real time lets a stray post arrive
    // before the list is checked.
    tavik::test::runEventsFor(30ms);
    EXPECT_TRUE(cfd.posted().isEmpty());
}

TEST_F(CfdPublisherTest, PayingCarriesTheMethodAsGivenAndNoTableLabel) {
    cfd.publisher().publishPaying(QStringLiteral("TAP_TO_PAY"), 7.5);
    cfd.advance(250ms, 1);
    EXPECT_EQ(cfd.posted().first(),
              R"({"source_id":"dev-1","source_label":"Caisse 1","screen":"paying","table_label":null,)"
              R"("data":{"amount":"7.50","method":"TAP_TO_PAY"}})");
}

// An operator's session takes the terminal's id and name, and a blank name gives way to the user's
// first name. A terminal waiting for an operator has no user to fall back on, so its blank label
// stays as it is. A personal session uses the user for both, and without a session both are empty.
TEST(CfdSourceTest, TheSourceFollowsTheSession) {
    const DeviceModel blank = cfdTerminal("dev-2", "   ");
    const DeviceModel named = cfdTerminal("dev-1", "Caisse 1");
    struct Case {
        AuthState state;
        QString id;
        QString label;
    } cases[] = {
        {cfdOperatorOn(named, cfdUser("u1", "Léa")), "dev-1", "Caisse 1"},
        {cfdOperatorOn(blank, cfdUser("u1", "Léa")), "dev-2", "Léa"},
        {cfdTerminalWaiting(blank), "dev-2", "   "},
        {cfdPersonal(cfdUser("u7", "Marc")), "u7", "Marc"},
        {AuthStateUnauthenticated{}, "", ""},
        {AuthStateBootstrapping{}, "", ""},
    };
    for (const Case& c : cases) {
        const CfdSource source = cfdResolveSource(c.state);
        EXPECT_EQ(source.id, c.id);
        EXPECT_EQ(source.label, c.label);
    }
}

TEST(CfdPayloadTest, CartLinesByKind) {
    OrderPreviewItemCustom custom{.qty = 1, .productName = "Burger", .unitPriceTotal = 9.5, .subtotal = 9.5};
    // A blank component is dropped, but one that is kept is not trimmed: " Cheddar " keeps its
    // spaces.
    custom.components = {OrderPreviewComponent{.componentName = "Barbecue"},
                         OrderPreviewComponent{.componentName = "   "},
                         OrderPreviewComponent{.componentName = " Cheddar "}};
    OrderPreviewItemMenu menu{.menuName = "Menu midi", .unitPriceTotal = 17, .qty = 2, .subtotal = 34};
    // The products of the menu's sections are flattened into one components list in section order,
    // without the nameless one.
    menu.sections = {OrderPreviewMenuSection{.products = {OrderPreviewMenuProduct{.productName = "Burger"},
                                                          OrderPreviewMenuProduct{.productName = ""}}},
                     OrderPreviewMenuSection{.products = {OrderPreviewMenuProduct{.productName = "Tarte"}}}};
    OrderPreview preview;
    // The total is taken from the preview and rounded, 45.499 to 45.50; the lines shown would add
    // up to 44.70.
    preview.total = 45.499;
    // Four items give three lines, as the unknown kind is skipped.
    preview.items = {
        custom, menu, OrderPreviewItemUnknown{},
        OrderPreviewItemSimple{
            .qty = 1, .productName = "Café", .unitPrice = 1.2, .subtotal = 1.2, .remarks = "serré"}};
    EXPECT_EQ(cfdCartPayload(preview).toText(),
              R"({"items":[)"
              R"({"qty":1,"name":"Burger","unit_price":"9.50","line_total":"9.50","is_menu":false,)"
              R"("components":["Barbecue"," Cheddar "],"remarks":""},)"
              R"({"qty":2,"name":"Menu midi","unit_price":"17.00","line_total":"34.00","is_menu":true,)"
              R"("components":["Burger","Tarte"],"remarks":""},)"
              R"({"qty":1,"name":"Café","unit_price":"1.20","line_total":"1.20","is_menu":false,)"
              R"("components":[],"remarks":"serré"}],"total":"45.50"})");
}

TEST(CfdPayloadTest, BillSectionsToPayWithTheirSelection) {
    BillOverviewResp bill;
    bill.sectionsToPay = {
        sectionOf("Paul", "12,5", {lineOf("l1", "Entrecôte", "14.00", ""), lineOf("l2", "Vin", "6", "4.5")}),
        sectionOf("Staff", "abc", {lineOf("l3", "Café", "1.2", "1.20")})};
    bill.sectionsToPay[1].isEmployee = true;
    // Sections already paid are not listed in the payload; Anne's must not appear below.
    bill.sectionsAlreadyPaid = {sectionOf("Anne", "9", {lineOf("l9", "Soupe", "9", "9")})};
    bill.totalToPay = "31.7";
    bill.totalAlreadyPaid = "";
    EXPECT_EQ(
        cfdBillPayload(bill, QStringLiteral("  "), {"l2", "zz"}, 4.5).toText(),
        R"({"sections":[)"
        R"({"client_nom":"Paul","is_employee":false,"total_client":"12.50","items":[)"
        R"({"ligne_id":"l1","name":"Entrecôte","price":"14.00","selected":false},)"
        R"({"ligne_id":"l2","name":"Vin","price":"4.50","selected":true}]},)"
        R"({"client_nom":"Staff","is_employee":true,"total_client":"0.00","items":[)"
        R"({"ligne_id":"l3","name":"Café","price":"1.20","selected":false}]}],)"
        R"("selected_total":"4.50","remaining_total":"31.70","already_paid_total":"0.00","paiement_type":null})");
    const Json none = cfdBillPayload(bill, QStringLiteral("ESPECES"), {}, 0);
    EXPECT_EQ(none["selected_total"].toString(), "0.00");
    EXPECT_EQ(none["paiement_type"].toString(), "ESPECES");
}

TEST(CfdPayloadTest, SelectedTotalIsRoundedToTheCent) {
    const QList<BillSection> sections = {
        sectionOf("A", "0.6",
                  {lineOf("a", "x", "1", "0.1"), lineOf("b", "y", "1", "0.2"), lineOf("c", "z", "1", "0.3"),
                   lineOf("d", "w", "1", "n/a")})};
    // In doubles 0.1 + 0.2 + 0.3 gives 0.6000000000000001, so this exact comparison holds only if
    // the sum is rounded. The "n/a" line adds nothing, and neither does "ghost", which matches no
    // line.
    EXPECT_EQ(computeSelectedTotalRaw(sections, {"a", "b", "c", "d", "ghost"}), 0.6);
    EXPECT_EQ(computeSelectedTotalRaw(sections, {}), 0.0);
}

}  // namespace
}  // namespace tavik::cfd
