#include "features/client_web/pages/suivi_page.h"

#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/utils/suivi_rules.h"
#include "features/client_web/widgets/create_cancel_req_sheet.h"
#include "features/client_web/widgets/eta_countdown.h"
#include "features/client_web/widgets/suivi_parts.h"
#include "platform/time/fake_clock.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/segmented_control.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

const QDateTime kSuiviTestNow(QDate(2026, 12, 18), QTime(12, 30), Qt::UTC);

// The default prices are equal, which gives a line with a single price; pass two different ones
// for a discounted line. An empty code is sent as JSON null, not as an empty string.
QJsonObject suiviLine(const QString& id, const QString& name, qint64 estimate, const QString& code = {},
                      const QString& unit = u"9.00"_s, const QString& after = u"9.00"_s) {
    return QJsonObject{{u"ligne_id"_s, id},
                       {u"produit_nom"_s, name},
                       {u"unit_price"_s, unit},
                       {u"unit_price_after_remise"_s, after},
                       {u"service_tps_estimation"_s, estimate},
                       {u"pickup_code"_s, code.isEmpty() ? QJsonValue() : QJsonValue(code)}};
}

QJsonObject suiviSection(const QString& clientId, const QString& nom, const QJsonArray& items,
                         bool employee = false) {
    return QJsonObject{{u"client_id"_s, clientId},
                       {u"client_nom"_s, nom},
                       {u"items"_s, items},
                       {u"total_by_client"_s, u"0.00"_s},
                       {u"is_employee"_s, employee}};
}

QJsonObject suiviCart(const QJsonArray& sections) {
    return QJsonObject{{u"total"_s, u"0.00"_s}, {u"sections"_s, sections}};
}

// The defaults describe a table that pays at the end, without table service and with estimates on,
// which is the setup where the view switch, countdowns and cancel banners all show. Tests name
// only the fields they change.
struct SuiviSessionSetup {
    bool tableService = false;
    PaymentMode paymentMode = PaymentMode::payAtEnd;
    bool clickAndCollect = false;
    bool estimates = true;
    QString numeroCommande = u"1043"_s;
};

class SuiviPageTest : public test::StaffScreenTest {
  protected:
    // Call once, before showPage(). It registers only the preparation answer, with three lines
    // over two customers (95, 600 and 20 seconds), so a test that opens the pickup view has to
    // call answerPickup() itself.
    void open(const SuiviSessionSetup& setup = {}) {
        const QrCodePublicResp scan{.idResto = u"r1"_s,
                                    .idTable = u"t-bar"_s,
                                    .tableNumero = 7,
                                    .paymentMode = setup.paymentMode,
                                    .isTableService = setup.tableService};
        ClientInfosState state{.idCommande = u"cmd-1"_s,
                               .idClient = u"cl-1"_s,
                               .table = restoTableFromScan(scan),
                               .resto = RestoPublicResp{.id = u"r1"_s,
                                                        .nom = u"Bistrot des Halles"_s,
                                                        .isOpen = true,
                                                        .isEstimationForClientEnabled = setup.estimates},
                               .qrCodeResolved = scan,
                               .isClickAndCollect = setup.clickAndCollect};
        // An empty number leaves the field unset in the stored state instead of storing an empty
        // text.
        if (!setup.numeroCommande.isEmpty()) {
            state.numeroCommande = setup.numeroCommande;
        }
        // The state is written before start(), so that the provider finds it when it loads below.
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        backend.on("GET", u"/contenir/preparation-details/"_s,
                   StandInResponse::json(suiviCart(QJsonArray{
                       suiviSection(u"cl-1"_s, u"Léa"_s,
                                    QJsonArray{suiviLine(u"p-1"_s, u"Spritz"_s, 95),
                                               suiviLine(u"p-2"_s, u"Burger des Halles"_s, 600, {},
                                                         u"20.00"_s, u"18.00"_s)}),
                       suiviSection(u"cl-2"_s, u"Hugo"_s, QJsonArray{suiviLine(u"p-3"_s, u"Kir"_s, 20)})})));
        start({}, {390, 844}, kSuiviTestNow);
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
    }
    void answerPickup(const QJsonObject& cart) {
        backend.on("GET", u"/contenir/shared-counter-pickup/"_s, StandInResponse::json(cart));
    }
    SuiviPage* showPage() {
        page = place(new SuiviPage(scope()));
        return page;
    }
    // Compares the body on screen with the list's own widget, so it stays false while another
    // body, such as the error, is shown. It polls because the answer arrives through the event
    // loop.
    bool prepShown() {
        return test::waitUntil([&] { return page && page->shownPrepBody() == page->prepContent(); });
    }
    bool servedShown() {
        return test::waitUntil([&] { return page && page->shownServedBody() == page->servedContent(); });
    }
    // The index must be within the list: value() gives null beyond its end, and that null would be
    // dereferenced here. The countdown itself may be null, as when estimates are off.
    EtaCountdown* countdownOf(int index) { return page->prepCards().value(index)->countdown(); }

