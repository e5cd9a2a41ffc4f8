#include "core/observability/scrubber.h"

#include "core/observability/held_secrets.h"

#include "core/utils/json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik {
namespace {

TEST(ScrubTextTest, HidesPersonalDataAndSecrets) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // Separators before the number and the address stay.
        {"Contact jean.dupont@example.com, tel 06.12.34.56.78 depuis 192.168.1.20",
         "Contact [REDACTED_EMAIL], tel [REDACTED_PHONE] depuis [REDACTED_IP]"},
        {"appel +33 6 12 34 56 78", "appel [REDACTED_PHONE]"},
        {"appel +33 (0)1 23 45 67 89 ok", "appel [REDACTED_PHONE] ok"},
        {"0033612345678", "[REDACTED_PHONE]"},
        {"tel:0612345678", "tel:[REDACTED_PHONE]"},
        {"n° 01/23/45/67/89", "n° [REDACTED_PHONE]"},
        {"(01) 23 45 67 89", "[REDACTED_PHONE]"},
        {"london +44 20 7946 0958", "london [REDACTED_PHONE]"},
        {"masked 10.0.0.x here", "masked [REDACTED_IP] here"},
        {"version 1.2.3.4.5 stays", "version 1.2.3.4.5 stays"},
        {"IBAN FR7630006000011234567890189 ok", "IBAN [REDACTED_IBAN] ok"},
        {"IBAN FR76 3000 6000 0112 3456 7890 189", "IBAN [REDACTED_IBAN]"},
        {"jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.abc_DEF-123 end", "jwt [REDACTED_JWT] end"},
        {"key sk_live_51HxYzAbCdEf", "key [REDACTED_TOKEN]"},
        {"key pk_test_12345678", "key [REDACTED_TOKEN]"},
        {"key rk_live_abcdefgh", "key [REDACTED_TOKEN]"},
        {"hook whsec_abcdefgh12", "hook [REDACTED_TOKEN]"},
        {"generic sec_ABCDEFGH and tok_abcdefgh-1", "generic [REDACTED_TOKEN] and [REDACTED_TOKEN]"},
        {"too short sk_abc", "too short sk_abc"},
        {"GET /hold-links/AbC123xyz/confirm", "GET /hold-links/[Filtered]/confirm"},
        {"/client/e/T0k3n", "/client/e/[Filtered]"},
        {"/public-scan/r/xyz and /qr-codes/scan/abc",
         "/public-scan/r/[Filtered] and /qr-codes/scan/[Filtered]"},
        {"template /qr-codes/resolve/{token}", "template /qr-codes/resolve/{token}"},
        {"wss://h/api/ws/?token=abc.def&device_id=42#x",
         "wss://h/api/ws/?token=[Filtered]&device_id=[Filtered]#x"},
        {"\"s3cr3t\": type 'String' is not a subtype of type 'int'",
         "\"[Filtered]\": type 'String' is not a subtype of type 'int'"},
        {"Authorization: Bearer opaque-token_1", "Authorization: [Filtered] [Filtered]"},
        {"{\"email\":\"a\",\"password\":\"hunter 2\",\"pin\":\"1234\",\"name\":\"ok\"}",
         "{\"email\":\"a\",\"password\":\"[Filtered]\",\"pin\":\"[Filtered]\",\"name\":\"ok\"}"},
        {"new_pin: 4321, refresh_token='r', device_secret=s",
         "new_pin: [Filtered], refresh_token='[Filtered]', device_secret=[Filtered]"},
        {"shipping=2 mapping: 3 opinion", "shipping=2 mapping: 3 opinion"},
        // Links that open a bank's consent page or a stored document without signing in.
        {"{\"consent_url\":\"https://bank.test/c/9f2kQ\",\"statut\":\"OK\"}",
         "{\"consent_url\":\"[Filtered]\",\"statut\":\"OK\"}"},
        {"downloadUrl: https://files.test/d/x7Yz, consentUrl=https://b.test/a",
         "downloadUrl: [Filtered], consentUrl=[Filtered]"},
        {"authorization: bearer abc.def", "authorization: [Filtered] [Filtered]"},
        // A sentence about a token is not a credential.
        {"refresh token a leve une exception", "refresh token a leve une exception"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(scrubText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(ScrubTextTest, CutsToTheMaximumLength) {
    const QString longText(2500, u'a');
    const QString cut = scrubText(longText);
    EXPECT_EQ(cut.size(), 2001);
    EXPECT_EQ(cut, QString(2000, u'a') + QChar(0x2026));
    EXPECT_EQ(scrubText(QStringLiteral("abcdef"), 3), u"abc" + QString(QChar(0x2026)));
    EXPECT_EQ(scrubText(QStringLiteral("abc"), 3), "abc");
}

TEST(RedactSecretsTest, HidesSecretsButKeepsWhatSupportNeeds) {
    EXPECT_EQ(redactSecrets(QStringLiteral("POST /auth/login {\"email\":\"a@b.fr\",\"password\":\"x\"}")),
              "POST /auth/login {\"email\":\"a@b.fr\",\"password\":\"[Filtered]\"}");
    EXPECT_EQ(redactSecrets(QStringLiteral("ws://h/ws/?token=eyJa.eyJb.c")), "ws://h/ws/?token=[Filtered]");
    EXPECT_EQ(redactSecrets(QStringLiteral("Bearer abc, table 12")), "Bearer [Filtered], table 12");
    EXPECT_EQ(redactSecrets(QStringLiteral("TavikApp._onBackOnline: refresh token a leve une exception")),
              "TavikApp._onBackOnline: refresh token a leve une exception");
}

TEST(FilterQueryStringTest, HidesEveryValueAndKeepsNames) {
    EXPECT_EQ(filterQueryString(QStringLiteral("a=1&&b")), "a=[Filtered]&b=[Filtered]");
    EXPECT_EQ(filterQueryString(QStringLiteral("token=x=y&page=2")), "token=[Filtered]&page=[Filtered]");
    EXPECT_EQ(filterQueryString(QString()), "");
    EXPECT_EQ(filterQueryString(QString(70, u'n') + u"=1"),
              QString(64, u'n') + QChar(0x2026) + u"=[Filtered]");
}

TEST(ScrubValueTest, ScrubsNestedValuesAndCutsBeyondDepthEight) {
    QVariant nested = QStringLiteral("leaf");
    for (int i = 0; i < 10; ++i) {
        nested = QVariantMap{{QStringLiteral("k"), nested}};
    }
    QVariant level = scrubValue(nested);
    for (int depth = 1; depth <= 8; ++depth) {
        level = level.toMap().value(QStringLiteral("k"));
        ASSERT_EQ(level.typeId(), QMetaType::QVariantMap) << "depth " << depth;
    }
    EXPECT_EQ(level.toMap().value(QStringLiteral("k")), QVariant(QStringLiteral("[Filtered]")));  // depth 9

    const QVariantMap scrubbed =
        scrubValue(QVariantMap{
                       {QStringLiteral("note"), QStringLiteral("mail a@b.fr")},
                       {QStringLiteral("password"), QVariantMap{{QStringLiteral("x"), 1}}},
                       {QStringLiteral("items"), QVariantList{QStringLiteral("06 12 34 56 78"), 7}},
                       {QStringLiteral("count"), 3},
                   })
            .toMap();
    EXPECT_EQ(scrubbed.value(QStringLiteral("note")), QVariant(QStringLiteral("mail [REDACTED_EMAIL]")));
    EXPECT_EQ(scrubbed.value(QStringLiteral("password")), QVariant(QStringLiteral("[Filtered]")));
    EXPECT_EQ(scrubbed.value(QStringLiteral("items")),
              QVariant(QVariantList{QStringLiteral("[REDACTED_PHONE]"), 7}));
    EXPECT_EQ(scrubbed.value(QStringLiteral("count")), QVariant(3));
}

TEST(SecretKeyTest, NamesSecretsOnly) {
    for (const char* key : {"password", "new_password", "Authorization", "pin", "pin_code", "operator-pin",
                            "access_token", "refreshToken", "api_key", "apiKey", "client_secret", "cookie"}) {
        EXPECT_TRUE(isSecretKey(QString::fromLatin1(key))) << key;
    }
    for (const char* key : {"shipping", "mapping", "pinned", "id", "device_id", "email", "message", "key"}) {
        EXPECT_FALSE(isSecretKey(QString::fromLatin1(key))) << key;
    }
}

TEST(ScrubBreadcrumbTest, ScrubsMessageAndDataAndFiltersTheQuery) {
    Breadcrumb crumb;
    crumb.message = QString(600, u'x');
    crumb.data = QVariantMap{{QStringLiteral("http.query"), QStringLiteral("token=abc&page=2")},
                             {QStringLiteral("url"), QStringLiteral("https://h/api/x?email=a@b.fr")},
                             {QStringLiteral("pin"), QStringLiteral("1234")}};
    const Breadcrumb scrubbed = scrubBreadcrumb(crumb);
    EXPECT_EQ(scrubbed.message->size(), 501);
    EXPECT_EQ(scrubbed.data->value(QStringLiteral("http.query")),
              QVariant(QStringLiteral("token=[Filtered]&page=[Filtered]")));
    EXPECT_EQ(scrubbed.data->value(QStringLiteral("url")),
              QVariant(QStringLiteral("https://h/api/x?email=[Filtered]")));
    EXPECT_EQ(scrubbed.data->value(QStringLiteral("pin")), QVariant(QStringLiteral("[Filtered]")));
    EXPECT_FALSE(scrubBreadcrumb(std::optional<Breadcrumb>()).has_value());
}

TEST(RewriteExceptionValueTest, RewritesByErrorAndScrubs) {
    EXPECT_FALSE(rewriteExceptionValue(nullptr, std::nullopt).has_value());
    EXPECT_EQ(
        rewriteExceptionValue(std::make_exception_ptr(JsonParseError(7, "bad")), QStringLiteral("ignored")),
        "FormatException: JSON parse error at byte 7: bad (position 7)");
    EXPECT_EQ(rewriteExceptionValue(std::make_exception_ptr(std::invalid_argument("")), QStringLiteral("x")),
              "ArgumentError: argument invalide");
    EXPECT_EQ(
        rewriteExceptionValue(std::make_exception_ptr(std::invalid_argument("bad id")), QStringLiteral("x")),
        "ArgumentError: bad id");
    EXPECT_EQ(
        rewriteExceptionValue(std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("for a@b.fr")),
        "for [REDACTED_EMAIL]");
}

TEST(ScrubEventTest, KeepsOnlyWhatMayLeaveTheDevice) {
    CrashEvent event;
    event.error = std::make_exception_ptr(std::runtime_error("x"));
    event.exceptions = {CrashExceptionEntry{QStringLiteral("std::runtime_error"),
                                            QStringLiteral("failed for jean@ex.fr"), std::nullopt,
                                            std::nullopt}};
    event.breadcrumbs = {
        Breadcrumb{{}, QStringLiteral("http"), {}, QStringLiteral("GET ?token=t"), CrashLevel::info, {}}};
    CrashRequest request;
    request.url = QStringLiteral("https://h/client/e/secret-link");
    request.method = QStringLiteral("GET");
    request.queryString = QStringLiteral("token=abc&page=2");
    request.fragment = QStringLiteral("mail=a@b.fr");
    request.headers = {{QStringLiteral("Authorization"), QStringLiteral("Bearer t")},
                       {QStringLiteral("user-agent"), QStringLiteral("Tavik/1.0")},
                       {QStringLiteral("Cookie"), QStringLiteral("sid=1")}};
    request.cookies = QStringLiteral("sid=1");
    request.data = QStringLiteral("{\"password\":\"x\"}");
    request.env = {{QStringLiteral("REMOTE_ADDR"), QStringLiteral("1.2.3.4")}};
    event.request = request;
    event.extra =
        QVariantMap{{QStringLiteral("who"), QStringLiteral("a@b.fr")}, {QStringLiteral("token"), 5}};
    event.contexts = {
        {QStringLiteral("tavik_log"), QVariantMap{{QStringLiteral("message"), QStringLiteral("a@b.fr")}}},
        {QStringLiteral("plain"), QStringLiteral("a@b.fr")}};
    event.tags = QMap<QString, QString>{{QStringLiteral("long"), QString(300, u't')},
                                        {QStringLiteral("ip"), QStringLiteral("1.2.3.4")}};
    event.user = CrashUser{QStringLiteral("u-1"),
                           QStringLiteral("a@b.fr"),
                           QStringLiteral("Jean"),
                           QStringLiteral("1.2.3.4"),
                           {{QStringLiteral("x"), 1}}};
    event.transaction = QStringLiteral("/client/e/abc");

    scrubEvent(event);

    EXPECT_EQ(event.exceptions[0].value, "failed for [REDACTED_EMAIL]");
    EXPECT_EQ(event.breadcrumbs[0].message, "GET ?token=[Filtered]");
    ASSERT_TRUE(event.request.has_value());
    EXPECT_EQ(event.request->url, "https://h/client/e/[Filtered]");
    EXPECT_EQ(event.request->method, "GET");
    EXPECT_EQ(event.request->queryString, "token=[Filtered]&page=[Filtered]");
    EXPECT_EQ(event.request->fragment, "mail=[REDACTED_EMAIL]");
    EXPECT_EQ(event.request->headers,
              (QMap<QString, QString>{{QStringLiteral("User-Agent"), QStringLiteral("Tavik/1.0")}}));
    EXPECT_FALSE(event.request->cookies.has_value());
    EXPECT_FALSE(event.request->data.isValid());
    EXPECT_TRUE(event.request->env.isEmpty());
    EXPECT_EQ(event.extra->value(QStringLiteral("who")), QVariant(QStringLiteral("[REDACTED_EMAIL]")));
    EXPECT_EQ(event.extra->value(QStringLiteral("token")), QVariant(QStringLiteral("[Filtered]")));
    EXPECT_EQ(event.contexts.value(QStringLiteral("tavik_log")).toMap().value(QStringLiteral("message")),
              QVariant(QStringLiteral("[REDACTED_EMAIL]")));
    EXPECT_EQ(event.contexts.value(QStringLiteral("plain")),
              QVariant(QStringLiteral("a@b.fr")));  // not a map
    EXPECT_EQ(event.tags->value(QStringLiteral("long")).size(), 201);
    EXPECT_EQ(event.tags->value(QStringLiteral("ip")), "[REDACTED_IP]");
    EXPECT_EQ(event.user, (CrashUser{QStringLiteral("u-1"), std::nullopt, std::nullopt, std::nullopt, {}}));
    EXPECT_EQ(event.transaction, "/client/e/[Filtered]");

    CrashEvent anonymous;
    anonymous.user = CrashUser{std::nullopt, QStringLiteral("a@b.fr"), {}, {}, {}};
    scrubEvent(anonymous);
    EXPECT_FALSE(anonymous.user.has_value());
}

// A held token reaches no report, wherever it sits: an exception's text, a breadcrumb, extra data,
// the redacted log text; short texts and partial matches are left alone.
TEST(HeldSecretsTest, HeldTokensAreMaskedEverywhereAReportCarriesText) {
    const QString token = QStringLiteral("opaque-token-4c1d77e0");
    const QString renewed = QStringLiteral("opaque-token-4c1d77e0-renewed");
    HeldSecrets::hold(token);
    HeldSecrets::hold(renewed);
    HeldSecrets::hold(QStringLiteral("1234"));  // too short to hold

    CrashEvent event;
    event.error = std::make_exception_ptr(std::runtime_error("x"));
    event.exceptions = {CrashExceptionEntry{QStringLiteral("std::runtime_error"),
                                            QStringLiteral("refused: ") + token, std::nullopt, std::nullopt}};
    event.breadcrumbs = {Breadcrumb{{},
                                    QStringLiteral("http"),
                                    {},
                                    QStringLiteral("echo ") + renewed,
                                    CrashLevel::info,
                                    QVariantMap{{QStringLiteral("body"), QVariant(token)}}}};
    event.extra = QVariantMap{
        {QStringLiteral("detail"), QVariant(QStringLiteral("token ") + token + QStringLiteral(" expired"))}};
    scrubEvent(event);

    EXPECT_EQ(event.exceptions[0].value, "refused: [Filtered]");
    EXPECT_EQ(event.breadcrumbs[0].message, "echo [Filtered]");
    EXPECT_EQ(event.breadcrumbs[0].data->value(QStringLiteral("body")),
              QVariant(QStringLiteral("[Filtered]")));
    EXPECT_EQ(event.extra->value(QStringLiteral("detail")),
              QVariant(QStringLiteral("token [Filtered] expired")));
    EXPECT_EQ(redactSecrets(QStringLiteral("pin 1234, opaque-token-4c1d77 cut, ") + token),
              QStringLiteral("pin 1234, opaque-token-4c1d77 cut, [Filtered]"));
    HeldSecrets::forgetAll();
    EXPECT_EQ(HeldSecrets::mask(token), token);
}

// Only the most recent secrets are held: a long session's renewals do not grow the list.
TEST(HeldSecretsTest, KeepsTheMostRecentSecrets) {
    for (int i = 0; i <= HeldSecrets::kCapacity; ++i) {
        HeldSecrets::hold(QStringLiteral("renewed-token-%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(HeldSecrets::mask(QStringLiteral("renewed-token-0000")), QStringLiteral("renewed-token-0000"));
    EXPECT_EQ(HeldSecrets::mask(QStringLiteral("renewed-token-0001")), QStringLiteral("[Filtered]"));
    HeldSecrets::forgetAll();
}

}  // namespace
}  // namespace tavik
