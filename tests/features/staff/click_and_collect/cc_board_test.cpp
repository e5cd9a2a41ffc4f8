// The click-and-collect board over the stand-in back-end: a busy day read in pages, the figures,
// the chips, the live reload of the shown day, the load's refusals and the order's detail.

#include "cc_fixture.h"
#include "core/ws/click_and_collect/ws_click_and_collect_handler.h"
#include "features/staff/click_and_collect/pages/click_and_collect_dashboard_page.h"
#include "features/staff/click_and_collect/sheets/cc_order_detail_sheet.h"
#include "features/staff/click_and_collect/state/click_and_collect_board.h"
#include "features/staff/click_and_collect/state/click_and_collect_providers.h"
#include "features/staff/click_and_collect/widgets/cc_kpi_card.h"
#include "shared/components/elided_label.h"

#include <QAbstractButton>
#include <QPointer>

namespace tavik::click_and_collect::test_cc {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Adds to the shared fixture what the board tests repeat: opening the page at a given size,
// reading a figure by its label and counting the order requests.
class CcBoardTest : public ClickAndCollectTest {
  protected:
    ClickAndCollectDashboardPage* openBoard(QSize size = {1280, 800}) {
        // The window is sized before the page is placed in it, so the page is built for that width
        // from the start.
        window->resize(size);
        return place(new ClickAndCollectDashboardPage(scope()));
    }
    // A missing card and a hidden one both read as an empty string, so a test can wait for a value
    // before the cards exist and can check that no figure is shown.
    QString figure(const QString& label) {
        auto* card = test::findByName<CcKpiCard>(w(), u"cc-kpi-"_s + label);
        return card && card->isVisible() ? card->value() : QString();
    }
    int ordersAsked() { return backend.count("GET", "/click-and-collect/orders"); }
};

TEST_F(CcBoardTest, ABusyDayIsReadInPagesAndCountedWhole) {
    start();
    backend.on("GET", "/click-and-collect/orders", [](const test::RecordedRequest& request) {
        const int offset = request.queryItem(u"offset"_s).toInt();
        QJsonArray items;
        // Offset 0 returns orders 0 to 199 and offset 200 returns the last 50, while the announced
        // total stays at 250.
        for (int i = offset; i < std::min(offset + 200, 250); ++i) {
            // Odd numbers are ready and even ones collected, 125 of each, at 1.50 each: 250 × 1.5
            // = 375.
            items.append(ccOrderJson(u"o%1"_s.arg(i), i % 2 ? u"PRETE"_s : u"RECUPEREE"_s, 1.5));
        }
        return StandInResponse::json(ccDayJson(items, 250, offset));
    });
    openBoard();
    // The total alone could come from the first answer; the turnover and the ready count below
    // need the orders of both pages.
    ASSERT_TRUE(test::waitUntil([&] { return figure(u"TOTAL"_s) == u"250"_s; }));
    const QList<test::RecordedRequest> asked = backend.requests("GET", "/click-and-collect/orders");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].queryItem(u"offset"_s), u"0"_s);
    EXPECT_EQ(asked[1].queryItem(u"offset"_s), u"200"_s);
    EXPECT_EQ(asked[1].queryItem(u"limit"_s), u"200"_s);
    // No day was chosen, so the board asks for the fake clock's date.
    EXPECT_EQ(asked[1].queryItem(u"date"_s), u"2026-03-06"_s);
    EXPECT_EQ(figure(u"CA DU JOUR TTC"_s), u"375,00 €"_s);
    EXPECT_EQ(figure(u"PRÊTES"_s), u"125"_s);
}

