// The operations' clients and notifiers over the stand-in back-end: the creation body and its
// refusals, the prospects' query and a vanished lead, a retry and a batch of the outbox, a wrong
// team code, and the publisher information's save.

#include "features/admin/data/admin_api.h"
#include "features/admin/data/admin_outbox_api.h"
#include "features/admin/resto_creation/state/resto_creation_controller.h"
#include "features/admin/state/admin_leads_actions_notifier.h"
#include "features/admin/state/admin_outbox_providers.h"
#include "features/admin/state/admin_providers.h"
#include "features/admin/state/admin_tavik_infos_save_notifier.h"
#include "features/admin/team/state/admin_team_actions_notifier.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// These tests drive the operations' notifiers directly, with no page opened: each scripts the
// back-end's answers, runs a notifier's task to its end, then checks the returned value, the state
// left behind and the request recorded. Refusals carry a code inside "detail", which the notifiers
// turn into a French message, while the "non" sent as the server's message is not what the tests
// expect to see. Where an action must refresh a list, the test first listens to its provider and
// waits for one request, so that a second one proves the reload.
StandInResponse opsError(int status, const QString& code) {
    return StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "non"}}}},
                                 status);
}

// A request that is complete but for the city, made of spaces, and the group, left unset. Both
// must be missing from the body sent.
CreateRestoWizardRequest opsCreation() {
    CreateRestoWizardRequest request;
    request.resto.nom = u"Chez Léa"_s;
    request.resto.adresse = u"3 rue Neuve"_s;
    request.resto.ville = u"  "_s;
    request.resto.codePostal = u"75011"_s;
    request.patron = {u"Léa"_s, u"Roy"_s, u"lea@chez-lea.fr"_s};
    return request;
}

class AdminOperationsApiTest : public test::StaffScreenTest {
  protected:
    // The base set-up runs first, then the session starts at a fixed date, so each test finds its
    // scope ready.
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }
};

TEST_F(AdminOperationsApiTest, TheCreationSendsOnlyWhatIsTypedAndMapsItsRefusals) {
    // One answer for each submit below, in the same order: email taken, unknown group, incomplete
    // success, full success. An extra submit in between would shift all the later ones.
    backend.onSequence("POST", "/admin/restos",
                       {opsError(409, u"USER_EMAIL_ALREADY_EXISTS"_s), opsError(404, u"GROUPE_NOT_FOUND"_s),
                        StandInResponse::json(QJsonObject{{"resto_id", "r9"},
                                                          {"patron_email", "lea@chez-lea.fr"},
                                                          {"patron_temporary_password", "Tmp-123"}}),
                        StandInResponse::json(QJsonObject{{"resto_id", "r9"},
                                                          {"patron_id", "u9"},
                                                          {"patron_email", "lea@chez-lea.fr"},
                                                          {"patron_temporary_password", "Tmp-123"}},
                                              201)});
    auto& wizard = scope().notifier(restoCreationControllerProvider);
    // The subscription is held to the end of the test, so the controller has a listener across the
    // four submits and its state can be followed from one to the next.
    const auto keep = scope().listen(restoCreationControllerProvider, [](const RestoCreationState&) {});

    EXPECT_FALSE(test::runTask(wizard.submit(opsCreation())));
    const QJsonObject body = backend.lastRequest("POST", "/admin/restos")->jsonObject();
    // QJsonObject gives its keys in alphabetical order, hence this list. The blank city is left
    // out, not sent as an empty string.
    EXPECT_EQ(body.value("resto").toObject().keys(), (QStringList{u"adresse"_s, u"code_postal"_s, u"nom"_s}));
    EXPECT_EQ(body.value("patron").toObject().value("email").toString(), u"lea@chez-lea.fr"_s);
    EXPECT_FALSE(body.contains("id_groupe"));
    // A taken email leads to the manager's step, but as a global message: no field is marked.
    EXPECT_EQ(wizard.state().step, RestoWizardStep::patron);
    EXPECT_TRUE(wizard.state().fieldErrors.isEmpty());
    EXPECT_EQ(wizard.state().globalError, u"Cet email patron est déjà utilisé par un autre compte."_s);

    // The spaces around the group are trimmed before sending. The unknown group then leads back to
    // the restaurant's step and marks the field itself, unlike the taken email.
    CreateRestoWizardRequest withGroup = opsCreation();
    withGroup.idGroupe = u" groupe-x "_s;
    EXPECT_FALSE(test::runTask(wizard.submit(withGroup)));
    EXPECT_EQ(backend.lastRequest("POST", "/admin/restos")->jsonObject().value("id_groupe"), u"groupe-x"_s);
    EXPECT_EQ(wizard.state().step, RestoWizardStep::resto);
    EXPECT_EQ(wizard.state().fieldErrors.value(u"idGroupe"_s), u"Ce groupe n'existe pas"_s);

    // An answer without "patron_id" is an unexpected error, the password never logged.
    EXPECT_FALSE(test::runTask(wizard.submit(opsCreation())));
    EXPECT_EQ(wizard.state().globalError, u"Une erreur est survenue, réessayez."_s);
    EXPECT_FALSE(wizard.state().result.has_value());

    // The same request now succeeds, and the message left by the previous failure must be gone
    // from the state.
    EXPECT_TRUE(test::runTask(wizard.submit(opsCreation())));
    EXPECT_EQ(wizard.state().step, RestoWizardStep::success);
    EXPECT_EQ(wizard.state().result->patronTemporaryPassword, u"Tmp-123"_s);
    EXPECT_FALSE(wizard.state().globalError.has_value());
    // A reset gives back a state equal to a new one, so the temporary password does not stay in
    // it.
    wizard.reset();
    EXPECT_EQ(wizard.state(), RestoCreationState{});
}

