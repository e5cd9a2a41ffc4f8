#include "api_test_fixture.h"

#include "core/api/api_providers.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/cfd_api.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/etablissements_api.h"
#include "core/api/services/media_api.h"
#include "core/api/services/offline_encaissement_api.h"
#include "core/api/services/permissions_api.h"
#include "core/api/services/resto_api.h"
#include "core/api/services/service_providers.h"
#include "core/api/services/session_caisse_notifier.h"
#include "core/api/services/terminal_api.h"
#include "core/api/services/users_api.h"
#include "core/offline/pending_sale.h"
#include "platform/state/provider_container.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// The API classes as the application reaches them: through their providers, over a client built
// by apiClientProvider for the stand-in back-end.
class ServicesTest : public ::testing::Test {
  public:
    ApiConfig testConfig() const {
        ApiConfig c;
        c.baseUrl = backend.baseUrl();
        return c;
    }

    StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InMemoryAuthTokenProvider> staff = std::make_shared<InMemoryAuthTokenProvider>();
    ProviderContainer container{
        {apiConfigProvider.overrideWithValue(testConfig()),
         clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
         authTokenProviderProvider.overrideWithValue(std::static_pointer_cast<AuthTokenProvider>(staff))}};

    AuthApi& auth() { return *container.read(authApiProvider); }
    UsersApi& users() { return *container.read(usersApiProvider); }
    EtablissementsApi& etablissements() { return *container.read(etablissementsApiProvider); }
    RestoApi& resto() { return *container.read(restoApiProvider); }
    ParametresFiscauxApi& fiscal() { return *container.read(parametresFiscauxApiProvider); }
    CaisseApi& caisse() { return *container.read(caisseApiProvider); }
    EncaissementApi& encaissement() { return *container.read(encaissementApiProvider); }
    TerminalApi& terminal() { return *container.read(terminalApiProvider); }
    MediaApi& media() { return *container.read(mediaApiProvider); }
    PermissionsApi& permissions() { return *container.read(permissionsApiProvider); }
};

// One call and the request it must send.
struct RequestCase {
    const char* name;
    const char* method;
    const char* path;  // as the back-end decodes it, below "/api"
    std::function<QCoro::Task<>(ServicesTest&)> call;
    const char* body;              // exact JSON text; nullptr: no body
    const char* query;             // exact encoded query; nullptr: none
    const char* answer = nullptr;  // "{}" when none; "" for an empty body
};

// The answers are read elsewhere: here every answer is a record the call accepts, or ignored.
const char* const kUser =
    R"({"id":"u1","first_name":"Léa","last_name":"Roux","role":"SERVEUR","is_active":true})";
const char* const kSession =
    R"({"id":"s1","id_resto":"r1","id_device":"d1","id_user_ouverture":"u1","statut":"OUVERTE",)"
    R"("ouverte_at":"2025-03-05T08:00:00Z","fond_ouverture":100})";

