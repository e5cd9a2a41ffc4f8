// The kitchen display page over the stand-in back-end: the replay, the cards and their controls,
// the actions with their messages, the station filter and the cooking timers on the fake clock.

#include "features/staff/kds/pages/preparation_page.h"
#include "core/permissions/current_permissions.h"
#include "core/toast/toast_notifier.h"
#include "core/utils/json.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/ws_connection_manager.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/exploitation/ticket_addition_sample.h"
#include "features/staff/kds/state/kds_selection_notifier.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "features/staff/kds/widgets/kds_card_strip.h"
#include "features/staff/kds/widgets/kds_item_timer.h"
#include "platform/state/provider_container.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/utils/widget_scope.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/widget_test.h"
#include "theme/app_metrics.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::kds {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::test::click;
using tavik::test::findByText;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// The text for several paid lines. It is compared whole with the toast's description; a single
// paid line gets another text, with its name and ticket number.
const QString kPaidLinesMessage = QStringLiteral(
    "Ces articles ont déjà été payés par le client : les annuler en cuisine garderait son argent. "
    "Remboursez-les depuis leur ticket : le client est remboursé et les articles quittent l'écran.");

// The name doubles as the product id, so two lines of the same name are the same product and can
// be shown as one line with a count. The id is an array because a line may stand for several
// units; a test that wants more units overwrites it.
QJsonObject kdsLine(const QString& id, const QString& nom, const QString& poste, int cuisson = 0,
                    const QString& launchedAt = {}) {
    QJsonObject line{{"id", QJsonArray{id}}, {"nom_produit", nom},       {"produit_id", nom},
                     {"poste", poste},       {"temps_cuisson", cuisson}, {"temps_preparation", 60}};
    // A line not launched leaves the key out instead of sending an empty date.
    if (!launchedAt.isEmpty()) {
        line["launched_at"] = launchedAt;
    }
    return line;
}

// The order number is the order id without its first character: "c59" gives "59", shown as
// "Commande #59". Ids passed here therefore need one letter followed by the number. The date is
// sent as given, and tests that don't look at it pass "d".
QJsonObject kdsBatch(const QString& commande, const QString& tournee, const QString& date, int table,
                     QJsonArray lignes) {
    return QJsonObject{
        {"commande_id", commande}, {"tournee_id", tournee}, {"numero_commande", commande.mid(1)},
        {"numero_table", table},   {"date", date},          {"lignes", lignes}};
}

// The tests follow one order of calls. They set role and stations, then call start, which reads
// both; they register the answers of the back-end; then they call open, which creates the page and
// so sets off the first replay. A role or station list changed after start reaches neither the
// signed-in user nor the stations answer.
class PreparationPageTest : public ::testing::Test {
  protected:
    void start(QStringList channels = {QStringLiteral("BAR"), QStringLiteral("CUISINE")},
               bool connected = true) {
        UserModel user;
        user.id = QStringLiteral("u1");
        user.idResto = QStringLiteral("r1");
        user.allowedChannels = std::move(channels);
        user.role = role;
        backend.on("GET", "/prep-stations/r1", StandInResponse::json(QJsonObject{{"postes", stations}}));
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, AuthStateAuthenticatedUser{user, QStringLiteral("tok"), QStringLiteral("r"), {}}));
        // The page replays only while the status is connected, so this is set before open; a test
        // that passes false sets it later itself.
        if (connected) {
            container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
        }
    }
    // The window gets its scope before the page is created inside it, and zero margins give the
    // page the whole size asked for, which the layout checks rely on. The window owns the page as
    // its child; the member is a plain pointer to it. The window is made active because the
    // keyboard tests need a focus widget.
    PreparationPage* open(QSize size = {1280, 800}) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new PreparationPage(container->scope(), window.get());
        column->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        tavik::test::flushEvents();
        return page;
    }
    WsOrderDispatchNotifier& kitchen() { return container->notifier(wsOrderDispatchNotifierProvider); }
    // Counts the cards in the kitchen's state, not the widgets: with 60 runs this gives 60 while
    // the strip has built fewer than 30.
    int cards() { return int(kitchen().state().view.tournees.size()); }
    // One text per toast, such as "Impossible | Une erreur est survenue". A toast without a
    // description ends with the bar and a space.
    QStringList toasts() {
        QStringList shown;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            shown << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return shown;
    }
    // Hidden boxes are left out, but a box scrolled out of view still counts as visible for Qt.
    // The result therefore says which lines are shown on built cards, not which ones the user can
    // see right now.
    QList<QWidget*> lineBoxes() {
        QList<QWidget*> boxes;
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("kdsLineBox"))) {
            if (w->isVisible()) {
                boxes.append(w);
            }
        }
        return boxes;
    }
    // The box of the line showing that product.
    QWidget* boxOf(const QString& nom) {
        // Starts from the widget that shows the name and climbs its parents up to the line's box.
        // Returns null when the name is not found, or is found outside a line, which lets callers
        // use it as a condition to wait for.
        QWidget* w = findByText<QWidget>(page, nom);
        while (w && w->objectName() != QStringLiteral("kdsLineBox")) {
            w = w->parentWidget();
        }
        return w;
    }
    // Content of the modal opened last, or null when none is open; looking up buttons inside it
    // avoids the page's buttons of the same name.
    QWidget* topModal() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
    // Selects the Burger and the Frites, cancels them and answers the toast shown when the server
    // refuses because these lines are paid.
    std::optional<ToastConfig> cancelRefusedAsPaid(QJsonArray paidLines) {
        QJsonObject refusal = tavik::test::errorJson("ANNULATION_LIGNE_PAYEE", "Déjà payé");
        // toObject gives a copy, so the changed detail has to be put back into the refusal before
        // it is sent.
        QJsonObject detail = refusal.value("detail").toObject();
        detail["lignes_payees"] = paidLines;
        refusal["detail"] = detail;
        backend.on("PATCH", "/contenir/annuler", StandInResponse::json(refusal, 409));
        // Requests are counted from the start of the test, and a test may call this helper several
        // times: the number before the clicks tells the new request from earlier ones.
        const int sent = backend.count("PATCH", "/contenir/annuler");
        // The same warning may still be shown from an earlier call; without clearing it, the
        // search below would return the old toast.
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            container->notifier(toastNotifierProvider).dismiss(t.id);
        }
        // This step and the later ones return nothing when what they wait for never comes, so the
        // caller's check of the result stops the test.
        if (!waitUntil([&] { return boxOf(QStringLiteral("Burger")) && boxOf(QStringLiteral("Frites")); })) {
            return std::nullopt;
        }
        click(boxOf(QStringLiteral("Burger")));
        click(boxOf(QStringLiteral("Frites")));
        // On the page "Annuler" cancels the selected lines; it opens the confirmation and sends
        // nothing yet.
        click(findByText<QWidget>(page, QStringLiteral("Annuler")));
        if (!waitUntil([&] { return topModal() != nullptr; })) {
            return std::nullopt;
        }
        EXPECT_TRUE(findByText<QWidget>(
            topModal(), QStringLiteral("Êtes-vous sûr de vouloir annuler le/s produit/s sélectionné/s ?")));
        click(findByText<QWidget>(topModal(), QStringLiteral("Confirmer")));
        if (!backend.waitForRequests("PATCH", "/contenir/annuler", sent + 1)) {
            return std::nullopt;
        }
        std::optional<ToastConfig> shown;
        // A warning that never shows leaves `shown` empty: the caller's check reports it.
        (void)waitUntil([&] {
            for (const ToastConfig& t : container->read(toastNotifierProvider)) {
                if (t.title == QStringLiteral("Article déjà payé")) {
                    // A copy is kept, so the caller can read the toast and press its action after
                    // the list of toasts has changed.
                    shown = t;
                }
            }
            return shown.has_value();
        });
        return shown;
    }
    // Sets what a replay answers from now on. It has to come before open when the first replay
    // should find it; the default is no pending cancellation request.
    void replayAnswers(QJsonArray batches, QJsonArray requests = {}) {
        backend.on("POST", "/replay-ws/kds/replay",
                   StandInResponse::json(QJsonObject{{"batches", batches}, {"cancel_requests", requests}}));
    }

    // The order of these members matters at the end of a test: they are destroyed from the last to
    // the first, so the window and its page go before the container they read from, and the
    // container before the session and back-end it was made with.
    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    QJsonArray stations;
    UserRole role = UserRole::unknown;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    // Not owned: the window deletes the page. A test that deletes it earlier has to reset this
    // pointer.
    PreparationPage* page = nullptr;
};

