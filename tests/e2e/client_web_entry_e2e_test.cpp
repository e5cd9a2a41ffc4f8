// A guest's road into the customer pages against the demo back-end: Table 5's QR code, the welcome
// page, a first addition on a table the staff open (the guest's request joins the waiters' inbox,
// a waiter accepts it, the guest's sheet follows), calling a waiter, the language, and a
// click-and-collect link (open, closed, not offered).

#include "e2e/demo_app.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/ask_help_sheet.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/order_session_rules.h"
#include "features/staff/service/data/service_requests_api.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

// Both tests drive the real widgets and then check the outcome twice: in what the guest sees, and
// in the guest's session or the rows of the demo back-end's store. The first is one long chain on
// a single container, which serves the staff session and the guest alike: the approval opens the
// order, the open order lets the second addition through, and that addition gives the guest a
// customer id. The second follows several links in one app and reads the answer each one gets. An
// ASSERT ends the test at the first missing step, since the later ones build on it.
const QString kTable5Token = u"db4f411d364ced7c4c2a8ebb"_s;

// Starts the navigation and returns at once: the caller has to wait for a text of the new page
// before touching it.
void guestGoesTo(DemoApp& demo, const QString& location) {
    launch(&demo.app(), demo.app().appRouter().router().go(location));
}

// Reads the store, not the screen, and filters on the kind alone, so rows of other tables come
// back too and callers compare table_id themselves. The list is a snapshot: a wait has to call
// this again at each try.
QList<QJsonObject> guestRequestsOf(DemoApp& demo, const QString& kind) {
    QList<QJsonObject> found;
    for (const QJsonObject& item : demo.backend().store().where(u"service_inbox"_s, u"kind"_s, kind)) {
        found << item;
    }
    return found;
}

TEST(ClientWebEntryE2e, Table5OpensItsOrderThroughTheStaffAndCallsAWaiter) {
    DemoApp demo({390, 844});
    // The staff session comes first because the approval further down is sent from this same
    // container.
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    Scope scope(demo.container());

    guestGoesTo(demo, u"/client/redirection?token="_s + kTable5Token);
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Bienvenue chez Le Bistrot des Halles !"_s, test::TextMatch::Exact));
    demo.snapshotAtBothWidths(u"client_demo_welcome"_s);
    test::click(test::findByText<QPushButton>(&demo.app(), u"Voir la carte"_s));
    ASSERT_TRUE(demo.reach(u"/client/catalogue"_s)) << demo.location().toStdString();

    // The first addition: table 5 pays at the end and has no order, the guest asks the staff.
    QPointer<QWidget> page = demo.app().currentPage();
    // The addition stays pending while the guest answers its sheets, so it is started without
    // waiting for its end. The outcome is shared with the running task and is read once done is
    // set.
    auto added = std::make_shared<test::awaiting::TaskOutcome<bool>>();
    auto adding =
        test::awaiting::awaitInto(runAddNoCustomItemToCart(page, scope, u"prod-kir"_s, false), added);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Vous souhaitez commander ?"_s));
    test::click(test::findByText<QPushButton>(&demo.app(), u"Confirmer"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Veuillez patientez"_s, test::TextMatch::Contains));
    // The count covers all tables: the wait relies on one other request of this kind in the store,
    // and ends when table 5's makes two.
    ASSERT_TRUE(
        test::waitUntil([&] { return guestRequestsOf(demo, u"COMMANDE_OPEN_REQUEST"_s).size() == 2; }, 10s));
    // Stays empty when no row belongs to table 5, and the assertion after the loop then stops the
    // test before an empty id is approved.
    QString requestId;
    for (const QJsonObject& item : guestRequestsOf(demo, u"COMMANDE_OPEN_REQUEST"_s)) {
        if (item.value("table_id"_L1) == u"table-halles-5"_s) {
            requestId = item.value("commande_open_request_id"_L1).toString();
        }
    }
    ASSERT_FALSE(requestId.isEmpty());

    // A waiter accepts; the guest's sheet hears it at its next poll.
    test::runTask(
        demo.container().read(service::serviceRequestsApiProvider)->approveCommandeOpenRequest(requestId),
        10s);
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Commande ouverte. Régalez-vous !"_s, test::TextMatch::Exact, 15s));
    demo.snapshotAtBothWidths(u"client_demo_order_opened"_s);
    // Read while the sheet is still open: the order's id must already be in the guest's session,
    // both set and not empty.
    const std::optional<QString> opened = scope.notifier(currentClientStateProvider).current().idCommande;
    ASSERT_TRUE(opened && !opened->isEmpty());
    test::click(test::findByText<QPushButton>(&demo.app(), u"Fermer"_s));
    // The first call ends only after the sheet is closed. It opened the order without adding the
    // kir, hence false; value_or(true) makes a missing result fail as well.
    ASSERT_TRUE(test::waitUntil([&] { return added->done; }));
    EXPECT_FALSE(added->value.value_or(true));

    // Added again, the item goes in: the guest's customer record is created on the way.
    auto again = std::make_shared<test::awaiting::TaskOutcome<bool>>();
    auto addingAgain =
        test::awaiting::awaitInto(runAddNoCustomItemToCart(page, scope, u"prod-kir"_s, false), again);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Ends on whichever comes first, the name prompt or the end of the addition, so a run
            // that never asks for a name does not wait out the limit. The name is then typed only
            // if the field is there.
            return test::findByName<QLineEdit>(&demo.app(), u"nomClientField"_s) != nullptr || again->done;
        },
        10s));
    if (auto* field = test::findByName<QLineEdit>(&demo.app(), u"nomClientField"_s)) {
        test::typeText(field, u"Inès"_s);
        test::click(test::findByName<QWidget>(&demo.app(), u"nomClientValidate"_s));
    }
    ASSERT_TRUE(test::waitUntil([&] { return again->done; }, 10s));
    // Here the default is false, so a task that finished without a value fails too.
    EXPECT_TRUE(again->value.value_or(false));
    const ClientInfosState guest = scope.notifier(currentClientStateProvider).current();
    ASSERT_TRUE(guest.idClient.has_value());
    // Counts the rows held for this customer, not their quantities: one row means the addition was
    // written once. The id can be dereferenced because of the assertion just above.
    EXPECT_EQ(demo.backend().store().where(u"contenir"_s, u"id_client"_s, *guest.idClient).size(), 1);

    // "Appeler un serveur": the call joins the inbox.
    launch(page, showAskHelpSheet(page, scope, false));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Appeler un serveur ?"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"motif_PAYMENT_CASH"_s));
    test::click(test::findByText<QPushButton>(&demo.app(), u"Appeler"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Being in the widget tree is not enough: the button has to be visible, as it is
            // clicked below to close the sheet.
            return test::findByName<QWidget>(&demo.app(), u"requestClose"_s) &&
                   test::findByName<QWidget>(&demo.app(), u"requestClose"_s)->isVisible();
        },
        10s));
    // Calls from other tables may be in the inbox as well, so only table 5's are kept; exactly one
    // shows that the tap sent a single call.
    QList<QJsonObject> calls;
    for (const QJsonObject& item : guestRequestsOf(demo, u"SERVICE_REQUEST"_s)) {
        if (item.value("table_id"_L1) == u"table-halles-5"_s) {
            calls << item;
        }
    }
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value("request_type"_L1), QJsonValue(u"PAYMENT_CASH"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"requestClose"_s));
    // The sheet must be gone before the next navigation, so that nothing modal covers the welcome
    // page.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));

    // "Traduire": the more menu's entry opens the chooser; English applies at once.
    guestGoesTo(demo, u"/client/onboarding"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Bienvenue chez Le Bistrot des Halles !"_s));
    // The route has changed, so the pointer is renewed: the actions below are built for the page
    // now shown.
    page = demo.app().currentPage();
    // The entry is found by its French label, so this has to run before the language changes.
    // Calling an empty std::function throws, hence the check before the call.
    std::function<void()> translate;
    for (const ClientWebMenuAction& action : buildClientWebMenuActions(page, scope)) {
        if (action.label == u"Traduire"_s) {
            translate = action.onTap;
        }
    }
    ASSERT_TRUE(translate);
    translate();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Choisir la langue"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"language_en"_s));
    // No navigation happens after the tap: the welcome page already open has to change its own
    // text.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Welcome to Le Bistrot des Halles!"_s));
}

