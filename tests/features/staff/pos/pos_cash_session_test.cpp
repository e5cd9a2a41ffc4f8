// Cash sessions and movements against the stand-in back-end: opening with its float, the drawer
// kicks, closing with the Z ticket and its reissue, the closing sheet's readings, manual
// movements and deposits of pending cash.

#include "checkout_test_support.h"
#include "core/state/session_caisse_provider.h"
#include "features/staff/pos/state/cloture_caisse_notifier.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/mouvement_caisse_form_controller.h"
#include "features/staff/pos/state/ouvrir_caisse_session_notifier.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::runTask;
using tavik::test::StandInResponse;

// Builds an open cash session as the back-end answers it. The balance is optional on purpose: left
// out, the key solde_theorique is absent from the body, and the closing sheet test counts on that
// to get a session whose drawer reading is empty.
QJsonObject sessionJson(const QString& id, std::optional<double> solde = std::nullopt) {
    QJsonObject o{{"id", id},
                  {"id_resto", "r1"},
                  {"id_device", "dev-1"},
                  {"id_user_ouverture", "u-op"},
                  {"statut", "OUVERTE"},
                  {"ouverte_at", "2025-01-06T08:00:00Z"},
                  {"fond_ouverture", 0}};
    // This tests whether a balance was given, not its value: passing 0.0 still writes the key,
    // passing nothing leaves it out.
    if (solde) {
        o["solde_theorique"] = *solde;
    }
    return o;
}

// The server only answers which printer to use; the pulse itself then goes from the app to that
// port. A port that listens and a closed one therefore tell a delivered pulse from a failed one
// under the same "OK" answer.
QJsonObject drawerAnswer(int port) {
    return QJsonObject{{"status", "OK"}, {"agent_payload", test::networkPrinter(port)}};
}

// Fixture for the cash tests. CheckoutSession is a base class, so its container is built before
// the members below and destroyed after them; the subscriptions can be initialised from it and end
// while it still exists. Turning the base into a member declared later would break both.
struct CashTest : ::testing::Test, test::CheckoutSession {
    printing_test::LoopbackPrinter printer;
    ProviderSubscription opening = container.listen(ouvrirCaisseSessionNotifierProvider, [](const auto&) {});
    ProviderSubscription closing = container.listen(clotureCaisseNotifierProvider, [](const auto&) {});
    ProviderSubscription movements =
        container.listen(mouvementCaisseFormControllerProvider, [](const auto&) {});

    // Replaces the signed-in account in the middle of a test. The cast is unchecked: it holds only
    // while the container supplies a SettableAuthNotifier for this provider.
    void signIn(AuthState state) {
        static_cast<test::SettableAuthNotifier&>(container.notifier(authNotifierProvider))
            .set(std::move(state));
    }
    OuvrirCaisseSessionNotifier& opener() { return container.notifier(ouvrirCaisseSessionNotifierProvider); }
    ClotureCaisseNotifier& closer() { return container.notifier(clotureCaisseNotifierProvider); }
    MouvementCaisseFormController& form() {
        return container.notifier(mouvementCaisseFormControllerProvider);
    }
    // Gives a copy of the session as it is now, so a test calls it again after each step instead
    // of keeping an earlier result.
    std::optional<SessionCaisse> current() { return container.read(sessionCaisseProvider); }
    // Goes through the real JSON parser, and without a balance. A balance found later in the
    // current session can therefore only come from a fresh reading of the back-end.
    void setCurrent(const QString& id) {
        container.notifier(sessionCaisseProvider)
            .setSession(SessionCaisse::fromJson(test::jsonOf(sessionJson(id))));
    }
};