TEST_F(PreparationPageTest, ReplaysTheSessionsKitchenChannelsAndShowsTheCards) {
    // SERVICE is allowed for this user but is not a kitchen channel, so the request below must ask
    // for BAR alone.
    start({QStringLiteral("BAR"), QStringLiteral("SERVICE")});
    // Two lines of one product with the same parts show as one "Mojito" with "x2". The second
    // entry is a string where a batch is expected: it must be skipped without losing the batch
    // before it.
    replayAnswers({kdsBatch("c1", "t1", "2024-12-01T12:00:00Z", 4,
                            {kdsLine("b1", "Mojito", "BAR"), kdsLine("b2", "Mojito", "BAR")}),
                   "pas un objet"});
    open();
    ASSERT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 1));
    const QJsonObject body = backend.lastRequest("POST", "/replay-ws/kds/replay")->jsonObject();
    // The whole body is compared, so a key added to or dropped from the request fails here too.
    EXPECT_EQ(body, (QJsonObject{{"channels", QJsonArray{"BAR"}},
                                 {"include_pret", false},
                                 {"include_annule", false},
                                 {"limit", 500}}));
    // The request having arrived does not mean its answer was applied: the checks below wait for
    // the end of the load.
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_EQ(cards(), 1);
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Mojito")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("x2")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("T4")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Commande #1")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("0 produit sélectionné")));

    // Two units of the line: the count is of units.
    click(lineBoxes().first());
    EXPECT_TRUE(
        waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("2 produits sélectionnés")); }));
    // Lays the page out at a phone and a desktop size. The second call builds the message and runs
    // only on failure.
    EXPECT_TRUE(tavik::test::clippingFaults(window.get(), {{390, 844}, {1280, 800}}).isEmpty())
        << tavik::test::clippingFaults(window.get(), {{390, 844}, {1280, 800}}).join('\n').toStdString();
    // The card's date is short on a phone width, whichever width the page was first drawn at.
    EXPECT_EQ(
        tavik::test::readAtSizes(window.get(),
                                 [&] {
                                     // The date is 1 December 2024: "01/12/24 " with a two-digit
                                     // year is the short form. Anything else counts as long, so
                                     // the three readings expected below show the form change at
                                     // the second size and change back at the third.
                                     const bool shortDate = findByText<QWidget>(
                                         page, QStringLiteral("01/12/24 "), tavik::test::TextMatch::Contains);
                                     return shortDate ? QStringLiteral("court") : QStringLiteral("long");
                                 }),
        (QStringList{QStringLiteral("court"), QStringLiteral("long"), QStringLiteral("court")}));
}

TEST_F(PreparationPageTest, AFailedReplayShowsConnexionInterrompueOnlyWithoutCards) {
    start();
    backend.on("POST", "/replay-ws/kds/replay", StandInResponse::json(QJsonObject{{"detail", "x"}}, 500));
    open();
    // The first replay fails before any card exists: this is the case where the notice takes the
    // place of the cards.
    EXPECT_TRUE(waitUntil([&] { return page->loadFailed(); }));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Connexion interrompue")));

    // The batch goes straight to the kitchen's state, without the socket. It is written as text
    // and parsed again because the tests build Qt JSON while the notifier takes the application's
    // Json type.
    kitchen().handleNewOrderBatch(Json::parse(
        QJsonDocument(kdsBatch("c1", "t1", "d", 2, {kdsLine("k1", "Burger", "CUISINE")})).toJson()));
    // The same 500 is answered again. The failure is still recorded, but one card exists now, so
    // the notice must be gone: a cook keeps the orders already received.
    auto again = page->refreshPreparationPage();
    tavik::test::runTask(std::move(again));
    EXPECT_TRUE(page->loadFailed());
    EXPECT_EQ(cards(), 1);  // the cards stay
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Connexion interrompue")));
}

TEST_F(PreparationPageTest, NotConnectedSendsNoReplayUntilTheSocketIsBack) {
    start({QStringLiteral("CUISINE")}, false);
    replayAnswers({kdsBatch("c1", "t1", "d", 2, {kdsLine("k1", "Burger", "CUISINE")})});
    container->read(wsConnectionManagerProvider);
    open();
    // An absence cannot be waited for: events run for a while so that a replay wrongly sent would
    // have been seen.
    tavik::test::runEventsFor(50ms);
    EXPECT_TRUE(backend.requests("POST", "/replay-ws/kds/replay").isEmpty());
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Aucune commande")));

    // The socket comes back: the registered page replays.
    container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
    ASSERT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 1));
    EXPECT_TRUE(waitUntil([&] { return cards() == 1; }));
    // Drops the socket once more: each return to connected asks for a replay, so the total goes
    // from 1 to 2.
    container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::reconnecting);
    container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
    EXPECT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 2));
}

TEST_F(PreparationPageTest, ABatchPushedDuringTheReplayIsKept) {
    start();
    // The answer is kept back until releaseHeld, which leaves the page in the middle of its replay
    // for as long as the test needs.
    backend.on("POST", "/replay-ws/kds/replay",
               StandInResponse::json(
                   QJsonObject{{"batches", QJsonArray{kdsBatch("c1", "t1", "d", 2,
                                                               {kdsLine("k1", "Burger", "CUISINE")})}}})
                   .heldUntilReleased());
    open();
    ASSERT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 1));
    // This batch goes through the dispatcher, as a message from the socket would, and has neither
    // a run id nor a table. Its order is c2, absent from the replay, so it must make a card of its
    // own.
    const Json pushed =
        Json::parse(QJsonDocument(QJsonObject{{"event", "new_order_batch"},
                                              {"commande_id", "c2"},
                                              {"date", "2026-01-01T12:30:00Z"},
                                              {"lignes", QJsonArray{kdsLine("n1", "Frites", "CUISINE")}}})
                        .toJson());
    tavik::test::runTask(container->read(wsDispatcherProvider)->dispatch(pushed));
    // The pushed card shows at once, before the replay has answered.
    EXPECT_EQ(cards(), 1);
    backend.releaseHeld();
    // The replay's answer is joined to what came meanwhile: had it replaced the state, the count
    // would be 1 and the Frites gone.
    ASSERT_TRUE(waitUntil([&] { return !page->loading() && cards() == 2; }));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Frites")));
}

TEST_F(PreparationPageTest, ARefreshAskedDuringAReplayRunsOnceAfterIt) {
    start();
    const StandInResponse answer = StandInResponse::json(QJsonObject{
        {"batches", QJsonArray{kdsBatch("c1", "t1", "d", 2, {kdsLine("k1", "Burger", "CUISINE")})}}});
    // The first answer is held and the second is not, so the second replay ends by itself once the
    // first is released.
    backend.onSequence("POST", "/replay-ws/kds/replay", {answer.heldUntilReleased(), answer});
    open();
    ASSERT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 1));
    // The socket drops and comes back, and the pages are refreshed again, all while the first
    // replay waits for its answer.
    container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::reconnecting);
    container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
    tavik::test::runTask(page->refreshPreparationPage());
    tavik::test::runTask(page->refreshPreparationPage());
    tavik::test::runEventsFor(50ms);
    // Three causes asked for a refresh, the socket's return and two direct calls, and none may
    // start a second request beside the first.
    EXPECT_EQ(backend.count("POST", "/replay-ws/kds/replay"), 1);

    backend.releaseHeld();
    ASSERT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 2));
    ASSERT_TRUE(waitUntil([&] { return !page->loading() && cards() == 1; }));
    // Leaves time for a third request to show up. The refreshes asked during the first replay are
    // merged into one, so the total is 2 and not 4.
    tavik::test::runEventsFor(100ms);
    EXPECT_EQ(backend.count("POST", "/replay-ws/kds/replay"), 2);
}

