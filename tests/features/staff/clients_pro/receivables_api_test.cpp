// The clients of invoices, aged balance, reminders and e-invoice transmissions against the
// stand-in back-end: what each request carries, how each answer is read, and what the notifiers
// and the settings controller keep.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/clients_pro/data/balance_agee_api.h"
#include "features/staff/clients_pro/data/factures_b2b_api.h"
#include "features/staff/clients_pro/data/relances_config_api.h"
#include "features/staff/clients_pro/data/relances_facture_api.h"
#include "features/staff/clients_pro/e_invoice_emission/data/einvoice_emission_api.h"
#include "features/staff/clients_pro/e_invoice_emission/state/einvoice_emission_providers.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/clients_pro/state/relances_config_controller.h"
#include "features/staff/clients_pro/state/relances_facture_providers.h"
#include "platform/time/fake_clock.h"
#include "receivables_fixtures.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

// Exercises the receivables API classes and their state holders without any widget, by scripting
// an answer, running a task and then reading the recorded request and the resulting state. SetUp
// builds a container for establishment r1, and the tests take their APIs and notifiers from it.
// Calling useResto again replaces that container, so objects read from the previous one must not
// be used afterwards. Held answers let a test look at the state between a request and its reply.
// Failures surface in two ways, thrown to the caller or kept in the state, and the tests state
// which applies.
class ReceivablesApiTest : public ::testing::Test {
  protected:
    void SetUp() override { useResto(u"r1"_s); }
    // Builds a new container around the same backend and session, so registered answers and
    // recorded requests carry over while provider state starts afresh. Pass nullopt, or an empty
    // id, to play a user without an establishment.
    void useResto(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    Scope scope() { return container->scope(); }
    // Gives the body of the last matching request, or a default Json when there was no request or
    // its body was empty, since empty text cannot be parsed. As those two cases look alike here,
    // tests that expect an empty body read the recorded request directly.
    Json sentBody(const QByteArray& method, const QString& path) {
        const test::RecordedRequest* r = backend.lastRequest(method, path);
        return r && !r->body.isEmpty() ? Json::parse(r->body) : Json();
    }
    // Runs the task while moving the fake clock on, so that retried requests go out.
    template <typename T>
    T runWithRetries(QCoro::Task<T> task) {
        auto outcome = std::make_shared<test::awaiting::TaskOutcome<T>>();
        auto runner = test::awaiting::awaitInto(std::move(task), outcome);
        // Each round waits up to 50 ms of real time and then moves the fake clock on by a minute.
        // Forty rounds thus cover 40 minutes of retry delays in about two seconds, and the loop
        // stops as soon as the task is done.
        for (int i = 0; i < 40 && !outcome->done; ++i) {
            test::flushEvents();
            (void)test::waitUntil([&] { return outcome->done; }, 50ms);
            session.clock->advance(60s);
        }
        EXPECT_TRUE(outcome->done);
        // The original exception is thrown again so that EXPECT_THROW in the caller can check its
        // type.
        if (outcome->error) {
            std::rethrow_exception(outcome->error);
        }
        return std::move(*outcome->value);
    }

    // Members are destroyed in reverse order, so the container goes first, while the backend and
    // session it was built from still exist. Keep it declared last.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(ReceivablesApiTest, InvoicesAreListedPaidByHandAndTheirLinkAndMailAnswersRead) {
    FacturesB2BApi& api = *container->read(facturesB2BApiProvider);
    // f2 comes before f1 on purpose: the list must keep the order of the answer and not sort by
    // id.
    backend.on("GET", "/factures-b2b/by-resto/r1",
               StandInResponse::json(
                   QJsonArray{fixtures::factureB2BJson(u"f2"_s), fixtures::factureB2BJson(u"f1"_s)}));
    const QList<FactureB2B> factures = test::runTask(api.listByResto(u"r1"_s, u"cp-1"_s));
    ASSERT_EQ(factures.size(), 2);
    EXPECT_EQ(factures[0].id, u"f2"_s);
    // The customer filter travels in the query, while the path names just the establishment.
    EXPECT_EQ(backend.lastRequest("GET", "/factures-b2b/by-resto/r1")->queryItem(u"client_pro_id"_s),
              u"cp-1"_s);

    backend.on("POST", "/factures-b2b/f1/marquer-paye",
               StandInResponse::json(QJsonObject{{"id", "p1"},
                                                 {"id_facture_b2b", "f1"},
                                                 {"moyen_paiement_recu", "VIREMENT"},
                                                 {"montant_paye", 120.5},
                                                 {"date_paiement", "2026-03-05"},
                                                 {"source", "MANUEL"},
                                                 {"created_at", "2026-03-05T10:00:00Z"}},
                                     201));
    // The arguments are picked to show what gets changed on the way: an amount with one decimal, a
    // date with a time of day, and two closing texts of which one is blank.
    const PaiementFactureB2B paiement =
        test::runTask(api.marquerPaye(u"f1"_s, MoyenPaiementB2BRecu::virement, 120.5,
                                      QDateTime(QDate(2026, 3, 5), QTime(18, 45)), u"  "_s, u" reçu "_s));
    EXPECT_EQ(paiement.montantPaye, 120.5);
    const Json body = sentBody("POST", u"/factures-b2b/f1/marquer-paye"_s);
    // Four keys are sent. Of the two closing texts just one has a key, notes, so the other is left
    // out rather than sent as null or empty.
    EXPECT_EQ(body.view().keys(),
              (QStringList{u"moyen_paiement_recu"_s, u"montant_paye"_s, u"date_paiement"_s, u"notes"_s}));
    // The amount is sent as text with two decimals, 120.5 becoming "120.50", although the answer
    // above gives it as a number.
    EXPECT_EQ(body["montant_paye"].toString(), u"120.50"_s);
    // The time of day, 18:45, is dropped and the date alone is sent.
    EXPECT_EQ(body["date_paiement"].toString(), u"2026-03-05"_s);

    // An empty answer is a success that does not confirm the mail, so it reads as false; true
    // needs email_sent in the answer.
    backend.on("POST", "/factures-b2b/f1/resend-email", StandInResponse::empty(200));
    EXPECT_FALSE(test::runTask(api.resendEmail(u"f1"_s)));
    // This request carries an empty JSON object, unlike others here that have no body at all.
    EXPECT_EQ(sentBody("POST", u"/factures-b2b/f1/resend-email"_s).toText(), u"{}"_s);
    backend.on("POST", "/factures-b2b/f1/resend-email",
               StandInResponse::json(QJsonObject{{"email_sent", true}}));
    EXPECT_TRUE(test::runTask(api.resendEmail(u"f1"_s)));
    // An empty answer means no link, not an error.
    backend.on("POST", "/factures-b2b/f1/regenerate-payment-link", StandInResponse::empty(200));
    EXPECT_EQ(test::runTask(api.regeneratePaymentLink(u"f1"_s)), std::nullopt);
    backend.on("POST", "/factures-b2b/f1/regenerate-payment-link",
               StandInResponse::json(QJsonObject{{"stripe_payment_link_url", "https://pay.example/f1"}}));
    EXPECT_EQ(test::runTask(api.regeneratePaymentLink(u"f1"_s)), u"https://pay.example/f1"_s);
}

TEST_F(ReceivablesApiTest, TheBalanceNeedsAnEstablishmentAndACustomerMayHaveNoLine) {
    useResto(std::nullopt);
    // The callback has nothing to do; the subscription is held so that the provider stays listened
    // to while its future is read.
    auto keepBalance = scope().listen(balanceAgeeProvider, [](const AsyncValue<BalanceAgee>&) {});
    // A try block is used instead of EXPECT_THROW because the message is compared too. ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        test::runTask(scope().future(balanceAgeeProvider));
        ADD_FAILURE() << "no establishment must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "resto courant absent — balance âgée indisponible");
    }
    // The failure comes before anything is sent.
    EXPECT_TRUE(backend.requests().isEmpty());