TEST_F(CashTest, OpeningWithAFloatOfZero) {
    signIn(test::terminalWithOperator({.hasCaisse = true}));
    // The delay of 30 ms keeps the first request in flight long enough for the second call to find
    // the notifier busy.
    backend.on("POST", "/caisse/sessions/ouvrir",
               StandInResponse::json(sessionJson(u"sess-1"_s), 201).withDelay(30ms));
    // A QCoro task starts running when it is called and stops at its first wait, so isSubmitting
    // is already true on the next line although nothing awaits the task yet.
    QCoro::Task<OuvrirCaisseSessionResult> first = opener().openSession(0);
    EXPECT_TRUE(opener().state().isSubmitting);
    const OuvrirCaisseSessionResult second = runTask(opener().openSession(0));
    // A call made while another runs ends with ok false and a null error. That pair sets it apart
    // from a refusal by the back-end, which carries an error to show.
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.error, nullptr);
    const OuvrirCaisseSessionResult result = runTask(std::move(first));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.error, nullptr);
    EXPECT_EQ(backend.count("POST", "/caisse/sessions/ouvrir"), 1);
    // The whole body is compared, so an extra field fails too. A float of zero is sent as the
    // number 0 in both amounts and is not treated as missing.
    EXPECT_EQ(
        backend.lastRequest("POST", "/caisse/sessions/ouvrir")->jsonObject(),
        (QJsonObject{
            {"id_resto", "r1"}, {"id_device", "dev-1"}, {"fond_ouverture", 0}, {"comptage_ouverture", 0}}));
    ASSERT_TRUE(current().has_value());
    EXPECT_EQ(current()->id, u"sess-1"_s);
    EXPECT_FALSE(opener().state().isSubmitting);
}

TEST_F(CashTest, ARefusedOpeningGivesItsErrorAndKeepsNoSession) {
    signIn(test::personalAccount(u"u1"_s, u"staff-token"_s));
    // The 409 has to come back as a result holding a conflict error: openSession reports a refusal
    // in its return value, where close() throws.
    backend.on("POST", "/caisse/sessions/ouvrir",
               StandInResponse::json(test::refusalJson("SESSION_ALREADY_OPEN", "Déjà ouverte"), 409));
    const OuvrirCaisseSessionResult result = runTask(opener().openSession(150));
    EXPECT_FALSE(result.ok);
    ASSERT_NE(result.error, nullptr);
    EXPECT_EQ(result.error->kind(), AppErrorKind::conflict);
    // A personal account has no device to name. toString() also gives an empty string for a null
    // or absent key, so this checks only that no device is named.
    EXPECT_EQ(backend.lastRequest("POST", "/caisse/sessions/ouvrir")->jsonObject()["id_device"].toString(),
              u""_s);
    EXPECT_EQ(current(), std::nullopt);
}

// Only a pulse the printer did not take answers false; a refused request blames nobody here.
TEST_F(CashTest, TheOpeningDrawerKickReportsOnlyAFailedPulse) {
    signIn(test::terminalWithOperator({.hasCaisse = true, .hasCashDrawer = true}));
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(drawerAnswer(printer.port())));
    EXPECT_TRUE(runTask(opener().openDrawer()));
    EXPECT_EQ(backend.lastRequest("POST", "/pos/open-drawer")->jsonObject(),
              (QJsonObject{{"device_id", "dev-1"}, {"reason", "OUVERTURE_SESSION"}}));
    // The far end may see the connection close a little after the task has finished. Waiting for
    // the close means the bytes are compared once they have arrived in full.
    ASSERT_TRUE(
        tavik::test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }));
    // The complete stream is compared: these five bytes, with nothing before or after them.
    EXPECT_EQ(printer.connection(0).bytes.toHex(' '), QByteArray("1b 70 00 19 fa"));

    // Registering the same route again replaces its answer. The server now agrees but the port is
    // closed, which is the case that gives false; the 400 after it gives true, since no pulse was
    // attempted.
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(drawerAnswer(test::closedPrinterPort())));
    EXPECT_FALSE(runTask(opener().openDrawer()));
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(test::refusalJson("NO_DRAWER"), 400));
    EXPECT_TRUE(runTask(opener().openDrawer()));
    EXPECT_FALSE(opener().state().isOpeningDrawer);
}