TEST_F(PreparationPageTest, ASelectionOrAnEventUpdatesOnlyTheCardItChangesInPlace) {
    start();
    replayAnswers({kdsBatch("c1", "t1", "2026-01-01T12:00:00Z", 1, {kdsLine("a", "Burger", "CUISINE")}),
                   kdsBatch("c2", "t2", "2026-01-01T12:01:00Z", 2, {kdsLine("b", "Frites", "CUISINE")}),
                   kdsBatch("c3", "t3", "2026-01-01T12:02:00Z", 3, {kdsLine("c", "Salade", "CUISINE")})});
    open();
    ASSERT_TRUE(waitUntil([&] { return lineBoxes().size() == 3; }));
    // A QPointer turns null if the strip is deleted. It is checked again after each wait, because
    // running events could replace the strip and leave a plain pointer dangling.
    const QPointer strip =
        dynamic_cast<KdsCardStrip*>(page->findChild<QWidget*>(QStringLiteral("kdsCardStrip")));
    ASSERT_NE(strip, nullptr);
    // The card widgets themselves are kept: an equal list later means the same widgets in the same
    // order, not just cards with equal content.
    const QList<KdsOrderCard*> first = strip->cards();
    ASSERT_EQ(first.size(), 3);

    const QPointer<QWidget> burger = boxOf(QStringLiteral("Burger"));
    click(boxOf(QStringLiteral("Frites")));
    ASSERT_TRUE(waitUntil([&] { return boxOf(QStringLiteral("Frites"))->property("selected").toBool(); }));
    ASSERT_TRUE(strip) << "strip went while the events ran";
    // Selecting the Frites changes one card of three, in place: no card is replaced, and the first
    // card keeps even its line's box.
    EXPECT_EQ(strip->rebuiltByLastChange(), 0);
    EXPECT_EQ(strip->updatedByLastChange(), 1);
    EXPECT_EQ(strip->cards(), first);
    EXPECT_EQ(boxOf(QStringLiteral("Burger")), burger);

    // A line added to the last run: that card only, the selection kept on the second.
    const QList<KdsOrderCard*> selected = strip->cards();
    // Same order, run and date as the third card, so the line joins that card instead of making a
    // fourth.
    kitchen().handleNewOrderBatch(Json::parse(
        QJsonDocument(kdsBatch("c3", "t3", "2026-01-01T12:02:00Z", 3, {kdsLine("d", "Café", "BAR")}))
            .toJson(QJsonDocument::Compact)));
    const QPointer<QWidget> salade = boxOf(QStringLiteral("Salade"));
    ASSERT_TRUE(waitUntil([&] { return lineBoxes().size() == 4; }));
    ASSERT_TRUE(strip) << "strip went while the events ran";
    EXPECT_EQ(strip->rebuiltByLastChange(), 0);
    EXPECT_EQ(strip->updatedByLastChange(), 1);
    EXPECT_EQ(strip->cards(), selected);
    // The card's former line kept, the new one under it in its run's order, and the card grown.
    EXPECT_EQ(boxOf(QStringLiteral("Salade")), salade);
    QWidget* cafe = boxOf(QStringLiteral("Café"));
    ASSERT_NE(cafe, nullptr);
    EXPECT_TRUE(cafe->isVisible());
    // The widget must really have taken the height its content now needs, or the new line would
    // exist but be cut.
    EXPECT_EQ(strip->cards().at(2)->height(), strip->cards().at(2)->cardHeight());
    // A card's geometry is given in its parent's coordinates, so the new line's box is mapped to
    // that same parent before the two are compared.
    EXPECT_TRUE(strip->cards().at(2)->geometry().contains(
        QRect(cafe->mapTo(strip->cards().at(2)->parentWidget(), QPoint(0, 0)), cafe->size())));
    EXPECT_TRUE(boxOf(QStringLiteral("Frites"))->property("selected").toBool());
    // Tapping the new line selects it: its callbacks follow the card's latest state.
    click(cafe);
    ASSERT_TRUE(waitUntil([&] { return boxOf(QStringLiteral("Café"))->property("selected").toBool(); }));
    tavik::test::expectNothingClipped(window.get());

    // A line added to the first run comes by Tab within its card, before the next card's lines.
    kitchen().handleNewOrderBatch(Json::parse(
        QJsonDocument(kdsBatch("c1", "t1", "2026-01-01T12:00:00Z", 1, {kdsLine("e", "Eau", "BAR")}))
            .toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(waitUntil([&] { return lineBoxes().size() == 5; }));
    // Qt by default moves the focus through widgets in the order they were created, and the box of
    // the Eau was created after those of the other cards. From the Burger, Tab must still go to
    // the Eau.
    boxOf(QStringLiteral("Burger"))->setFocus(Qt::TabFocusReason);
    QWidget* next = tavik::test::pressTab(window.get());
    EXPECT_EQ(next, boxOf(QStringLiteral("Eau"))) << (next ? next->objectName().toStdString() : "none");
}

TEST_F(PreparationPageTest, OnlyTheCardsNearTheViewAreBuiltAndScrollingBuildsTheOthers) {
    start();
    QJsonArray runs;
    for (int i = 0; i < 60; ++i) {
        QJsonObject line = kdsLine(QStringLiteral("l%1").arg(i), QStringLiteral("Plat %1").arg(i), "CUISINE");
        // Remarks of other lengths: cards of heights not seen yet.
        if (i % 3 == 0) {
            // Runs 0, 3, 6 and so on get a remark that grows with i: run 0 has no repeat, run 30
            // has 15 and run 57 has 28. Their cards differ in height, so the strip's guesses for
            // cards not built yet will be off.
            line["remarques"] =
                QString(QStringLiteral("Sans sel") + QStringLiteral(" et bien cuit").repeated(i / 2));
        }
        // One minute separates the runs, so their order by date is their order by number. Run 59
        // falls at 12:59, the date used again below to add a line to it.
        runs.append(kdsBatch(
            QStringLiteral("c%1").arg(i), QStringLiteral("t%1").arg(i),
            QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).addSecs(i * 60).toString(Qt::ISODate), i,
            {line}));
    }
    replayAnswers(runs);
    open();
    // The state may hold the 60 runs before the strip has built a single card, so both are waited
    // for.
    ASSERT_TRUE(waitUntil([&] { return cards() == 60 && !page->strip()->cards().isEmpty(); }));
    const QPointer<KdsCardStrip> strip = page->strip();
    const QPointer<QScrollBar> bar = strip->horizontalScrollBar();
    // The strip's scroll bar shows once the cards overflow, which makes the strip lower: the cards
    // are built again at their new height before anything is counted.
    ASSERT_TRUE(waitUntil([&] { return bar && !page->loading() && bar->isVisible(); }));
    // Laying out one widget can ask for the layout of another: several rounds let this settle, so
    // that the cards listed below are the final ones.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tavik::test::runEventsFor(20ms);
    }
    ASSERT_TRUE(strip) << "strip went while the events ran";
    // cardCount covers the runs the strip knows, built or not; cards() lists only the built ones.
    EXPECT_EQ(strip->cardCount(), 60);
    const QList<KdsOrderCard*> built = strip->cards();
    EXPECT_LT(built.size(), 30);
    // The built cards reach past the view's right edge; the last runs are not built.
    ASSERT_TRUE(bar) << "bar went while the events ran";
    // The bar's value is the left edge of the view in the content's coordinates, so value plus
    // width is its right edge. A built card ending before it would leave a hole on the screen.
    EXPECT_GE(built.last()->geometry().right(), bar->value() + strip->viewport()->width());
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Plat 0")));
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Plat 59")));

    // A line added to the last run, far out of view: no card is built.
    kitchen().handleNewOrderBatch(Json::parse(
        QJsonDocument(kdsBatch("c59", "t59", "2026-01-01T12:59:00Z", 59, {kdsLine("x", "Café", "BAR")}))
            .toJson(QJsonDocument::Compact)));
    // Waits on the state, not on a widget, since the point is that nothing appears on the page for
    // this line.
    ASSERT_TRUE(waitUntil([&] { return kitchen().state().view.tournees.last().items.size() == 2; }));
    tavik::test::flushEvents();
    ASSERT_TRUE(strip) << "strip went while the events ran";
    EXPECT_EQ(strip->rebuiltByLastChange(), 0);
    EXPECT_EQ(strip->cards(), built);
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Café")));

    // Scrolled a step at a time halfway: the cards coming near are built, at heights other than
    // those guessed, and a card in view never moves under the user's eyes.
    const QRect view = strip->viewport()->rect();
    // A widget's rectangle as seen through the view: it changes when the bar moves and also when
    // the card is placed elsewhere, so it catches both.
    const auto shownAt = [&](QWidget* w) {
        return QRect(w->mapTo(strip->viewport(), QPoint(0, 0)), w->size());
    };
    ASSERT_TRUE(bar) << "bar went while the events ran";
    // Taken once, because the bar's maximum may change while cards are built at heights other than
    // those guessed.
    const int halfway = bar->maximum() / 2;
    while (bar->value() < halfway) {
        // Remembers where the cards in view are before the step; cards wholly outside may be moved
        // freely, so they are not recorded.
        QHash<KdsOrderCard*, QRect> inView;
        for (KdsOrderCard* card : strip->cards()) {
            if (shownAt(card).intersects(view)) {
                inView.insert(card, shownAt(card));
            }
        }
        ASSERT_FALSE(inView.isEmpty());
        const int before = bar->value();
        bar->setValue(before + 200);
        tavik::test::flushEvents();
        ASSERT_TRUE(bar) << "bar went while the events ran";
        // Read back from the bar instead of assuming 200, since a bar stops at its maximum. Going
        // from 400 to 600 gives -200: each remembered card must be exactly 200 pixels further
        // left, and at the same height.
        const int moved = before - bar->value();
        for (auto it = inView.cbegin(); it != inView.cend(); ++it) {
            EXPECT_EQ(shownAt(it.key()), it.value().translated(moved, 0))
                << it.key()->stamp().tournee.tourneeId->toStdString();
        }
        ASSERT_TRUE(strip) << "strip went while the events ran";
        // The same rule as at the start, checked after each step: the built cards still reach the
        // view's right edge.
        EXPECT_GE(strip->cards().last()->geometry().right(), bar->value() + view.width());
    }
    // At halfway the strip is still not fully built, so building follows the scrolling and does
    // not run on by itself.
    EXPECT_LT(strip->cards().size(), 60);

    // A jump to the end shows the last card, its own run with the added line; its lines answer a
    // tap.
    bar->setValue(bar->maximum());
    tavik::test::flushEvents();
    ASSERT_TRUE(strip) << "strip went while the events ran";
    // A jump builds the cards passed over as well, not just those at the end: all 60 exist now.
    EXPECT_EQ(strip->cards().size(), 60);
    QWidget* cafe = boxOf(QStringLiteral("Café"));
    ASSERT_NE(cafe, nullptr);
    EXPECT_TRUE(cafe->isVisible());
    EXPECT_TRUE(shownAt(cafe).intersects(view));
    KdsOrderCard* last = strip->cards().last();
    EXPECT_TRUE(findByText<QWidget>(last, QStringLiteral("Commande #59")));
    EXPECT_TRUE(findByText<QWidget>(last, QStringLiteral("Plat 59")));
    click(cafe);
    ASSERT_TRUE(waitUntil([&] { return boxOf(QStringLiteral("Café"))->property("selected").toBool(); }));
    ASSERT_TRUE(strip) << "strip went while the events ran";
    // The tap may update the last card in place or replace it, but with 60 cards built it must
    // touch exactly one.
    EXPECT_EQ(strip->rebuiltByLastChange() + strip->updatedByLastChange(), 1);
    tavik::test::expectNothingClipped(window.get());
}

