/*
 * Follows a guest's addition to the cart through what comes before it: the permission check,
 * opening an order or requesting one, creating the customer, and finally posting the line. The
 * fixture's open() stores a session, starts the screen and registers answers that let an addition
 * succeed; tests then replace the answers they care about. An addition runs as a coroutine whose
 * result is collected in an AddOutcome, because the sheets it shows need clicks before it can
 * finish. Polling follows the session's clock, which tests move by hand. A last test covers the
 * error texts without a window.
 */
#include "features/client_web/widgets/order_session_rules.h"
#include "core/api/app_exception.h"
#include "core/observability/log_capture.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customization_notifier.h"
#include "features/client_web/state/menu_providers.h"
#include "features/client_web/state/order_session_errors.h"
#include "features/client_web/widgets/confirmer_ouverture_session_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using AddOutcome = test::awaiting::TaskOutcome<bool>;

// The guest's session as stored before the page opens.
struct OrderSessionSeed {
    // Decides what happens when there is no order yet. In the default mode an addition posts to
    // /commandes/ straight away; with payAtEnd the guest is asked first, and a yes posts to
    // /commande-open-requests/.
    PaymentMode mode = PaymentMode::payBeforeOrder;
    // Left empty, an addition first has to obtain an order.
    std::optional<QString> commande{};
    // Left empty, the customer is created by a POST to /clients/ before the line is added.
    std::optional<QString> client{};
    // Seeded by the tests that expect to reach the customer creation.
    std::optional<QString> name{};
    // Ends up as is_emporter in the request that opens the order.
    bool clickAndCollect = false;
};