const QList<RequestCase>& requestCases() {
    static const QList<RequestCase> cases = {
        {"loginUser", "POST", "/auth/login",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.auth().loginUser(QStringLiteral("a@b.fr"), QStringLiteral("pw"));
         },
         R"({"email":"a@b.fr","password":"pw"})", nullptr, R"({"access_token":"a","refresh_token":"r"})"},
        {"loginDevice", "POST", "/auth/device/login",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.auth().loginDevice(QStringLiteral("C1"), QStringLiteral("s"));
         },
         R"({"code":"C1","device_secret":"s"})", nullptr, nullptr},
        {"loginPin", "POST", "/auth/device/pin-login",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().loginPin(QStringLiteral("1234")); },
         R"({"pin_code":"1234"})", nullptr, nullptr},
        {"refreshToken", "POST", "/auth/refresh-token",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().refreshToken(QStringLiteral("r")); },
         R"({"refresh_token":"r"})", nullptr, R"({"access_token":"a","refresh_token":"r2"})"},
        {"renewDeviceToken", "POST", "/auth/device/renew-token",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().renewDeviceToken(); }, nullptr, nullptr,
         nullptr},
        {"renewOperatorToken", "POST", "/auth/device/renew-operator-token",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().renewOperatorToken(QStringLiteral("op")); },
         R"({"access_token":"op"})", nullptr, ""},
        {"getCurrentOperator", "GET", "/auth/device/current-operator",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().getCurrentOperator(); }, nullptr, nullptr,
         R"({"has_active_operator":false})"},
        {"touchSession", "POST", "/auth/device/touch-session",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().touchSession(); }, nullptr, nullptr, ""},
        {"logoutPin", "DELETE", "/auth/device/pin-logout",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().logoutPin(); }, nullptr, nullptr, ""},
        {"logoutUser", "DELETE", "/auth/logout",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().logoutUser(QStringLiteral("r")); },
         R"({"refresh_token":"r"})", nullptr, ""},
        {"me", "GET", "/users/me", [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().me(); }, nullptr,
         nullptr, kUser},
        {"forgotPassword", "POST", "/auth/forgot-password",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.auth().forgotPassword(QStringLiteral("a@b.fr")); },
         R"({"email":"a@b.fr"})", nullptr, "OK"},
        {"updateMe", "PATCH", "/users/me",
         [](ServicesTest& t) -> QCoro::Task<> {
             const UpdateMeRequest request{QStringLiteral("Léa"), QStringLiteral("Roux"), std::nullopt};
             co_await t.users().updateMe(request);
         },
         R"({"first_name":"Léa","last_name":"Roux","email":null})", nullptr, kUser},
        {"changeMyPassword", "PATCH", "/users/me/change-password",
         [](ServicesTest& t) -> QCoro::Task<> {
             const ChangeMyPasswordRequest request{QStringLiteral("old"), QStringLiteral("new")};
             co_await t.users().changeMyPassword(request);
         },
         R"({"current_password":"old","new_password":"new"})", nullptr, kUser},
        {"changeMyPin", "PATCH", "/users/me/change-pin",
         [](ServicesTest& t) -> QCoro::Task<> {
             const ChangeMyPinRequest request{QStringLiteral("1111"), QStringLiteral("2222")};
             co_await t.users().changeMyPin(request);
         },
         R"({"current_pin":"1111","new_pin":"2222"})", nullptr, kUser},
        {"getMesEtablissements", "GET", "/me/etablissements",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.etablissements().getMesEtablissements(); },
         nullptr, nullptr},
        {"switchEtablissement", "POST", "/me/switch-etablissement",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.etablissements().switchEtablissement(QStringLiteral("r2"));
         },
         R"({"resto_id":"r2"})", nullptr,
         R"({"user":{"id":"u1","first_name":"L","last_name":"R","role":"PATRON","is_active":true},)"
         R"("resto_id":"r2","role":"PATRON"})"},
        {"getById", "GET", "/restos/r 1",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.resto().getById(QStringLiteral("r 1")); }, nullptr,
         nullptr, R"({"id":"r 1","nom":"N","adresse":"A","is_open":true,"is_active":true})"},
        {"setOnlineOrdering off", "PATCH", "/restos/r1/online-ordering",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.resto().setOnlineOrdering(QStringLiteral("r1"), false, QStringLiteral("Travaux"));
         },
         R"({"online_ordering_enabled":false,"online_ordering_disabled_reason":"Travaux"})", nullptr,
         R"({"id":"r1","nom":"N","adresse":"A","is_open":true,"is_active":true})"},
        {"setOnlineOrdering on drops the reason", "PATCH", "/restos/r1/online-ordering",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.resto().setOnlineOrdering(QStringLiteral("r1"), true, QStringLiteral("Travaux"));
         },
         R"({"online_ordering_enabled":true,"online_ordering_disabled_reason":null})", nullptr,
         R"({"id":"r1","nom":"N","adresse":"A","is_open":true,"is_active":true})"},
        {"updateTauxTvaParDefaut decimal", "PATCH", "/parametres-fiscaux/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.fiscal().updateTauxTvaParDefaut(QStringLiteral("r1"), QStringLiteral(" 5.5 "));
         },
         R"({"taux_tva_par_defaut":5.5})", nullptr, nullptr},
        {"updateTauxTvaParDefaut integer", "PATCH", "/parametres-fiscaux/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.fiscal().updateTauxTvaParDefaut(QStringLiteral("r1"), QStringLiteral("20"));
         },
         R"({"taux_tva_par_defaut":20})", nullptr, nullptr},
        {"updateRegimeTva", "PATCH", "/parametres-fiscaux/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.fiscal().updateRegimeTva(QStringLiteral("r1"), RegimeTva::reelNormalMensuel);
         },
         R"({"regime_tva":"REEL_NORMAL_MENSUEL"})", nullptr, nullptr},
        {"updateExigibiliteTva", "PATCH", "/parametres-fiscaux/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.fiscal().updateExigibiliteTva(QStringLiteral("r1"), ExigibiliteTva::debits);
         },
         R"({"exigibilite_tva":"DEBITS"})", nullptr, nullptr},
        {"getOpenSessionForDevice", "GET", "/caisse/sessions/open/by-device",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().getOpenSessionForDevice(QStringLiteral("d1"), QStringLiteral("r1"));
         },
         nullptr, "id_resto=r1&id_device=d1", ""},
        {"openSession", "POST", "/caisse/sessions/ouvrir",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().openSession(QStringLiteral("d1"), QStringLiteral("r1"), 0, 150.5);
         },
         R"({"id_resto":"r1","id_device":"d1","fond_ouverture":150.5,"comptage_ouverture":0.0})", nullptr,
         kSession},
        {"closeSession", "POST", "/caisse/sessions/s1/fermer",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().closeSession(QStringLiteral("s1"), 98.2, std::nullopt);
         },
         R"({"comptage_fermeture":98.2,"commentaire":null})", nullptr, nullptr},
        {"createTicketZFromSession", "POST", "/ticket-z/from-session/s1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().createTicketZFromSession(QStringLiteral("s1"));
         },
         "{}", nullptr, R"({"id":"z1"})"},
        {"getCashPendingPayments", "GET", "/caisse/cash-pending/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().getCashPendingPayments(QStringLiteral("r1"));
         },
         nullptr, "limit=200", ""},
        {"enregistrerMouvementManuel", "POST", "/caisse/mouvements/manuel",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().enregistrerMouvementManuel(QStringLiteral("d1"), QStringLiteral("r1"),
                                                            QStringLiteral("Monnaie"),
                                                            QStringLiteral("APPORT"), 20);
         },
         R"({"id_resto":"r1","id_device":"d1","type":"APPORT","montant":20.0,"motif":"Monnaie"})", nullptr,
         nullptr},
        {"dropCash", "POST", "/caisse/sessions/s1/drop-cash",
         [](ServicesTest& t) -> QCoro::Task<> {
             const QStringList ids{QStringLiteral("p1")};
             co_await t.caisse().dropCash(ids, QStringLiteral("s1"));
         },
         R"({"paiement_ids":["p1"]})", nullptr, ""},
        {"listSessionsSansTicketZ", "GET", "/ticket-z/sessions-sans-z/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().listSessionsSansTicketZ(QStringLiteral("r1"));
         },
         nullptr, "offset=0&limit=100", "[]"},
        {"getSession", "GET", "/caisse/sessions/s1",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.caisse().getSession(QStringLiteral("s1")); },
         nullptr, nullptr, kSession},
        {"listHistoriqueSessions filtered", "GET", "/caisse/sessions/historique/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().listHistoriqueSessions(QStringLiteral("r1"), QStringLiteral("FERMEE"),
                                                        QStringLiteral("2025-03-01"),
                                                        QStringLiteral("2025-03-31"), 50);
         },
         nullptr, "statut=FERMEE&date_debut=2025-03-01&date_fin=2025-03-31&offset=50&limit=50",
         R"({"items":[],"total_count":12.0,"offset":50,"limit":50})"},
        {"listHistoriqueSessions unfiltered", "GET", "/caisse/sessions/historique/by-resto/r1",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.caisse().listHistoriqueSessions(QStringLiteral("r1"), QString(), std::nullopt,
                                                        std::nullopt, 0);
         },
         nullptr, "offset=0&limit=50", R"({"items":[],"total_count":0,"offset":0,"limit":50})"},
        {"getBillOverview without table", "GET", "/contenir/bill-overview/",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.encaissement().getBillOverview(QStringLiteral("c1"), QStringLiteral("r1"),
                                                       std::nullopt);
         },
         nullptr, "commande_id=c1&id_resto=r1&id_table"},
        {"startPaymentSession", "POST", "/payment-sessions/",
         [](ServicesTest& t) -> QCoro::Task<> {
             PaymentSessionRequest request;
             request.idTable = QStringLiteral("t1");
             request.idCommande = QStringLiteral("c1");
             request.lineIds = {QStringLiteral("l1"), QStringLiteral("l2")};
             request.paymentMethod = QStringLiteral("ESPECES");
             co_await t.encaissement().startPaymentSession(request);
         },
         R"({"id_table":"t1","id_commande":"c1","line_ids":["l1","l2"],"payment_method":"ESPECES",)"
         R"("started_from_device_id":"","origin":"ETABLISSEMENT","lock_duration_seconds":300,"client_pro_id":"",)"
         R"("consommateur_pro_id":""})",
         nullptr},
        {"createPaiement", "POST", "/paiements/",
         [](ServicesTest& t) -> QCoro::Task<> {
             CreatePaiementRequest request = CreatePaiementRequest::forSession(
                 {QStringLiteral("ps1"), QStringLiteral("c1"), QStringLiteral("t1")});
             request.idResto = QStringLiteral("r1");
             request.typePaiement = QStringLiteral("ESPECES");
             request.sendToKds = true;
             request.idempotencyKey = QStringLiteral("k-1");
             co_await t.encaissement().createPaiement(request);
         },
         R"({"payment_session_id":"ps1","id_commande":"c1","id_table":"t1","id_resto":"r1","id_device":"",)"
         R"("type_paiement":"ESPECES","send_to_kds":true,"from_comptoir":true,"pourboire_montant":0.0,)"
         R"("from_staff_addition":false,"idempotency_key":"k-1"})",
         nullptr, R"({"id_paiement":"p1"})"},
        {"posDrawerPrintAddition defaults", "POST", "/pos/print-ticket",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.encaissement().posDrawerPrintAddition(true, QStringLiteral("d1"), false);
         },
         R"({"device_id":"d1","kind":"ADDITION","from_comptoir":true,"open_drawer":false,"do_print":true})",
         nullptr},
        {"posDrawerPrintAddition with ids", "POST", "/pos/print-ticket",
         [](ServicesTest& t) -> QCoro::Task<> {
             PrintTicketOptions options;
             options.paiementId = QString();
             options.commandeId = QStringLiteral("c1");
             options.kind = QStringLiteral("PRE_ADDITION");
             options.fromComptoir = false;
             co_await t.encaissement().posDrawerPrintAddition(false, QStringLiteral("d1"), true, options);
         },
         R"({"device_id":"d1","kind":"PRE_ADDITION","paiement_id":"","commande_id":"c1","from_comptoir":false,)"
         R"("open_drawer":true,"do_print":false})",
         nullptr},
        {"openDrawer", "POST", "/pos/open-drawer",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.encaissement().openDrawer(QStringLiteral("d1"), QStringLiteral("OUVERTURE_SESSION"));
         },
         R"({"device_id":"d1","reason":"OUVERTURE_SESSION"})", nullptr},
        {"fetchConnectionToken", "POST", "/terminal/connection-token",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.terminal().fetchConnectionToken(); }, nullptr,
         nullptr, R"({"location_id":"tml_1","secret":"pst_1"})"},
        {"getSettings", "GET", "/terminal/restos/r1/settings",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.terminal().getSettings(QStringLiteral("r1")); },
         nullptr, nullptr,
         R"({"tap_to_pay_enabled":true,"onboarding_completed":true,"location_created":true,"stripe_test_mode":false})"},
        {"updateSettings", "PUT", "/terminal/restos/r1/settings",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.terminal().updateSettings(QStringLiteral("r1"), false);
         },
         R"({"tap_to_pay_enabled":false})", nullptr,
         R"({"tap_to_pay_enabled":false,"onboarding_completed":true,"location_created":true,"stripe_test_mode":false})"},
        {"createPaymentIntent", "POST", "/terminal/payment-intents",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.terminal().createPaymentIntent(QStringLiteral("k-2"), QStringLiteral("ps1"));
         },
         R"({"payment_session_id":"ps1","idempotency_key":"k-2"})", nullptr,
         R"({"payment_session_id":"ps1","payment_intent_id":"pi_1","client_secret":"cs","amount":1250.0,"currency":"eur"})"},
        {"confirm", "POST", "/terminal/confirm",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.terminal().confirm(std::nullopt, QStringLiteral("pi_1"), true);
         },
         R"({"payment_intent_id":"pi_1","send_to_kds":true,"id_device":null})", nullptr,
         R"({"id_paiement":"p2"})"},
        {"cancelPaymentSession default reason", "PATCH", "/payment-sessions/ps1/cancel",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.terminal().cancelPaymentSession(QStringLiteral("ps1"));
         },
         R"({"payment_session_id":"ps1","reason":"Paiement Tap to Pay annulé"})", nullptr},
        {"getCatalog", "GET", "/permissions/catalog",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.permissions().getCatalog(); }, nullptr, nullptr,
         R"({"modules":[]})"},
        {"getMyEffective", "GET", "/permissions/me",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.permissions().getMyEffective(); }, nullptr,
         nullptr,
         R"({"user":{"id":"u1","first_name":"L","last_name":"R","role":"SERVEUR"},"permissions":[]})"},
        {"getRoles", "GET", "/permissions/roles",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.permissions().getRoles(); }, nullptr, nullptr,
         "[]"},
        {"getUsersOverrides", "GET", "/permissions/users-overrides",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.permissions().getUsersOverrides(); }, nullptr,
         nullptr, "[]"},
        {"upsertRolePermission for the floor manager", "PUT", "/permissions/roles",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.permissions().upsertRolePermission(true, QStringLiteral("order.cancel"),
                                                           UserRole::respSalle);
         },
         R"({"role":"RESP_SALLE","permission_code":"order.cancel","allowed":true})", nullptr, ""},
        {"upsertUserOverride", "PUT", "/permissions/users",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.permissions().upsertUserOverride(false, QStringLiteral("u1"),
                                                         QStringLiteral("refund.create"));
         },
         R"({"id_user":"u1","permission_code":"refund.create","allowed":false})", nullptr, ""},
        {"deleteUserOverride", "DELETE", "/permissions/users",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.permissions().deleteUserOverride(QStringLiteral("u 1"),
                                                         QStringLiteral("refund.create"));
         },
         nullptr, "id_user=u%201&permission_code=refund.create", ""},
        {"deleteImage with both", "DELETE", "/media/images/",
         [](ServicesTest& t) -> QCoro::Task<> {
             co_await t.media().deleteImage(QStringLiteral("https://m.tavik.fr/a b.png"),
                                            QStringLiteral("img/a.png"));
         },
         nullptr, "url=https%3A%2F%2Fm.tavik.fr%2Fa%20b.png&path=img%2Fa.png", ""},
        {"deleteImage with nothing", "DELETE", "/media/images/",
         [](ServicesTest& t) -> QCoro::Task<> { co_await t.media().deleteImage(std::nullopt); }, nullptr,
         nullptr, ""},
    };
    return cases;
}

