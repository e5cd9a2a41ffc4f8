// The service page over the stand-in back-end: the replay, the runs to serve in both modes and
// their serve requests, the requests inbox and its answers, the payment demand, the table filter
// and the minute countdown on the fake clock.

#include "features/staff/service/pages/service_page.h"
#include "core/toast/toast_notifier.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/service/state/service_providers.h"
#include "features/staff/service/utils/minute_countdown_anchors.h"
#include "features/staff/service/widgets/minute_countdown_text.h"
#include "features/staff/service/widgets/service_inbox_view.h"
#include "platform/state/provider_container.h"
#include "router/app_router.h"
#include "shared/components/kit_button.h"
#include "shared/components/set_raison_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tavik::service {
namespace {

using namespace std::chrono_literals;
using tavik::test::click;
using tavik::test::findByText;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// Builds one product line of a run. The dish name doubles as its id, so a test can look up a line
// by the text it sees. The units are the ids a serve request must send back in contenir_ids, which
// is why each line of the replay gets its own: "u1", "u2" for two burgers, "u3" for the fries.
QJsonObject runLine(const QString& nom, QStringList units, int quantite = 1, const QString& pickup = {}) {
    QJsonObject line{{"produit_id", nom},
                     {"nom_produit", nom},
                     {"quantite", quantite},
                     {"contenir_ids", QJsonArray::fromStringList(units)}};
    // Without a code the key is left out altogether rather than sent as an empty text, so table
    // runs and pick-up runs differ by the presence of pickup_code.
    if (!pickup.isEmpty()) {
        line["pickup_code"] = pickup;
    }
    return line;
}

// Builds one run of an order. The order number shown is the order id without its first letter, so
// "c1" gives "1" and the page reads "Commande #1"; the table id is derived the same way, 4 giving
// "tb4". The first_updated_at of 08:55 is the source of the "il y a 5 min" the age test looks for.
QJsonObject run(const QString& tournee, const QString& commande, int table, QJsonArray lines,
                std::optional<int> eta = std::nullopt, bool emporter = false) {
    QJsonObject r{{"tournee_id", tournee},
                  {"commande_id", commande},
                  {"numero_commande", commande.mid(1)},
                  {"table_id", QStringLiteral("tb%1").arg(table)},
                  {"numero_table", table},
                  {"first_updated_at", "2025-01-06T08:55:00Z"},
                  {"is_emporter", emporter},
                  {"itemsServeurView", lines}};
    // Runs to serve now carry no eta_seconds key; the ready-soon run passes 125 and gets one.
    if (eta) {
        r["eta_seconds"] = *eta;
    }
    return r;
}

// The replayed dispatch that the tests share. Runs t1 and t2 belong to the same order c1, so the
// view by order has two runs to gather in one card, while t3 is alone in c2. Runs k1 and cc1 have
// table 0 and a pick-up code; the emporter flag on cc1 is what sets the click-and-collect run
// apart from the counter one. Changing a run here moves the badge count of 5 and the ids expected
// in several tests.
QJsonObject dispatchDocument() {
    const QJsonArray now{
        run("t1", "c1", 4, {runLine("Burger", {"u1", "u2"}, 2), runLine("Frites", {"u3"})}),
        run("t2", "c1", 4, {runLine("Salade", {"u4"})}),
        run("t3", "c2", 7, {runLine("Tiramisu", {"u5"})}),
        run("k1", "c3", 0, {runLine("Café", {"u6"}, 1, "A12")}),
        run("cc1", "c4", 0, {runLine("Pizza", {"u7", "u8"}, 2, "CC7")}, std::nullopt, true),
    };
    // This run sits in the other list, bientot_prets, so it adds nothing to the badge of the runs
    // to serve.
    const QJsonArray soon{run("s1", "c5", 9, {runLine("Entrecôte", {"u9"})}, 125)};
    return QJsonObject{{"generated_at", "2025-01-06T09:00:00Z"},
                       {"a_courir", QJsonObject{{"tournees", now}}},
                       {"bientot_prets", QJsonObject{{"tournees", soon}}}};
}

// The replayed inbox: one opening, two cancellations and two service requests, already sorted by
// sort_date. The gaps are deliberate inputs: x2 is PENDING and gets no card although it is
// counted, and s2 has neither table number nor message, so it exercises the fallback texts. With
// five entries, four cards are expected; replayed() relies on the five.
QJsonArray inboxDocument() {
    return QJsonArray{
        QJsonObject{{"kind", "COMMANDE_OPEN_REQUEST"},
                    {"id", "o1"},
                    {"commande_open_request_id", "o1"},
                    {"table_label", "4+5"},
                    {"numero_table", 4},
                    {"sort_date", "2025-01-06T08:40:00Z"},
                    {"created_at", "2025-01-06T08:40:00Z"}},
        QJsonObject{{"kind", "CANCEL_REQUEST"},
                    {"id", "x1"},
                    {"cancel_request_id", "x1"},
                    {"status", "PENDING_SERVICE"},
                    {"numero_table", 7},
                    {"badge", "CUISINE"},
                    {"produit_nom", "Burger"},
                    {"reason", "Trop long"},
                    {"sort_date", "2025-01-06T08:50:00Z"}},
        QJsonObject{{"kind", "CANCEL_REQUEST"},
                    {"id", "x2"},
                    {"cancel_request_id", "x2"},
                    {"status", "PENDING"},
                    {"sort_date", "2025-01-06T08:51:00Z"}},
        QJsonObject{{"kind", "SERVICE_REQUEST"},
                    {"id", "s1"},
                    {"service_request_id", "s1"},
                    {"request_type", "PAYMENT_TPE"},
                    {"commande_id", "c9"},
                    {"table_id", "tb9"},
                    {"numero_table", 9},
                    {"numero_ticket", 31},
                    {"custom_reason", "La carte svp"},
                    {"sort_date", "2025-01-06T08:55:00Z"}},
        QJsonObject{{"kind", "SERVICE_REQUEST"},
                    {"id", "s2"},
                    {"service_request_id", "s2"},
                    {"request_type", "HELP"},
                    {"sort_date", "2025-01-06T08:56:00Z"}},
    };
}

// Builds a table for the filter list. Leaving out the number omits the key, which the page shows
// as "Table sans numéro"; the comptoir flag turns "Table 2" into "Comptoir 2".
QJsonObject tableJson(const QString& id, std::optional<int> numero, bool comptoir = false) {
    QJsonObject t{{"id", id},
                  {"etage", 0},
                  {"payment_mode", "LIBRE"},
                  {"is_comptoir", comptoir},
                  {"is_table_service", true},
                  {"id_resto", "r1"},
                  {"happyHour", false},
                  {"qrCodeLinked", false}};
    if (numero) {
        t["numero"] = *numero;
    }
    return t;
}

// Shared set-up for the page tests. A test calls start() first, then adds or replaces answers if
// it needs to, then calls open(), because open() reads the container that start() creates. Each
// test gets a fresh fixture, so requests, toasts and saved tables do not carry over.
class ServicePageTest : public ::testing::Test {
  protected:
    // Signs in a user with the given role and registers the answers before the container exists,
    // so the replays have something to return as soon as they are asked for. The role is a
    // parameter because the payment button depends on it.
    void start(UserRole role = UserRole::serveur) {
        UserModel user;
        user.id = QStringLiteral("u1");
        user.idResto = QStringLiteral("r1");
        user.role = role;
        user.allowedChannels = {QStringLiteral("SERVICE")};
        backend.on("GET", "/replay-ws/service-dispatch", StandInResponse::json(dispatchDocument()));
        backend.on("GET", "/replay-ws/service-inbox", StandInResponse::json(inboxDocument()));
        backend.on("PATCH", "/contenir/servi", StandInResponse::empty(204));
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, AuthStateAuthenticatedUser{user, QStringLiteral("tok"), QStringLiteral("r"), {}}));
        // Sets the connection state by hand, as no real socket is opened in these tests.
        container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
    }
    // Shows the page in a window of the given size and returns it. The window owns the page
    // through Qt's parent link; the fixture's page pointer is just a view of it.
    ServicePage* open(QSize size = {1280, 800}) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        // The scope is attached to the window before the page is built beneath it, so widgets that
        // look for it through their parents can find it from the start.
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new ServicePage(container->scope(), window.get());
        column->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        tavik::test::flushEvents();
        return page;
    }
    // True once both replays are in: a dispatch view exists and the inbox holds the five entries
    // of inboxDocument(). A test that adds or removes a request can no longer use it afterwards,
    // since the size is compared exactly.
    bool replayed() {
        return container->read(wsServiceDispatchViewProvider).has_value() &&
               container->read(wsServiceInboxProvider).size() == 5;
    }
    // Flattens each toast to "title | description" so one contains() checks both parts. A toast
    // without description ends in " | " with nothing after it.
    QStringList toasts() {
        QStringList shown;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            shown << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return shown;
    }
    // Clears the toasts on show, so that a later toasts().contains() is answered by a new toast
    // and not by one left from an earlier step.
    void dismissToasts() {
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            container->notifier(toastNotifierProvider).dismiss(t.id);
        }
    }
    // Content of the last overlay in the window's list, or null when no dialog is open; tests use
    // the null to wait for a dialog to close.
    QWidget* topModal() {
        const QList<TavikModalOverlay*> shown = TavikModalOverlay::openIn(window.get());
        return shown.isEmpty() ? nullptr : shown.last()->content();
    }
    // The button named `name` in the card showing `text`.
    QPushButton* buttonInCard(const QString& text, const QString& name, const QString& cardName) {
        // Starts at the widget showing the text, climbs to the nearest ancestor called cardName,
        // then searches down for the button. The name chosen sets the reach: "serviceDispatchCard"
        // gives the whole card's button, "serviceProductRow" that of one line. The result is null
        // when the text is not found or has no such ancestor.
        QWidget* w = findByText<QWidget>(page, text);
        while (w && w->objectName() != cardName) {
            w = w->parentWidget();
        }
        return w ? tavik::test::findByName<QPushButton>(w, name) : nullptr;
    }
    // Dereferences the last serve request without checking it, so a waitForRequests on the same
    // path has to succeed first.
    QJsonObject lastServi() { return backend.lastRequest("PATCH", "/contenir/servi")->jsonObject(); }
    // Unit ids of the last serve request in the order they were sent; the tests compare the order
    // as well as the content.
    QStringList lastServiIds() {
        QStringList ids;
        for (const QJsonValue& v : lastServi().value("contenir_ids").toArray()) {
            ids << v.toString();
        }
        return ids;
    }
    // Saves the window at a wide and at a phone-like width, with the width added to the name
    // (_1280, _390). The former size is put back at the end, so the steps that follow click on the
    // layout they started with.
    void snapshotBoth(const QString& name) {
        const QSize size = window->size();
        for (const QSize s : {QSize(1280, 800), QSize(390, 844)}) {
            window->resize(s);
            // The layout settles on the new size only after the pending events have run; a
            // snapshot taken before would mix both sizes.
            tavik::test::flushEvents();
            tavik::test::saveSnapshot(window.get(), name + QStringLiteral("_%1").arg(s.width()));
        }
        window->resize(size);
        tavik::test::flushEvents();
    }

    // Order matters here: members are destroyed from last to first, so the window and the page
    // inside it go before the container they read, and the container goes before the session and
    // the backend.
    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    ServicePage* page = nullptr;
};