class OrderSessionRulesTest : public test::StaffScreenTest {
  protected:
    // Call this before replacing any answer: it registers a default for each path, and the
    // registration made last is the one that counts.
    void open(const OrderSessionSeed& seed) {
        // The same scan fills both the table and qrCodeResolved, so the two cannot disagree about
        // restaurant, table or payment mode.
        const QrCodePublicResp scan{
            .idResto = u"r1"_s, .idTable = u"t4"_s, .tableNumero = 4, .paymentMode = seed.mode};
        ClientInfosState state{
            .idCommande = seed.commande,
            .idClient = seed.client,
            .clientName = seed.name,
            .table = restoTableFromScan(scan),
            .resto =
                RestoPublicResp{.id = u"r1"_s, .nom = u"Bistrot"_s, .adresse = u"1 rue"_s, .isOpen = true},
            .qrCodeResolved = scan,
            .isClickAndCollect = seed.clickAndCollect};
        // Has to precede start(), since the client state awaited below is restored from this
        // preference.
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        start({}, {390, 844}, QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
        // Both providers are settled before a test acts, so an addition does not race the reading
        // of the stored session.
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
        backend.on("GET", u"/customer-session/can-add-to-cart"_s,
                   StandInResponse::json(
                       QJsonObject{{u"is_resto_valid"_s, true}, {u"should_reset_cache"_s, false}}));
        backend.on("POST", u"/contenir/"_s, StandInResponse::json(QJsonObject{{u"id"_s, u"l-1"_s}}, 201));
        backend.on("GET", u"/contenir/quantites-panier/"_s, StandInResponse::json(QJsonArray{}));
        backend.on("GET", u"/commandes/tables/t4/last"_s, StandInResponse::empty());
        // is_request false means the order is open at once. A test that sets it to true sends the
        // guest into the waiting sheet instead.
        backend.on("POST", u"/commandes/"_s,
                   StandInResponse::json(QJsonObject{{u"id_commande"_s, u"cmd-1"_s},
                                                     {u"is_request"_s, false},
                                                     {u"already_open"_s, false},
                                                     {u"numero_commande"_s, 12}},
                                         201));
        backend.on("POST", u"/clients/"_s,
                   StandInResponse::json(QJsonObject{{u"id"_s, u"cl-new"_s}, {u"nom"_s, u"Léa"_s}}, 201));
    }

    // Starts an addition and returns without waiting, so the test can click through sheets
    // meanwhile. The task is kept in runners and the outcome is shared with it, so both are still
    // there when the coroutine ends after this call.
    std::shared_ptr<AddOutcome> addPlain(const QString& produit = u"p1"_s) {
        auto outcome = std::make_shared<AddOutcome>();
        runners.push_back(
            test::awaiting::awaitInto(runAddNoCustomItemToCart(w(), scope(), produit, false), outcome));
        return outcome;
    }
    // Waits for the end of the addition, not for its success; the value has to be checked
    // separately.
    bool finished(const std::shared_ptr<AddOutcome>& outcome) {
        return test::waitUntil([&] { return outcome->done; });
    }
    // Reads the live state of the notifier and not the stored preference, so it shows what the
    // last addition changed.
    ClientInfosState stored() { return scope().notifier(currentClientStateProvider).current(); }
    // Gives null when there is no such button, which one test uses to tell that a sheet has gone.
    QPushButton* button(const QString& name) { return test::findByName<QPushButton>(w(), name); }

    std::vector<QCoro::Task<>> runners;
};

// With order and client already known, an addition comes down to one permission check and one
// line.
TEST_F(OrderSessionRulesTest, AFullSessionMakesOneCheckPerAddition) {
    open({.commande = u"cmd-1"_s, .client = u"cl-1"_s, .name = u"Léa"_s});
    // The counter doubles as the expected total: after the second addition there must be two
    // checks and two lines, so the first permission is not reused.
    for (int i = 1; i <= 2; ++i) {
        auto added = addPlain();
        ASSERT_TRUE(finished(added));
        // The value is optional. The fallback is chosen against the expectation, false here and
        // true where a refusal is expected, so a missing result fails the test either way.
        EXPECT_TRUE(added->value.value_or(false));
        EXPECT_EQ(backend.count("GET", u"/customer-session/can-add-to-cart"_s), i);
        EXPECT_EQ(backend.count("POST", u"/contenir/"_s), i);
    }
    EXPECT_EQ(backend.count("POST", u"/commandes/"_s), 0);
    EXPECT_EQ(backend.count("POST", u"/clients/"_s), 0);
    EXPECT_EQ(backend.lastRequest("POST", u"/contenir/"_s)->jsonObject().value("id_client"_L1),
              QJsonValue(u"cl-1"_s));
}

TEST_F(OrderSessionRulesTest, RefusalsShowTheirSheetAndAddNothing) {
    // Reason and message are JSON values so that a case can send null as well as text.
    struct RefusalCase {
        QJsonValue reason;
        QJsonValue message;
        QString shown;
    };
    // A message from the server is shown trimmed, and one made of blanks gives way to the standard
    // text. The two table reasons share one text. Without a reason the sheet still has to say that
    // the place is closed.
    const RefusalCase cases[] = {
        {u"ONLINE_ORDERING_DISABLED"_s, u"  Fermé pour inventaire  "_s, u"Fermé pour inventaire"_s},
        {u"ONLINE_ORDERING_DISABLED"_s, u"   "_s, u"La commande en ligne est temporairement désactivée"_s},
        {u"TABLE_RESERVED"_s, QJsonValue::Null,
         u"La commande en ligne est momentanément indisponible pour cette table"_s},
        {u"TABLE_ORDERING_DISABLED"_s, QJsonValue::Null,
         u"La commande en ligne est momentanément indisponible pour cette table"_s},
        {QJsonValue::Null, QJsonValue::Null, u"fermé"_s},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Each case starts a fresh screen; stop() and clearRequests() at the end of the round keep
        // the count of zero lines specific to that case.
        open({.commande = u"cmd-1"_s, .client = u"cl-1"_s});
        backend.on("GET", u"/customer-session/can-add-to-cart"_s,
                   StandInResponse::json(QJsonObject{{u"is_resto_valid"_s, false},
                                                     {u"should_reset_cache"_s, false},
                                                     {u"reason"_s, c.reason},
                                                     {u"disabled_reason_message"_s, c.message}}));
        auto added = addPlain();
        // A partial match, because the last case names a single word of the sheet's text.
        ASSERT_TRUE(test::waitForText(w(), c.shown, test::TextMatch::Contains));
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::expectNothingClipped(w());
        if (c.reason == QJsonValue(u"TABLE_RESERVED"_s)) {
            test::saveSnapshot(w(), u"client_table_reservee_notice"_s);
        }
        // The sheet is part of the addition, so the result is awaited after it has been closed.
        test::click(test::findByText<QPushButton>(w(), u"Fermer"_s));
        ASSERT_TRUE(finished(added));
        EXPECT_FALSE(added->value.value_or(true));
        EXPECT_EQ(backend.count("POST", u"/contenir/"_s), 0);
        stop();
        backend.clearRequests();
    }
}

// The question comes before any request that creates something, so cancelling leaves no trace on
// the server.
TEST_F(OrderSessionRulesTest, PayAtEndWithoutOrderAsksFirstAndCreatesNothing) {
    open({.mode = PaymentMode::payAtEnd});
    auto added = addPlain();
    ASSERT_TRUE(test::waitForText(w(), u"Vous souhaitez commander ?"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::expectNothingClipped(w());
    test::saveSnapshot(w(), u"client_open_session_question"_s);
    test::click(button(u"openSessionCancel"_s));
    ASSERT_TRUE(finished(added));
    EXPECT_FALSE(added->value.value_or(true));
    // Both ways to obtain an order are checked, the direct one and the request, and then the
    // customer and the line.
    EXPECT_EQ(backend.count("POST", u"/commandes/"_s), 0);
    EXPECT_EQ(backend.count("POST", u"/commande-open-requests/"_s), 0);
    EXPECT_EQ(backend.count("POST", u"/clients/"_s), 0);
    EXPECT_EQ(backend.count("POST", u"/contenir/"_s), 0);
}

TEST_F(OrderSessionRulesTest, ARequestIsPolledEveryFiveSecondsUntilAccepted) {
    open({});
    // Replaces the default answer: no order id yet, but a request id to ask about.
    backend.on("POST", u"/commandes/"_s,
               StandInResponse::json(QJsonObject{{u"id_commande"_s, QJsonValue::Null},
                                                 {u"is_request"_s, true},
                                                 {u"id_request"_s, u"req-1"_s}},
                                     201));
    const auto status = [](const char* value, QJsonValue commande = QJsonValue::Null) {
        return StandInResponse::json(QJsonObject{
            {u"id"_s, u"req-1"_s}, {u"status"_s, QString::fromLatin1(value)}, {u"id_commande"_s, commande}});
    };
    // Three pending answers and then an acceptance that brings the order id cmd-9. Each status
    // call takes the next answer in the list.
    backend.onSequence(
        "GET", u"/commande-open-requests/req-1/status"_s,
        {status("PENDING"), status("PENDING"), status("PENDING"), status("ACCEPTED", u"cmd-9"_s)});
    auto added = addPlain();
    ASSERT_TRUE(test::waitForText(w(), u"Veuillez patientez"_s, test::TextMatch::Contains));
    // The first status call goes out without the clock moving. Each round then waits for call n,
    // shows that 4999 ms bring no further one and adds the last millisecond. Three rounds after
    // the first call make the four calls counted below.
    for (int polls = 1; polls <= 3; ++polls) {
        ASSERT_TRUE(backend.waitForRequests("GET", u"/commande-open-requests/req-1/status"_s, polls));
        // The next timer is expected once the answer has been handled. Advancing the clock before
        // that would move time with no timer pending, and the poll would then come late.
        ASSERT_TRUE(test::waitUntil([&] {
            return session.clock->nextTimeout() == std::chrono::milliseconds(5s);
        })) << "poll "
            << polls;
        session.clock->advance(4999ms);
        test::flushEvents();
        EXPECT_EQ(backend.count("GET", u"/commande-open-requests/req-1/status"_s), polls);
        // One look at the waiting state is enough. The virtual clock stands still meanwhile, so
        // the snapshot does not bring on a poll.
        if (polls == 1) {
            auto* waiting = test::findByName<LottieView>(w(), u"openSessionWaiting"_s);
            ASSERT_TRUE(waiting);
            EXPECT_TRUE(waiting->isLoaded()) << "the waiting animation reads";
            ASSERT_TRUE(test::waitForAnimations(w()));
            test::saveSnapshot(w(), u"client_open_session_pending"_s);
            test::expectNothingClipped(w());
        }
        // Completes the five seconds and triggers the next call, which the following round or the
        // check after the loop picks up.
        session.clock->advance(1ms);
    }
    ASSERT_TRUE(test::waitForText(w(), u"Commande ouverte. Régalez-vous !"_s));
    EXPECT_EQ(backend.count("GET", u"/commande-open-requests/req-1/status"_s), 4);
    // The order id comes from the accepted request and is kept in the session, so the guest's next
    // addition finds an order.
    EXPECT_EQ(stored().idCommande, u"cmd-9"_s);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_open_session_accepted"_s);
    test::expectNothingClipped(w());
    test::click(button(u"openSessionClose"_s));
    ASSERT_TRUE(finished(added));
    EXPECT_FALSE(added->value.value_or(true)) << "the guest adds the item again";
    // The addition ended with the sheet, before the step that creates the customer.
    EXPECT_EQ(backend.count("POST", u"/clients/"_s), 0);
}

TEST_F(OrderSessionRulesTest, RefusedOrClosedMidCallStopsThePolling) {
    // In this mode the guest confirms first, and the request is created through its own path.
    open({.mode = PaymentMode::payAtEnd});
    backend.on("POST", u"/commande-open-requests/"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"req-2"_s},
                                                 {u"id_resto"_s, u"r1"_s},
                                                 {u"id_table"_s, u"t4"_s},
                                                 {u"status"_s, u"PENDING"_s},
                                                 {u"created_at"_s, u"2026-12-17T12:00:00Z"_s},
                                                 {u"updated_at"_s, u"2026-12-17T12:00:00Z"_s}},
                                     201));
    // Refused at the first status call, so the clock does not have to move in this half.
    backend.on("GET", u"/commande-open-requests/req-2/status"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"req-2"_s}, {u"status"_s, u"REFUSED"_s}}));
    auto refused = addPlain();
    ASSERT_TRUE(test::waitForText(w(), u"Vous souhaitez commander ?"_s));
    test::click(button(u"openSessionConfirm"_s));
    ASSERT_TRUE(test::waitForText(w(), u"La demande a été refusée"_s, test::TextMatch::Contains));
    // The whole body is compared: a request to open the table consists of the restaurant and the
    // table and nothing else.
    EXPECT_EQ(backend.lastRequest("POST", u"/commande-open-requests/"_s)->jsonObject(),
              (QJsonObject{{u"id_resto"_s, u"r1"_s}, {u"id_table"_s, u"t4"_s}}));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_open_session_refused"_s);
    test::expectNothingClipped(w());
    test::click(button(u"openSessionClose"_s));
    ASSERT_TRUE(finished(refused));
    // A refusal must not leave an order id behind, or the next addition would skip the question.
    EXPECT_FALSE(stored().idCommande.has_value());
    // The first sheet has to be gone before the second one opens; otherwise the lookup by name
    // could find the old button.
    ASSERT_TRUE(test::waitUntil([&] { return !button(u"openSessionConfirm"_s); }));

    // Closing while a status call is in flight: no state change, no toast, no further call.
    backend.clearRequests();
    // The answer is held back, which keeps the status call in flight for as long as the test
    // needs.
    backend.on("GET", u"/commande-open-requests/req-2/status"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"req-2"_s}, {u"status"_s, u"PENDING"_s}})
                   .heldUntilReleased());
    auto closed = addPlain();
    ASSERT_TRUE(test::waitForText(w(), u"Vous souhaitez commander ?"_s));
    test::click(button(u"openSessionConfirm"_s));
    // From here on the call has reached the server and is unanswered, the moment at which the
    // sheet is to be closed.
    ASSERT_TRUE(backend.waitForHeld(1));
    auto* sheet = test::findByName<ConfirmerOuvertureSessionSheet>(w(), u"confirmerOuvertureSessionSheet"_s);
    ASSERT_TRUE(sheet);
    closeTavikModal(sheet);
    ASSERT_TRUE(finished(closed));
    // The late answer says PENDING, which in an open sheet would schedule another call. It arrives
    // after the sheet has closed and the addition has finished.
    backend.releaseHeld();
    // Real time, so the released answer can travel back before the virtual clock is moved.
    test::runEventsFor(100ms);
    // Sixty seconds would fit twelve polls of five seconds each, so a surviving timer would show
    // in the count.
    session.clock->advance(60s);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", u"/commande-open-requests/req-2/status"_s), 1);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(OrderSessionRulesTest, AWaitingSheetWithoutRequestIdNeverPolls) {
    open({});
    // The server announces a request but gives it an empty id, so there is nothing to ask about.
    backend.on("POST", u"/commandes/"_s,
               StandInResponse::json(QJsonObject{{u"is_request"_s, true}, {u"id_request"_s, u""_s}}, 201));
    auto added = addPlain();
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{u"Échec | Une erreur est survenue"_s});
    // The error is shown as a toast while the waiting sheet stays open; closing it is left to the
    // guest.
    EXPECT_TRUE(test::findByText<QWidget>(w(), u"Veuillez patientez"_s, test::TextMatch::Contains));
    // Long enough for six polls at the usual pace.
    session.clock->advance(30s);
    test::flushEvents();
    // An empty id would leave two slashes in a row in the path, so this is the address a poll
    // would have used.
    EXPECT_EQ(backend.count("GET", u"/commande-open-requests//status"_s), 0);
    // The addition ends with its sheet, so the sheet is closed here to let the coroutine finish
    // inside the test.
    closeTavikModal(topModal()->content());
    ASSERT_TRUE(finished(added));
}