TEST_F(CcBoardTest, FiguresChipsRowsAndTheDetail) {
    start();
    // One order per status except EN_PREPARATION, which gives a zero figure and an empty chip to
    // test. The turnover is 12.50 + 8 + 10.25 + 0 = 30.75.
    backend.on("GET", "/click-and-collect/orders",
               StandInResponse::json(ccDayJson(QJsonArray{
                   ccOrderJson(u"0041"_s, u"EN_ATTENTE"_s, 12.5), ccOrderJson(u"0042"_s, u"PRETE"_s, 8),
                   ccOrderJson(u"0043"_s, u"RECUPEREE"_s, 10.25), ccOrderJson(u"0044"_s, u"ANNULEE"_s, 0)})));
    openBoard();
    ASSERT_TRUE(test::waitForText(w(), u"C-0042 · Léa"_s));
    // The cancelled order is part of this count.
    EXPECT_EQ(figure(u"TOTAL"_s), u"4"_s);
    EXPECT_EQ(figure(u"EN PRÉPARATION"_s), u"0"_s);
    EXPECT_EQ(figure(u"PRÊTES"_s), u"1"_s);
    EXPECT_EQ(figure(u"RÉCUPÉRÉES"_s), u"1"_s);
    EXPECT_EQ(figure(u"CA DU JOUR TTC"_s), u"30,75 €"_s);
    // The day's turnover says it counts every order, where the dashboard's takings count the
    // collected ones.
    EXPECT_NE(test::findByText(w(), u"CA du jour TTC : toutes les commandes du jour, récupérées ou non."_s,
                               test::TextMatch::Contains),
              nullptr);
    EXPECT_NE(test::findByText(w(), u"ANNULEE"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Aujourd'hui · ven. 6 mars"_s), nullptr);
    test::saveSnapshot(w(), u"cc_board_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A chip narrows the list, not the figures; the day has no order being prepared.
    test::click(test::findByName<QAbstractButton>(w(), u"cc-chip-EN_PREPARATION"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune commande ne correspond à ce filtre."_s));
    EXPECT_EQ(figure(u"TOTAL"_s), u"4"_s);
    test::click(test::findByName<QAbstractButton>(w(), u"cc-chip-PRETE"_s));
    ASSERT_TRUE(test::waitForText(w(), u"C-0042 · Léa"_s));
    // Finding the ready order is not enough, as it is also in the unfiltered list; the waiting one
    // must be gone.
    EXPECT_EQ(test::findByText(w(), u"C-0041 · Léa"_s), nullptr);
    test::click(test::findByName<QAbstractButton>(w(), u"cc-chip-ALL"_s));
    ASSERT_TRUE(test::waitForText(w(), u"C-0044 · Léa"_s));

    ASSERT_TRUE(test::clickText(w(), u"C-0042 · Léa"_s));
    ASSERT_TRUE(test::waitForText(w(), u"CODE RETRAIT"_s));
    // The snapshot and the clipping check need the sheet at its final place and size, so the
    // opening animation is left to finish.
    ASSERT_TRUE(test::waitForAnimations(w()));
    // The order's 11:05 UTC is 12h05 in Paris, which is one hour ahead in March.
    EXPECT_NE(test::findByText(w(), u"06/03/2026 à 12h05"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"+33612345678"_s), nullptr);
    // This is the order's own status, OUVERTE, which is separate from the pickup status PRETE
    // shown by the board.
    EXPECT_NE(test::findByText(w(), u"Ouverte"_s), nullptr);
    test::saveSnapshot(w(), u"cc_order_detail"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByName<QWidget>(topModal(), u"cc-detail-close"_s));
    // The sheet is not gone as soon as the click returns, so its removal is waited for.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(CcBoardTest, TheDetailHidesABlankPhoneAndNamesNoCustomer) {
    start();
    // The time is chosen across midnight: 23:30 UTC on 5 March is 00h30 on 6 March in Paris, so
    // the date shown must change as well as the hour.
    ClickAndCollectOrder order = ClickAndCollectOrder::fromJson(
        Json::fromVariant(ccOrderJson(u"0042"_s, u"PRETE"_s, 8, u"2026-03-05T23:30:00Z"_s).toVariantMap()));
    // Blank values are treated as missing, each in its own way: the customer's row stays and says
    // so, the phone's row is left out, and an absent pickup code becomes a dash.
    order.clientNom = u"   "_s;
    order.clientTel = u"  "_s;
    order.pickupCode.reset();
    order.statutCommande = u"FERMEE"_s;
    auto* sheet = place(new CcOrderDetailSheet(order));
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(sheet, u"cc-detail-Client"_s)), u"Non renseigné"_s);
    EXPECT_EQ(test::findByName<QWidget>(sheet, u"cc-detail-Téléphone"_s), nullptr);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(sheet, u"cc-detail-pickup-code"_s)), u"—"_s);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(sheet, u"cc-detail-Heure de commande"_s)),
              u"06/03/2026 à 00h30"_s);
    EXPECT_NE(test::findByText(sheet, u"Fermée (payée)"_s), nullptr);
}

// A day of one order: its row is as tall as its lines, not stretched into the page's spare height;
// a long name is cut on one line with an ellipsis, the pickup code keeping its width beside it.
TEST_F(CcBoardTest, ADayOfOneOrderKeepsItsRowAsTallAsItsLines) {
    const QString name = u"Marie-Charlotte de La Rochefoucauld-Montbazon"_s;
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        // Each width gets a fresh session, so the second pass does not find the row of the first.
        stop();
        start();
        QJsonObject order = ccOrderJson(u"0105"_s, u"PRETE"_s, 23);
        order.insert(u"client_nom"_s, name);
        backend.on("GET", "/click-and-collect/orders", StandInResponse::json(ccDayJson(QJsonArray{order})));
        openBoard(size);
        // The row is looked up again at each poll and kept in a QPointer, as the board may rebuild
        // its rows while events run.
        QPointer<QWidget> row;
        ASSERT_TRUE(
            test::waitUntil([&] { return (row = test::findByName<QWidget>(w(), u"cc-order-row-0105"_s)); }));
        test::flushEvents();
        ASSERT_TRUE(row) << "row went while the events ran";
        // A row stretched by the page's layout would be taller than the height its own content
        // asks for at this width.
        EXPECT_EQ(row->height(), row->heightForWidth(row->width()));
        auto* line = test::findByName<ElidedLabel>(w(), u"cc-order-client"_s);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->shownLines().size(), 1);
        auto* code = test::findByName<QWidget>(w(), u"cc-pickup-code"_s);
        ASSERT_NE(code, nullptr);
        // The code gets at least its preferred width, so it is the name that gives way.
        EXPECT_GE(code->width(), code->sizeHint().width());
        EXPECT_TRUE(test::expectNothingClipped(w()));
    }
}

