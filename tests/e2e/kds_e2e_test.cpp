// The kitchen display against the demo back-end: the owner opens it, the bistro's open runs are
// replayed, a drink is marked ready and a waiter's cancellation request is accepted; the pushed
// events take them off the screen.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/kds/pages/preparation_page.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QUuid>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::kds;

// Gives the titles held by the notifier when it is called. The callers poll it, because a toast is
// raised only once the server has answered.
QStringList kdsToasts(DemoApp& demo) {
    QStringList shown;
    for (const ToastConfig& t : demo.container().read(toastNotifierProvider)) {
        shown << t.title;
    }
    return shown;
}

// Looks in the dispatch state and not in the widgets, so it tells whether the kitchen still holds
// the unit, whatever the page displays. One item can stand for several units, hence the search in
// its list of ids.
bool kdsShowsUnit(DemoApp& demo, const QString& unit) {
    for (const WsOrderTournee& card : demo.container().read(wsOrderDispatchNotifierProvider).view.tournees) {
        for (const WsOrderItem& item : card.items) {
            if (item.contenirIds.contains(unit)) {
                return true;
            }
        }
    }
    return false;
}

// The steps build on each other: the cards must be loaded before a line is selected, and the drink
// is dealt with before the cancellation. Each action is checked twice, by its toast and by the
// unit leaving the dispatch state.
TEST(KdsE2e, TheKitchenMarksADrinkReadyAndAcceptsACancellation) {
    DemoApp demo({1920, 1080});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // The page is opened by its route instead of the sidebar. The navigation is asynchronous, so
    // it is handed to launch and the next line waits for it to arrive.
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffKdsPreparation));
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();

    QPointer<PreparationPage> page;
    // The page is looked up on each try because it may not be built yet, and the three cards must
    // be in the state before their text is searched.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = demo.app().findChild<PreparationPage*>();
            return page && demo.container().read(wsOrderDispatchNotifierProvider).view.tournees.size() == 3;
        },
        15s));
    ASSERT_TRUE(test::waitForText(page, u"Spritz"_s));
    EXPECT_TRUE(test::findByText<QWidget>(page, u"DEMANDE D'ANNULATION"_s));
    demo.snapshotAtBothWidths(u"kds_demo"_s);

    // The Spritz of table 4, the one line its guests' order 1043 has sent, is ready.
    QWidget* spritz = test::findByText<QWidget>(page, u"Spritz"_s);
    // The text found is only a label inside the line, while the click must land on the line's box,
    // so the parents are climbed until one bears that name. Without such a parent the loop ends on
    // null, which the ASSERT reports.
    QWidget* box = spritz;
    while (box && box->objectName() != u"kdsLineBox"_s) {
        box = box->parentWidget();
    }
    ASSERT_NE(box, nullptr);
    test::click(box);
    // The selection has to be registered before the ready button is pressed, since that button
    // acts on what is selected.
    ASSERT_TRUE(test::waitForText(page, u"1 produit sélectionné"_s));
    test::click(test::findByText<QWidget>(page, u"Prêt à servir"_s));
    EXPECT_TRUE(test::waitUntil([&] { return kdsToasts(demo).contains(u"Succès"_s); }, 10s));
    EXPECT_TRUE(test::waitUntil([&] { return !kdsShowsUnit(demo, u"ligne-halles-4-1"_s); }, 10s));

    // The waiter's request on the burger without onion is accepted: it leaves, the two others stay.
    ASSERT_TRUE(test::clickText(page, u"Accepter"_s));
    EXPECT_TRUE(test::waitUntil([&] { return kdsToasts(demo).contains(u"Demande acceptée"_s); }, 10s));
    // The removal is awaited first, so the two checks after it see the state once the request was
    // applied: the neighbouring unit is kept and the request's banner is gone.
    EXPECT_TRUE(test::waitUntil([&] { return !kdsShowsUnit(demo, u"kds-u9"_s); }, 10s));
    EXPECT_TRUE(kdsShowsUnit(demo, u"kds-u7"_s));
    EXPECT_FALSE(test::findByText<QWidget>(page, u"DEMANDE D'ANNULATION"_s));
}

// The dish's line box on a shown card, if any.
QWidget* kdsShownDish(QWidget* page, const QString& dish) {
    // Callers pass a QPointer that may have turned null during a wait, so no page counts as a dish
    // not shown.
    if (!page) {
        return {};
    }
    // Hidden boxes are skipped, which is what lets the station filter be checked: a dish counts
    // only if its box is visible.
    for (QWidget* box : page->findChildren<QWidget*>(u"kdsLineBox"_s)) {
        if (box->isVisible() && test::findByText<QWidget>(box, dish)) {
            return box;
        }
    }
    return nullptr;
}