TEST_F(PreparationPageTest, OnlyACardTallerThanTheStripScrollsItsLines) {
    start();
    QJsonArray many;
    // Thirty lines are more than the strip can show in a window 800 high; the second run has one
    // line and fits with room to spare.
    for (int i = 0; i < 30; ++i) {
        many.append(kdsLine(QStringLiteral("m%1").arg(i), QStringLiteral("Plat %1").arg(i), "CUISINE"));
    }
    replayAnswers({kdsBatch("c1", "t1", "2026-01-01T12:00:00Z", 1, many),
                   kdsBatch("c2", "t2", "2026-01-01T12:01:00Z", 2, {kdsLine("s", "Salade", "CUISINE")})});
    open();
    ASSERT_TRUE(waitUntil([&] { return page->strip()->cards().size() == 2; }));
    const QList<KdsOrderCard*> shown = page->strip()->cards();
    // The scroll area exists only inside the card that needs it. That card is held to the height
    // of the view, while the short one is made without a scroll area.
    EXPECT_NE(shown.at(0)->findChild<QScrollArea*>(QStringLiteral("kdsCardScroll")), nullptr);
    EXPECT_LE(shown.at(0)->height(), page->strip()->viewport()->height());
    EXPECT_EQ(shown.at(1)->findChild<QScrollArea*>(QStringLiteral("kdsCardScroll")), nullptr);
    tavik::test::expectNothingClipped(window.get());

    // A line more on the scrolling card: it follows in place, still scrolling. Thirty lines more
    // on the short one: it cannot follow and is replaced by a card that scrolls. (The guard above
    // laid the page out at other widths: the cards are those built since.)
    const QList<KdsOrderCard*> before = page->strip()->cards();
    // Sends more lines to a run already shown. The prefix makes both ids and names new: "x" and
    // count 1 give id "x0" and name "x plat 0", which cannot be confused with the "Plat 0" of the
    // first card.
    const auto addLines = [&](const char* commande, const char* tournee, const char* date, int table,
                              const QString& prefix, int count) {
        QJsonArray lines;
        for (int i = 0; i < count; ++i) {
            lines.append(kdsLine(prefix + QString::number(i),
                                 prefix + QStringLiteral(" plat ") + QString::number(i), "CUISINE"));
        }
        kitchen().handleNewOrderBatch(Json::parse(
            QJsonDocument(kdsBatch(commande, tournee, date, table, lines)).toJson(QJsonDocument::Compact)));
    };
    addLines("c1", "t1", "2026-01-01T12:00:00Z", 1, QStringLiteral("x"), 1);
    ASSERT_TRUE(waitUntil([&] { return boxOf(QStringLiteral("x plat 0")) != nullptr; }));
    // The same widget as before: a card that scrolls already can take one more line without
    // growing past the view.
    EXPECT_EQ(page->strip()->cards().at(0), before.at(0));
    EXPECT_EQ(page->strip()->updatedByLastChange(), 1);
    EXPECT_LE(before.at(0)->height(), page->strip()->viewport()->height());
    addLines("c2", "t2", "2026-01-01T12:01:00Z", 2, QStringLiteral("y"), 30);
    ASSERT_TRUE(waitUntil([&] { return boxOf(QStringLiteral("y plat 29")) != nullptr; }));
    KdsOrderCard* grown = page->strip()->cards().at(1);
    // Passing from no scroll area to one is not done in place, so the second card is a new widget
    // and the strip counts one card rebuilt.
    EXPECT_NE(grown, before.at(1));
    EXPECT_EQ(page->strip()->rebuiltByLastChange(), 1);
    EXPECT_NE(grown->findChild<QScrollArea*>(QStringLiteral("kdsCardScroll")), nullptr);
    EXPECT_LE(grown->height(), page->strip()->viewport()->height());
    tavik::test::expectNothingClipped(window.get());
}

TEST_F(PreparationPageTest, ReadyIsSentPerOrderAndAFailureShowsImpossible) {
    start();
    replayAnswers({kdsBatch("c1", "t1", "2026-01-01T12:00:00Z", 1, {kdsLine("a", "Burger", "CUISINE")}),
                   kdsBatch("c2", "t2", "2026-01-01T12:01:00Z", 2, {kdsLine("b", "Salade", "CUISINE")})});
    // The answers are given in the order of the requests: the first order is refused with a 500
    // and the second accepted.
    backend.onSequence(
        "PATCH", "/contenir/prets",
        {StandInResponse::json(tavik::test::errorJson("BOOM"), 500), StandInResponse::empty(204)});
    open();
    ASSERT_TRUE(waitUntil([&] { return cards() == 2 && lineBoxes().size() == 2; }));
    // Nothing selected: nothing sent, the failure toast.
    click(findByText<QWidget>(page, QStringLiteral("Prêt à servir")));
    EXPECT_TRUE(
        waitUntil([&] { return toasts().contains(QStringLiteral("Impossible | Une erreur est survenue")); }));
    EXPECT_TRUE(backend.requests("PATCH", "/contenir/prets").isEmpty());

    // The toast expected after the next press has the same text as this one; left in the list, it
    // would satisfy that check before anything had failed.
    for (const ToastConfig& t : container->read(toastNotifierProvider)) {
        container->notifier(toastNotifierProvider).dismiss(t.id);
    }
    click(boxOf(QStringLiteral("Burger")));
    click(boxOf(QStringLiteral("Salade")));
    click(findByText<QWidget>(page, QStringLiteral("Prêt à servir")));
    // The lines belong to two orders, so there are two requests, and the refusal of the first must
    // not stop the second.
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/prets", 2));
    EXPECT_TRUE(
        waitUntil([&] { return toasts().contains(QStringLiteral("Impossible | Une erreur est survenue")); }));
    const auto sent = backend.requests("PATCH", "/contenir/prets");
    EXPECT_EQ(sent.at(0).jsonObject().value("commande_id"), "c1");
    EXPECT_EQ(sent.at(1).jsonObject().value("commande_id"), "c2");
    // The selection is emptied even though one of the two orders failed.
    EXPECT_TRUE(container->read(kdsSelectionProvider).isEmpty());
}