TEST_F(ServicesTest, EachCallSendsItsRequest) {
    for (const RequestCase& c : requestCases()) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        const QByteArray answer = c.answer != nullptr ? QByteArray(c.answer) : QByteArray("{}");
        backend.on(c.method, QString::fromUtf8(c.path),
                   answer.isEmpty() ? StandInResponse::empty(200)
                   : answer.startsWith('{') || answer.startsWith('[')
                       ? StandInResponse::jsonText(answer)
                       : StandInResponse::text(QString::fromUtf8(answer)));

        try {
            runTask(c.call(*this));
        } catch (const JsonReadError&) {
            // Some answers here are not full records: only the request matters.
        }

        ASSERT_EQ(backend.requests().size(), 1);
        const RecordedRequest& sent = backend.requests().first();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.apiPath, QString::fromUtf8(c.path));
        EXPECT_TRUE(sent.scripted);
        if (c.body == nullptr) {
            EXPECT_TRUE(sent.body.isEmpty()) << sent.body.toStdString();
        } else {
            EXPECT_EQ(sent.body, c.body);
        }
        const qsizetype q = sent.target.indexOf('?');
        EXPECT_EQ(q < 0 ? QByteArray() : sent.target.mid(q + 1), QByteArray(c.query));
    }
}

}  // namespace