// The kitchen terminal, where the owner's PIN opens both stations: the bar's drink shows under
// "Tout" and under its station, not under the kitchen's; a dish given back to its guest leaves
// what the kitchen has to prepare.
TEST(KdsE2e, TheKitchenTerminalShowsTheBarsDrinksAndDropsARefundedDish) {
    DemoApp demo({1280, 800});
    ASSERT_TRUE(demo.unlockTerminal(u"CUISINE-HALLES"_s, u"Cuisine-Halles-2026!"_s, u"241190"_s));
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffKdsPreparation));
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    QPointer<PreparationPage> page;
    // Both dishes must be on show before a station is chosen, otherwise their later absence would
    // prove nothing about the filter.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = demo.app().findChild<PreparationPage*>();
            return page && kdsShownDish(page, u"Spritz"_s) && kdsShownDish(page, u"Crème brûlée"_s);
        },
        15s))
        << (page ? test::shownTexts(page).join(u'|').toStdString() : std::string());
    // The station pills of the page's header.
    const auto pill = [&](const QString& label) -> QWidget* {
        // Called again for each click, so it finds the button as it is at that moment. A null page
        // or a missing label gives null.
        if (!page) {
            return nullptr;
        }
        for (QPushButton* button : page->findChildren<QPushButton*>(u"kdsChannelPill"_s)) {
            if (button->isVisible() && button->text() == label) {
                return button;
            }
        }
        return nullptr;
    };
    ASSERT_NE(pill(u"Bar"_s), nullptr);
    test::click(pill(u"Bar"_s));
    // The dish that must disappear is awaited first. The Spritz was already visible before the
    // click, so checking it alone would pass even if the filter had not been applied yet.
    EXPECT_TRUE(test::waitUntil([&] { return kdsShownDish(page, u"Crème brûlée"_s) == nullptr; }));
    EXPECT_NE(kdsShownDish(page, u"Spritz"_s), nullptr);
    test::click(pill(u"Cuisine"_s));
    EXPECT_TRUE(test::waitUntil([&] { return kdsShownDish(page, u"Spritz"_s) == nullptr; }));
    EXPECT_NE(kdsShownDish(page, u"Crème brûlée"_s), nullptr);
    // The view returns to both stations before the refund, so that the dessert's later
    // disappearance comes from the refund and not from a filter.
    test::click(pill(u"Tout"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return kdsShownDish(page, u"Spritz"_s) && kdsShownDish(page, u"Crème brûlée"_s); }));

    // Table 2 pays its crème brûlée, still in the kitchen, by card; then it is given back.
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // The table's id is taken from the stored order, so the session and the payment name the same
    // table as the order.
    const QJsonObject order = *demo.backend().store().find(u"commandes"_s, u"cmd-halles-1041"_s);
    // The session covers one line of the order, the crème brûlée, for 300 seconds. Its status is
    // asserted because the payment needs the id found in the reply.
    const auto [sessionStatus, session] =
        owner.post(u"/payment-sessions/"_s, QJsonObject{{u"id_table"_s, order.value("id_table"_L1)},
                                                        {u"id_commande"_s, u"cmd-halles-1041"_s},
                                                        {u"line_ids"_s, QJsonArray{u"bill-1041-3"_s}},
                                                        {u"payment_method"_s, u"CARTE_BANCAIRE"_s},
                                                        {u"origin"_s, u"ETABLISSEMENT"_s},
                                                        {u"lock_duration_seconds"_s, 300}});
    ASSERT_EQ(sessionStatus, 201) << session.toStdString();
    // A new UUID is used as the idempotency key, so this payment is not taken for a repeat of an
    // earlier one.
    const auto [payStatus, paid] = owner.post(
        u"/paiements/"_s,
        QJsonObject{{u"payment_session_id"_s, QJsonDocument::fromJson(session).object().value("id"_L1)},
                    {u"id_commande"_s, u"cmd-halles-1041"_s},
                    {u"id_table"_s, order.value("id_table"_L1)},
                    {u"id_resto"_s, u"resto-bistrot-halles"_s},
                    {u"type_paiement"_s, u"CARTE_BANCAIRE"_s},
                    {u"pourboire_montant"_s, 0.0},
                    {u"idempotency_key"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)}});
    ASSERT_EQ(payStatus, 201) << paid.toStdString();
    // Paying must not take the dish off the screen, as it still has to be prepared; only the
    // refund below does.
    EXPECT_NE(kdsShownDish(page, u"Crème brûlée"_s), nullptr) << "paid, still to prepare";
    // The ticket's id is built from the payment's reply: an id_paiement of "p1" gives "ticket-p1".
    // The refund names the same line that was paid, with an amount of 7.5.
    const auto [refundStatus, refund] = owner.post(
        u"/remboursements/"_s,
        QJsonObject{{u"id_ticket_addition"_s,
                     QString(u"ticket-"_s +
                             QJsonDocument::fromJson(paid).object().value("id_paiement"_L1).toString())},
                    {u"montant_rembourse"_s, 7.5},
                    {u"ticket_ligne_id"_s, u"bill-1041-3"_s},
                    {u"moyen_remboursement"_s, u"CB"_s},
                    {u"motif"_s, u"Client parti"_s}});
    ASSERT_EQ(refundStatus, 201) << refund.toStdString();
    // Once the dish has left the screen, the dispatch state is checked too, so it is not merely
    // hidden. The Spritz still showing proves that the page was not just emptied.
    EXPECT_TRUE(test::waitUntil([&] { return kdsShownDish(page, u"Crème brûlée"_s) == nullptr; }, 10s));
    EXPECT_FALSE(kdsShowsUnit(demo, u"bill-1041-3"_s));
    EXPECT_NE(kdsShownDish(page, u"Spritz"_s), nullptr);
    demo.snapshotAtBothWidths(u"kds_terminal_after_refund"_s);
}

}  // namespace
}  // namespace tavik::e2e
