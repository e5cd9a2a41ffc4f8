#include "api_test_fixture.h"

#include <QTcpServer>

using namespace tavik;
using namespace tavik::test;

namespace {

struct KindCase {
    const char* name;
    StandInResponse answer;
    AppErrorKind kind;
    std::optional<int> status;
    QString message;
    HttpFailureKind cause;
};

const QString kNetworkText = QString::fromUtf16(app_error_messages::kNetwork);
const QString kUnknownText = QString::fromUtf16(app_error_messages::kUnknown);
const QString kServerText = QString::fromUtf16(app_error_messages::kServer);

using A = AppErrorKind;
using K = HttpFailureKind;

// Each answer of the back-end to a POST (never retried) and the exception the caller gets.
const KindCase kKindCases[] = {
    {"400", StandInResponse::jsonText(R"({"message":"x"})", 400), A::unknown, 400, kUnknownText,
     K::badResponse},
    {"401 on sign-in", StandInResponse::jsonText(R"({"detail":"Identifiants invalides"})", 401),
     A::unauthorized, 401, QStringLiteral("Identifiants invalides"), K::badResponse},
    {"403", StandInResponse::empty(403), A::forbidden, 403,
     QString::fromUtf16(app_error_messages::kForbidden), K::badResponse},
    {"404", StandInResponse::jsonText(R"({"detail":{"code":"GONE"}})", 404), A::notFound, 404,
     QString::fromUtf16(app_error_messages::kNotFound), K::badResponse},
    {"409", StandInResponse::jsonText(R"({"detail":"Déjà clôturée","code":"CLOSED"})", 409), A::conflict, 409,
     QStringLiteral("Déjà clôturée"), K::badResponse},
    {"422", StandInResponse::jsonText(R"({"detail":[{"loc":["body","email"],"msg":"Field required"}]})", 422),
     A::validation, 422, QString::fromUtf16(app_error_messages::kValidation), K::badResponse},
    {"429", StandInResponse::empty(429), A::unknown, 429, kUnknownText, K::badResponse},
    {"500", StandInResponse::text(QStringLiteral("<html>"), 500), A::server, 500, kServerText,
     K::badResponse},
    {"501", StandInResponse::empty(501), A::unknown, 501, kUnknownText, K::badResponse},
    {"502", StandInResponse::empty(502), A::server, 502, kServerText, K::badResponse},
    {"503", StandInResponse::jsonText(R"({"detail":"Maintenance"})", 503), A::server, 503,
     QStringLiteral("Maintenance"), K::badResponse},
    {"504", StandInResponse::empty(504), A::server, 504, kServerText, K::badResponse},
    {"302 is not followed for a POST", StandInResponse::empty(302).withHeader("Location", "/ailleurs"),
     A::unknown, 302, kUnknownText, K::badResponse},
    {"200 that is not the JSON it claims", StandInResponse::jsonText("{oops", 200), A::unknown, 200,
     kUnknownText, K::unknown},
    {"200 holding 1e400", StandInResponse::jsonText(R"({"total":1e400})", 200), A::unknown, 200, kUnknownText,
     K::unknown},
    {"200 holding -1e400", StandInResponse::jsonText(R"([-1e400])", 200), A::unknown, 200, kUnknownText,
     K::unknown},
    {"200 holding a 400-digit integer",
     StandInResponse::jsonText("{\"id\":7" + QByteArray(399, '3') + "}", 200), A::unknown, 200, kUnknownText,
     K::unknown},
    {"409 holding 1e400", StandInResponse::jsonText(R"({"detail":"Déjà clôturée","n":1e400})", 409),
     A::conflict, 409, QString::fromUtf16(app_error_messages::kConflict), K::badResponse},
    {"closed before answering", StandInResponse::drop(), A::network, std::nullopt, kNetworkText,
     K::connectionError},
    {"closed mid-answer", StandInResponse::dropMidAnswer(), A::network, std::nullopt, kNetworkText,
     K::connectionError},
};

TEST_F(ApiClientTest, EachFailureArrivesAsItsKind) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", "/auth/login", c.answer);

        const auto failure =
            failureOf(client.post(QStringLiteral("/auth/login"), Json::object({{"email", "a"}})));

        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->kind(), c.kind) << failure->kindName();
        EXPECT_EQ(failure->statusCode(), c.status);
        EXPECT_EQ(failure->message(), c.message);
        ASSERT_NE(failure->cause(), nullptr);
        EXPECT_EQ(failure->cause()->kind, c.cause);
        EXPECT_EQ(failure->cause()->path, QStringLiteral("/auth/login"));
    }
    EXPECT_EQ(staff->forceLogoutCount(), 0);
}

TEST_F(ApiClientTest, AValidationFailureKeepsTheFieldsInTheServersOrder) {
    backend.on("PATCH", "/users/me",
               StandInResponse::jsonText(
                   R"({"detail":[{"loc":["body","last_name"],"msg":"Field required"},)"
                   R"({"loc":["body","email"],"msg":"String should have at least 3 characters"},)"
                   R"({"loc":["body","last_name"],"msg":"second"}]})",
                   422));

    try {
        runTask(client.patch(QStringLiteral("/users/me"), Json::object({{"email", "a"}})));
        FAIL() << "no exception";
    } catch (const ValidationException& e) {
        ASSERT_EQ(e.fieldErrors().size(), 2);
        EXPECT_EQ(e.fieldErrors()[0].first, QStringLiteral("last_name"));
        EXPECT_EQ(e.fieldErrors()[0].second,
                  (QStringList{QStringLiteral("Field required"), QStringLiteral("second")}));
        EXPECT_EQ(e.fieldErrors()[1].first, QStringLiteral("email"));
    }
}

TEST_F(ApiClientTest, NoServerListeningIsANetworkFailure) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    ApiConfig closed = config();
    closed.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(probe.serverPort()));
    probe.close();
    ApiClient nowhere(closed, customer, staff, sharedClock);

    const auto failure = failureOf(nowhere.post(QStringLiteral("/tables"), Json::object({{"n", 1}})));

    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::network);
    EXPECT_EQ(failure->message(), kNetworkText);
    EXPECT_EQ(failure->cause()->kind, HttpFailureKind::connectionError);
}

}  // namespace