// Walks through the serve buttons from the widest to the narrowest in both views. The backend
// answers 204 but sends no new dispatch, so served lines stay on screen and can be served again;
// that is why u1 to u3 may appear in a later request too.
TEST_F(ServicePageTest, ServesARunAnOrderAndACollectedRunInBothModes) {
    start();
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    // Data in the providers does not mean that the cards are built yet, so the widgets are waited
    // for separately.
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Burger")) != nullptr; }));
    // Three runs to serve, one at the counter, one click-and-collect; the ready-soon one not counted.
    EXPECT_EQ(tavik::test::shownText(tavik::test::findByName<QWidget>(
                  tavik::test::findByName<QWidget>(page, QStringLiteral("serviceAServirSegment")),
                  QStringLiteral("serviceSegmentBadge"))),
              "5");
    // These texts come from run t1: table 4 gives "T4", a quantity of 2 gives "x2", and order id
    // "c1" gives "Commande #1".
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("T4")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("x2")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Commande #1")));
    snapshotBoth(QStringLiteral("service_a_servir_tournees"));

    // Each button says what it acts on: the run's order, the line's dish.
    EXPECT_EQ(buttonInCard(QStringLiteral("Burger"), QStringLiteral("serviceToutServir"),
                           QStringLiteral("serviceDispatchCard"))
                  ->accessibleName(),
              QStringLiteral("Tout servir : commande #1"));
    EXPECT_EQ(buttonInCard(QStringLiteral("Tiramisu"), QStringLiteral("serviceServi"),
                           QStringLiteral("serviceProductRow"))
                  ->accessibleName(),
              QStringLiteral("Servi : Tiramisu"));
    // By run: "Tout servir" of run t1 sends its own lines only.
    click(buttonInCard(QStringLiteral("Burger"), QStringLiteral("serviceToutServir"),
                       QStringLiteral("serviceDispatchCard")));
    // The number is a running total for this path in this test, not a count since the last click,
    // hence 1, 2, 3 and so on further down.
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 1));
    EXPECT_EQ(lastServi().value("commande_id").toString(), "c1");
    // Run t2 has the same order c1, but its u4 must not be sent: in the view by run, a card stops
    // at its own run even when the order has more.
    EXPECT_EQ(lastServiIds(), (QStringList{"u1", "u2", "u3"}));
    // "Servi" on one line.
    click(buttonInCard(QStringLiteral("Tiramisu"), QStringLiteral("serviceServi"),
                       QStringLiteral("serviceProductRow")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 2));
    EXPECT_EQ(lastServiIds(), QStringList{"u5"});

    // The click-and-collect section opens; "Récupéré" finds its ids through the counter source.
    click(tavik::test::findByName<QPushButton>(
        tavik::test::findByName<QWidget>(page, QStringLiteral("serviceSectionClickAndCollect")),
        QStringLiteral("serviceSectionFold")));
    // The pizza is looked for after the fold button is pressed, and its card is filled in
    // asynchronously, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Pizza")) != nullptr; }));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("CODE RETRAIT : CC7")));
    click(buttonInCard(QStringLiteral("Pizza"), QStringLiteral("serviceRecupere"),
                       QStringLiteral("serviceDispatchCard")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 3));
    EXPECT_EQ(lastServi().value("commande_id").toString(), "c4");
    // Both units of the single line are sent, in the order they have in the replay.
    EXPECT_EQ(lastServiIds(), (QStringList{"u7", "u8"}));

    // By order: the card of order 1 gathers both runs, one sub-header each.
    click(findByText<QWidget>(page, QStringLiteral("Commandes")));
    ASSERT_TRUE(
        waitUntil([&] { return container->read(wsServiceViewModeProvider) == QStringLiteral("COMMANDE"); }));
    // Order c1 brings two run headers (t1, t2) and c2 one (t3), so three is the minimum that shows
    // the view has been rebuilt. The provider changes first and the widgets follow.
    ASSERT_TRUE(waitUntil(
        [&] { return page->findChildren<QWidget*>(QStringLiteral("serviceTourneeHeader")).size() >= 3; }));
    // The pick-up button of the view by run must be gone once the view by order has replaced it.
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Récupéré")));
    click(buttonInCard(QStringLiteral("Salade"), QStringLiteral("serviceToutServir"),
                       QStringLiteral("serviceDispatchCard")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 4));
    // The salad belongs to t2, yet the button of its card sends the units of t1 as well: u1, u2,
    // u3, then u4. The same button name thus covers an order here and a run in the other view.
    EXPECT_EQ(lastServiIds(), (QStringList{"u1", "u2", "u3", "u4"}));
    // The second run of the card: its own sub-header's button.
    QWidget* orderCard = buttonInCard(QStringLiteral("Salade"), QStringLiteral("serviceToutServir"),
                                      QStringLiteral("serviceDispatchCard"))
                             ->parentWidget();
    const QList<QPushButton*> runButtons =
        orderCard->findChildren<QPushButton*>(QStringLiteral("serviceServirTournee"));
    ASSERT_EQ(runButtons.size(), 2);
    // The buttons are listed in the order of the runs, so the last one belongs to t2 and sends u4
    // alone.
    click(runButtons.last());
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 5));
    EXPECT_EQ(lastServiIds(), QStringList{"u4"});
    snapshotBoth(QStringLiteral("service_a_servir_commandes"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // A refused serve: the error toast, the view unchanged.
    backend.on("PATCH", "/contenir/servi", StandInResponse::json(tavik::test::errorJson("BOOM"), 500));
    click(buttonInCard(QStringLiteral("Tiramisu"), QStringLiteral("serviceServi"),
                       QStringLiteral("serviceProductRow")));
    EXPECT_TRUE(waitUntil(
        [&] { return toasts().contains(QStringLiteral("Erreur | Une erreur est survenue, réessayez.")); }));
}

// Checks widget identity, not just texts: a card whose run is unchanged, or whose lines alone
// changed, must remain the same object, while a change in its head gives a new one. Rebuilding
// everything would still show the right texts but fail here.
TEST_F(ServicePageTest, ANewDispatchRebuildsOnlyTheCardsThatChanged) {
    start();
    open();
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Tiramisu")) != nullptr; }));
    // Maps each visible card to its run id, read from the card's tourneeId property. Hidden cards
    // are skipped. A QMap sorts its keys, so comparing keys() proves which cards exist but not
    // their order on screen.
    const auto shownCards = [&] {
        QMap<QString, QWidget*> cards;
        for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("serviceDispatchCard"))) {
            if (card->isVisibleTo(page)) {
                cards.insert(card->property("tourneeId").toString(), card);
            }
        }
        return cards;
    };
    // Sends a changed dispatch the way a live event arrives. It begins again from
    // dispatchDocument() at each call, so changes do not add up: the second call finds t2 and
    // Tiramisu back in the list and has to remove and replace them anew.
    const auto dispatchWithRuns = [&](const std::function<void(QJsonArray&)>& change) {
        QJsonObject next = dispatchDocument();
        QJsonObject aCourir = next.value("a_courir").toObject();
        QJsonArray runs = aCourir.value("tournees").toArray();
        change(runs);
        // Qt's JSON objects and arrays are values, so the changed list has to be written back
        // level by level; without these two assignments the event would carry the unchanged runs.
        aCourir["tournees"] = runs;
        next["a_courir"] = aCourir;
        // The event name is what the dispatcher uses to route the message; the replay document has
        // no such key.
        next["event"] = "server_dispatch_and_eta";
        tavik::test::runTask(container->read(wsDispatcherProvider)
                                 ->dispatch(Json::parse(QJsonDocument(next).toJson(QJsonDocument::Compact))));
    };
    const QMap<QString, QWidget*> before = shownCards();
    ASSERT_EQ(before.keys(), (QStringList{"t1", "t2", "t3"}));
    // A QPointer turns null when its widget is deleted. A plain pointer could not tell a kept card
    // from a new one allocated at the same address.
    const QPointer<QWidget> t1 = before.value("t1");
    const QPointer<QWidget> t2 = before.value("t2");
    const QPointer<QWidget> t3 = before.value("t3");

    // Run t2 served, run t3 given another dessert: the other cards stay as they are, and t3's card
    // follows with its new line under the same head.
    dispatchWithRuns([](QJsonArray& runs) {
        // Removing index 1 drops t2 and shifts t3 into its place, so the replacement at index 1
        // hits t3. The table and the order stay the same; the dessert line is all that differs.
        runs.removeAt(1);
        runs.replace(1, run("t3", "c2", 7, {runLine("Panna cotta", {"u9"})}));
    });
    ASSERT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Panna cotta")) != nullptr; }));
    // Lets pending deletions and layout run before the pointers and positions are read.
    tavik::test::flushEvents();
    const QMap<QString, QWidget*> after = shownCards();
    EXPECT_EQ(after.keys(), (QStringList{"t1", "t3"}));
    EXPECT_EQ(after.value("t1"), t1.data());
    // The same object as before, although its text went from Tiramisu to Panna cotta: the card was
    // updated in place.
    EXPECT_EQ(after.value("t3"), t3.data());
    EXPECT_TRUE(t2.isNull());
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Tiramisu")));
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Salade")));
    // The kept card's buttons still serve their run; the cards follow the dispatch's order.
    EXPECT_LT(after.value("t1")->y(), after.value("t3")->y());
    click(buttonInCard(QStringLiteral("Burger"), QStringLiteral("serviceToutServir"),
                       QStringLiteral("serviceDispatchCard")));
    // A kept card must keep working connections: its button still sends the three units of t1.
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 1));
    EXPECT_EQ(lastServiIds(), (QStringList{"u1", "u2", "u3"}));
    // The card that followed serves what it shows now, as a whole and line by line.
    click(buttonInCard(QStringLiteral("Panna cotta"), QStringLiteral("serviceToutServir"),
                       QStringLiteral("serviceDispatchCard")));
    // The updated card must send the new unit u9 and not the u5 it was built with, which would
    // happen if its button held on to the first list of ids.
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 2));
    EXPECT_EQ(lastServi().value("commande_id").toString(), "c2");
    EXPECT_EQ(lastServiIds(), QStringList{"u9"});
    click(buttonInCard(QStringLiteral("Panna cotta"), QStringLiteral("serviceServi"),
                       QStringLiteral("serviceProductRow")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/servi", 3));
    EXPECT_EQ(lastServiIds(), QStringList{"u9"});
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // The run moved to another table: its head changes, so its card is built again.
    dispatchWithRuns([](QJsonArray& runs) {
        runs.removeAt(1);
        runs.replace(1, run("t3", "c2", 8, {runLine("Panna cotta", {"u9"})}));
    });
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("T8")) != nullptr; }));
    tavik::test::flushEvents();
    EXPECT_EQ(shownCards().value("t1"), t1.data());
    // The former card has been deleted, while t1, checked just above, came through a second
    // dispatch untouched.
    EXPECT_TRUE(t3.isNull());
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("T7")));
}