TEST_F(CashTest, ClosingClearsTheSessionEvenWhenTheZTicketFailed) {
    signIn(test::terminalWithOperator({.hasCaisse = true}));
    setCurrent(u"sess-1"_s);
    // The closed session is the open one with its status changed, so the answer describes the same
    // session as the current one.
    QJsonObject closed = sessionJson(u"sess-1"_s);
    closed["statut"] = "FERMEE";
    backend.on("POST", "/caisse/sessions/sess-1/fermer",
               StandInResponse::json(
                   QJsonObject{{"session", closed}, {"ticket_z_error", "Chaîne fiscale indisponible"}})
                   .withDelay(30ms));
    // Started but not awaited, so that the two calls below meet a closing in progress.
    QCoro::Task<CloseSessionCaisseResponse> first = closer().close(std::nullopt, u"sess-1"_s, 212.5);
    EXPECT_TRUE(closer().state().isSubmitting);
    try {
        runTask(closer().close(u"bis"_s, u"sess-1"_s, 1));
        // Without this line a second closing that went through would leave the try block quietly
        // and the test would still pass.
        ADD_FAILURE() << "a second closing went through";
    } catch (const ConflictException& e) {
        // The back-end has one answer registered for this route, and it is a success: this
        // conflict is raised by the notifier itself, with the status a server conflict would have.
        EXPECT_EQ(e.message(), u"Clôture déjà en cours"_s);
        EXPECT_EQ(e.statusCode(), 409);
    }
    // Reissuing the ticket is refused by the same running closing, so the two operations cannot
    // overlap.
    EXPECT_THROW(runTask(closer().reemettreTicketZ(u"sess-1"_s)), ConflictException);
    const CloseSessionCaisseResponse answer = runTask(std::move(first));
    // A ticket error inside a successful answer is data for the caller, not an exception. The
    // session is closed on the server at this point, so the current one is cleared all the same.
    EXPECT_EQ(answer.ticketZError, u"Chaîne fiscale indisponible"_s);
    EXPECT_EQ(answer.ticketZ, std::nullopt);
    EXPECT_EQ(current(), std::nullopt);
    EXPECT_EQ(backend.count("POST", "/caisse/sessions/sess-1/fermer"), 1);
    // A closing without comment sends an explicit null. An absent key would make the two objects
    // differ.
    EXPECT_EQ(backend.lastRequest("POST", "/caisse/sessions/sess-1/fermer")->jsonObject(),
              (QJsonObject{{"comptage_fermeture", 212.5}, {"commentaire", QJsonValue::Null}}));
    // Neither the refused call above nor the failed ticket led to a request: reissuing is left to
    // an explicit call.
    EXPECT_EQ(backend.count("POST", "/ticket-z/from-session/sess-1"), 0);

    // The reissue takes the session id as an argument, which it needs here because the current
    // session has already been cleared.
    backend.on("POST", "/ticket-z/from-session/sess-1",
               StandInResponse::json(QJsonObject{{"id", "z-1"}}, 201));
    EXPECT_EQ(runTask(closer().reemettreTicketZ(u"sess-1"_s)).id, u"z-1"_s);
    EXPECT_FALSE(closer().state().isSubmitting);
}

TEST_F(CashTest, AFailedClosingKeepsTheSession) {
    signIn(test::terminalWithOperator({.hasCaisse = true}));
    setCurrent(u"sess-1"_s);
    // With a 503 the app cannot take the session as closed. It stays current, and the busy flag
    // has to fall although the task ends by throwing, or no further closing could start.
    backend.on("POST", "/caisse/sessions/sess-1/fermer", StandInResponse::json(QJsonObject{}, 503));
    EXPECT_THROW(runTask(closer().close(u"fin"_s, u"sess-1"_s, 10)), ServerException);
    EXPECT_TRUE(current().has_value());
    EXPECT_FALSE(closer().state().isSubmitting);
    EXPECT_EQ(closer().state().toString(), u"ClotureCaisseState(isSubmitting: false)"_s);
}

TEST_F(CashTest, TheClosingDrawerKickNeverRaises) {
    // runTask rethrows what a task throws, so the bare calls are the check: an exception escaping
    // openDrawer would fail the test. Both kinds of failure are covered, first the server's, then
    // the printer's.
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(QJsonObject{}, 500));
    runTask(closer().openDrawer(u"dev-1"_s));
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(drawerAnswer(test::closedPrinterPort())));
    runTask(closer().openDrawer(u"dev-1"_s));
    EXPECT_EQ(backend.lastRequest("POST", "/pos/open-drawer")->jsonObject()["reason"].toString(),
              u"FERMETURE_SESSION"_s);
}