    useResto(u"r1"_s);
    backend.on("GET", "/balance-agee/by-resto/r1",
               StandInResponse::json(fixtures::balanceAgeeJson(
                   QJsonArray{fixtures::balanceLigneJson(u"cp-1"_s, u"Atelier"_s, u"120.00"_s)})));
    // The new container has its own providers, so it needs a listener of its own.
    auto keep = scope().listen(balanceAgeeProvider, [](const AsyncValue<BalanceAgee>&) {});
    EXPECT_EQ(test::runTask(scope().future(balanceAgeeProvider)).lignes.size(), 1);

    BalanceAgeeApi& api = *container->read(balanceAgeeApiProvider);
    // A customer without a line is answered with a JSON null, which reads as no value and must not
    // raise a reading error.
    backend.on("GET", "/balance-agee/by-resto/r1/client/cp-9", StandInResponse::jsonText("null"));
    EXPECT_EQ(test::runTask(api.getByRestoForClient(u"r1"_s, u"cp-9"_s)), std::nullopt);
    backend.on("GET", "/balance-agee/by-resto/r1/client/cp-1",
               StandInResponse::json(fixtures::balanceLigneJson(u"cp-1"_s, u"Atelier"_s, u"120.00"_s)));
    EXPECT_EQ(test::runTask(api.getByRestoForClient(u"r1"_s, u"cp-1"_s))->raisonSociale, u"Atelier"_s);
}