// A cook with a keyboard: Tab reaches a line, which reads as a tick named with its dish, what goes
// with it and its table; Space selects it (the focus stays on it, the count is spoken), and
// "Prêt à servir" pressed from the keyboard sends it. The answers to a cancellation request say
// what they answer.
TEST_F(PreparationPageTest, ACookMarksADishReadyByKeyboard) {
    start();
    // The remark is there to be read out: it must appear in the accessible name of the line,
    // between the dish and the table.
    QJsonObject burger = kdsLine("a", "Burger", "CUISINE");
    burger["remarques"] = "sans oignon";
    replayAnswers(
        {kdsBatch("c1", "t1", "2026-01-01T12:00:00Z", 4, {burger, kdsLine("f", "Frites", "CUISINE")})},
        {QJsonObject{{"cancel_request_id", "cr1"},
                     {"contenir_id", "f"},
                     {"commande_id", "c1"},
                     {"reason", ""},
                     {"status", "PENDING"}}});
    backend.on("PATCH", "/contenir/prets", StandInResponse::empty(204));
    open();
    ASSERT_TRUE(waitUntil([&] { return lineBoxes().size() == 2; }));
    const auto isLine = [](const QString& dish) {
        // The dish is captured by value: the predicate is used after the call that made it, when
        // the argument it came from may be gone.
        return [dish](QWidget* w) {
            return w->objectName() == u"kdsLineBox"_s && w->accessibleName().startsWith(dish);
        };
    };
    QWidget* line = tavik::test::tabUntil(window.get(), isLine(u"Burger"_s));
    ASSERT_NE(line, nullptr) << "Tab never reaches the Burger's line";
    QAccessibleInterface* element = tavik::test::accessibleOf(line);
    // A screen reader is told this is a tick box, with its checked state, although the line is a
    // box of the page's own.
    EXPECT_EQ(element->role(), QAccessible::CheckBox);
    EXPECT_EQ(element->text(QAccessible::Name), u"Burger, remarque : sans oignon, table T4"_s);
    EXPECT_FALSE(element->state().checked);

    QWidget* after = tavik::test::pressKeyOnFocus(window.get(), Qt::Key_Space);
    // The selection holds the ids of units, not of cards or products: here "a", the Burger's
    // single unit.
    ASSERT_TRUE(waitUntil([&] { return container->read(kdsSelectionProvider) == QStringList{u"a"_s}; }));
    tavik::test::flushEvents();
    // The focus is read again once the events have run, because a line whose state changed might
    // have been replaced, and what matters is where the focus ends up.
    after = window->focusWidget();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(isLine(u"Burger"_s)(after)) << "the focus left the line it selected";
    EXPECT_TRUE(tavik::test::accessibleOf(after)->state().checked);
    tavik::test::saveSnapshot(window.get(), u"kds_line_selected_by_keyboard_1280"_s);
    auto* count = page->findChild<QLabel*>(u"kdsSelectionCount"_s);
    EXPECT_EQ(tavik::test::accessibleOf(count)->text(QAccessible::Name), u"1 produit sélectionné"_s);

    // The answers to the Frites' cancellation are reached and named with what they answer.
    for (const char* answer : {"kdsCancelRefuse", "kdsCancelAccept"}) {
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(answer));
        ASSERT_NE(button, nullptr) << answer;
        // A button that takes the focus by click alone would be out of reach for a cook using the
        // keyboard.
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << answer;
        EXPECT_TRUE(button->accessibleName().endsWith(u"l'annulation de Frites"_s)) << answer;
    }
    const QWidget* ready =
        tavik::test::tabUntil(window.get(), [](QWidget* w) { return w->objectName() == u"kdsPrets"_s; });
    ASSERT_NE(ready, nullptr) << "Tab never reaches \"Prêt à servir\"";
    // Return goes to the focused button with no mouse involved; the order sent must be c1, the one
    // of the selected line.
    tavik::test::pressKeyOnFocus(window.get(), Qt::Key_Return);
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/contenir/prets", 1));
    EXPECT_EQ(backend.lastRequest("PATCH", "/contenir/prets")->jsonObject().value("commande_id"), "c1");
    EXPECT_TRUE(tavik::test::unnamedControls(window.get()).isEmpty())
        << tavik::test::unnamedControls(window.get()).join(u'\n').toStdString();
    // The filters are each one of a set: radio buttons, one checked in each.
    for (const char* set : {"kdsChannelPill", "kdsViewModePill"}) {
        // Exactly one pill of a set must be checked: with none or two, a screen reader could not
        // say which filter is on.
        int checked = 0;
        for (QWidget* pill : page->findChildren<QWidget*>(QString::fromLatin1(set))) {
            QAccessibleInterface* choice = tavik::test::accessibleOf(pill);
            EXPECT_EQ(choice->role(), QAccessible::RadioButton) << set;
            checked += choice->state().checked ? 1 : 0;
        }
        EXPECT_EQ(checked, 1) << set;
    }
}

TEST_F(PreparationPageTest, LaunchAcceptAndRefuseFromAPersonalAccount) {
    start();
    // The Entrecôte has a cooking time of 600 s and no launch, which gives it the "Lancer" button.
    // The Frites have a pending request with an empty reason, which the page must put into words.
    replayAnswers({kdsBatch("c1", "t1", "2026-01-01T12:00:00Z", 1,
                            {kdsLine("a", "Entrecôte", "CUISINE", 600), kdsLine("f", "Frites", "CUISINE")})},
                  {QJsonObject{{"cancel_request_id", "cr1"},
                               {"contenir_id", "f"},
                               {"commande_id", "c1"},
                               {"reason", ""},
                               {"status", "PENDING"}}});
    backend.on("POST", "/contenir/launch-preparation",
               StandInResponse::json(tavik::test::errorJson("CREDENTIALS_REQUIRED"), 403));
    backend.on("PATCH", "/cancel-requests/cr1/refuse", StandInResponse::empty());
    backend.on("PATCH", "/cancel-requests/cr1/accept", StandInResponse::empty());
    open();
    ASSERT_TRUE(waitUntil([&] { return findByText<QWidget>(page, QStringLiteral("Lancer")) != nullptr; }));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Motif non précisé")));

    // Without a shared terminal, a launch refused for want of credentials is a plain failure.
    ASSERT_TRUE(tavik::test::clickText(page, QStringLiteral("Lancer")));
    ASSERT_TRUE(backend.waitForRequests("POST", "/contenir/launch-preparation", 1));
    // The launch names the order and the units of that line alone; the Frites are not in it.
    EXPECT_EQ(backend.lastRequest("POST", "/contenir/launch-preparation")->jsonObject(),
              (QJsonObject{{"commande_id", "c1"}, {"contenir_ids", QJsonArray{"a"}}}));
    EXPECT_TRUE(
        waitUntil([&] { return toasts().contains(QStringLiteral("Impossible | Une erreur est survenue")); }));
    // No dialog asking for credentials may open here: the refusal is told by the toast alone.
    EXPECT_EQ(topModal(), nullptr);

    // The reason dialog closed without a reason sends nothing.
    ASSERT_TRUE(tavik::test::clickText(page, QStringLiteral("Refuser")));
    ASSERT_TRUE(waitUntil([&] { return topModal() != nullptr; }));
    // Looked up in the dialog, because the page has a button called "Annuler" too.
    ASSERT_TRUE(tavik::test::clickText(topModal(), QStringLiteral("Annuler")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    // Leaves time for a request wrongly sent by the closed dialog before counting none.
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("PATCH", "/cancel-requests/cr1/refuse"), 0);

    ASSERT_TRUE(tavik::test::clickText(page, QStringLiteral("Refuser")));
    ASSERT_TRUE(waitUntil([&] { return topModal() != nullptr; }));
    // Gives the dialog just opened some time before its choices are clicked.
    tavik::test::runEventsFor(300ms);
    // The reason picked in the list is the text sent as refusal_reason; this account has no
    // device, so the device id goes out empty.
    ASSERT_TRUE(tavik::test::clickText(topModal(), QStringLiteral("Refusée")));
    ASSERT_TRUE(tavik::test::clickText(topModal(), QStringLiteral("Valider")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/cancel-requests/cr1/refuse", 1));
    EXPECT_EQ(backend.lastRequest("PATCH", "/cancel-requests/cr1/refuse")->jsonObject(),
              (QJsonObject{{"reviewed_from_device_id", ""}, {"refusal_reason", "Refusée"}}));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(
            QStringLiteral("Demande refusée | La préparation du produit a été refusée."));
    }));

    // The request can still be accepted after the refusal above, because no event in this test
    // takes it off the card.
    ASSERT_TRUE(tavik::test::clickText(page, QStringLiteral("Accepter")));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/cancel-requests/cr1/accept", 1));
    EXPECT_EQ(backend.lastRequest("PATCH", "/cancel-requests/cr1/accept")->jsonObject(),
              (QJsonObject{{"reviewed_from_device_id", ""}}));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(
            QStringLiteral("Demande acceptée | La préparation du produit a été annulée."));
    }));
    tavik::test::expectNothingClipped(window.get());
}