namespace {

TEST_F(ServicesTest, APasswordChangeGivesTokensOnlyWhenBothAreThere) {
    const char* user = R"("id":"u1","first_name":"L","last_name":"R","role":"SERVEUR","is_active":true)";
    backend.onSequence(
        "PATCH", "/users/me/change-password",
        {StandInResponse::jsonText(QByteArray("{") + user + "}"),
         StandInResponse::jsonText(QByteArray("{") + user + R"(,"access_token":"","refresh_token":"r"})"),
         StandInResponse::jsonText(QByteArray("{") + user + R"(,"access_token":"a","refresh_token":"r"})")});
    const ChangeMyPasswordRequest request{QStringLiteral("old"), QStringLiteral("new")};

    const ChangedPassword alone = runTask(users().changeMyPassword(request));
    const ChangedPassword emptyAccess = runTask(users().changeMyPassword(request));
    const ChangedPassword both = runTask(users().changeMyPassword(request));

    EXPECT_EQ(alone.user.id, QStringLiteral("u1"));
    EXPECT_FALSE(alone.jetons);
    EXPECT_FALSE(emptyAccess.jetons);
    ASSERT_TRUE(both.jetons);
    EXPECT_EQ(both.jetons->accessToken, QStringLiteral("a"));
    EXPECT_EQ(both.jetons->refreshToken, QStringLiteral("r"));
}

TEST_F(ServicesTest, OperatorRenewalAndTouchAcceptAnEmptyAnswer) {
    const QByteArray session =
        R"({"id":"os1","device_id":"d1","user_id":"u1","id_resto":"r1",)"
        R"("started_at":"2025-03-05T08:00:00Z","last_activity_at":"2025-03-05T08:10:00Z",)"
        R"("expires_at":"2025-03-05T16:00:00Z"})";
    backend.onSequence("POST", "/auth/device/renew-operator-token",
                       {StandInResponse::empty(200),
                        StandInResponse::jsonText(R"({"access_token":"op2","session":)" + session + "}")});
    backend.onSequence("POST", "/auth/device/touch-session",
                       {StandInResponse::empty(204), StandInResponse::jsonText(session)});

    EXPECT_FALSE(runTask(auth().renewOperatorToken(QStringLiteral("op1"))));
    const auto renewed = runTask(auth().renewOperatorToken(QStringLiteral("op1")));
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->accessToken, QStringLiteral("op2"));
    EXPECT_EQ(renewed->session.id, QStringLiteral("os1"));
    EXPECT_FALSE(runTask(auth().touchSession()));
    EXPECT_EQ(runTask(auth().touchSession())->deviceId, QStringLiteral("d1"));
    // A record that is required does not accept an empty answer.
    backend.on("GET", "/users/me", StandInResponse::empty(200));
    EXPECT_THROW(runTask(auth().me()), JsonReadError);
}