    SuiviPage* page = nullptr;
};

TEST_F(SuiviPageTest, FormatsTheWaitAndFillsTheBar) {
    // Seconds are padded to two digits after a minute (65 is 1m05) and dropped when zero (180 is
    // 3m). A negative wait reads as 0s.
    const struct {
        qint64 seconds;
        const char* shown;
    } times[] = {{0, "0s"}, {-3, "0s"}, {45, "45s"}, {65, "1m05"}, {95, "1m35"}, {180, "3m"}, {185, "3m05"}};
    for (const auto& c : times) {
        EXPECT_EQ(EtaCountdown::formatTime(c.seconds), QString::fromUtf8(c.shown)) << c.seconds;
    }
    // The share is the elapsed part of the initial wait: 60 left of 120 gives 0.5. It is held
    // between 0 and 1, so 120 left of 90 gives 0 and -5 left of 10 gives 1. A zero initial wait
    // gives 0 rather than a division by zero.
    const struct {
        qint64 initial;
        qint64 remaining;
        double share;
    } bars[] = {{120, 120, 0.0}, {120, 60, 0.5}, {120, 0, 1.0}, {0, 0, 0.0}, {90, 120, 0.0}, {10, -5, 1.0}};
    for (const auto& b : bars) {
        EXPECT_DOUBLE_EQ(EtaCountdown::elapsedShare(b.initial, b.remaining), b.share)
            << b.initial << " " << b.remaining;
    }
}

TEST_F(SuiviPageTest, ReadsTheSessionAndGroupsThePickupCodes) {
    // Click and collect counts as paying first even with no table to read a payment mode from.
    ClientInfosState cc{.idClient = u"cl-1"_s, .isClickAndCollect = true};
    EXPECT_TRUE(suiviSessionFacts(cc).payBeforeOrder);
    EXPECT_FALSE(suiviSessionFacts(std::nullopt).payBeforeOrder);
    EXPECT_FALSE(suiviSessionFacts(std::nullopt).tableService);
    RestoTable table{.paymentMode = PaymentMode::payBeforeOrder};
    EXPECT_TRUE(suiviSessionFacts(ClientInfosState{.table = table}).payBeforeOrder);

    QList<Items> items;
    // A group starts wherever the code differs from the line before, so A, A, B, A starts groups
    // at 0, 2 and 3. That makes three banners for two distinct codes.
    for (const char* code : {"A", "A", "B", "A"}) {
        items.append(Items{.pickupCode = QString::fromLatin1(code)});
    }
    int banners = 0;
    for (int i = 0; i < items.size(); ++i) {
        banners += startsPickupGroup(items, i) ? 1 : 0;
    }
    EXPECT_EQ(banners, 3);
    // Prices are compared as numbers, not as text: 9.00 and 9 are the same price. With a comma
    // neither can be read, so even identical texts do not count as one.
    EXPECT_TRUE(showsSinglePrice(u"9.00"_s, u"9"_s));
    EXPECT_FALSE(showsSinglePrice(u"9,00"_s, u"9,00"_s)) << "a price that does not read shows both";
    EXPECT_FALSE(showsSinglePrice(u"20.00"_s, u"18.00"_s));
}