TEST_F(CcBoardTest, ABurstOfLiveEventsReloadsTheShownDayOnce) {
    start();
    backend.on("GET", "/click-and-collect/orders",
               StandInResponse::json(ccDayJson(QJsonArray{ccOrderJson(u"0042"_s, u"PRETE"_s, 8)})));
    // The board shows 5 March, not today.
    scope().notifier(clickAndCollectFilterProvider).setDay(QDate(2026, 3, 5));
    auto* page = openBoard();
    ASSERT_TRUE(test::waitForText(w(), u"C-0042 · Léa"_s));
    ASSERT_EQ(ordersAsked(), 1);
    for (int i = 0; i < 3; ++i) {
        scope().notifier(wsClickAndCollectLiveProvider).bump();
        test::flushEvents();
        // The clock does not move after the last event: the three fall at 0, 100 and 200 ms, and
        // the waits below count from the third.
        if (i < 2) {
            session.clock->advance(std::chrono::milliseconds(100));
        }
    }
    // This reaches 599 ms, past the 400 ms at which the first event's delay would have ended, so a
    // delay that did not restart would already have reloaded.
    session.clock->advance(std::chrono::milliseconds(399));
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(ordersAsked(), 1);
    EXPECT_TRUE(page->view()->refetchPending());
    // At 600 ms, 400 ms after the last event, the single reload leaves.
    session.clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(backend.waitForRequests("GET", "/click-and-collect/orders", 2));
    EXPECT_EQ(backend.lastRequest("GET", "/click-and-collect/orders")->queryItem(u"date"_s), u"2026-03-05"_s);
    // Waiting for two requests would not notice a third, so a little more time is given before the
    // exact count.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(ordersAsked(), 2);
}

// A 403 and a 500 each have their own message, and both offer a retry that loads the day once the
// server answers.
TEST_F(CcBoardTest, RefusedLoadsAreToldAndRetried) {
    const struct {
        StandInResponse answer;
        QString told;
    } cases[] = {
        {StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403),
         u"Vous n'avez pas les droits pour consulter ces commandes."_s},
        {StandInResponse::json(QJsonObject{{"detail", "Panne"}}, 500),
         u"Une erreur serveur est survenue, réessayez dans un moment."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        stop();
        start();
        backend.on("GET", "/click-and-collect/orders", c.answer);
        openBoard({390, 844});
        // A 5xx is asked again after the client's waits, which run on the fake clock.
        ASSERT_TRUE(test::waitUntil([&] {
            // The clock moves inside the polled condition because a later wait is scheduled only
            // after the previous attempt has failed; one big jump beforehand would not cover it.
            session.clock->advance(std::chrono::seconds(1));
            return test::findByText(w(), c.told) != nullptr;
        }));
        // No figure while the day has no answer.
        EXPECT_TRUE(figure(u"TOTAL"_s).isEmpty());
        EXPECT_TRUE(test::expectNothingClipped(w()));
        // The good answer replaces the refusal before the retry is clicked, or the new load would
        // be refused again.
        backend.on("GET", "/click-and-collect/orders",
                   StandInResponse::json(ccDayJson(QJsonArray{ccOrderJson(u"0042"_s, u"PRETE"_s, 8)})));
        ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
        ASSERT_TRUE(test::waitForText(w(), u"C-0042 · Léa"_s));
    }
}

TEST_F(CcBoardTest, AnEmptyDayAndTheDenial) {
    // The right to manage does not include the right to read: this board is denied.
    start({PermissionCode::clickCollectManage});
    backend.on("GET", "/click-and-collect/orders", StandInResponse::json(ccDayJson({})));
    openBoard();
    ASSERT_TRUE(test::waitForText(w(), ClickAndCollectDashboardPage::kDeniedMessage));
    // The back-end would answer with an empty day, so the absence of this text shows that the
    // denial takes the place of the list.
    EXPECT_EQ(test::findByText(w(), u"Aucune commande à emporter"_s), nullptr);
    stop();

    // The right to read is enough on its own to open the board.
    start({PermissionCode::clickCollectRead}, {390, 844});
    openBoard();
    ASSERT_TRUE(test::waitForText(w(), u"Aucune commande à emporter aujourd'hui."_s));
    test::saveSnapshot(w(), u"cc_board_phone_empty"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::click_and_collect::test_cc
