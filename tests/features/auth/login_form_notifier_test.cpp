#include "features/auth/state/login_form_notifier.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

namespace tavik::auth {
namespace {

using test::StandInResponse;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class LoginFormTest : public ::testing::Test {
  protected:
    test::StandInBackend backend;
    test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;

    void SetUp() override { container = std::make_unique<ProviderContainer>(session.overrides(backend)); }
    LoginFormNotifier& form() { return container->notifier(loginFormNotifierProvider); }
    LoginFormState state() { return container->read(loginFormNotifierProvider); }
    void personal(const QString& email, const QString& password) {
        test::runTask(form().submitPersonal(email, password));
    }
    void shared(const QString& code, const QString& secret) {
        test::runTask(form().submitShared(code, secret));
    }
    void answerLogin(StandInResponse response) {
        backend.on("POST", "/auth/login", response);
        backend.on("GET", "/users/me", StandInResponse::json(test::userJson()));
    }
};

struct LocalCase {
    const char* name;
    QString first;
    QString second;
    QMap<QString, QString> errors;  // empty: the request goes out
};

const QString kPasswordLength = u"Le mot de passe doit contenir entre 8 et 128 caractères."_s;
const QString kSecretLength = u"« Secret » doit contenir entre 8 et 255 caractères."_s;

TEST_F(LoginFormTest, PersonalLocalChecks) {
    answerLogin(StandInResponse::json(test::tokensJson()));
    const QString email = u"marie@bistro.fr"_s;
    const LocalCase cases[] = {
        {"password of 7", email, QString(7, u'a'), {{u"password"_s, kPasswordLength}}},
        {"password of 8", email, QString(8, u'a'), {}},
        {"password of 128", email, QString(128, u'a'), {}},
        {"password of 129", email, QString(129, u'a'), {{u"password"_s, kPasswordLength}}},
        {"eight spaces", email, u"        "_s, {}},
        {"no dot after the at",
         u"marie@bistro"_s,
         QString(8, u'a'),
         {{u"email"_s, u"Adresse e-mail invalide."_s}}},
        {"256 characters",
         QString(244, u'm') + u"@bistro.fr"_s + u"xx"_s,
         QString(8, u'a'),
         {{u"email"_s, u"Adresse e-mail invalide."_s}}},
        {"both empty",
         QString(),
         QString(),
         {{u"email"_s, u"Le champ « Email » est requis."_s},
          {u"password"_s, u"Le mot de passe est requis."_s}}},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.name);
        form().reset();
        container->notifier(authNotifierProvider);
        static_cast<test::BackendAuthNotifier&>(container->notifier(authNotifierProvider))
            .set(AuthStateUnauthenticated{});
        const int before = backend.requests().size();
        personal(c.first, c.second);
        EXPECT_EQ(state().fieldErrors, c.errors);
        EXPECT_FALSE(state().globalError);
        const bool sent = backend.requests().size() > before;
        EXPECT_EQ(sent, c.errors.isEmpty());
        if (sent) {
            EXPECT_EQ(backend.lastRequest("POST", "/auth/login")->jsonObject().value("password").toString(),
                      c.second);
        }
    }
}

TEST_F(LoginFormTest, SendsTheEmailTrimmedAndLandsSignedIn) {
    answerLogin(StandInResponse::json(test::tokensJson()));
    personal(u"  marie@bistro.fr  "_s, u"secret-123"_s);
    EXPECT_EQ(backend.lastRequest("POST", "/auth/login")->jsonObject().value("email").toString(),
              u"marie@bistro.fr");
    EXPECT_EQ(state(), (LoginFormState{{.isSubmitting = true}}));
    EXPECT_TRUE(std::holds_alternative<AuthStateAuthenticatedUser>(container->read(authNotifierProvider)));
}

TEST_F(LoginFormTest, SharedLocalChecks) {
    backend.on("POST", "/auth/device/login",
               StandInResponse::json(QJsonObject{
                   {"access_token", "dev"}, {"token_type", "bearer"}, {"device", test::deviceJson()}}));
    const LocalCase cases[] = {
        {"secret of 7", u"T1"_s, QString(7, u's'), {{u"device_secret"_s, kSecretLength}}},
        {"secret of 8", u"T1"_s, QString(8, u's'), {}},
        {"secret of 255", u"T1"_s, QString(255, u's'), {}},
        {"secret of 256", u"T1"_s, QString(256, u's'), {{u"device_secret"_s, kSecretLength}}},
        {"code of 101 with trailing spaces",
         u"T1"_s + QString(99, u' '),
         QString(8, u's'),
         {{u"code"_s, u"« Code terminal » doit contenir entre 1 et 100 caractères."_s}}},
        {"code of spaces",
         u"   "_s,
         QString(8, u's'),
         {{u"code"_s, u"Le champ « Code terminal » est requis."_s}}},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.name);
        static_cast<test::BackendAuthNotifier&>(container->notifier(authNotifierProvider))
            .set(AuthStateUnauthenticated{});
        form().reset();
        const int before = backend.requests().size();
        shared(c.first, c.second);
        EXPECT_EQ(state().fieldErrors, c.errors);
        EXPECT_EQ(backend.requests().size() > before, c.errors.isEmpty());
    }
    EXPECT_EQ(backend.lastRequest("POST", "/auth/device/login")->jsonObject().value("code").toString(),
              u"T1");
}