TEST_F(ReceivablesApiTest, AGroupedReminderSendsTheLevelAloneAndKeepsItsFailureInTheState) {
    // The provider is keyed by customer, so each one has a separate state.
    const auto& cp1 = relanceActionProvider(u"cp-1"_s);
    auto keep = scope().listen(cp1, [](const ActionState&) {});
    // Before any sending the state already holds a value, so it is neither loading nor failed.
    EXPECT_TRUE(scope().read(cp1).hasValue());

    // The answer is held so that the loading state can be seen; it is a 204, so success must not
    // depend on a body.
    backend.on("POST", "/relances-clients/clients-pro/cp-1/send-manual-all",
               StandInResponse::empty(204).heldUntilReleased());
    auto sending = scope().notifier(cp1).relance(NiveauRelance::relanceFerme);
    auto outcome = std::make_shared<test::awaiting::TaskOutcome<void>>();
    auto runner = test::awaiting::awaitInto(std::move(sending), outcome);
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(scope().read(cp1).isLoading());
    EXPECT_FALSE(scope().read(relanceActionProvider(u"cp-2"_s)).isLoading());  // each customer its own
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->error);
    // The level is the entire body, as the customer is already in the path.
    EXPECT_EQ(sentBody("POST", u"/relances-clients/clients-pro/cp-1/send-manual-all"_s).toText(),
              uR"({"niveau":"RELANCE_FERME"})"_s);
    EXPECT_TRUE(scope().read(cp1).hasValue());
    EXPECT_FALSE(scope().read(cp1).hasError());

    backend.on("POST", "/relances-clients/clients-pro/cp-1/send-manual-all",
               StandInResponse::json(QJsonObject{{"detail", "Aucune facture"}}, 409));
    // The refusal does not reach the caller: the task ends normally and the state carries the
    // error, so a caller has to read the state to learn of it.
    test::runTask(scope().notifier(cp1).relance(NiveauRelance::relanceAmiable));  // never raises
    ASSERT_TRUE(scope().read(cp1).hasError());
    // The state stores an exception pointer, and throwing it again is how its type is checked.
    EXPECT_THROW(std::rethrow_exception(scope().read(cp1).error()), ConflictException);

    // A dropped connection is kept in the state in the same way, but as a network error instead of
    // a conflict.
    backend.on("POST", "/relances-clients/clients-pro/cp-1/send-manual-all", StandInResponse::drop());
    test::runTask(scope().notifier(cp1).relance(NiveauRelance::miseEnDemeure));
    ASSERT_TRUE(scope().read(cp1).hasError());
    EXPECT_THROW(std::rethrow_exception(scope().read(cp1).error()), NetworkException);
}