TEST_F(PreparationPageTest, CancellingPaidLinesOfOneTicketOffersItsRefund) {
    role = UserRole::patron;  // may create refunds
    // The sheet loads the ticket by the id found in the refusal, so this answer has to be ready
    // before the action is pressed.
    backend.on(
        "GET", "/ticket-addition/ta1/",
        StandInResponse::json(tavik::test::ticketAdditionJson(
            QStringLiteral("ta1"), QStringLiteral("12"), QStringLiteral("1"),
            QJsonArray{
                tavik::test::ticketAdditionLineJson(QStringLiteral("l1"), QStringLiteral("Burger"), 15),
                tavik::test::ticketAdditionLineJson(QStringLiteral("l2"), QStringLiteral("Frites"), 8)})));
    start();
    replayAnswers({kdsBatch("c1", "t1", "d", 1,
                            {kdsLine("a", "Burger", "CUISINE"), kdsLine("b", "Frites", "CUISINE")})});
    open();
    // Both paid lines carry the same ticket id: one refund can cover them, which is the condition
    // for offering the action.
    const std::optional<ToastConfig> shown = cancelRefusedAsPaid(
        QJsonArray{QJsonObject{{"produit", "Burger"}, {"numero_ticket", 12}, {"id_ticket_addition", "ta1"}},
                   QJsonObject{{"produit", "Frites"}, {"numero_ticket", 12}, {"id_ticket_addition", "ta1"}}});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->description, kPaidLinesMessage);
    ASSERT_TRUE(shown->action);
    EXPECT_EQ(shown->action->label(), "Rembourser");
    // The action is pressed on the copied toast, not through a widget. This is also what lets the
    // test press it again after the page is gone.
    shown->action->press();
    // The sheet is recognised by its object name, as some other modal might be the one on top.
    ASSERT_TRUE(waitUntil([&] {
        QWidget* top = topModal();
        return top && top->objectName() == QStringLiteral("createRemboursementSheet");
    }));
    EXPECT_TRUE(backend.waitForRequests("GET", "/ticket-addition/ta1/", 1));
    EXPECT_TRUE(tavik::test::waitForText(topModal(), QStringLiteral("Ticket #12")));
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_refund_sheet_1280"));
    tavik::test::expectNothingClipped(window.get());
    closeTavikModal(topModal());
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));

    // Pressed once the page is gone, the action opens nothing.
    delete page;
    page = nullptr;
    shown->action->press();
    tavik::test::flushEvents();
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(backend.count("GET", "/ticket-addition/ta1/"), 1);
}

TEST_F(PreparationPageTest, ThePaidLinesWarningOffersNoRefundOfSeveralTickets) {
    role = UserRole::patron;
    start();
    replayAnswers({kdsBatch("c1", "t1", "d", 1,
                            {kdsLine("a", "Burger", "CUISINE"), kdsLine("b", "Frites", "CUISINE")})});
    open();
    // Two ways to have no single ticket to open: lines of different tickets, and a line whose
    // ticket is unknown, written "ticket ?". The text follows the number of paid lines, and the
    // second case, with one line, gets the text for a single article.
    const struct {
        const char* what;
        QJsonArray paidLines;
        QString message;
    } cases[] = {
        {"two tickets",
         QJsonArray{QJsonObject{{"produit", "Burger"}, {"numero_ticket", 12}, {"id_ticket_addition", "ta1"}},
                    QJsonObject{{"produit", "Frites"}, {"numero_ticket", 13}, {"id_ticket_addition", "ta2"}}},
         kPaidLinesMessage},
        {"one line without its ticket", QJsonArray{QJsonObject{{"produit", "Burger"}}},
         QStringLiteral(
             "« Burger » (ticket ?) a déjà été payé par le client : l'annuler en cuisine garderait "
             "son argent. Remboursez-le depuis son ticket : le client est remboursé et l'article "
             "quitte l'écran.")},
    };
    // The cases share one page: the helper clears the toasts and waits for the lines itself, so
    // the second case does not read the first one's warning.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ToastConfig> shown = cancelRefusedAsPaid(c.paidLines);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->description, c.message);
        EXPECT_FALSE(shown->action);
    }
}

TEST_F(PreparationPageTest, WithoutTheRightToRefundThePaidLineWarningHasNoAction) {
    role = UserRole::serveur;
    // The back-end says outright that refund.create is not allowed. The single ticket below is
    // otherwise enough for the action, so its absence can come only from the missing right.
    backend.on(
        "GET", "/permissions/me",
        StandInResponse::json(QJsonObject{
            {"user",
             QJsonObject{{"id", "u1"}, {"first_name", "Léa"}, {"last_name", "Martin"}, {"role", "SERVEUR"}}},
            {"permissions", QJsonArray{QJsonObject{{"permission_code", "refund.create"},
                                                   {"allowed", false},
                                                   {"source", "ROLE_DEFAULT"},
                                                   {"role_allowed", false}}}}}));
    start();
    replayAnswers({kdsBatch("c1", "t1", "d", 1,
                            {kdsLine("a", "Burger", "CUISINE"), kdsLine("b", "Frites", "CUISINE")})});
    open();
    // While the permissions are still loading, the action might be missing for that reason alone;
    // waiting for them makes the last check mean what it says.
    ASSERT_TRUE(waitUntil([&] { return container->read(currentPermissionsProvider).isData(); }));
    const std::optional<ToastConfig> shown = cancelRefusedAsPaid(
        QJsonArray{QJsonObject{{"produit", "Burger"}, {"numero_ticket", 12}, {"id_ticket_addition", "ta1"}}});
    ASSERT_TRUE(shown);
    EXPECT_EQ(
        shown->description,
        QStringLiteral("« Burger » (ticket 12) a déjà été payé par le client : l'annuler en cuisine "
                       "garderait son argent. Remboursez-le depuis son ticket : le client est remboursé "
                       "et l'article quitte l'écran."));
    EXPECT_FALSE(shown->action);
}