TEST_F(ServicesTest, SignInNeverCarriesAStoredSessionsToken) {
    staff->setAccessToken(QStringLiteral("stored"));
    backend.on("POST", "/auth/login",
               StandInResponse::jsonText(R"({"access_token":"a","refresh_token":"r"})"));

    const TokenPair tokens = runTask(auth().loginUser(QStringLiteral("a@b.fr"), QStringLiteral("pw")));

    EXPECT_EQ(tokens.accessToken, QStringLiteral("a"));
    EXPECT_FALSE(backend.lastRequest()->hasHeader("Authorization"));
}

struct EtablissementsCase {
    const char* answer;
    bool reads;
    int count;
    bool group;
    std::optional<qint64> nbEtablissements;
};

TEST_F(ServicesTest, ReadsTheEstablishmentsOfTheUser) {
    const EtablissementsCase cases[] = {
        {"{}", true, 0, false, std::nullopt},
        {R"({"etablissements":null,"groupe":null})", true, 0, false, std::nullopt},
        {R"({"etablissements":[{"resto_id":"r1","nom":"A","role":"GERANT_INCONNU","is_active":true}],)"
         R"("groupe":{"id":"g","nom":"G","nb_etablissements":3.0}})",
         true, 1, true, 3},
        {R"({"etablissements":[{"resto_id":"r1","nom":"A","role":"PATRON"}]})", false, 0, false,
         std::nullopt},
        {R"({"etablissements":[1]})", false, 0, false, std::nullopt},
    };
    for (const EtablissementsCase& c : cases) {
        SCOPED_TRACE(c.answer);
        backend.on("GET", "/me/etablissements", StandInResponse::jsonText(c.answer));
        if (!c.reads) {
            EXPECT_THROW(runTask(etablissements().getMesEtablissements()), JsonReadError);
            continue;
        }
        const MesEtablissements mine = runTask(etablissements().getMesEtablissements());
        EXPECT_EQ(mine.etablissements.size(), c.count);
        EXPECT_EQ(mine.groupe.has_value(), c.group);
        if (c.group) {
            EXPECT_EQ(mine.groupe->nbEtablissements, c.nbEtablissements);
            EXPECT_FALSE(mine.groupe->monRoleGroupe);
        }
        if (c.count > 0) {
            EXPECT_EQ(mine.etablissements[0].role, UserRole::unknown);
            EXPECT_FALSE(mine.etablissements[0].ville);
        }
        EXPECT_EQ(mesEtablissementsFromJson(toJson(mine)), mine);
    }
}