// Two minutes without an event: the runs' and the requests' ages have moved on with the clock.
TEST_F(ServicePageTest, TheRunsAgesFollowTheClockWithoutAnEvent) {
    start();
    open();
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Tiramisu")) != nullptr; }));
    // The run was first updated at 08:55 and the starting time is 09:00, which gives the 5
    // minutes.
    ASSERT_NE(findByText<QWidget>(page, QStringLiteral("il y a 5 min")), nullptr);
    // Moves the fake clock, which fires the timers due on it; no real time passes and no message
    // is sent, so the page itself must refresh the ages.
    session.clock->advance(2min);
    EXPECT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("il y a 7 min")) != nullptr; }));
    // The previous age must be gone, which would not hold if some of the cards had been left
    // behind.
    EXPECT_EQ(findByText<QWidget>(page, QStringLiteral("il y a 5 min")), nullptr);

    // So do the requests' (the first was sent at 08:40).
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceDemandesSegment")));
    ASSERT_TRUE(waitUntil([&] { return page->demandesShown(); }));
    // Two minutes have already been spent above, so it is 09:02 and a request sent at 08:40 reads
    // 22 minutes; the next advance brings it to 24.
    ASSERT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("il y a 22 min")) != nullptr; }));
    session.clock->advance(2min);
    EXPECT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("il y a 24 min")) != nullptr; }));
    EXPECT_EQ(findByText<QWidget>(page, QStringLiteral("il y a 22 min")), nullptr);
}