TEST_F(SuiviPageTest, PreparationShowsEveryLineWithItsCountdownAndCancelBanner) {
    open();
    showPage();
    ASSERT_TRUE(prepShown());
    const RecordedRequest* asked = backend.lastRequest("GET", u"/contenir/preparation-details/"_s);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->query.queryItemValue(u"id_table"_s), u"t-bar"_s);
    EXPECT_TRUE(page->viewSwitch()->isVisibleTo(page)) << "away from table service";
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 7 • Commande #1043"_s));
    ASSERT_EQ(page->prepCards().size(), 3) << "every section's lines";
    // The first line's 95 seconds read 1m35. The third has 20, which is short enough for the
    // message to replace both the label and the time.
    EXPECT_EQ(countdownOf(0)->shownTexts(), (QStringList{u"Temps estimé"_s, u"1m35"_s}));
    EXPECT_EQ(countdownOf(2)->shownTexts(), QStringList{u"Servi dans un instant"_s});
    // Both prices of the burger appear because its price after discount differs from its unit
    // price.
    EXPECT_TRUE(test::findByText(w(), u"18,00 €"_s));
    EXPECT_TRUE(test::findByText(w(), u"20,00 €"_s));
    EXPECT_EQ(test::findAllByText(w(), u"Demander l'annulation du produit"_s).size(), 3);
    test::saveSnapshot(w(), u"client_suivi_preparation"_s);
    test::expectNothingClipped(w());

    // From 95 seconds, one second leaves 94 (1m34), 63 more leave 31, still shown as a time, and
    // the next leaves 30, where the message takes over. The three steps pin that boundary.
    session.clock->advance(1s);
    EXPECT_EQ(countdownOf(0)->shownTexts().value(1), u"1m34"_s);
    session.clock->advance(63s);
    EXPECT_EQ(countdownOf(0)->shownTexts().value(1), u"31s"_s);
    session.clock->advance(1s);
    EXPECT_EQ(countdownOf(0)->shownTexts(), QStringList{u"Servi dans un instant"_s});

    // Card 1 is the burger, so the sheet must name that product; a sheet opened for the wrong line
    // would fail here.
    test::click(page->prepCards().at(1)->cancelBanner());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    auto* sheet = qobject_cast<CreateCancelReqSheet*>(topModal()->content());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(test::findByText(sheet, u"Burger des Halles"_s, test::TextMatch::Contains));
}

TEST_F(SuiviPageTest, ACountdownStopsOneTickAfterZeroAndRestartsOnlyForANewEstimate) {
    open();
    // Replaces the answer registered by open() before the page loads, leaving a single line and so
    // a single countdown to follow.
    backend.on("GET", u"/contenir/preparation-details/"_s,
               StandInResponse::json(suiviCart(QJsonArray{
                   suiviSection(u"cl-1"_s, u"Léa"_s, QJsonArray{suiviLine(u"p-1"_s, u"Spritz"_s, 90)})})));
    showPage();
    ASSERT_TRUE(prepShown());
    // A QPointer turns null if a refresh deletes the widget, so the checks below can tell a kept
    // countdown from a rebuilt one without touching freed memory.
    const QPointer<EtaCountdown> eta = countdownOf(0);
    ASSERT_TRUE(eta);
    session.clock->advance(90s);
    EXPECT_EQ(eta->remainingSeconds(), 0);
    // Reaching zero does not stop the timer; the following tick does.
    EXPECT_TRUE(eta->isRunning());
    session.clock->advance(1s);
    EXPECT_FALSE(eta->isRunning()) << "stopped one tick after zero";

    // The same estimate again: the countdown on the card keeps its state.
    const int loads = backend.count("GET", u"/contenir/preparation-details/"_s);
    // Nothing on screen changes when the same estimate returns, so the test waits for one more
    // request than before and then for the end of the refresh. Checking earlier would pass without
    // the new answer having been applied.
    page->prepPull()->refresh();
    ASSERT_TRUE(backend.waitForRequests("GET", u"/contenir/preparation-details/"_s, loads + 1));
    ASSERT_TRUE(test::waitUntil([&] { return !page->prepPull()->isRefreshing(); }));
    ASSERT_EQ(countdownOf(0), eta);
    ASSERT_TRUE(eta) << "eta went while the events ran";
    EXPECT_EQ(eta->remainingSeconds(), 0);
    EXPECT_FALSE(eta->isRunning());

    // 120 differs from the earlier 90, so the same widget starts again from the new value.
    backend.on("GET", u"/contenir/preparation-details/"_s,
               StandInResponse::json(suiviCart(QJsonArray{
                   suiviSection(u"cl-1"_s, u"Léa"_s, QJsonArray{suiviLine(u"p-1"_s, u"Spritz"_s, 120)})})));
    page->prepPull()->refresh();
    ASSERT_TRUE(test::waitUntil([&] { return eta && eta->remainingSeconds() == 120; }));
    EXPECT_TRUE(eta->isRunning());
    EXPECT_EQ(eta->shownTexts().value(1), u"2m"_s);
    // The restart must not leave a second timer behind, which would make the countdown lose two
    // seconds per tick.
    EXPECT_EQ(session.clock->activeTimerCount(), 1) << "one timer per countdown";
}