TEST_F(ReceivablesApiTest, AnInvoicesHistoryAndItsDisputeSwitch) {
    RelancesFactureApi& api = *container->read(relancesFactureApiProvider);
    // A JSON null stands for an empty history, so the caller gets an empty list.
    backend.on("GET", "/relances-clients/factures/f1/history", StandInResponse::jsonText("null"));
    EXPECT_TRUE(test::runTask(api.historique(u"f1"_s)).isEmpty());
    backend.on("GET", "/relances-clients/factures/f1/history",
               StandInResponse::json(QJsonArray{fixtures::relanceFactureJson(u"r2"_s),
                                                fixtures::relanceFactureJson(u"r1"_s, u"RELANCE_FERME"_s)}));
    // The order of the answer is kept here as well, r2 before r1.
    const QList<RelanceFacture> historique = test::runTask(api.historique(u"f1"_s));
    ASSERT_EQ(historique.size(), 2);
    EXPECT_EQ(historique[0].id, u"r2"_s);

    const auto& litige = litigeFactureProvider(u"f1"_s);
    auto keep = scope().listen(litige, [](const ActionState&) {});
    backend.on("POST", "/relances-clients/factures/f1/deactivate",
               StandInResponse::json(QJsonObject{{"motif", "Conteste 2 couverts"}}));
    // The reason the server returns wins over the one typed: "  conteste  " is sent and "Conteste
    // 2 couverts" comes back. The text goes out with its spaces, so trimming beforehand is up to
    // the caller.
    EXPECT_EQ(test::runTask(scope().notifier(litige).suspendre(u"  conteste  "_s)), u"Conteste 2 couverts"_s);
    EXPECT_EQ(sentBody("POST", u"/relances-clients/factures/f1/deactivate"_s)["motif"].toString(),
              u"  conteste  "_s);
    // With no reason in the answer, the typed one is returned instead, trimmed this time.
    backend.on("POST", "/relances-clients/factures/f1/deactivate", StandInResponse::jsonText("null"));
    EXPECT_EQ(test::runTask(scope().notifier(litige).suspendre(u"  conteste  "_s)), u"conteste"_s);
    backend.on("POST", "/relances-clients/factures/f1/deactivate",
               StandInResponse::json(QJsonObject{{"detail", "motif requis"}}, 409));
    // A refusal returns no value instead of throwing, and the exception is found in the state.
    EXPECT_EQ(test::runTask(scope().notifier(litige).suspendre(u"x"_s)), std::nullopt);
    EXPECT_THROW(std::rethrow_exception(scope().read(litige).error()), ConflictException);

    backend.on("POST", "/relances-clients/factures/f1/reactivate", StandInResponse::empty(204));
    // Resuming reminders sends no body, and its success clears the error left by the refused
    // suspension.
    test::runTask(scope().notifier(litige).reprendre());
    EXPECT_TRUE(backend.lastRequest("POST", "/relances-clients/factures/f1/reactivate")->body.isEmpty());
    EXPECT_FALSE(scope().read(litige).hasError());
}