// The two lists and the request tabs are chosen as a person chooses them, by a tap or by a screen
// reader's own action (the bridge's "toggle" on a checkable button); the chosen one alone reads
// checked, and its action on the chosen one keeps it.
TEST_F(ServicePageTest, TheListsAndTheRequestTabsAreChosenByATapAndByAScreenReadersAction) {
    start();
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    const QPointer demandes =
        tavik::test::findByName<QPushButton>(page, QStringLiteral("serviceDemandesSegment"));
    const QPointer aServir =
        tavik::test::findByName<QPushButton>(page, QStringLiteral("serviceAServirSegment"));
    // Reads the state that assistive tools are given rather than the button's own checked flag, so
    // a button that looks chosen but does not say so fails.
    const auto checked = [](QWidget* w) { return tavik::test::accessibleOf(w)->state().checked; };
    // Finds a tab by the beginning of its caption, because the rest is a count such as "Divers
    // (2)". Hidden tabs are passed over, and null is returned when none matches.
    const auto tab = [&](const QString& prefix) -> QPushButton* {
        for (auto* b : page->findChildren<QPushButton*>(QStringLiteral("serviceOngletButton"))) {
            if (b->isVisible() && b->text().startsWith(prefix)) {
                return b;
            }
        }
        return nullptr;
    };
    const auto cards = [&] {
        return page->findChildren<QWidget*>(QStringLiteral("serviceInboxCard")).size();
    };
    ASSERT_FALSE(page->demandesShown());

    // One action and what must hold after it. If tab is set it names the target and the demandes
    // flag is ignored; otherwise the flag picks one of the two lists.
    struct Step {
        const char* how;
        bool demandes;    // the list acted on
        const char* tab;  // or the tab acted on (the requests shown)
        bool demandesAfter;
        qsizetype cardsAfter;  // -1: the runs are shown
    };
    // The steps build on each other. Repeating an action checks that a second toggle does not undo
    // the choice. "Toutes" shows 4 cards and not 5, as x2 has none; "Ouvertures" leaves o1,
    // "Divers" leaves s1 and s2. The last step comes back to the requests and expects 2 cards,
    // since the "Divers" tab chosen two steps earlier is remembered.
    const Step steps[] = {
        {"reader", true, nullptr, true, 4},       {"reader", true, nullptr, true, 4},
        {"reader", false, "Ouvertures", true, 1}, {"reader", false, "Ouvertures", true, 1},
        {"tap", false, "Toutes", true, 4},        {"reader", false, "Divers", true, 2},
        {"reader", false, nullptr, false, -1},    {"tap", true, nullptr, true, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.how) + " " +
                     (step.tab        ? step.tab
                      : step.demandes ? "Demandes"
                                      : "À servir"));
        // Resolved anew at each step because the tab buttons may be replaced when the list is
        // refreshed, and a QPointer would show a loss during the click.
        const QPointer<QPushButton> target = step.tab        ? tab(QString::fromUtf8(step.tab))
                                             : step.demandes ? demandes.data()
                                                             : aServir.data();
        ASSERT_NE(target, nullptr);
        // Wrapping one side in a QByteArray compares the characters; two plain C strings would
        // compare their addresses.
        if (QByteArray(step.how) == "tap") {
            click(target);
        } else {
            ASSERT_TRUE(tavik::test::doAccessibleAction(target));
        }
        tavik::test::flushEvents();
        EXPECT_EQ(page->demandesShown(), step.demandesAfter);
        // The two lists exclude each other, so both buttons are read after each step: one must be
        // checked and the other not.
        EXPECT_EQ(checked(demandes), step.demandesAfter);
        EXPECT_EQ(checked(aServir), !step.demandesAfter);
        if (step.cardsAfter >= 0) {
            EXPECT_TRUE(waitUntil([&] { return cards() == step.cardsAfter; })) << cards();
            if (step.tab) {
                // Counts the checked tabs as well as testing their caption, so that neither two
                // tabs checked at once nor none at all can pass.
                int chosen = 0;
                for (auto* b : page->findChildren<QPushButton*>(QStringLiteral("serviceOngletButton"))) {
                    if (b->isVisible() && checked(b)) {
                        ++chosen;
                        EXPECT_TRUE(b->text().startsWith(QString::fromUtf8(step.tab)))
                            << b->text().toStdString();
                    }
                }
                EXPECT_EQ(chosen, 1);
            }
        }
    }

    // The runs' two views, by run or by order, read as radio buttons too, chosen by either hand.
    ASSERT_TRUE(tavik::test::doAccessibleAction(aServir));
    // Collects the visible segments by caption at each call instead of keeping pointers, so the
    // result stays right if the switch is rebuilt after a change of mode.
    const auto modeSegments = [&] {
        QMap<QString, QPushButton*> out;
        for (auto* b : page->findChildren<QPushButton*>(QStringLiteral("serviceModeSegment"))) {
            if (b->isVisible()) {
                out.insert(b->text(), b);
            }
        }
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return modeSegments().size() == 2; }));
    EXPECT_TRUE(checked(modeSegments().value(QStringLiteral("Tournées"))));
    EXPECT_FALSE(checked(modeSegments().value(QStringLiteral("Commandes"))));
    EXPECT_EQ(tavik::test::accessibleOf(modeSegments().value(QStringLiteral("Commandes")))->role(),
              QAccessible::RadioButton);
    struct ModeStep {
        const char* how;
        QString label;
        QString mode;
    };
    // Choosing "Commandes" twice must keep it, then a tap goes back to "Tournées" and the reader's
    // action leaves it again, so both kinds of input are seen to change the mode.
    const ModeStep modeSteps[] = {{"reader", QStringLiteral("Commandes"), QStringLiteral("COMMANDE")},
                                  {"reader", QStringLiteral("Commandes"), QStringLiteral("COMMANDE")},
                                  {"tap", QStringLiteral("Tournées"), QStringLiteral("TOURNEE")},
                                  {"reader", QStringLiteral("Commandes"), QStringLiteral("COMMANDE")}};
    for (const ModeStep& step : modeSteps) {
        SCOPED_TRACE(std::string(step.how) + " " + step.label.toStdString());
        const QPointer<QPushButton> segment = modeSegments().value(step.label);
        ASSERT_NE(segment, nullptr);
        if (QByteArray(step.how) == "tap") {
            click(segment);
        } else {
            ASSERT_TRUE(tavik::test::doAccessibleAction(segment));
        }
        EXPECT_TRUE(waitUntil([&] { return container->read(wsServiceViewModeProvider) == step.mode; }));
        // The provider's value can change before the buttons do, hence a second wait. The size is
        // tested first: with a segment missing, value() would give null and checked() could not
        // read it.
        EXPECT_TRUE(waitUntil([&] {
            const QMap<QString, QPushButton*> shown = modeSegments();
            // Counting over the map visits its values, the buttons; exactly one of the two may be
            // checked.
            return shown.size() == 2 && checked(shown.value(step.label)) &&
                   std::count_if(shown.begin(), shown.end(), checked) == 1;
        }));
    }
}