TEST_F(ServicesTest, ASwitchRefusalReachesTheCallerAsItsAppException) {
    backend.on(
        "POST", "/me/switch-etablissement",
        StandInResponse::jsonText(R"({"detail":{"code":"SWITCH_SANS_LIEN","message":"Aucun lien"}})", 403));

    try {
        runTask(etablissements().switchEtablissement(QStringLiteral("r9")));
        FAIL() << "no exception";
    } catch (const AppException& e) {
        EXPECT_EQ(e.code(), QString::fromLatin1(kSwitchSansLien));
        EXPECT_EQ(e.message(), QStringLiteral("Aucun lien"));
    }
    const SwitchEtablissementDesynchronise uncertain(std::make_exception_ptr(NotFoundException()));
    EXPECT_EQ(uncertain.toString(),
              QStringLiteral("SwitchEtablissementDesynchronise: AppException(404): Ressource introuvable."));
}

TEST_F(ServicesTest, AnUnreadableRateSendsNothing) {
    EXPECT_THROW(runTask(fiscal().updateTauxTvaParDefaut(QStringLiteral("r1"), QStringLiteral("cinq"))),
                 InvalidRateText);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ServicesTest, CashSessionAnswers) {
    backend.onSequence("GET", "/caisse/sessions/open/by-device",
                       {StandInResponse::empty(200), StandInResponse::jsonText("[]")});
    backend.on("GET", "/caisse/cash-pending/by-resto/r1", StandInResponse::empty(200));
    backend.on("POST", "/caisse/sessions/s1/fermer",
               StandInResponse::jsonText(QByteArray(R"({"session":)") + kSession +
                                         R"(,"ticket_z":null,"ticket_z_error":"Imprimante absente"})"));

    EXPECT_FALSE(runTask(caisse().getOpenSessionForDevice(QStringLiteral("d1"), QStringLiteral("r1"))));
    EXPECT_THROW(runTask(caisse().getOpenSessionForDevice(QStringLiteral("d1"), QStringLiteral("r1"))),
                 JsonReadError);
    EXPECT_TRUE(runTask(caisse().getCashPendingPayments(QStringLiteral("r1"))).isEmpty());
    const CloseSessionCaisseResponse closed =
        runTask(caisse().closeSession(QStringLiteral("s1"), 10, QStringLiteral("ok")));
    EXPECT_FALSE(closed.ticketZ);
    EXPECT_EQ(closed.ticketZError, QStringLiteral("Imprimante absente"));
    EXPECT_EQ(closed.session.mouvements.size(), 0);
}

TEST_F(ServicesTest, TheNotifierHoldsTheSessionUntilCleared) {
    const NotifierProvider<SessionCaisseNotifier> sessionProvider{"sessionCaisseTestProvider"};
    EXPECT_FALSE(container.read(sessionProvider));
    SessionCaisse session;
    session.id = QStringLiteral("s1");

    container.notifier(sessionProvider).setSession(session);
    EXPECT_EQ(container.read(sessionProvider)->id, QStringLiteral("s1"));
    container.notifier(sessionProvider).clear();
    EXPECT_FALSE(container.read(sessionProvider));
}