TEST_F(ReceivablesApiTest, SettingsChangesSendOnlyTheirKeysAndOneAtATime) {
    backend.on("GET", "/relances-clients/config/r1", StandInResponse::json(fixtures::relancesConfigJson()));
    auto keep = scope().listen(relancesConfigControllerProvider, [](const AsyncValue<RelancesConfig>&) {});
    // The settings are loaded before the first change, so the later comparisons start from a known
    // value.
    EXPECT_TRUE(test::runTask(scope().future(relancesConfigControllerProvider)).fermeActive);
    RelancesConfigController& controller = scope().notifier(relancesConfigControllerProvider);

    backend.on("PUT", "/relances-clients/config/r1",
               StandInResponse::json(fixtures::relancesConfigJson(false)));
    // The call gives true for a completed save, and the state then takes the settings from the
    // answer.
    EXPECT_TRUE(test::runTask(controller.toggleNiveau(NiveauRelance::relanceFerme, false)));
    // Just the changed key is sent, so a save does not overwrite the other settings with values
    // held on this side.
    EXPECT_EQ(sentBody("PUT", u"/relances-clients/config/r1"_s).toText(), uR"({"ferme_active":false})"_s);
    EXPECT_FALSE(scope().read(relancesConfigControllerProvider).value().fermeActive);

    // The empty subject is sent as an empty string and not left out, whereas a blank text in a
    // payment gets no key.
    EXPECT_TRUE(test::runTask(controller.setTemplate(NiveauRelance::miseEnDemeure, u""_s, u"Corps"_s)));
    EXPECT_EQ(sentBody("PUT", u"/relances-clients/config/r1"_s).toText(),
              uR"({"template_mise_en_demeure_objet":"","template_mise_en_demeure_corps":"Corps"})"_s);
    // The answer registered above still applies to this change and the next, so what counts here
    // is the body sent and not the resulting state.
    test::runTask(controller.setDelai(NiveauRelance::relanceAmiable, 12));
    EXPECT_EQ(sentBody("PUT", u"/relances-clients/config/r1"_s).toText(),
              uR"({"delai_relance_amiable_jours":12})"_s);
    test::runTask(controller.toggleRelancesActives(false));
    EXPECT_EQ(sentBody("PUT", u"/relances-clients/config/r1"_s).toText(), uR"({"relances_actives":false})"_s);

    // A change asked for while another is saved is dropped, and its caller told so.
    backend.clearRequests();
    // The first save is held open to create the overlap. The request list was cleared just before,
    // so the count below covers these two changes alone.
    backend.on("PUT", "/relances-clients/config/r1",
               StandInResponse::json(fixtures::relancesConfigJson(true, 40)).heldUntilReleased());
    auto first = std::make_shared<test::awaiting::TaskOutcome<bool>>();
    auto firstRunner = test::awaiting::awaitInto(controller.setDelai(NiveauRelance::relanceFerme, 40), first);
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(controller.isSaving());
    // The second change returns false at once, while the first is still waiting for its answer.
    EXPECT_FALSE(test::runTask(controller.toggleNiveau(NiveauRelance::relanceFerme, true)));
    // The new delay is not shown ahead of the server's answer: the state keeps 21 until the save
    // succeeds, then turns to 40.
    EXPECT_EQ(scope().read(relancesConfigControllerProvider).value().delaiRelanceFermeJours, 21);  // not yet
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return first->done; }));
    EXPECT_EQ(first->value, true);
    // A single PUT proves that the second change was dropped and not queued for later.
    EXPECT_EQ(backend.count("PUT", u"/relances-clients/config/r1"_s), 1);
    EXPECT_EQ(scope().read(relancesConfigControllerProvider).value().delaiRelanceFermeJours, 40);

    // A refused save raises and keeps the settings from before.
    backend.on("PUT", "/relances-clients/config/r1", StandInResponse::json(QJsonObject{}, 403));
    // Unlike the reminder and dispute notifiers, this controller throws to its caller. The state
    // stays at 40 and never shows the refused 50.
    EXPECT_THROW(test::runTask(controller.setDelai(NiveauRelance::relanceFerme, 50)), ForbiddenException);
    EXPECT_EQ(scope().read(relancesConfigControllerProvider).value().delaiRelanceFermeJours, 40);
    // The saving flag must also be cleared after a failure, or each later change would be dropped.
    EXPECT_FALSE(controller.isSaving());
}