// Neither an order nor a customer exists when both additions start, so each of them would have
// reason to create one.
TEST_F(OrderSessionRulesTest, TwoQuickFirstAdditionsOpenTheOrderAndCreateTheCustomerOnce) {
    open({.name = u"Léa"_s});
    // The delay keeps the first order request open while the second addition gets under way.
    // Without it the two might simply run one after the other. The answer also has no order
    // number, unlike the default with 12.
    backend.on(
        "POST", u"/commandes/"_s,
        StandInResponse::json(QJsonObject{{u"id_commande"_s, u"cmd-1"_s}, {u"is_request"_s, false}}, 201)
            .withDelay(50ms));
    // Both are started before either is awaited, which makes them overlap.
    auto first = addPlain(u"p1"_s);
    auto second = addPlain(u"p2"_s);
    ASSERT_TRUE(finished(first));
    ASSERT_TRUE(finished(second));
    EXPECT_TRUE(first->value.value_or(false));
    EXPECT_TRUE(second->value.value_or(false));
    // The second addition must share the work of the first: one order, one customer and yet two
    // lines.
    EXPECT_EQ(backend.count("POST", u"/commandes/"_s), 1);
    EXPECT_EQ(backend.count("POST", u"/clients/"_s), 1);
    ASSERT_EQ(backend.count("POST", u"/contenir/"_s), 2);
    // Both lines have to carry the id of the single customer created, including the line of the
    // addition that did not create it.
    for (const test::RecordedRequest& line : backend.requests("POST", u"/contenir/"_s)) {
        EXPECT_EQ(line.jsonObject().value("id_client"_L1), QJsonValue(u"cl-new"_s));
    }
    EXPECT_EQ(stored().idClient, u"cl-new"_s);
    // Empty because this test's answer left the number out.
    EXPECT_EQ(stored().numeroCommande, std::nullopt);
    // The new id is listed once although two additions used it.
    EXPECT_EQ(scope().notifier(currentAndPastClientIdsProvider).state().valueOrNull(),
              QStringList{u"cl-new"_s});
}