struct RefusalCase {
    const char* name;
    const char* code;
    const char* extra;  // nullptr: none
    std::optional<QStringList> sessions;
};

TEST(PaymentRefusal, TellsTheSessionsThatMayBeCancelled) {
    const RefusalCase cases[] = {
        {"cancellable", "PAYMENT_LINES_LOCKED",
         R"({"annulation_possible":true,"payment_session_ids":["a",2,"b"]})",
         QStringList{QStringLiteral("a"), QStringLiteral("b")}},
        {"not cancellable", "PAYMENT_LINES_LOCKED",
         R"({"annulation_possible":false,"payment_session_ids":["a"]})", std::nullopt},
        {"no flag", "PAYMENT_LINES_LOCKED", R"({"payment_session_ids":["a"]})", std::nullopt},
        {"flag as text", "PAYMENT_LINES_LOCKED",
         R"({"annulation_possible":"true","payment_session_ids":["a"]})", std::nullopt},
        {"empty list", "PAYMENT_LINES_LOCKED", R"({"annulation_possible":true,"payment_session_ids":[]})",
         std::nullopt},
        {"no string", "PAYMENT_LINES_LOCKED",
         R"({"annulation_possible":true,"payment_session_ids":[1,null]})", std::nullopt},
        {"not a list", "PAYMENT_LINES_LOCKED", R"({"annulation_possible":true,"payment_session_ids":"a"})",
         std::nullopt},
        {"other code", "OTHER", R"({"annulation_possible":true,"payment_session_ids":["a"]})", std::nullopt},
        {"no extra", "PAYMENT_LINES_LOCKED", nullptr, std::nullopt},
    };
    for (const RefusalCase& c : cases) {
        const ConflictException refusal(
            std::nullopt, AppErrorDetails{QString::fromLatin1(c.code), nullptr,
                                          c.extra ? std::optional(Json::parse(c.extra)) : std::nullopt});
        EXPECT_EQ(sessionsAnnulablesDuRefus(refusal), c.sessions) << c.name;
    }
}

TEST_F(ServicesTest, UploadsAnImageAsOneFilePart) {
    backend.on("POST", "/media/images/",
               StandInResponse::jsonText(
                   R"({"url":"https://m/x.png","path":"img/x.png","filename":"x.png","size":4.0})", 201));
    const QByteArray png("\x89PNG", 4);

    const MediaUpload uploaded =
        runTask(media().uploadImage(png, QStringLiteral("photo.png"), QStringLiteral("image/png; q=1")));
    runTask(media().uploadImage(png, QStringLiteral("menu.png")));

    EXPECT_EQ(uploaded.path, QStringLiteral("img/x.png"));
    EXPECT_EQ(uploaded.size, 4);
    const QList<RecordedRequest> sent = backend.requests("POST", "/media/images/");
    ASSERT_EQ(sent.size(), 2);
    const QList<test::MultipartPart> typed = sent[0].multipart();
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(typed[0].name, QStringLiteral("file"));
    EXPECT_EQ(typed[0].fileName, QStringLiteral("photo.png"));
    EXPECT_EQ(typed[0].contentType, "image/png; q=1");
    EXPECT_EQ(typed[0].body, png);
    EXPECT_TRUE(sent[1].multipart()[0].contentType.isEmpty());
}

TEST_F(ServicesTest, AnUnreadableMimeTypeSendsNothing) {
    for (const char* mime : {"png", "image/", "image/png; q", "image png", "image/png\r\nX: 1"}) {
        EXPECT_THROW(runTask(media().uploadImage("x", QStringLiteral("a.png"), QString::fromLatin1(mime))),
                     InvalidMimeType)
            << mime;
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ServicesTest, TheCustomerDisplaySwallowsAndReportsItsFailures) {
    backend.on("POST", "/cfd/snapshot", StandInResponse::empty(500));
    QStringList reported;
    CfdApi cfd(container.read(apiClientProvider),
               [&](const std::exception_ptr& error, const QString& logName, const QString& message) {
                   try {
                       std::rethrow_exception(error);
                   } catch (const ServerException&) {
                       reported.append(logName + u' ' + message);
                   }
               });
    const Json snapshot = Json::object({{"mode", "cart"}});

    EXPECT_NO_THROW(runTask(cfd.postSnapshot(snapshot)));
    EXPECT_EQ(reported,
              QStringList{QStringLiteral("tavik.cfd CfdApi.postSnapshot: publication CFD échouée (avalée)")});
    EXPECT_EQ(backend.lastRequest()->body, R"({"mode":"cart"})");
}

}  // namespace

namespace {

TEST_F(ServicesTest, ReplaysAnOfflineSaleWithOnlyTheKeysItHas) {
    backend.on("POST", "/pos/offline-encaissement",
               StandInResponse::jsonText(R"({"numero_ticket_addition":"T-12","status":"SEALED"})"));
    OfflineOutboxEntry settle = test::pendingSale(QStringLiteral("k-9"));
    settle.kind = OfflineKind::settleOrder;
    settle.capturedAt = QDateTime(QDate(2025, 3, 5), QTime(9, 30), Qt::OffsetFromUTC, 3600);
    settle.pourboireMontant = 1.5;
    settle.idCommande = QStringLiteral("c1");
    settle.lineIds = QStringList();
    OfflineOutboxEntry sale = settle;
    sale.kind = OfflineKind::newSale;
    sale.idCommande.reset();
    sale.lineIds.reset();
    sale.idDevice = QStringLiteral("d1");
    sale.idTable = QStringLiteral("t1");
    sale.items = {Json::object({{"produit_id", "p1"}, {"quantite", 2}})};
    OfflineEncaissementApi& api = *container.read(offlineEncaissementApiProvider);

    const Json answer = runTask(api.drain(settle));
    runTask(api.drain(sale));

    EXPECT_EQ(answer["numero_ticket_addition"].toString(), QStringLiteral("T-12"));
    const QList<RecordedRequest> sent = backend.requests("POST", "/pos/offline-encaissement");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].body,
              R"({"idempotency_key":"k-9","kind":"SETTLE_ORDER","id_resto":"r1","type_paiement":"ESPECES",)"
              R"("captured_at":"2025-03-05T08:30:00.000Z","pourboire_montant":1.5,"id_commande":"c1",)"
              R"("line_ids":[]})");
    EXPECT_EQ(sent[1].body,
              R"({"idempotency_key":"k-9","kind":"NEW_SALE","id_resto":"r1","type_paiement":"ESPECES",)"
              R"("captured_at":"2025-03-05T08:30:00.000Z","pourboire_montant":1.5,"id_device":"d1",)"
              R"("id_table":"t1","items":[{"produit_id":"p1","quantite":2}]})");
}

}  // namespace