// Follows the inbox from its counts to the answers. Its steps depend on each other: x1 must
// survive a cancelled refusal to be forwarded next, and s2 must survive a failed answer to be
// closed by the event at the end.
TEST_F(ServicePageTest, TheInboxCountsSortsAndAnswersRequests) {
    start();
    backend.on("PATCH", "/commande-open-requests/o1/refuse", StandInResponse::empty(204));
    backend.on("PATCH", "/cancel-requests/x1/forward", StandInResponse::empty(204));
    // This answer fails on purpose, so that the error path can be seen while the other two
    // requests succeed.
    backend.on("PATCH", "/service-requests/s2/handle",
               StandInResponse::json(tavik::test::errorJson("NOPE"), 500));
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceDemandesSegment")));
    ASSERT_TRUE(waitUntil([&] { return page->demandesShown(); }));
    // The hidden pending cancellation counts.
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Toutes (5)")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Ouvertures commandes (1)")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Annulations d'articles (2)")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Divers (2)")));
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("serviceInboxCard")).size(), 4);
    // Depends on the window's width, 1280 by default in open().
    EXPECT_EQ(page->inboxView()->columns(), 3);
    // The opening has a table_label of "4+5", which takes precedence over its number 4 and gives
    // the plural. The cancellation has just a number, hence "Table 7", and s2 has no table at all,
    // hence "Emplacement".
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Tables 4+5")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Table 7")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Emplacement")));
    // The one cancellation with a card gives the reason "Trop long", so the text for a missing
    // reason must not appear.
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Raison non précisée")) == nullptr);
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Trop long")));
    // Request s2 has no custom_reason and falls back to this text.
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Pas de message")));
    // The request types in words, an unknown one as the miscellaneous request.
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Demande paiement TPE")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Demande divers")));
    EXPECT_EQ(findByText<QWidget>(page, QStringLiteral("PAYMENT_TPE")), nullptr);
    EXPECT_EQ(findByText<QWidget>(page, QStringLiteral("HELP")), nullptr);
    snapshotBoth(QStringLiteral("service_demandes"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // Refusing the opening: the reason dialog with its suggestions, not closed by a tap outside.
    click(buttonInCard(QStringLiteral("Demande d'ouverture de commande"),
                       QStringLiteral("serviceInboxRefuse"), QStringLiteral("serviceInboxCard")));
    ASSERT_TRUE(waitUntil([&] { return topModal() != nullptr; }));
    // Held in a QPointer because each click below runs events, during which the sheet could be
    // deleted; it is tested again before its field is read.
    const QPointer sheet = topModal()->findChild<SetRaisonSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Each suggestion tapped is added to the field after a comma, so two taps give one reason made
    // of both texts, which is then sent as it stands.
    click(findByText<QWidget>(topModal(), QStringLiteral("Fin de service")));
    click(findByText<QWidget>(topModal(), QStringLiteral("Table réservée")));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->field()->toPlainText(), "Fin de service, Table réservée");
    click(findByText<QWidget>(topModal(), QStringLiteral("Valider")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/commande-open-requests/o1/refuse", 1));
    EXPECT_EQ(backend.lastRequest("PATCH", "/commande-open-requests/o1/refuse")->jsonObject(),
              (QJsonObject{{"refusal_reason", "Fin de service, Table réservée"}}));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral("Demande refusée | La session n'a pas été ouverte."));
    }));

    // Refusing the cancellation: the cancellation's suggestions; a tap outside leaves the dialog
    // open, "Annuler" sends nothing.
    click(buttonInCard(QStringLiteral("Trop long"), QStringLiteral("serviceInboxRefuse"),
                       QStringLiteral("serviceInboxCard")));
    ASSERT_TRUE(waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(findByText<QWidget>(topModal(), QStringLiteral("Produit déjà en préparation")));
    // The overlay itself is clicked near its corner, at (4, 4), to land on the area around the
    // dialog and not on its content.
    QWidget* overlay = TavikModalOverlay::openIn(window.get()).last();
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(4, 4));
    // An absence cannot be waited for, so the events run for a short while to give a wrong closing
    // the chance to happen before the dialog is checked.
    tavik::test::runEventsFor(50ms);
    ASSERT_NE(topModal(), nullptr);
    click(findByText<QWidget>(topModal(), QStringLiteral("Annuler")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    // The count covers the whole test, so it also shows that the tap outside sent nothing.
    EXPECT_EQ(backend.count("PATCH", "/cancel-requests/x1/refuse"), 0);

    // Forwarding from a personal account: an empty device id.
    click(buttonInCard(QStringLiteral("Trop long"), QStringLiteral("serviceInboxPrimary"),
                       QStringLiteral("serviceInboxCard")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/cancel-requests/x1/forward", 1));
    EXPECT_EQ(backend.lastRequest("PATCH", "/cancel-requests/x1/forward")->jsonObject(),
              (QJsonObject{{"reviewed_from_device_id", ""}}));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral("Transférée | La demande d'annulation a été transférée"));
    }));

    // A failed "Traiter": the shared error toast; the card stays.
    dismissToasts();
    click(buttonInCard(QStringLiteral("Demande divers"), QStringLiteral("serviceInboxPrimary"),
                       QStringLiteral("serviceInboxCard")));
    // The server's own error text "NOPE" does not reach the user; the same general message appears
    // as for a failed serve.
    EXPECT_TRUE(waitUntil(
        [&] { return toasts().contains(QStringLiteral("Erreur | Une erreur est survenue, réessayez.")); }));

    // The tab keeps only its kind.
    click(findByText<QWidget>(page, QStringLiteral("Divers (2)")));
    EXPECT_TRUE(waitUntil(
        [&] { return page->findChildren<QWidget*>(QStringLiteral("serviceInboxCard")).size() == 2; }));

    // The events close the requests.
    const Json handled =
        Json::parse(QByteArray(R"({"event":"service_request_handled","service_request_id":"s2"})"));
    tavik::test::runTask(container->read(wsDispatcherProvider)->dispatch(handled));
    EXPECT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Divers (1)")) != nullptr; }));
}

