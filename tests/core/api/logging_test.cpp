#include "api_test_fixture.h"

#include "core/api/interceptors/log_redaction.h"
#include "core/api/interceptors/logging_interceptor.h"
#include "core/api/services/terminal_api.h"
#include "core/auth/token_storage.h"
#include "core/observability/held_secrets.h"
#include "platform/storage/in_memory_secure_store.h"

#include <QStringList>

using namespace tavik;
using namespace tavik::test;

namespace {

QStringList* capturedLines = nullptr;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (capturedLines != nullptr && QByteArrayView(context.category) == "tavik.api") {
        capturedLines->append(message);
    }
}

// Turns the request log on and keeps its lines for the test.
class RequestLogCapture {
  public:
    RequestLogCapture() {
        capturedLines = &lines;
        previous_ = qInstallMessageHandler(capture);
        QLoggingCategory::setFilterRules(QStringLiteral("tavik.api.debug=true"));
    }
    ~RequestLogCapture() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
        capturedLines = nullptr;
    }
    QString all() const { return lines.join(u'\n'); }

    QStringList lines;

  private:
    QtMessageHandler previous_;
};

TEST_F(ApiClientTest, TheRequestLogNeverHoldsSecrets) {
    staff->setAccessToken(QStringLiteral("access-abc"));
    backend.on(
        "POST", "/auth/login",
        StandInResponse::json(QJsonObject{{"access_token", "issued-xyz"}, {"refresh_token", "refresh-xyz"}}));
    backend.on("PATCH", "/users/me/change-pin",
               StandInResponse::json(QJsonObject{{"pin_hint", "none"}, {"first_name", "Léa"}}));
    backend.on("GET", "/devices/d1",
               StandInResponse::json(QJsonObject{{"nom", "Caisse 1"}, {"device_secret", "ds-1"}}));
    backend.on("POST", "/auth/device/login",
               StandInResponse::jsonText(R"({"detail":"bad secret sec-9"})", 401));

    RequestLogCapture log;
    runTask(client.post(QStringLiteral("/auth/login"),
                        Json::object({{"email", "lea@resto.fr"}, {"password", "hunter2"}})));
    runTask(client.patch(QStringLiteral("/users/me/change-pin"),
                         Json::object({{"current_pin", "1234"}, {"newPin", "5678"}})));
    runTask(client.get(QStringLiteral("/devices/d1"), {{"token", "q-secret"}, {"page", 2}}));
    failureOf(client.post(QStringLiteral("/auth/device/login"),
                          Json::object({{"code", "C1"}, {"device_secret", "sec-9"}})));

    const QString text = log.all();
    ASSERT_GE(log.lines.size(), 8) << text.toStdString();
    for (const char* secret : {"hunter2", "issued-xyz", "refresh-xyz", "access-abc", "1234", "5678",
                               "q-secret", "ds-1", "sec-9"}) {
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret << " in\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("lea@resto.fr")));
    EXPECT_TRUE(text.contains(QStringLiteral("Caisse 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("page=2")));
    EXPECT_TRUE(text.contains(QStringLiteral("***")));
}

// A guest's card-hold link is a credential in itself: its token never shows, whatever the answer.
TEST_F(ApiClientTest, HoldLinkTokensStayOutOfTheLog) {
    backend.on("GET", "/reservations/public/hold-links/hl-tok-42",
               StandInResponse::json(QJsonObject{{"link_status", "OK"}}));
    backend.on(
        "POST", "/reservations/public/hold-links/hl-tok-42/consent",
        StandInResponse::jsonText(R"({"detail":"Lien expiré","code":"RESERVATION_HOLD_LINK_EXPIRED"})", 409));
    RequestLogCapture log;
    runTask(client.get(QStringLiteral("/reservations/public/hold-links/hl-tok-42")));
    failureOf(client.post(QStringLiteral("/reservations/public/hold-links/hl-tok-42/consent"),
                          Json::object({{"customer_email", "lea@example.fr"}})));
    const QString text = log.all();
    ASSERT_GE(log.lines.size(), 4) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("hl-tok-42"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/reservations/public/hold-links/***/consent")))
        << text.toStdString();

    const std::pair<const char*, const char*> paths[] = {
        {"/reservations/public/hold-links/abc", "/reservations/public/hold-links/***"},
        {"/reservations/public/hold-links/abc?x=1", "/reservations/public/hold-links/***?x=1"},
        {"/reservations/public/hold-links/", "/reservations/public/hold-links/"},
        {"/reservations/public/b1/status", "/reservations/public/b1/status"},
    };
    for (const auto& [path, shown] : paths) {
        EXPECT_EQ(log_redaction::redactedPath(QString::fromLatin1(path)), QString::fromLatin1(shown)) << path;
    }
}

// A server that echoes the tokens it refused in its error text: the session's tokens, seen by
// the token storage, show masked in the log line.
TEST_F(ApiClientTest, TokensEchoedByAServersErrorTextAreMaskedInTheLog) {
    const QString access = QStringLiteral("opaque-access-7f3a9c");
    const QString refresh = QStringLiteral("opaque-refresh-55e1b0");
    const QString device = QStringLiteral("opaque-device-91ab22");
    TokenStorage storage(std::make_shared<InMemorySecureStore>());
    runTask(storage.writeUserTokens(access, QDateTime::currentDateTimeUtc().addSecs(600), refresh));
    runTask(storage.writeDevice(device, QStringLiteral("d1")));
    staff->setAccessToken(access);
    const QString echoed =
        QStringLiteral("token %1 expired; refresh %2 and device %3 refused").arg(access, refresh, device);
    backend.on("GET", "/tables",
               StandInResponse::jsonText(Json::object({{"detail", echoed}}).toBytes(), 403));

    RequestLogCapture log;
    installLogSecretMasking();
    failureOf(client.get(QStringLiteral("/tables")));
    qCWarning(lcApi).noquote() << "echo:" << echoed;
    uninstallLogSecretMasking();

    const QString text = log.all();
    ASSERT_GE(log.lines.size(), 2) << text.toStdString();
    for (const QString& secret : {access, refresh, device}) {
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString() << " in\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("token [Filtered] expired"))) << text.toStdString();
    HeldSecrets::forgetAll();
}

// The card terminal's connection secret and a payment's client secret are held once read.
TEST_F(ApiClientTest, TerminalSecretsAreHeldOnceRead) {
    backend.on("POST", "/terminal/connection-token",
               StandInResponse::json(QJsonObject{{"location_id", "tml_1"}, {"secret", "pst_conn_0a1b2c3d"}}));
    backend.on("POST", "/terminal/payment-intents",
               StandInResponse::json(QJsonObject{{"payment_session_id", "ps1"},
                                                 {"payment_intent_id", "pi_1"},
                                                 {"client_secret", "pi_1_secret_9z8y7x"},
                                                 {"amount", 1250},
                                                 {"currency", "eur"}}));
    TerminalApi terminal(std::shared_ptr<ApiClient>(&client, [](ApiClient*) {}));
    runTask(terminal.fetchConnectionToken());
    runTask(terminal.createPaymentIntent(QStringLiteral("k-1"), QStringLiteral("ps1")));

    EXPECT_EQ(HeldSecrets::mask(QStringLiteral("refused pst_conn_0a1b2c3d, pi_1_secret_9z8y7x")),
              QStringLiteral("refused [Filtered], [Filtered]"));
    HeldSecrets::forgetAll();
}

TEST_F(ApiClientTest, TheRequestLogIsSilentUnlessEnabled) {
    backend.on("GET", "/tables", StandInResponse::json(QJsonArray{}));
    QStringList lines;
    capturedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(capture);

    runTask(client.get(QStringLiteral("/tables")));

    qInstallMessageHandler(previous);
    capturedLines = nullptr;
    EXPECT_TRUE(lines.isEmpty());
}

TEST(LogRedaction, TellsSecretKeys) {
    for (const char* key :
         {"password", "new_password", "currentPassword", "pin", "pin_code", "current_pin", "newPin",
          "device_secret", "client_secret", "refresh_token", "accessToken", "token", "mot_de_passe",
          "Authorization", "otp", "consent_url", "consentUrl", "download_url"}) {
        EXPECT_TRUE(log_redaction::isSecretKey(QString::fromLatin1(key))) << key;
    }
    for (const char* key :
         {"email", "code", "opening_hours", "shipping", "pinned", "spin", "mapping", "tokenizer_name", "nom",
          "signature", "id_resto", "url", "download_url_expires_in", "consent", "logo_url"}) {
        EXPECT_FALSE(log_redaction::isSecretKey(QString::fromLatin1(key))) << key;
    }
}

TEST(LogRedaction, MasksSecretsAtAnyDepth) {
    const Json body = Json::parse(
        R"({"user":{"email":"a@b.fr","password":"p"},"items":[{"pin_code":"1"},{"n":2}],"refresh_token":null,)"
        R"("requires_user_pin":true,"pin":1234})");

    EXPECT_EQ(
        log_redaction::redacted(body).toText(),
        QStringLiteral(R"({"user":{"email":"a@b.fr","password":"***"},"items":[{"pin_code":"***"},{"n":2}],)"
                       R"("refresh_token":null,"requires_user_pin":true,"pin":"***"})"));
}

}  // namespace