TEST_F(PreparationPageTest, TheStationFilterIsStoredAndRestored) {
    const auto station = [](const char* id, const char* nom, bool active) {
        return QJsonObject{{"id", id},
                           {"id_resto", "r1"},
                           {"nom", nom},
                           {"is_active", active},
                           {"created_at", "2026-01-01T08:00:00Z"},
                           {"updated_at", "2026-01-01T08:00:00Z"}};
    };
    // One station is active and one is not, so the bar must show a chip for the Grill and none for
    // the Froid.
    stations = {station("s1", "Grill", true), station("s2", "Froid", false)};
    // The choice is stored before the page opens, as if left by an earlier session; the page must
    // find it and select station s1 by itself.
    session.prefs->setString(QStringLiteral("tavik.kds.prep_station_filter.v1"), QStringLiteral("s1"));
    start();
    replayAnswers({});
    open();
    EXPECT_TRUE(waitUntil([&] { return kitchen().state().prepStationFilter == "s1"; }));
    ASSERT_TRUE(waitUntil([&] { return findByText<QPushButton>(page, QStringLiteral("Grill")) != nullptr; }));
    EXPECT_FALSE(findByText<QPushButton>(page, QStringLiteral("Froid")));
    QWidget* toutChip = nullptr;
    // The search is limited to visible chips of the station bar, so another button reading "Tout"
    // is not clicked by mistake.
    for (QPushButton* chip : page->findChildren<QPushButton*>(QStringLiteral("kdsPrepChip"))) {
        if (chip->isVisible() && chip->text() == QStringLiteral("Tout")) {
            toutChip = chip;
        }
    }
    ASSERT_NE(toutChip, nullptr);
    click(toutChip);
    // The state and the stored choice change during the click itself, so neither is waited for.
    // "Tout" is kept as the word ALL, not by removing the key.
    EXPECT_EQ(kitchen().state().prepStationFilter, "ALL");
    EXPECT_EQ(session.prefs->getString(QStringLiteral("tavik.kds.prep_station_filter.v1")), "ALL");

    // By the keyboard: the bar built again for the station chosen keeps the keyboard on its chip.
    const auto spoken = [](QWidget* w) {
        // Without a focused widget this gives "(none)", so a failed comparison shows a readable
        // value instead of crashing.
        return w ? tavik::test::accessibleOf(w)->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    ASSERT_NE(
        tavik::test::tabUntil(window.get(), [&](QWidget* w) { return spoken(w) == QStringLiteral("Grill"); }),
        nullptr);
    tavik::test::pressKeyOnFocus(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return kitchen().state().prepStationFilter == "s1"; }));
    // The bar is built again after the choice. The focused widget is therefore asked for afresh
    // and compared by its spoken name, since the chip may be another widget.
    tavik::test::flushEvents();
    EXPECT_EQ(spoken(QApplication::focusWidget()), QStringLiteral("Grill"));
    // Going back one step from the Grill reaches "Tout": the new bar keeps the order of its chips
    // for the keyboard as well.
    EXPECT_EQ(spoken(tavik::test::pressTab(window.get(), Qt::ShiftModifier)), QStringLiteral("Tout"));
}

TEST_F(PreparationPageTest, AManagerCreatesAStationFromTheBarAndGivesItItsProducts) {
    role = UserRole::patron;  // manages products
    start();
    replayAnswers({});
    // The first attempt is refused with a 409 whose message must reach the user as it is; the same
    // route is given a good answer later on.
    backend.on(
        "POST", "/prep-stations/r1",
        StandInResponse::json(tavik::test::errorJson("NOM_DEJA_UTILISE", "Ce nom est déjà pris."), 409));
    backend.on("GET", "/produits/all-categories-with-products/r1/",
               StandInResponse::json(QJsonArray{QJsonObject{
                   {"id", "c1"},
                   {"libelle", "Plats"},
                   {"items", QJsonArray{QJsonObject{{"id", "p1"}, {"nom", "Entrecôte"}, {"prix", 22}},
                                        QJsonObject{{"id", "p2"}, {"nom", "Burger"}, {"prix", 16}}}}}}));
    backend.on("PUT", "/prep-stations/s9/produits", StandInResponse::empty());
    open();
    // The chip is looked up at each use, because the bar can be built again and a kept pointer
    // would then be of no use.
    const auto addChip = [&] { return page->findChild<QPushButton*>(QStringLiteral("kdsPrepAddChip")); };
    ASSERT_TRUE(waitUntil([&] { return addChip() && addChip()->isVisible() && addChip()->isEnabled(); }));
    // Waits for the replay made at opening, so that the second one counted at the end can only be
    // the one following the new station.
    ASSERT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 1));
    // Without any station yet, the bar holds "Tout" and "Poste".
    EXPECT_TRUE(findByText<QPushButton>(page, QStringLiteral("Tout")));
    EXPECT_EQ(addChip()->text(), QStringLiteral("Poste"));
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_station_bar_1280"));

    // Opens the dialog, types the name with spaces around it and confirms. The request checked
    // below holds "Grill", so the spaces are taken off before sending.
    const auto nameTheStation = [&] {
        click(addChip());
        EXPECT_TRUE(
            waitUntil([&] { return topModal() && topModal()->findChild<QLineEdit*>("prepStationNom"); }));
        tavik::test::replaceText(topModal()->findChild<QLineEdit*>("prepStationNom"),
                                 QStringLiteral("  Grill "));
        click(findByText<QPushButton>(topModal(), QStringLiteral("Créer")));
    };
    // A name already used: the server's message, and no picker.
    nameTheStation();
    ASSERT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral("Nom déjà utilisé | Ce nom est déjà pris."));
    })) << toasts().join('\n').toStdString();
    // The dialog has to be gone and the chip enabled again before the second attempt clicks it.
    EXPECT_TRUE(waitUntil([&] { return topModal() == nullptr && addChip() && addChip()->isEnabled(); }));
    EXPECT_EQ(backend.lastRequest("POST", "/prep-stations/r1")->jsonObject(),
              (QJsonObject{{"nom", "Grill"}, {"sort_order", 0}, {"is_active", true}}));

    backend.on("POST", "/prep-stations/r1",
               StandInResponse::json(QJsonObject{{"id", "s9"},
                                                 {"id_resto", "r1"},
                                                 {"nom", "Grill"},
                                                 {"is_active", true},
                                                 {"created_at", "2026-01-01T08:00:00Z"},
                                                 {"updated_at", "2026-01-01T08:00:00Z"}}));
    nameTheStation();
    ASSERT_TRUE(waitUntil([&] {
        return toasts().contains(
            QStringLiteral("Poste créé | Choisissez les produits préparés au « Grill »."));
    })) << toasts().join('\n').toStdString();
    // After a station is created, its products are asked for in a second dialog, recognised by the
    // box of product p1.
    ASSERT_TRUE(
        waitUntil([&] { return topModal() && topModal()->findChild<QWidget*>("prepStationProduct_p1"); }));
    tavik::test::runEventsFor(300ms);
    click(topModal()->findChild<QWidget*>("prepStationProduct_p1"));
    // The button counts the products ticked: "(1)" shows that the click on the Entrecôte was
    // taken. The Burger, not ticked, must be missing from the ids sent.
    click(findByText<QPushButton>(topModal(), QStringLiteral("Associer (1)")));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/prep-stations/s9/produits", 1));
    EXPECT_EQ(backend.lastRequest("PUT", "/prep-stations/s9/produits")->jsonObject(),
              (QJsonObject{{"ids_produit", QJsonArray{"p1"}}}));
    EXPECT_TRUE(waitUntil([&] {
        return toasts().contains(QStringLiteral("Produits associés | 1 produit sur le poste « Grill »."));
    })) << toasts().join('\n').toStdString();
    // The kitchen is replayed so its lines carry the new station; the new one is not chosen.
    EXPECT_TRUE(backend.waitForRequests("POST", "/replay-ws/kds/replay", 2));
    EXPECT_EQ(kitchen().state().prepStationFilter, "ALL");
    EXPECT_TRUE(waitUntil([&] { return addChip() && addChip()->isEnabled(); }));
    tavik::test::expectNothingClipped(window.get());
}

TEST_F(PreparationPageTest, WithoutTheRightToManageProductsTheBarHasNoAddChip) {
    // One active station is set up so that the bar has something to show: its "Grill" chip proves
    // the bar was built before the add chip is found missing.
    stations = {QJsonObject{{"id", "s1"},
                            {"id_resto", "r1"},
                            {"nom", "Grill"},
                            {"is_active", true},
                            {"created_at", "2026-01-01T08:00:00Z"},
                            {"updated_at", "2026-01-01T08:00:00Z"}}};
    // The list of permissions is empty and the role stays unknown, so nothing gives this user the
    // right to manage products.
    backend.on("GET", "/permissions/me", StandInResponse::json(QJsonObject{{"permissions", QJsonArray{}}}));
    start();
    replayAnswers({});
    open();
    ASSERT_TRUE(waitUntil([&] { return findByText<QPushButton>(page, QStringLiteral("Grill")) != nullptr; }));
    EXPECT_TRUE(findByText<QPushButton>(page, QStringLiteral("Tout")));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("kdsPrepAddChip")), nullptr);
}