TEST_F(ServicePageTest, ThePaymentDemandsFourOutcomes) {
    start();
    // The router needs the scope before it can navigate; the last outcome of this test opens
    // another page.
    container->read(appRouterProvider)->attach(container->scope());
    const QString overview = QStringLiteral("/contenir/bill-overview/");
    const QJsonObject section{{"client_nom", "A"}, {"items", QJsonArray{}}};
    // One answer per call, in this order: nothing left to pay, an online payment under way, and an
    // order that is not found. The three taps below consume them one by one, so an extra read
    // would shift the outcomes.
    backend.onSequence(
        "GET", overview,
        {StandInResponse::json(QJsonObject{{"sections_to_pay", QJsonArray{}}}),
         StandInResponse::json(QJsonObject{{"sections_stripe_processing", QJsonArray{section}}}),
         StandInResponse::json(tavik::test::errorJson("GONE"), 404)});
    // A 409 stands for a request that is already handled; the test expects the page to carry on
    // without a toast for it.
    backend.on("PATCH", "/service-requests/s1/handle",
               StandInResponse::json(tavik::test::errorJson("DEJA"), 409));
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceDemandesSegment")));
    // Looked up again at each use, since the card holding the button may be rebuilt between two
    // taps.
    const auto encaisser = [&] {
        return tavik::test::findByName<QPushButton>(page, QStringLiteral("service-demande-encaisser"));
    };
    ASSERT_TRUE(waitUntil([&] { return encaisser() != nullptr; }));
    // Only the payment demand has it.
    EXPECT_EQ(page->findChildren<QPushButton*>(QStringLiteral("service-demande-encaisser")).size(), 1);

    click(encaisser());
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral("Rien à encaisser | Table 9 : tout est déjà réglé."));
    }));
    // The demand must have left the set of payments in progress before the next tap, because its
    // button is disabled for as long as it is busy.
    ASSERT_TRUE(waitUntil([&] { return page->encaissementsEnCours().isEmpty(); }));
    // The bill is asked for with the order and the table of the demand itself, s1 in the inbox
    // document.
    EXPECT_EQ(backend.lastRequest("GET", overview)->queryItem("commande_id"), "c9");
    EXPECT_EQ(backend.lastRequest("GET", overview)->queryItem("id_table"), "tb9");

    click(encaisser());
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral(
            "Paiement en ligne en cours | Table 9 : le client est en train de payer sur son téléphone."));
    }));
    ASSERT_TRUE(waitUntil([&] { return page->encaissementsEnCours().isEmpty(); }));

    click(encaisser());
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(
            QStringLiteral("Commande introuvable | La commande de cette table n'existe plus ou a changé "
                           "de table. Vérifiez la table sur le plan de salle."));
    }));
    ASSERT_TRUE(waitUntil([&] { return page->encaissementsEnCours().isEmpty(); }));
    // None of the three outcomes so far may mark the request as handled, as the customer has not
    // been attended to yet.
    EXPECT_EQ(backend.count("PATCH", "/service-requests/s1/handle"), 0);

    // Without network (the read retried on the client's clock first) the request is marked handled
    // (already done: silent) and the bill opens.
    backend.on("GET", overview, StandInResponse::drop());
    click(encaisser());
    ASSERT_TRUE(waitUntil([&] {
        // The retries wait on the fake clock, so real waiting would never release them. Each turn
        // of the loop moves it by 1.5 s until the page gives up reading and marks the request.
        session.clock->advance(1500ms);
        return backend.count("PATCH", "/service-requests/s1/handle") == 1;
    }));
    // Compared by its beginning, so that parameters after the path do not matter.
    EXPECT_TRUE(waitUntil([&] {
        return container->read(appRouterProvider)
            ->router()
            .location()
            .startsWith(QStringLiteral("/staff/exploitation/addition"));
    }));
    // Had the 409 been treated as a failure, this toast would be among those on show.
    EXPECT_FALSE(toasts().join('\n').contains(QStringLiteral("Demande non validée")));
}