TEST_F(AdminOperationsApiTest, AValidationRefusalPicksTheStepOfItsFields) {
    struct CreationRefusalCase {
        QJsonArray errors;
        RestoWizardStep step;
        int fieldCount;
    };
    // The server names each faulty field by its place in the body.
    const auto fields = [](std::initializer_list<const char*> names) {
        // Builds one entry per name, placed under "body": "patron.email" gives the location
        // ["body", "patron.email"].
        QJsonArray detail;
        for (const char* name : names) {
            detail.append(
                QJsonObject{{"loc", QJsonArray{"body", QString::fromLatin1(name)}}, {"msg", "invalide"}});
        }
        return detail;
    };
    // The prefix decides the step. When both parts have faults, the restaurant's step wins, being
    // the earlier one, and both fields are still kept. An unknown name marks no field and ends on
    // the manager's step with the global message alone.
    const QList<CreationRefusalCase> cases{
        {fields({"patron.email"}), RestoWizardStep::patron, 1},
        {fields({"resto.code_postal", "patron.first_name"}), RestoWizardStep::resto, 2},
        {fields({"inconnu"}), RestoWizardStep::patron, 0},
    };
    auto& wizard = scope().notifier(restoCreationControllerProvider);
    const auto keep = scope().listen(restoCreationControllerProvider, [](const RestoCreationState&) {});
    for (const CreationRefusalCase& c : cases) {
        backend.on("POST", "/admin/restos", StandInResponse::json(QJsonObject{{"detail", c.errors}}, 422));
        EXPECT_FALSE(test::runTask(wizard.submit(opsCreation())));
        EXPECT_EQ(wizard.state().step, c.step);
        EXPECT_EQ(wizard.state().fieldErrors.size(), c.fieldCount);
        EXPECT_EQ(wizard.state().globalError, u"Certains champs sont invalides, vérifiez la saisie."_s);
        // Clearing between cases keeps one case's errors from being counted in the next, and
        // checks that both kinds of error go.
        wizard.clearErrors();
        EXPECT_TRUE(wizard.state().fieldErrors.isEmpty());
        EXPECT_FALSE(wizard.state().globalError.has_value());
    }
}