TEST(ClientWebEntryE2e, ClickAndCollectLinks) {
    DemoApp demo({390, 844});
    guestGoesTo(demo, u"/client/redirection?cc=1&resto_id=resto-bistrot-halles"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Bienvenue chez Le Bistrot des Halles !"_s));
    // Read once the welcome text is shown, so the link has been resolved by then. The link names
    // only a restaurant, yet the session must hold a table: the click-and-collect counter.
    const ClientInfosState session = Scope(demo.container()).notifier(currentClientStateProvider).current();
    EXPECT_TRUE(session.isClickAndCollect);
    ASSERT_TRUE(session.table.has_value());
    EXPECT_EQ(session.table->id, u"comptoir-halles-click-collect"_s);
    // Guests pay before ordering there: their first dish opens a take-away order, not a request
    // for the waiters to open one.
    EXPECT_EQ(session.table->paymentMode, PaymentMode::payBeforeOrder);

    // Only the restaurant's id differs from the first link; the closed and the not offered cases
    // each have a message of their own.
    guestGoesTo(demo, u"/client/redirection?cc=1&resto_id=resto-table-margaux"_s);
    ASSERT_TRUE(test::waitForText(
        &demo.app(),
        u"Le Click & Collect est momentanément fermé. Réessayez pendant les horaires de retrait."_s));
    demo.snapshotAtBothWidths(u"client_demo_cc_closed"_s);
    guestGoesTo(demo, u"/client/redirection?cc=1&resto_id=resto-petit-comptoir"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Ce restaurant ne propose pas le Click & Collect."_s));
    // A lost QR code is refused.
    guestGoesTo(demo, u"/client/redirection?token=ddfb4baa4080574972807c75"_s);
    ASSERT_TRUE(test::waitForText(
        &demo.app(), u"Impossible de charger les informations. Vérifie ta connexion et réessaie."_s));
}

}  // namespace
}  // namespace tavik::e2e