struct FailureCase {
    const char* name;
    bool personalMode;
    StandInResponse answer;
    std::optional<QString> globalError;
    QMap<QString, QString> fieldErrors;
};

TEST_F(LoginFormTest, FailuresBecomeMessages) {
    const QJsonObject unprocessable{
        {"detail",
         QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "email"}}, {"msg", "Field required"}},
                    QJsonObject{{"loc", QJsonArray{"body", "tenant"}}, {"msg", "Value error, inconnu"}}}}};
    const FailureCase cases[] = {
        {"401 without code",
         true,
         StandInResponse::json(QJsonObject{}, 401),
         u"Identifiants invalides"_s,
         {}},
        {"403 role not allowed",
         true,
         StandInResponse::json(test::errorJson(u"ROLE_NOT_ALLOWED"_s), 403),
         u"Compte non autorisé pour cette application"_s,
         {}},
        {"403 other code",
         true,
         StandInResponse::json(test::errorJson(u"ACCOUNT_LOCKED"_s, u"Compte verrouillé"_s), 403),
         u"Compte verrouillé"_s,
         {}},
        {"422 on the typed field and one not shown",
         true,
         StandInResponse::json(unprocessable, 422),
         std::nullopt,
         {{u"email"_s, u"Ce champ est requis."_s}, {u"tenant"_s, u"inconnu"_s}}},
        {"no network", true, StandInResponse::drop(), u"Erreur de connexion, réessayez"_s, {}},
        {"terminal 401 with a code",
         false,
         StandInResponse::json(test::errorJson(u"ROLE_NOT_ALLOWED"_s), 401),
         u"Code terminal ou secret invalides"_s,
         {}},
        {"terminal no network", false, StandInResponse::drop(), u"Erreur de connexion, réessayez"_s, {}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        form().reset();
        backend.on("POST", c.personalMode ? "/auth/login" : "/auth/device/login", c.answer);
        if (c.personalMode) {
            personal(u"marie@bistro.fr"_s, u"secret-123"_s);
        } else {
            shared(u"TERMINAL1"_s, u"secret-123"_s);
        }
        EXPECT_FALSE(state().isSubmitting);
        EXPECT_EQ(state().globalError, c.globalError);
        EXPECT_EQ(state().fieldErrors, c.fieldErrors);
    }
}

TEST_F(LoginFormTest, ClearErrorsWithoutErrorsWakesNobody) {
    int changes = 0;
    auto subscription =
        container->scope().listen(loginFormNotifierProvider, [&](const LoginFormState&) { ++changes; });
    form().clearErrors();
    EXPECT_EQ(changes, 0);
    personal(QString(), QString());
    EXPECT_EQ(changes, 1);
    form().clearErrors();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(state(), LoginFormState{});
}

// After a sign-in the form stays submitting until nobody is signed in again: the login page shown
// after the logout must be usable.
TEST_F(LoginFormTest, TheFormIsIdleAgainAfterALogout) {
    answerLogin(StandInResponse::json(test::tokensJson()));
    personal(u"marie@bistro.fr"_s, u"secret-123"_s);
    ASSERT_TRUE(state().isSubmitting);
    test::runTask(container->notifier(authNotifierProvider).logout());
    EXPECT_EQ(state(), LoginFormState{});
}

// Closing the mode selector resets the form; a reset in the middle of a request must not make the
// form look idle while the request still runs.
TEST_F(LoginFormTest, AResetDuringARequestKeepsItSubmitting) {
    backend.on("POST", "/auth/login", StandInResponse::json(QJsonObject{}, 401).heldUntilReleased());
    auto submission = form().submitPersonal(u"marie@bistro.fr"_s, u"secret-123"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/auth/login", 1));
    EXPECT_TRUE(form().isRequestRunning());
    form().reset();
    EXPECT_TRUE(state().isSubmitting);
    backend.releaseHeld();
    test::runTask(std::move(submission));
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_EQ(state().globalError, u"Identifiants invalides"_s);
    form().reset();
    EXPECT_EQ(state(), LoginFormState{});
}

TEST(LoginFormState, TextForm) {
    LoginFormState s;
    EXPECT_EQ(s.toString(), u"LoginFormState(isSubmitting: false, fieldErrors: {}, globalError: null)"_s);
}

}  // namespace
}  // namespace tavik::auth