TEST_F(CashTest, TheClosingReadingsFollowTheTerminal) {
    signIn(test::personalAccount(u"u1"_s, u"staff-token"_s));
    // A personal account still has its restaurant, but its device id is empty; the readings below
    // depend on that id.
    EXPECT_EQ(container.read(clotureCaisseContextProvider), (ClotureCaisseContext{u""_s, u"r1"_s}));
    {
        // The subscription ends with this block, so this recap has no listener left when the
        // account changes to a terminal.
        ProviderSubscription recap = container.listen(clotureSessionRecapProvider, [](const auto&) {});
        // Without a device the recap resolves to empty without asking the server, as the count of
        // zero requests confirms.
        EXPECT_EQ(runTask(container.future(clotureSessionRecapProvider)), std::nullopt);
    }
    EXPECT_EQ(backend.count("GET", "/caisse/sessions/open/by-device"), 0);

    signIn(test::terminalWithOperator({.hasCaisse = true}));
    EXPECT_EQ(container.read(clotureCaisseContextProvider), (ClotureCaisseContext{u"dev-1"_s, u"r1"_s}));
    backend.on("GET", "/caisse/sessions/open/by-device", StandInResponse::json(sessionJson(u"sess-1"_s)));
    backend.on("GET", "/caisse/cash-pending/by-resto/r1",
               StandInResponse::json(QJsonArray{QJsonObject{{"paiement_id", "pay-7"},
                                                            {"montant", 12.5},
                                                            {"date_paiement", "2025-01-06T08:30:00Z"},
                                                            {"id_resto", "r1"}}}));
    ProviderSubscription solde = container.listen(soldeTiroirReleveProvider, [](const auto&) {});
    ProviderSubscription pending = container.listen(clotureCashPendingProvider, [](const auto&) {});
    // The session was found but its body has no balance, so the reading is empty rather than zero.
    EXPECT_EQ(runTask(container.future(soldeTiroirReleveProvider)), std::nullopt);
    const QList<CashPendingPayment> cash = runTask(container.future(clotureCashPendingProvider));
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].paiementId, u"pay-7"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/caisse/cash-pending/by-resto/r1")->queryItem(u"limit"_s),
              u"200"_s);
    const auto* asked = backend.lastRequest("GET", "/caisse/sessions/open/by-device");
    EXPECT_EQ(asked->queryItem(u"id_device"_s), u"dev-1"_s);
    EXPECT_EQ(asked->queryItem(u"id_resto"_s), u"r1"_s);

    backend.on("GET", "/caisse/sessions/open/by-device",
               StandInResponse::json(sessionJson(u"sess-1"_s, 180.4)));
    // Only the recap is invalidated. The drawer reading is not touched directly and has to follow
    // it, going from empty to 180.4.
    container.invalidate(clotureSessionRecapProvider);
    ASSERT_TRUE(tavik::test::waitUntil([&] {
        // Two levels of optional: the outer one is empty while no value is available, the inner
        // one when the session gave no balance. The wait ends only when both are filled.
        const auto value = container.read(soldeTiroirReleveProvider).valueOrNull();
        return value && value->has_value();
    }));
    // The two dereferences open those two levels. The result is copied out because the optionals
    // are temporaries that end with this statement.
    const SoldeTiroirReleve releve = **container.read(soldeTiroirReleveProvider).valueOrNull();
    EXPECT_EQ(releve.solde, 180.4);
    // Exact equality works because the session's clock moves only when a test advances it.
    EXPECT_EQ(releve.releveA, session.clock->now());
}

TEST_F(CashTest, MovementChoicesAndErrors) {
    form().clearErrors();
    EXPECT_EQ(form().state(), MouvementCaisseFormState{});
    // With no type chosen, submit returns without recording and without an error text. The first
    // flag tells whether the movement was recorded, the second whether the printer failed locally.
    EXPECT_EQ(runTask(form().submit(u"Monnaie"_s, 20)), (MouvementCaisseSubmitResult{false, false}));
    EXPECT_EQ(form().state().globalError, std::nullopt);

    // A personal account has no register to record against.
    signIn(test::personalAccount(u"u1"_s, u"staff-token"_s));
    form().selectType(u"APPORT"_s);
    // The type is now chosen, so the check on the device is the one that stops it. It runs before
    // any request, as the count below shows.
    EXPECT_EQ(runTask(form().submit(u"Monnaie"_s, 20)), (MouvementCaisseSubmitResult{false, false}));
    EXPECT_EQ(form().state().globalError, u"NO_DEVICE"_s);
    EXPECT_FALSE(form().state().isSubmitting);
    EXPECT_EQ(backend.count("POST", "/caisse/mouvements/manuel"), 0);

    CashPendingPayment payment;
    payment.paiementId = u"pay-7"_s;
    // Choosing a pending payment sets the movement type by itself and removes the error left by
    // the previous attempt.
    form().selectCashPending(payment);
    EXPECT_EQ(form().state().mouvementType, u"VENTE_ESPECES"_s);
    EXPECT_EQ(form().state().globalError, std::nullopt);
    // A deposit needs the current session for its path, and none is set here. The wildcard in the
    // count covers whatever session id the request might have used.
    EXPECT_FALSE(runTask(form().submitDropCash()));
    EXPECT_EQ(form().state().globalError, u"NO_SESSION"_s);
    EXPECT_EQ(backend.count("POST", "/caisse/sessions/*/drop-cash"), 0);
    // Changing the type afterwards clears the error but keeps the chosen payment.
    form().selectType(u"SORTIE"_s);
    EXPECT_EQ(form().state().cashPending, payment);
    EXPECT_EQ(form().state().globalError, std::nullopt);
}