TEST_F(OrderSessionRulesTest, TheLoyaltyAccountIsAttachedOnlyWhenSignedIn) {
    // The order of the rounds matters: the loyalty session is written in the second one and would
    // otherwise be present in the signed-out case.
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        if (signedIn) {
            // Written before open(), so the session is already stored when the screen starts.
            session.prefs->setString(u"tavik.clientWeb.loyalty.session"_s,
                                     uR"({"accessToken":"a","refreshToken":"r","email":"l@x.fr"})"_s);
        }
        open({.name = u"Léa"_s, .clickAndCollect = true});
        // The attachment is made to fail in both rounds, which shows that the addition does not
        // depend on it.
        backend.on("POST", u"/loyalty/customer/attach-client"_s, StandInResponse::empty(500));
        // While the loyalty session is still loading, a signed-in guest can't be told from a
        // signed-out one, so the addition waits for it.
        ASSERT_TRUE(test::waitUntil([&] { return !scope().read(customerSessionProvider).isLoading(); }));
        test::LogCapture logs;
        auto added = addPlain();
        ASSERT_TRUE(finished(added));
        // True in both rounds, also when attaching the account has failed.
        EXPECT_TRUE(added->value.value_or(false));
        EXPECT_EQ(backend.lastRequest("POST", u"/commandes/"_s)->jsonObject().value("is_emporter"_L1),
                  QJsonValue(true));
        if (signedIn) {
            ASSERT_TRUE(backend.waitForRequests("POST", u"/loyalty/customer/attach-client"_s, 1));
            EXPECT_EQ(backend.lastRequest("POST", u"/loyalty/customer/attach-client"_s)->jsonObject(),
                      (QJsonObject{{u"client_id"_s, u"cl-new"_s}}));
            // The failure may be logged after the addition has ended, so the line is awaited. It
            // stays in the log; no toast bothers the guest.
            EXPECT_TRUE(test::waitUntil([&] {
                return logs.text().contains(
                    u"runHandleConditionsAddToCart: attach fidelite echoue (best-effort)"_s);
            }));
            EXPECT_TRUE(toasts().isEmpty());
        } else {
            // A request that must not happen can't be awaited, so it gets a short time in which it
            // could appear.
            test::runEventsFor(50ms);
            EXPECT_EQ(backend.count("POST", u"/loyalty/customer/attach-client"_s), 0);
        }
        stop();
        backend.clearRequests();
    }
}