TEST_F(ServicePageTest, AWaiterWithoutTheRightSeesNoEncaisser) {
    start(UserRole::respSalle);
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceDemandesSegment")));
    // The cards are waited for first; otherwise the missing button could just mean that the list
    // was not drawn yet.
    ASSERT_TRUE(waitUntil(
        [&] { return page->findChildren<QWidget*>(QStringLiteral("serviceInboxCard")).size() == 4; }));
    EXPECT_EQ(tavik::test::findByName<QPushButton>(page, QStringLiteral("service-demande-encaisser")),
              nullptr);
}

TEST_F(ServicePageTest, ADemandWithoutOrderIsToldAndABusyDemandIgnoresTaps) {
    start();
    const QString overview = QStringLiteral("/contenir/bill-overview/");
    // The answer is held back until releaseHeld(), which keeps the demand in its busy state for as
    // long as the test needs to look at it.
    backend.on("GET", overview,
               StandInResponse::json(QJsonObject{{"sections_to_pay", QJsonArray{}}}).heldUntilReleased());
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    // A payment demand without commande_id. It is dated 08:00, before the others, so it sorts
    // ahead of s1 from 08:55.
    QJsonObject loose{{"kind", "SERVICE_REQUEST"},          {"id", "s3"},        {"service_request_id", "s3"},
                      {"request_type", "PAYMENT_CASH"},     {"table_id", "tb3"}, {"numero_table", 3},
                      {"sort_date", "2025-01-06T08:00:00Z"}};
    QList<WsServiceInboxItem> items = container->read(wsServiceInboxProvider);
    items.prepend(WsServiceInboxItem::fromJson(Json::parse(QJsonDocument(loose).toJson())));
    // Puts the list of six straight into the provider; replayed() would be false from here on.
    container->notifier(wsServiceInboxProvider).replaceAll(items);
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceDemandesSegment")));
    const auto buttons = [&] {
        return page->findChildren<QPushButton*>(QStringLiteral("service-demande-encaisser"));
    };
    ASSERT_TRUE(waitUntil([&] { return buttons().size() == 2; }));

    // Sorted oldest first: the demand without order comes first.
    click(buttons().first());
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(
            QStringLiteral("Aucune commande à encaisser | Cette demande n'est rattachée à aucune "
                           "commande ouverte. Vérifiez la table sur le plan de salle."));
    }));
    // The missing order is noticed on the page itself, before anything is asked of the server.
    EXPECT_EQ(backend.count("GET", overview), 0);

    // The last button belongs to s1, which has an order and therefore starts the read.
    click(buttons().last());
    ASSERT_TRUE(backend.waitForRequests("GET", overview, 1));
    // The kit button's busy state: its spinner in place of the caption, clicks refused.
    ASSERT_TRUE(waitUntil([&] {
        auto* last = qobject_cast<KitButton*>(buttons().last());
        return last && last->isBusy();
    }));
    EXPECT_FALSE(buttons().last()->isEnabled());
    page->findChild<ServiceInboxView*>();
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("GET", overview), 1);
    backend.releaseHeld();
    // The released answer has nothing to pay, so the demand is finished and stays in the list:
    // both buttons are there again and the last one can be pressed.
    EXPECT_TRUE(waitUntil([&] { return page->encaissementsEnCours().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return buttons().size() == 2 && buttons().last()->isEnabled(); }));
}

// Follows the filter through selecting, saving and selecting all. With no table selected the page
// shows all runs, so the empty starting selection does not hide anything.
TEST_F(ServicePageTest, TheTableFilterSelectsSavesAndNarrowsTheRuns) {
    start();
    // Given out of order and with one table lacking a number, so that the sorting of the panel has
    // something to do.
    backend.on("GET", "/tables/by-resto/r1",
               StandInResponse::json(QJsonArray{tableJson("tb7", 7), tableJson("tb4", 4),
                                                tableJson("cpt", 2, true), tableJson("tbx", std::nullopt)}));
    open();
    ASSERT_TRUE(
        waitUntil([&] { return replayed() && findByText<QWidget>(page, QStringLiteral("Tiramisu")); }));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterButton")));
    // Tested without waiting: the panel opens at the click, and its rows follow when the tables
    // have arrived.
    ASSERT_TRUE(page->filterOpen());
    ASSERT_TRUE(backend.waitForRequests("GET", "/tables/by-resto/r1", 1));
    ASSERT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Comptoir 2")) != nullptr; }));
    QStringList rows;
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("serviceFilterTableRow"))) {
        rows << tavik::test::shownText(row);
    }
    // Rows are sorted by number, with the missing number first, and the counter takes its place
    // among the tables: none, 2, 4, 7.
    EXPECT_EQ(rows, (QStringList{"Table sans numéro", "Comptoir 2", "Table 4", "Table 7"}));
    // "Toutes les tables" is highlighted only with every table selected.
    EXPECT_FALSE(tavik::test::findByName<KitButton>(page, QStringLiteral("serviceFilterAll"))->isSelected());

    // "Mes tables" with nothing saved: the information toast, the selection unchanged.
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterMine")));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(
            QStringLiteral("Aucune table enregistrée | Sélectionne tes tables puis appuie sur Enregistrer."));
    }));
    EXPECT_TRUE(page->filterOpen());

    click(findByText<QWidget>(page, QStringLiteral("Table 7")));
    // A size of 1 also shows that the selection was empty before, and that "Mes tables" with
    // nothing saved had left it so.
    EXPECT_EQ(page->selectedTables().size(), 1);
    EXPECT_TRUE(page->filterOpen());
    // Table 7 keeps run t3 with the Tiramisu; the burger is for table 4 and goes.
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Burger")) == nullptr; }));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Tiramisu")));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterSave")));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral("Tables enregistrées | Vos tables ont été sauvegardées."));
    }));
    // Saving reaches both the provider, which the open page reads, and the stored preferences,
    // which the next check reads by their key.
    EXPECT_TRUE(waitUntil([&] { return container->read(mesTablesIdsProvider) == QStringList{"tb7"}; }));
    EXPECT_EQ(session.prefs->getStringList("tavik.service.mesTablesIds"), QStringList{"tb7"});
    snapshotBoth(QStringLiteral("service_filtre_tables"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // A tap outside closes the panel; "Toutes les tables" selects every table.
    QWidget* scrim = tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterScrim"));
    // Clicks near the bottom left corner of the scrim, at a distance from the panel that lies over
    // it.
    QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(10, scrim->height() - 10));
    EXPECT_FALSE(page->filterOpen());
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterButton")));
    ASSERT_TRUE(waitUntil([&] {
        return tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterMine")) != nullptr;
    }));
    click(tavik::test::findByName<QWidget>(page, QStringLiteral("serviceFilterAll")));
    // All four are selected, including the counter and the table without a number. Unlike a tap on
    // a single row, this choice closes the panel.
    EXPECT_EQ(page->selectedTables().size(), 4);
    EXPECT_FALSE(page->filterOpen());
    EXPECT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Burger")) != nullptr; }));
}