TEST_F(ReceivablesApiTest, SettingsNeedAnEstablishment) {
    // An empty id is treated like a missing one; the settings fail with a message and nothing is
    // requested.
    useResto(u""_s);
    auto keep = scope().listen(relancesConfigControllerProvider, [](const AsyncValue<RelancesConfig>&) {});
    // The state is polled instead of awaiting the future, since the text under test is the one a
    // screen would read from the state.
    EXPECT_TRUE(test::waitUntil([&] { return scope().read(relancesConfigControllerProvider).hasError(); }));
    EXPECT_EQ(scope().read(relancesConfigControllerProvider).errorMessage(),
              u"resto courant absent — relances auto indisponibles"_s);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ReceivablesApiTest, EmissionsAreListedFoundByInvoiceAndSent) {
    EInvoiceEmissionApi& api = *container->read(eInvoiceEmissionApiProvider);
    backend.on("GET", "/einvoice-emission/by-resto/r1",
               StandInResponse::json(QJsonArray{fixtures::emissionJson(u"e1"_s)}));
    EXPECT_EQ(test::runTask(api.listByResto(u"r1"_s)).size(), 1);
    EXPECT_EQ(backend.lastRequest("GET", "/einvoice-emission/by-resto/r1")->query.toString(),
              u"offset=0&limit=50"_s);

    // A 404 here means that the invoice has no transmission, so it becomes an empty result and not
    // an error.
    backend.on("GET", "/einvoice-emission/by-facture/f1", StandInResponse::json(QJsonObject{}, 404));
    EXPECT_EQ(test::runTask(api.getByFacture(u"f1"_s)), std::nullopt);
    backend.on("GET", "/einvoice-emission/by-facture/f1", StandInResponse::json(QJsonObject{}, 500));
    // A 500 is retried after delays on the fake clock, so the clock must be moved on before the
    // error finally comes out.
    EXPECT_THROW(runWithRetries(api.getByFacture(u"f1"_s)), ServerException);
    backend.on("GET", "/einvoice-emission/by-facture/f1", StandInResponse::empty(200));
    // An empty answer with status 200 is a reading error; it must not pass for an invoice without
    // a transmission.
    EXPECT_THROW(test::runTask(api.getByFacture(u"f1"_s)), JsonReadError);

    auto keep =
        scope().listen(emitControllerProvider, [](const AsyncValue<std::optional<EInvoiceEmission>>&) {});
    EmitController& controller = scope().notifier(emitControllerProvider);
    backend.on("POST", "/einvoice-emission/factures-b2b/f1/emit",
               StandInResponse::json(fixtures::emissionJson(u"e2"_s, u"EN_COURS"_s)));
    // The controller both returns the emission and keeps it in its state, where it is still found
    // two lines below.
    EXPECT_EQ(test::runTask(controller.emit(u"f1"_s)).id, u"e2"_s);
    // The invoice id is in the path, so the request has no body.
    EXPECT_TRUE(backend.lastRequest("POST", "/einvoice-emission/factures-b2b/f1/emit")->body.isEmpty());
    EXPECT_EQ(scope().read(emitControllerProvider).value()->id, u"e2"_s);
    backend.on("POST", "/einvoice-emission/factures-b2b/f1/emit",
               StandInResponse::json(QJsonObject{{"detail", "Facture non émise"}}, 409));
    // A refusal is reported twice: thrown to the caller, and kept in the state for whoever listens
    // to it.
    EXPECT_THROW(test::runTask(controller.emit(u"f1"_s)), ConflictException);
    EXPECT_TRUE(scope().read(emitControllerProvider).hasError());

    backend.on("POST", "/einvoice-emission/e1/refresh",
               StandInResponse::json(fixtures::emissionJson(u"e1"_s, u"ACCEPTEE"_s)));
    // Refreshing returns the whole emission with its new status, which replaces what the caller
    // held.
    EXPECT_EQ(test::runTask(api.refresh(u"e1"_s)).statut, EInvoiceEmissionStatut::acceptee);
}

TEST_F(ReceivablesApiTest, NoEstablishmentGivesNoEmissionsAndNoRequest) {
    // The list of emissions treats a missing establishment as nothing to show, whereas the balance
    // and the settings fail. In all three cases no request goes out.
    useResto(std::nullopt);
    auto keep = scope().listen(emissionsByRestoProvider, [](const AsyncValue<QList<EInvoiceEmission>>&) {});
    EXPECT_TRUE(test::runTask(scope().future(emissionsByRestoProvider)).isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace tavik::clients_pro