TEST_F(CashTest, AManualMovementKicksTheDrawerAndRefreshesTheSession) {
    signIn(test::terminalWithOperator({.hasCaisse = true, .hasCashDrawer = true}));
    setCurrent(u"sess-1"_s);
    backend.on("POST", "/caisse/mouvements/manuel",
               StandInResponse::json(QJsonObject{{"id", "mv-1"},
                                                 {"id_session_caisse", "sess-1"},
                                                 {"id_resto", "r1"},
                                                 {"type", "APPORT"},
                                                 {"montant", 20},
                                                 {"sens", "IN"},
                                                 {"date_heure", "2025-01-06T09:00:00Z"},
                                                 {"signature", ""},
                                                 {"hash_prev_mouvement", ""},
                                                 {"created_at", "2025-01-06T09:00:00Z"}},
                                     201));
    // The answer to the movement holds no balance. The 220 expected further down can only come
    // from reading the open session again after the movement.
    backend.on("GET", "/caisse/sessions/open/by-device",
               StandInResponse::json(sessionJson(u"sess-1"_s, 220)));
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(drawerAnswer(printer.port())));
    form().selectType(u"APPORT"_s);
    EXPECT_EQ(runTask(form().submit(u"Monnaie"_s, 20)), (MouvementCaisseSubmitResult{true, false}));
    EXPECT_EQ(backend.lastRequest("POST", "/caisse/mouvements/manuel")->jsonObject(),
              (QJsonObject{{"id_resto", "r1"},
                           {"id_device", "dev-1"},
                           {"type", "APPORT"},
                           {"montant", 20},
                           {"motif", "Monnaie"}}));
    // The type of the movement serves as the reason for the drawer kick.
    EXPECT_EQ(backend.lastRequest("POST", "/pos/open-drawer")->jsonObject()["reason"].toString(),
              u"APPORT"_s);
    EXPECT_EQ(current()->soldeTheorique, 220);
    EXPECT_FALSE(form().state().isSubmitting);
    // The chosen type survives a success, which is why the next two submits need no new
    // selectType.
    EXPECT_EQ(form().state().mouvementType, u"APPORT"_s);

    // The printer cannot be reached: recorded, with the local failure told.
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(drawerAnswer(test::closedPrinterPort())));
    EXPECT_EQ(runTask(form().submit(u"Monnaie"_s, 20)), (MouvementCaisseSubmitResult{true, true}));
    // The server refuses the kick: recorded, nothing to tell.
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(QJsonObject{}, 409));
    EXPECT_EQ(runTask(form().submit(u"Monnaie"_s, 20)), (MouvementCaisseSubmitResult{true, false}));
}

TEST_F(CashTest, ARefusedMovementKeepsItsCodeOrUnknown) {
    signIn(test::terminalWithOperator({.hasCaisse = true}));
    form().selectType(u"DEPOT_COFFRE"_s);
    // The two refusals differ in their body: one with a code shows that code, the other, with only
    // a detail text, shows UNKNOWN and not the text.
    backend.on("POST", "/caisse/mouvements/manuel",
               StandInResponse::json(test::refusalJson("CASH_SESSION_NOT_OPEN", "Pas de session"), 409));
    EXPECT_FALSE(runTask(form().submit(u"Coffre"_s, 100)).ok);
    EXPECT_EQ(form().state().globalError, u"CASH_SESSION_NOT_OPEN"_s);
    backend.on("POST", "/caisse/mouvements/manuel",
               StandInResponse::json(QJsonObject{{"detail", "Non"}}, 400));
    EXPECT_FALSE(runTask(form().submit(u"Coffre"_s, 100)).ok);
    EXPECT_EQ(form().state().globalError, u"UNKNOWN"_s);
    // The type stays chosen after a refusal, so the movement can be submitted again as it is.
    EXPECT_EQ(form().state().mouvementType, u"DEPOT_COFFRE"_s);
    EXPECT_FALSE(form().state().isSubmitting);
    EXPECT_EQ(backend.count("POST", "/pos/open-drawer"), 0);
}