// A hook left behind would call into a deleted page at the next event, so the handlers are counted
// before and after the page goes.
TEST_F(ServicePageTest, LeavingThePageRemovesItsHookAndItsRefresh) {
    start();
    open();
    ASSERT_TRUE(waitUntil([&] { return replayed(); }));
    const auto dispatcher = container->read(wsDispatcherProvider);
    // The total is kept and compared with later, so the test does not depend on how many handlers
    // the rest of the application adds.
    const int before = dispatcher->handlerCount(QStringLiteral("service_request_created"));
    EXPECT_GE(before, 2);  // the inbox's handler, then the page's hook
    const Json created = Json::parse(QByteArray(
        R"({"event":"service_request_created","service_request_id":"s9","request_type":"HELP","numero_table":3})"));
    tavik::test::runTask(dispatcher->dispatch(created));
    // The five replayed requests plus s9: the message went through the inbox's handler while the
    // page was still there.
    EXPECT_EQ(container->read(wsServiceInboxProvider).size(), 6);
    // Deleting a child widget takes it out of its parent and layout, so the window will not delete
    // it a second time. The pointer is cleared because the fixture keeps it.
    delete page;
    page = nullptr;
    // Exactly one handler fewer: the page's own is gone and the inbox still receives the event.
    EXPECT_EQ(dispatcher->handlerCount(QStringLiteral("service_request_created")), before - 1);
    // For each event the page listens to, at most one handler may remain, the one that feeds the
    // data.
    for (const QString& event : ServicePage::activityEvents()) {
        EXPECT_LE(dispatcher->handlerCount(event), 1) << event.toStdString();
    }
    EXPECT_TRUE(container->read(pageRefreshRegistryProvider)->keys().isEmpty());
}

// Follows the text and the next timer together. Minutes are rounded down, and the timer is set for
// the next moment the text can change instead of ticking each second from the start.
TEST(MinuteCountdownTextTest, CountsDownByMinuteThenBySecondAndKeepsItsEnd) {
    auto clock = std::make_shared<FakeClock>();
    QWidget host;
    auto* text = new MinuteCountdownText(clock, &host);
    text->setSeconds(125);
    EXPECT_EQ(text->text(), "2 min");
    // Checked with an assertion that stops the test, because the next line dereferences the value.
    ASSERT_TRUE(clock->nextTimeout());
    // 125 s is 2 min and 5 s, so the first tick falls after 5 s, on the full minute; from there
    // the steps are 60 s long.
    EXPECT_EQ(*clock->nextTimeout(), 5s);  // at 120 s left
    clock->advance(5s);
    EXPECT_EQ(text->text(), "2 min");
    EXPECT_EQ(*clock->nextTimeout(), 60s);
    clock->advance(60s);
    EXPECT_EQ(text->text(), "1 min");
    EXPECT_EQ(*clock->nextTimeout(), 1s);  // every second in the last minute
    clock->advance(59s);
    // One second is left here and the text still reads "1 min": there is no "0 min" before
    // "maintenant".
    EXPECT_EQ(text->text(), "1 min");
    clock->advance(1s);
    EXPECT_EQ(text->text(), "maintenant");
    EXPECT_FALSE(text->waiting());

    // The same value again does not restart it; another one does.
    text->setSeconds(600);
    clock->advance(30s);
    // Thirty seconds in, the same 600 arrives again, as it does when a dispatch repeats its
    // estimate. The running countdown goes on.
    text->setSeconds(600);
    EXPECT_EQ(text->remainingSeconds(), 600);  // the last tick, at the start
    // Now 60 s after the start, 540 s are left, hence 9 min. Had the repeated value restarted it,
    // 570 s would be left.
    clock->advance(30s);
    EXPECT_EQ(text->text(), "9 min");
    text->setSeconds(300);
    EXPECT_EQ(text->text(), "5 min");
    // A negative estimate counts as due: the text says so at once and no timer is left running.
    // Zero, given below, does the same.
    text->setSeconds(-3);
    EXPECT_EQ(text->text(), "maintenant");
    EXPECT_FALSE(text->waiting());
    text->setSeconds(0);
    EXPECT_FALSE(text->waiting());
}

// A list that is filled again creates new countdown widgets, which know nothing of the time
// already elapsed. The anchors keep the end per key outside the widgets, so a new one can pick up
// where the former stopped.
TEST(MinuteCountdownTextTest, ARefilledListKeepsTheEndWhileTheEstimateStays) {
    auto clock = std::make_shared<FakeClock>();
    MinuteCountdownAnchors anchors;
    const QDateTime first = anchors.endFor("run:t1", 300, clock->now());
    clock->advance(90s);
    // Same key and same estimate 90 s later: the first end is returned, not one 90 s further on.
    EXPECT_EQ(anchors.endFor("run:t1", 300, clock->now()), first);
    QWidget host;
    auto* refilled = new MinuteCountdownText(clock, &host);
    // With the kept end, 300 s less 90 s leaves 210 s, shown as 3 min. Started from the 300 s
    // alone it would read 5 min.
    refilled->setSeconds(300, anchors.endFor("run:t1", 300, clock->now()));
    EXPECT_EQ(refilled->text(), "3 min");  // 210 s left
    // A different estimate sets a new end: 90 s plus 240 s is 330 s after the start, against 300 s
    // before.
    EXPECT_NE(anchors.endFor("run:t1", 240, clock->now()), first);
    // Keeping an empty set of keys drops the remaining anchor, so ends of runs that are gone do
    // not pile up.
    anchors.keepOnly({});
    EXPECT_EQ(anchors.size(), 0);
}

}  // namespace
}  // namespace tavik::service