TEST_F(OrderSessionRulesTest, AWithdrawnProductReloadsTheMenuAndSaysSo) {
    open({.commande = u"cmd-1"_s, .client = u"cl-1"_s});
    backend.on("GET", u"/produits/catalogue-dispo"_s, StandInResponse::json(QJsonArray{}));
    // The returned subscription is held in a variable so that the menu stays in use. That makes
    // its reload visible as new requests.
    auto menu = scope().listen(menuProvider(MenuKey{u"r1"_s, u"t4"_s}), [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests(1));
    // Records how many requests one load of the menu takes, so the check at the end does not rely
    // on a fixed number.
    const int menuLoads = static_cast<int>(backend.requests().size());
    backend.clearRequests();
    // The conflict is recognised by its code; the server's detail, "Retiré", does not appear in
    // the toast.
    backend.on("POST", u"/contenir/"_s,
               StandInResponse::json(
                   QJsonObject{{u"detail"_s, u"Retiré"_s}, {u"code"_s, u"PRODUIT_INDISPONIBLE"_s}}, 409));
    auto added = addPlain();
    ASSERT_TRUE(finished(added));
    EXPECT_FALSE(added->value.value_or(true));
    EXPECT_TRUE(
        toasts().contains(u"Échec | Cet article n'est plus disponible : il vient d'être retiré de la carte. "
                          u"La carte a été mise à jour, "
                          "choisissez autre chose."_s))
        << toasts().join(u'\n').toStdString();
    // After the list was cleared, the addition itself makes two requests, the permission check and
    // the refused line. Anything from 2 + menuLoads on therefore includes a complete reload of the
    // menu.
    EXPECT_TRUE(test::waitUntil([&] { return static_cast<int>(backend.requests().size()) >= 2 + menuLoads; }))
        << "the menu is asked again";
}

// Goes through three additions of the same menu: refused for an incomplete choice, accepted, and
// answered without ids.
TEST_F(OrderSessionRulesTest, ComposedAdditionsKeepToTheirRules) {
    open({.commande = u"cmd-1"_s, .client = u"cl-1"_s});
    // The notifier comes from the screen's own scope, so what is set here is what runAddMenuToCart
    // reads.
    CustomizationNotifier& composition = scope().notifier(customizationStateProvider);
    // Sets a rule for the section while nothing is selected in it, so the menu can't be added yet.
    composition.registerMenuSectionRule(1, u"sec-plat"_s, 1);
    // Rules and selections do not take effect by themselves in this test: the addable flag is
    // recomputed after each change.
    composition.recomputeAddableMenuLevel();
    auto refused = std::make_shared<AddOutcome>();
    runners.push_back(test::awaiting::awaitInto(runAddMenuToCart(w(), scope(), false, u"menu-1"_s), refused));
    ASSERT_TRUE(test::waitForText(w(), u"Veuillez respecter la sélection"_s));
    test::click(test::findByText<QPushButton>(w(), u"Fermer"_s));
    ASSERT_TRUE(finished(refused));
    EXPECT_FALSE(refused->value.value_or(true));
    // The refusal is decided from the composition, so the menu is not sent.
    EXPECT_EQ(backend.count("POST", u"/contenir/add_menu_with_components/"_s), 0);

    // One product in sec-plat satisfies the rule set above.
    composition.menuSelectProduct(false, u"sec-plat"_s, u"p-steak"_s, 1);
    composition.recomputeAddableMenuLevel();
    ASSERT_TRUE(scope().read(customizationStateProvider).isAddableToCart);
    // The answer lists three created lines. Only the first id, l-a, may appear in the move that
    // follows.
    backend.on(
        "POST", u"/contenir/add_menu_with_components/"_s,
        StandInResponse::json(QJsonArray{QJsonObject{{u"id"_s, u"l-a"_s}}, QJsonObject{{u"id"_s, u"l-b"_s}},
                                         QJsonObject{{u"id"_s, u"l-c"_s}}},
                              201));
    backend.on("PATCH", u"/contenir/panier_secondaire"_s, StandInResponse::empty());
    auto kept = std::make_shared<AddOutcome>();
    // This time the third argument is true, which adds a second step: the new menu is moved
    // through panier_secondaire.
    runners.push_back(test::awaiting::awaitInto(runAddMenuToCart(w(), scope(), true, u"menu-1"_s), kept));
    ASSERT_TRUE(finished(kept));
    EXPECT_TRUE(kept->value.value_or(false));
    const QJsonObject menu =
        backend.lastRequest("POST", u"/contenir/add_menu_with_components/"_s)->jsonObject();
    EXPECT_EQ(menu.value("id_client_payeur"_L1), QJsonValue(u"cl-1"_s));
    EXPECT_EQ(menu.value("id_table"_L1), QJsonValue(u"t4"_s));
    // One move for the whole menu, not one for each of the three lines returned.
    ASSERT_EQ(backend.count("PATCH", u"/contenir/panier_secondaire"_s), 1);
    EXPECT_EQ(backend.lastRequest("PATCH", u"/contenir/panier_secondaire"_s)->jsonObject(),
              (QJsonObject{{u"contenir_id"_s, u"l-a"_s}, {u"table_id"_s, u"t4"_s}}));

    // An answer without a usable id: logged, the generic text, no move.
    backend.on("POST", u"/contenir/add_menu_with_components/"_s, StandInResponse::json(QJsonArray{}, 201));
    test::LogCapture logs;
    auto empty = std::make_shared<AddOutcome>();
    runners.push_back(test::awaiting::awaitInto(runAddMenuToCart(w(), scope(), true, u"menu-1"_s), empty));
    ASSERT_TRUE(finished(empty));
    // The server answered 201, but without an id the addition still counts as failed.
    EXPECT_FALSE(empty->value.value_or(true));
    EXPECT_TRUE(logs.text().contains(u"runAddMenuToCart: exception inattendue"_s));
    EXPECT_TRUE(toasts().contains(u"Échec | Une erreur est survenue. Réessayez."_s))
        << toasts().join(u'\n').toStdString();
    // Still the one from the accepted addition, as the requests were not cleared in between.
    EXPECT_EQ(backend.count("PATCH", u"/contenir/panier_secondaire"_s), 1);
}

// Needs no screen: it maps exceptions straight to the French texts.
TEST(OrderSessionErrorsTest, ErrorMessagesByCodeThenKind) {
    const AppLocalizations l10n = AppLocalizations::lookup(u"fr");
    struct MessageCase {
        std::shared_ptr<AppException> error;
        QString expected;
    };
    // Builds a conflict that differs from case to case in its code alone.
    const auto withCode = [](const char* code) {
        return std::make_shared<ConflictException>(u"refusé"_s,
                                                   AppErrorDetails{.code = QString::fromLatin1(code)});
    };
    // The code is looked at before the kind of error: a ValidationException with
    // TABLE_ORDERING_DISABLED gives the same text as a conflict with that code, while one without
    // a code gives the text for invalid requests. An unknown code on a conflict ends in the
    // general text.
    const MessageCase cases[] = {
        {withCode("CLICK_COLLECT_CLOSED"), u"Le Click & Collect est momentanément fermé."_s},
        {withCode("TABLE_ORDERING_DISABLED"), u"Les commandes en ligne sont suspendues pour le moment."_s},
        {std::make_shared<ValidationException>(FieldErrors{}, u"x"_s,
                                               AppErrorDetails{.code = u"TABLE_ORDERING_DISABLED"_s}),
         u"Les commandes en ligne sont suspendues pour le moment."_s},
        {withCode("PRODUIT_INDISPONIBLE"), l10n.text("clientWebProduitIndisponible")},
        {std::make_shared<ValidationException>(), u"La requête est invalide."_s},
        {std::make_shared<NetworkException>(), u"Vérifiez votre connexion et réessayez."_s},
        {withCode("OTHER"), u"Une erreur est survenue. Réessayez dans un moment."_s},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(errorMessage(l10n, *c.error), c.expected);
    }
    // The two table reasons belong together, no reason at all blocks nothing, and a reserved table
    // does not count as online ordering being switched off.
    EXPECT_TRUE(isTableOrderingBlocked(u"TABLE_ORDERING_DISABLED"_s));
    EXPECT_TRUE(isTableOrderingBlocked(u"TABLE_RESERVED"_s));
    EXPECT_FALSE(isTableOrderingBlocked(std::nullopt));
    EXPECT_TRUE(isOnlineOrderingDisabled(u"ONLINE_ORDERING_DISABLED"_s));
    EXPECT_FALSE(isOnlineOrderingDisabled(u"TABLE_RESERVED"_s));
}

}  // namespace
}  // namespace tavik::client_web