TEST_F(CashTest, APendingPaymentIsDepositedIntoTheOpenSession) {
    signIn(test::terminalWithOperator({.hasCaisse = true}));
    setCurrent(u"sess-1"_s);
    // This answer says nothing about the balance, so 32.5 must come from the session read after
    // the deposit.
    backend.on("POST", "/caisse/sessions/sess-1/drop-cash", StandInResponse::json(QJsonObject{{"ok", true}}));
    backend.on("GET", "/caisse/sessions/open/by-device",
               StandInResponse::json(sessionJson(u"sess-1"_s, 32.5)));
    CashPendingPayment payment;
    payment.paiementId = u"pay-7"_s;
    form().selectCashPending(payment);
    EXPECT_TRUE(runTask(form().submitDropCash()));
    // The payment is sent as a list even when there is only one.
    EXPECT_EQ(backend.lastRequest("POST", "/caisse/sessions/sess-1/drop-cash")->jsonObject(),
              (QJsonObject{{"paiement_ids", QJsonArray{"pay-7"}}}));
    EXPECT_EQ(current()->soldeTheorique, 32.5);
    EXPECT_FALSE(form().state().isSubmitting);

    backend.on("POST", "/caisse/sessions/sess-1/drop-cash",
               StandInResponse::json(test::refusalJson("ALREADY_DEPOSITED"), 409));
    // No payment is chosen again before this second deposit, yet the server's code comes back: the
    // selection was kept after the first success.
    EXPECT_FALSE(runTask(form().submitDropCash()));
    EXPECT_EQ(form().state().globalError, u"ALREADY_DEPOSITED"_s);
}

// A movement carries no key and must not be recorded twice: a success status whose body cannot
// be read still ends as recorded (the session is read again), so the cashier does not repeat it.
TEST_F(CashTest, AnUnreadableSuccessAnswerEndsAsRecorded) {
    signIn(test::terminalWithOperator({.hasCaisse = true}));
    setCurrent(u"sess-1"_s);
    backend.on("GET", "/caisse/sessions/open/by-device",
               StandInResponse::json(sessionJson(u"sess-1"_s, 120)));
    // Two ways to be unreadable: a JSON type whose body does not parse, and a type that is not
    // JSON at all.
    const StandInResponse unreadable[] = {StandInResponse::jsonText("<html>", 201),
                                          StandInResponse::bytes("<html>", "text/html", 201)};
    for (const StandInResponse& answer : unreadable) {
        // Starts the counts again, so that the expected single requests below are those of this
        // pass alone.
        backend.clearRequests();
        backend.on("POST", "/caisse/mouvements/manuel", answer);
        form().selectType(u"SORTIE"_s);
        EXPECT_EQ(runTask(form().submit(u"Banque"_s, 50)), (MouvementCaisseSubmitResult{true, false}));
        EXPECT_EQ(form().state().globalError, std::nullopt);
        // One request only: the unreadable answer must not lead the client to send the movement a
        // second time.
        EXPECT_EQ(backend.count("POST", "/caisse/mouvements/manuel"), 1);
        EXPECT_EQ(backend.count("GET", "/caisse/sessions/open/by-device"), 1);
    }
    // The deposit follows the same rule: it ends as done, without an error text.
    backend.on("POST", "/caisse/sessions/sess-1/drop-cash", StandInResponse::jsonText("<html>", 201));
    CashPendingPayment payment;
    payment.paiementId = u"pay-7"_s;
    form().selectCashPending(payment);
    EXPECT_TRUE(runTask(form().submitDropCash()));
    EXPECT_EQ(form().state().globalError, std::nullopt);
}

}  // namespace
}  // namespace tavik::pos