TEST_F(SuiviPageTest, TableServiceShowsOnlyThePreparationAndPayBeforeHidesTheBanner) {
    // Three settings are tested at once: table service removes the view switch, paying first
    // removes the cancel banners, and disabled estimates remove the countdowns. The cards
    // themselves remain.
    open({.tableService = true, .paymentMode = PaymentMode::payBeforeOrder, .estimates = false});
    showPage();
    ASSERT_TRUE(prepShown());
    EXPECT_FALSE(page->viewSwitch()->isVisibleTo(page));
    ASSERT_EQ(page->prepCards().size(), 3);
    for (SuiviPrepCard* card : page->prepCards()) {
        EXPECT_FALSE(card->countdown()) << "estimates are off";
        EXPECT_FALSE(card->cancelBanner()) << "paid before the order";
    }
    // With no pickup view to reach, its endpoint must not be asked at all.
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-counter-pickup/"_s), 0);
    test::expectNothingClipped(w());
}

TEST_F(SuiviPageTest, EmptyAndFailedPreparation) {
    open({.clickAndCollect = true});
    // A 404 means there is nothing in preparation, so the list body is shown with its empty
    // message rather than the error.
    backend.on("GET", u"/contenir/preparation-details/"_s, StandInResponse::json(QJsonObject{}, 404));
    showPage();
    ASSERT_TRUE(prepShown()) << "not found is the empty list";
    EXPECT_TRUE(test::findByText(w(), u"Aucun produit en cours"_s));
    EXPECT_TRUE(test::findByText(w(), u"À emporter"_s));
    test::saveSnapshot(w(), u"client_suivi_empty"_s);
    test::expectNothingClipped(w());

    // Unlike the 404, a 403 replaces the list with the error body and its retry button.
    backend.on("GET", u"/contenir/preparation-details/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    page->prepPull()->refresh();
    ASSERT_TRUE(test::waitUntil([&] { return page->shownPrepBody() != page->prepContent(); }));
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger le suivi"_s));
    test::saveSnapshot(w(), u"client_suivi_error"_s);
    test::expectNothingClipped(w());
    // The good answer has to be in place before the retry is clicked, since the click sends the
    // request. A cart without sections is enough to bring the list body back.
    backend.on("GET", u"/contenir/preparation-details/"_s, StandInResponse::json(suiviCart({})));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(prepShown());
}

TEST_F(SuiviPageTest, ServedViewGroupsMyItemsByCodeAndListsTheTable) {
    open();
    // Léa (cl-1) is the guest of this session; her codes run A12, A12, B07, A12. The other
    // sections cover a blank customer name and an employee with no items.
    answerPickup(suiviCart(
        QJsonArray{suiviSection(u"cl-2"_s, u"  "_s, QJsonArray{suiviLine(u"s-9"_s, u"Kir"_s, 0, u"Z"_s)}),
                   suiviSection(u"cl-1"_s, u"Léa"_s,
                                QJsonArray{suiviLine(u"s-1"_s, u"Spritz"_s, 0, u"A12"_s),
                                           suiviLine(u"s-2"_s, u"Café"_s, 0, u"A12"_s),
                                           suiviLine(u"s-3"_s, u"Croque-monsieur"_s, 0, u"B07"_s),
                                           suiviLine(u"s-4"_s, u"Tarte Tatin"_s, 0, u"A12"_s)}),
                   suiviSection(u"cl-9"_s, u"Service"_s, QJsonArray{}, true)}));
    showPage();
    ASSERT_TRUE(prepShown());
    ASSERT_TRUE(test::clickText(w(), u"Servi au comptoir"_s));
    ASSERT_TRUE(servedShown());
    EXPECT_FALSE(page->showsPrepView());
    // Codes are grouped by neighbouring lines: A12 heads a group at the first and last lines and
    // B07 at the third. This gives two A12 banners, one B07 and three order headings.
    EXPECT_EQ(test::findAllByText(w(), u"CODE RETRAIT : A12"_s).size(), 2);
    EXPECT_EQ(test::findAllByText(w(), u"CODE RETRAIT : B07"_s).size(), 1);
    EXPECT_FALSE(test::findByText(w(), u"CODE RETRAIT : Z"_s)) << "another member's code is theirs";
    EXPECT_EQ(test::findAllByText(w(), u"COMMANDE #1043"_s).size(), 3);
    EXPECT_TRUE(test::findByText(w(), u"ARTICLES DE LA TABLE À RETIRER"_s));
    EXPECT_TRUE(test::findByText(w(), u"SERVEUR ÉTABLISSEMENT"_s));
    EXPECT_TRUE(test::findByText(w(), u"Panier vide"_s));
    test::saveSnapshot(w(), u"client_suivi_served"_s);
    test::expectNothingClipped(w());
    // On a narrow phone the code stays on its label's line.
    w()->resize(360, 780);
    // The new width reaches the labels through the event loop, so events are run before their
    // rectangles are measured.
    test::flushEvents();
    for (QLabel* code : w()->findChildren<QLabel*>(u"suiviPickupCode"_s)) {
        // (within the pixel the font's rounding gives)
        EXPECT_LE(code->fontMetrics().horizontalAdvance(code->text()), code->contentsRect().width() + 2)
            << code->text().toStdString();
    }
    test::expectNothingClipped(w());

    // Going back must show the preparation list again after the pickup view has been used.
    ASSERT_TRUE(test::clickText(w(), u"En préparation"_s));
    ASSERT_TRUE(prepShown());
}

TEST_F(SuiviPageTest, ServedViewWithoutAnOrderNumberAndPaidBeforeHidesTheTable) {
    // Without a number the heading is the bare word COMMANDE, with no # after it.
    open({.paymentMode = PaymentMode::payBeforeOrder, .numeroCommande = QString()});
    answerPickup(suiviCart(QJsonArray{
        suiviSection(u"cl-1"_s, u"Léa"_s, QJsonArray{suiviLine(u"s-1"_s, u"Spritz"_s, 0, u"A12"_s)}),
        suiviSection(u"cl-2"_s, u"Hugo"_s, QJsonArray{suiviLine(u"s-2"_s, u"Kir"_s, 0, u"A13"_s)})}));
    showPage();
    // Switches the view directly on the page, where the previous test clicks the switch.
    page->setShowsPrepView(false);
    ASSERT_TRUE(servedShown());
    EXPECT_TRUE(test::findByText(w(), u"COMMANDE"_s));
    // The answer does contain Hugo's line, so its absence shows that the page leaves out the other
    // customers when each pays first.
    EXPECT_FALSE(test::findByText(w(), u"ARTICLES DE LA TABLE À RETIRER"_s));
    EXPECT_FALSE(test::findByText(w(), u"Hugo"_s));

    answerPickup(QJsonObject{});
    // A 404 on pickup also reads as an empty list. The wait is for the message because the served
    // body was already on screen before this refresh, so servedShown() would return at once.
    backend.on("GET", u"/contenir/shared-counter-pickup/"_s, StandInResponse::json(QJsonObject{}, 404));
    page->servedPull()->refresh();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun produit prêt au comptoir."_s));
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::client_web