TEST_F(PreparationPageTest, TheCookingTimerCountsDownOnTheFakeClock) {
    start();
    // Launched 10 s ago with 70 s to cook, so 60 s are left and the face reads "1m". After 31 s
    // more there are 29 left, "29s", and after another 29 none, which gives the tick and "PRÊT".
    // The fake clock makes these values exact.
    const QDateTime launched = session.clock->now().addSecs(-10);
    replayAnswers({kdsBatch("c1", "t1", "d", 1,
                            {kdsLine("a", "Entrecôte", "CUISINE", 70, launched.toString(Qt::ISODateWithMs)),
                             kdsLine("b", "Frites", "CUISINE", 240)})});
    open();
    // The cards may be rebuilt as the window settles: the timer is looked up each time.
    const auto timer = [&]() -> KdsItemTimer* {
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("kdsItemTimer"))) {
            if (auto* t = dynamic_cast<KdsItemTimer*>(w); t && t->isVisibleTo(page)) {
                return t;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return timer() != nullptr; }));
    EXPECT_EQ(timer()->face().label, "1m");
    // The Frites have a cooking time of 240 s but were never launched: they show the button where
    // the Entrecôte shows its timer.
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("Lancer")));
    session.clock->advance(31s);
    ASSERT_TRUE(waitUntil([&] { return timer() != nullptr; }));
    EXPECT_EQ(timer()->face().label, "29s");
    EXPECT_EQ(timer()->face().ringTone, KdsTimerTone::late);
    // Brings the time left to exactly 0, the edge where the countdown turns into the finished
    // face.
    session.clock->advance(29s);
    ASSERT_TRUE(waitUntil([&] { return timer() != nullptr; }));
    EXPECT_EQ(timer()->face().label, "✓");
    EXPECT_EQ(timer()->face().caption, "PRÊT");

    // The switch off: no timer and no launch button.
    click(page->findChild<QWidget*>(QStringLiteral("kdsTimingHelp")));
    EXPECT_TRUE(waitUntil([&] { return timer() == nullptr; }));
    EXPECT_FALSE(findByText<QWidget>(page, QStringLiteral("Lancer")));
}

// Nobody touches the cards for two minutes: each one's age has moved on with the clock, not only
// the age of a card an event changed.
TEST_F(PreparationPageTest, EveryCardsAgeFollowsTheClockWithoutATouch) {
    start();
    const QDateTime now = session.clock->now();
    // The runs start 5 and 12 minutes before the fake clock's time; two different ages show that
    // each card counts from its own date.
    replayAnswers({kdsBatch("c1", "t1", now.addSecs(-5 * 60).toString(Qt::ISODateWithMs), 1,
                            {kdsLine("a", "Entrecôte", "CUISINE")}),
                   kdsBatch("c2", "t2", now.addSecs(-12 * 60).toString(Qt::ISODateWithMs), 2,
                            {kdsLine("b", "Mojito", "BAR")})});
    open();
    const auto ages = [&] {
        QStringList shown;
        for (QLabel* age : page->findChildren<QLabel*>(QStringLiteral("kdsCarteAge"))) {
            if (age->isVisibleTo(page)) {
                shown << age->text();
            }
        }
        // The texts are sorted so that the order of the cards does not matter. The order is that
        // of characters, not numbers: "il y a 12 min" comes before "il y a 5 min", because "1"
        // sorts before "5".
        shown.sort();
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] {
        return ages() == QStringList({u"il y a 12 min"_s, u"il y a 5 min"_s});
    })) << ages().join(u" | "_s).toStdString();
    // No event, click or replay comes with this: the clock alone has to bring 12 to 14 and 5 to 7.
    session.clock->advance(2min);
    EXPECT_TRUE(waitUntil([&] {
        return ages() == QStringList({u"il y a 14 min"_s, u"il y a 7 min"_s});
    })) << ages().join(u" | "_s).toStdString();
}

TEST_F(PreparationPageTest, PicturesOfTheCardsByRunAndByOrder) {
    // Under the application's own style sheet, whose buttons are 40 high: the kitchen's pills,
    // chips and small buttons keep their own height.
    struct AppStyleSheet {
        // A local object undoes the style sheet when the test ends, also when a failed ASSERT
        // returns early; a plain call on the last line would be skipped then.
        AppStyleSheet() { applyAppTheme(AppTheme::light()); }
        ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
    } appStyleSheet;
    role = UserRole::patron;  // the station bar shows, with its add chip
    start();
    const QDateTime now = session.clock->now();
    QJsonObject remark = kdsLine("r1", "Pavé de saumon", "CUISINE", 600);
    remark["remarques"] = "Sans sauce";
    // The remark was changed 30 s ago, which is what brings the "REMARQUE MODIFIÉE" mark checked
    // below.
    remark["remarque_modifiee_at"] = now.addSecs(-30).toString(Qt::ISODate);
    QJsonObject composed =
        kdsLine("m1", "Burger maison", "CUISINE", 420, now.addSecs(-100).toString(Qt::ISODate));
    composed["component"] = QJsonArray{
        QJsonObject{{"section", "Cuisson"},
                    {"ingredients", QJsonArray{QJsonObject{{"ingredient", "Saignant"}, {"quantite", 1}}}}}};
    QJsonObject wine = kdsLine("w1", "Verre de Bordeaux", "BAR");
    // Three ids make this one line stand for three glasses.
    wine["id"] = QJsonArray{"w1", "w2", "w3"};
    // Order c1 has two runs and c2 has one: that makes three cards by run but two by order, where
    // the headings of the three runs remain inside the cards.
    replayAnswers(
        {kdsBatch("c1", "t1", now.addSecs(-600).toString(Qt::ISODate), 4, {composed, remark, wine}),
         kdsBatch("c1", "t2", now.addSecs(-120).toString(Qt::ISODate), 4,
                  {kdsLine("d1", "Tarte Tatin", "CUISINE", 50, now.addSecs(-20).toString(Qt::ISODate))}),
         kdsBatch("c2", "t3", now.addSecs(-60).toString(Qt::ISODate), 7,
                  {kdsLine("f1", "Frites", "CUISINE", 240)})},
        {QJsonObject{{"cancel_request_id", "cr1"},
                     {"contenir_id", "f1"},
                     {"reason", "Le client est pressé"},
                     {"status", "PENDING"}}});
    open({1920, 1080});
    // The header, the toolbar and the footer stack their groups once the page is narrow: a second
    // resize takes the room they give back, as a user dragging the window's edge would.
    const auto resizeTo = [&](int width, int height) {
        // A window cannot get smaller than its content allows, and that limit drops only after the
        // content has been laid out again at the narrower size. Hence up to three tries, each
        // followed by rounds of layout, and a check that the size was reached.
        for (int attempt = 0; attempt < 3 && window->size() != QSize(width, height); ++attempt) {
            window->resize(width, height);
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                tavik::test::flushEvents();
            }
        }
        EXPECT_EQ(window->size(), QSize(width, height));
    };
    ASSERT_TRUE(waitUntil([&] { return cards() == 3; }));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("DEMANDE D'ANNULATION")));
    EXPECT_TRUE(findByText<QWidget>(page, QStringLiteral("REMARQUE MODIFIÉE")));
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_tournee_1920"));
    resizeTo(390, 844);
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_tournee_390"));
    tavik::test::expectNothingClipped(window.get(), {{390, 844}});
    // The footer's button keeps its whole label on a phone too.
    auto* ready = page->findChild<TavikPrimaryButton*>(QStringLiteral("kdsPrets"));
    ASSERT_NE(ready, nullptr);
    // Compares the caption as drawn, which would differ if the button had shortened it to fit 390
    // pixels.
    EXPECT_EQ(ready->shownCaption(), QStringLiteral("Prêt à servir"));
    resizeTo(1920, 1080);
    click(findByText<QPushButton>(page, QStringLiteral("Commandes")));
    // Shown by order, the two runs of c1 share one card, so three cards become two.
    ASSERT_TRUE(waitUntil([&] { return cards() == 2; }));
    int headings = 0;
    for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("kdsTourneeHeading"))) {
        // isVisibleTo asks whether the heading would show with the page, which leaves out headings
        // that are hidden inside it.
        headings += w->isVisibleTo(page) ? 1 : 0;
    }
    EXPECT_EQ(headings, 3);
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_commande_1920"));
    resizeTo(390, 844);
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_commande_390"));
    // On a phone each card takes the screen's width, and the request's buttons go under its reason.
    page->strip()->horizontalScrollBar()->setValue(page->strip()->horizontalScrollBar()->maximum());
    tavik::test::flushEvents();
    tavik::test::saveSnapshot(window.get(), QStringLiteral("kds_commande_390_request"));
    tavik::test::expectNothingClipped(window.get());
    auto* addChip = page->findChild<QPushButton*>(QStringLiteral("kdsPrepAddChip"));
    ASSERT_NE(addChip, nullptr);
    // A segment of the bar, not the application's 40-high button, which the bar would cut.
    EXPECT_LE(addChip->height(), pillHeight::control);
}

}  // namespace
}  // namespace tavik::kds