namespace {

TEST_F(ServicesTest, ReadsTheEffectivePermissionsAndTheRoleGrants) {
    backend.onSequence(
        "GET", "/permissions/me",
        {StandInResponse::jsonText(
             R"({"user":{"id":"u1","first_name":"L","last_name":"R","role":"SOMMELIER"},"permissions":[)"
             R"({"permission_code":"order.cancel","allowed":true,"source":"ROLE_DEFAULT","role_allowed":true},)"
             R"({"permission_code":"refund.create","allowed":false,"source":"USER_OVERRIDE",)"
             R"("role_allowed":true,"user_override_allowed":false},)"
             R"({"permission_code":"later.added","allowed":true,"source":"NONE"}]})"),
         StandInResponse::jsonText(
             R"({"user":{"id":"u1","first_name":"L","last_name":"R","role":"SERVEUR"},"permissions":[)"
             R"({"permission_code":"order.cancel","allowed":true,"source":"SOMEWHERE"}]})"),
         StandInResponse::jsonText(
             R"({"user":{"id":"u1","first_name":"L","last_name":"R","role":"SERVEUR"}})")});
    backend.on("GET", "/permissions/roles",
               StandInResponse::jsonText(R"([{"role":"SOMMELIER","permissions":[)"
                                         R"({"permission_code":"order.cancel","allowed":true}]}])"));
    backend.on("PUT", "/permissions/roles", StandInResponse::empty(204));

    const UserEffectivePermissions mine = runTask(permissions().getMyEffective());
    EXPECT_EQ(mine.user.role, UserRole::unknown);
    EXPECT_FALSE(mine.user.idResto);
    ASSERT_EQ(mine.permissions.size(), 3);
    EXPECT_EQ(mine.permissions[0].source, EffectivePermissionSource::roleDefault);
    EXPECT_FALSE(mine.permissions[0].userOverrideAllowed);
    EXPECT_EQ(mine.permissions[1].userOverrideAllowed, false);
    EXPECT_EQ(mine.permissions[2].permissionCode, PermissionCode::unknown);
    EXPECT_EQ(mine.allowedCodes(), PermissionSet{PermissionCode::orderCancel});
    EXPECT_EQ(UserEffectivePermissions::fromJson(mine.toJson()), mine);
    // A source outside the table, or no list of permissions, fails the whole answer.
    EXPECT_THROW(runTask(permissions().getMyEffective()), JsonReadError);
    EXPECT_THROW(runTask(permissions().getMyEffective()), JsonReadError);

    // A role this client does not know is sent back as the server named it.
    const QList<RolePermissionGroup> roles = runTask(permissions().getRoles());
    ASSERT_EQ(roles.size(), 1);
    runTask(permissions().upsertRolePermission(false, roles[0].permissions[0].permissionCode, roles[0].role));
    EXPECT_EQ(backend.lastRequest("PUT", "/permissions/roles")->body,
              R"({"role":"SOMMELIER","permission_code":"order.cancel","allowed":false})");
}

}  // namespace