TEST_F(AdminOperationsApiTest, LeadsSendTheirQueryKeysAndAVanishedLeadReloadsTheList) {
    backend.on("GET", "/admin/leads",
               StandInResponse::json(QJsonObject{{"items", QJsonArray{}}, {"total_count", 0}}));
    backend.on("PATCH", "/admin/leads/l1", opsError(404, u"LEAD_NOT_FOUND"_s));
    AdminLeadsFilter filter;
    // The filter is built by chaining, and the result has to be assigned back to be used.
    filter =
        filter.withStatut(u"HANDLED"_s)
            .withPeriod(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(0, 0)))
            .withOffset(25);
    // Listening is what sends the first request, and keeps this filtered list watched for the
    // reload expected at the end.
    const auto watching = scope().listen(adminLeadsProvider(filter), [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/leads", 1));
    const test::RecordedRequest* sent = backend.lastRequest("GET", "/admin/leads");
    // The whole query is compared, order included. The dates lose their time of day, and the limit
    // of 25 is sent although the filter never set it.
    EXPECT_EQ(sent->query.toString(),
              u"statut=HANDLED&date_from=2026-03-01&date_to=2026-03-31&offset=25&limit=25"_s);

    auto& actions = scope().notifier(adminLeadsActionsProvider);
    const std::optional<QString> message = test::runTask(actions.setStatut(u"l1"_s, u"HANDLED"_s));
    // A lead that no longer exists is not left as an error state: the caller gets a message to
    // show and the notifier is idle again.
    EXPECT_EQ(message, u"Cette demande n'existe plus — la liste a été actualisée."_s);
    EXPECT_TRUE(actions.state().isIdle());
    // The key is "status" in this body, while the list's query says "statut".
    EXPECT_EQ(backend.lastRequest("PATCH", "/admin/leads/l1")->jsonObject(),
              (QJsonObject{{"status", "HANDLED"}}));
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/leads", 2));
}

TEST_F(AdminOperationsApiTest, ARetryComesBackPendingAndAnEmptyBatchProcessesNothing) {
    // An entry back to waiting still carries its three past tries and its last error, so neither
    // may be read as a failure of the retry.
    QJsonObject pending{{"id", "e1"},
                        {"source_type", "ACHAT"},
                        {"source_id", "a1"},
                        {"id_resto", "r1"},
                        {"status", "PENDING"},
                        {"retry_count", 3},
                        {"max_retries", 5},
                        {"created_at", "2026-12-15T10:05:00Z"},
                        {"last_error", "Compte 607 absent"}};
    backend.on("POST", "/admin/outbox/e1/retry", StandInResponse::json(pending));
    backend.on("POST", "/admin/outbox/process-batch",
               StandInResponse::json(QJsonObject{{"processed", 0}, {"succeeded", 0}, {"failed", 0}}));
    backend.on("GET", "/admin/outbox/stats",
               StandInResponse::json(QJsonObject{
                   {"pending", 1}, {"in_progress", 0}, {"done", 2}, {"failed", 0}, {"total", 3}}));
    // The counters are watched before the retry, so that their second request can only follow from
    // it.
    const auto stats = scope().listen(adminOutboxStatsProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/outbox/stats", 1));
    auto& actions = scope().notifier(adminOutboxActionsProvider);
    const AdminOutboxRelanceResultat retried = test::runTask(actions.relancer(u"e1"_s));
    ASSERT_TRUE(retried.entree.has_value());
    EXPECT_EQ(retried.entree->status, u"PENDING"_s);
    EXPECT_TRUE(actions.state().isIdle());
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/outbox/stats", 2));

    // A batch that found nothing to do is still a result, with zero processed, and not an error.
    // Its size of 25 goes in the query.
    const AdminOutboxLotResultat batch = test::runTask(actions.traiterLeLot());
    ASSERT_TRUE(batch.resultat.has_value());
    EXPECT_EQ(batch.resultat->processed, 0);
    EXPECT_EQ(backend.lastRequest("POST", "/admin/outbox/process-batch")->queryItem(u"batch_size"_s),
              u"25"_s);

    // The retry's route is replaced, and the same call now gives its refusal as text in the
    // result.
    backend.on("POST", "/admin/outbox/e1/retry", opsError(403, u"TAVIK_STAFF_REQUIRED"_s));
    EXPECT_EQ(test::runTask(actions.relancer(u"e1"_s)).erreur, u"Accès réservé à l'équipe Tavik."_s);
}

TEST_F(AdminOperationsApiTest, AWrongCodeReloadsTheTeamAndAnEmptyPhoneIsNotSent) {
    backend.on("GET", "/admin/team", StandInResponse::json(QJsonObject{{"members", QJsonArray{}}}));
    backend.on("POST", "/admin/team/requests/q1/confirm", opsError(400, u"ADMIN_TEAM_CODE_INVALID"_s));
    backend.on("POST", "/admin/team/requests", opsError(429, u"RATE_LIMITED"_s));
    const auto team = scope().listen(adminTeamProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/team", 1));
    auto& actions = scope().notifier(adminTeamActionsProvider);
    // The code comes first and the request's id second: "q1" goes into the path, "123456" into the
    // body. Swapped, both would still compile.
    EXPECT_EQ(test::runTask(actions.confirmRequest(u"123456"_s, u"q1"_s)), u"Code incorrect."_s);
    EXPECT_EQ(backend.lastRequest("POST", "/admin/team/requests/q1/confirm")->jsonObject(),
              (QJsonObject{{"code", "123456"}}));
    // A wrong code also reloads the team, not only a success.
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/team", 2));
    EXPECT_FALSE(actions.state().isBusy());

    // Neither the missing value nor the empty phone gives a key: only the email and the two names
    // are sent.
    EXPECT_EQ(test::runTask(actions.createRequest(u"a@b.fr"_s, u"A"_s, u"B"_s, std::nullopt, u""_s)),
              u"Trop de demandes en peu de temps — patientez avant de réessayer."_s);
    EXPECT_EQ(backend.lastRequest("POST", "/admin/team/requests")->jsonObject().keys(),
              (QStringList{u"email"_s, u"first_name"_s, u"last_name"_s}));
}

TEST_F(AdminOperationsApiTest, AForbiddenSaveKeepsItsGlobalMessageUntilAFieldChanges) {
    backend.on("PATCH", "/tavik-infos", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    auto& saving = scope().notifier(adminTavikInfosSaveNotifierProvider);
    AdminTavikInfos infos;
    // Ten digits, one too many: the check stops the save before any request, as the count of zero
    // shows.
    infos.editeur.siren = u"1234567890"_s;
    EXPECT_FALSE(test::runTask(saving.submit(infos)).has_value());
    EXPECT_EQ(saving.state().fieldErrors.value(u"siren"_s), u"SIREN : 9 caractères maximum"_s);
    EXPECT_EQ(backend.count("PATCH", "/tavik-infos"), 0);
    // Its spaces are not counted: ten digits in groups are still too many, nine are not.
    infos.editeur.siren = u"123 456 789 0"_s;
    EXPECT_FALSE(test::runTask(saving.submit(infos)).has_value());
    EXPECT_EQ(saving.state().fieldErrors.value(u"siren"_s), u"SIREN : 9 caractères maximum"_s);
    EXPECT_EQ(backend.count("PATCH", "/tavik-infos"), 0);
    // Eleven characters with the spaces but nine digits, so the check lets it through and the save
    // reaches the server's 403.
    infos.editeur.siren = u"123 456 789"_s;
    EXPECT_FALSE(test::runTask(saving.submit(infos)).has_value());
    EXPECT_EQ(saving.state().globalError, u"Action réservée au staff Tavik."_s);
    // The new attempt has dropped the SIREN error of the previous one, leaving only the global
    // message.
    EXPECT_TRUE(saving.state().fieldErrors.isEmpty());
    EXPECT_FALSE(saving.state().isSubmitting);
    // The message stays in the state until the errors are cleared explicitly.
    saving.clearErrors();
    EXPECT_FALSE(saving.state().globalError.has_value());
}

}  // namespace
}  // namespace tavik::admin
