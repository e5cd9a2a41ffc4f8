// The login mode kept on the device, the forgot-password form and the account password form.

#include "core/auth/auth_providers.h"
#include "core/auth/forgot_password_form_notifier.h"
#include "features/auth/state/account_password_notifier.h"
#include "features/auth/state/login_mode_notifier.h"
#include "platform/state/provider_container.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

namespace tavik::auth {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;

class AuthFormsTest : public ::testing::Test {
  protected:
    test::StandInBackend backend;
    test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription keepForgot;

    void build(AuthState initial = AuthStateUnauthenticated{}) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(initial)));
        keepForgot = container->scope().listen(forgotPasswordFormNotifierProvider, [](const auto&) {});
    }
    void SetUp() override { build(); }
    ForgotPasswordFormState forgot() { return container->read(forgotPasswordFormNotifierProvider); }
};

TEST_F(AuthFormsTest, StoredModeIsReadExactly) {
    const std::pair<std::optional<QString>, LoginMode> cases[] = {
        {u"shared"_s, LoginMode::shared},     {u"SHARED"_s, LoginMode::personal},
        {u"personal"_s, LoginMode::personal}, {u"autre"_s, LoginMode::personal},
        {std::nullopt, LoginMode::personal},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.value_or(u"(none)"_s).toStdString());
        if (stored) {
            session.prefs->setString(kLastLoginModeKey, *stored);
        } else {
            session.prefs->remove(kLastLoginModeKey);
        }
        build();
        EXPECT_EQ(container->read(loginModeNotifierProvider), LoginMode::personal);
        test::runTask(container->notifier(loginModeNotifierProvider).loadFromPrefs());
        EXPECT_EQ(container->read(loginModeNotifierProvider), expected);
    }
}

TEST_F(AuthFormsTest, SetModeStoresIt) {
    test::runTask(container->notifier(loginModeNotifierProvider).setMode(LoginMode::shared));
    EXPECT_EQ(session.prefs->getString(kLastLoginModeKey), u"shared"_s);
    test::runTask(container->notifier(loginModeNotifierProvider).setMode(LoginMode::personal));
    EXPECT_EQ(session.prefs->getString(kLastLoginModeKey), u"personal"_s);
    EXPECT_EQ(toString(LoginMode::shared), u"LoginMode.shared"_s);
}

TEST_F(AuthFormsTest, ForgotPasswordChecksAndSends) {
    backend.on("POST", "/auth/forgot-password", StandInResponse::empty(204));
    auto& notifier = container->notifier(forgotPasswordFormNotifierProvider);
    for (const QString& blank : {QString(), u"   "_s}) {
        test::runTask(notifier.submit(blank));
        EXPECT_EQ(forgot().fieldErrors.value(u"email"_s), u"Le champ « Email » est requis."_s);
    }
    test::runTask(notifier.submit(u"marie@bistro"_s));
    EXPECT_EQ(forgot().fieldErrors.value(u"email"_s), u"Adresse e-mail invalide."_s);
    EXPECT_TRUE(backend.requests().isEmpty());

    test::runTask(notifier.submit(u"  marie@bistro.fr "_s));
    EXPECT_EQ(backend.lastRequest("POST", "/auth/forgot-password")->jsonObject(),
              (QJsonObject{{"email", "marie@bistro.fr"}}));
    EXPECT_EQ(forgot(), (ForgotPasswordFormState{.isSuccess = true}));
}

TEST_F(AuthFormsTest, ForgotPasswordFailures) {
    auto& notifier = container->notifier(forgotPasswordFormNotifierProvider);
    const std::pair<StandInResponse, QString> cases[] = {
        {StandInResponse::json(test::errorJson(u"RATE_LIMITED"_s), 429), u"Réessayez dans une heure."_s},
        {StandInResponse::drop(), u"Une erreur est survenue, réessayez"_s},
        {StandInResponse::json(
             QJsonObject{
                 {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "email"}}, {"msg", "bad"}}}}},
             422),
         u"Une erreur est survenue, réessayez"_s},
    };
    for (const auto& [answer, message] : cases) {
        backend.on("POST", "/auth/forgot-password", answer);
        test::runTask(notifier.submit(u"marie@bistro.fr"_s));
        EXPECT_EQ(forgot().globalError, message);
        EXPECT_TRUE(forgot().fieldErrors.isEmpty());
        EXPECT_FALSE(forgot().isSubmitting);
        EXPECT_FALSE(forgot().isSuccess);
    }
}

class AccountPasswordTest : public AuthFormsTest {
  protected:
    void SetUp() override {
        UserModel user;
        user.id = u"u1"_s;
        build(AuthStateAuthenticatedUser{user, u"old-access"_s, u"old-refresh"_s, {}});
    }
    AccountPasswordNotifier& form() { return container->notifier(accountPasswordNotifierProvider); }
    AccountPasswordState state() { return container->read(accountPasswordNotifierProvider); }
    bool submit(const QString& confirm, const QString& current, const QString& next) {
        return test::runTask(form().submit(confirm, current, next));
    }
};

TEST_F(AccountPasswordTest, LocalChecksSendNothing) {
    EXPECT_FALSE(submit(u"nouveau-123"_s, u"court"_s, u"nouveau-124"_s));
    EXPECT_EQ(state().fieldErrors.value(u"currentPassword"_s),
              u"Le mot de passe doit contenir entre 8 et 128 caractères."_s);
    EXPECT_EQ(state().fieldErrors.value(u"confirm"_s), u"Les mots de passe ne correspondent pas"_s);
    EXPECT_FALSE(submit(QString(), QString(), QString()));
    EXPECT_EQ(state().fieldErrors.value(u"newPassword"_s), u"Le mot de passe est requis."_s);
    EXPECT_TRUE(backend.requests().isEmpty());
    form().clearErrors();
    EXPECT_EQ(state(), AccountPasswordState{});
}

TEST_F(AccountPasswordTest, AppliesRenewedTokens) {
    QJsonObject answer = test::userJson();
    answer.insert("access_token", "new-access");
    answer.insert("refresh_token", "new-refresh");
    backend.on("PATCH", "/users/me/change-password", StandInResponse::json(answer));
    EXPECT_TRUE(submit(u"nouveau-123"_s, u"temporaire"_s, u"nouveau-123"_s));
    EXPECT_EQ(backend.lastRequest("PATCH", "/users/me/change-password")->jsonObject(),
              (QJsonObject{{"current_password", "temporaire"}, {"new_password", "nouveau-123"}}));
    const AuthState auth = container->read(authNotifierProvider);
    const auto* signedIn = std::get_if<AuthStateAuthenticatedUser>(&auth);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->accessToken, u"new-access"_s);
    EXPECT_EQ(state(), AccountPasswordState{});
}

TEST_F(AccountPasswordTest, ServerRefusals) {
    const QJsonObject unprocessable{
        {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "new_password"}},
                                          {"msg", "String should have at least 8 characters"}}}}};
    const struct {
        StandInResponse answer;
        QMap<QString, QString> fields;
        std::optional<QString> global;
    } cases[] = {
        {StandInResponse::json(QJsonObject{}, 403),
         {{u"currentPassword"_s, u"Mot de passe actuel incorrect"_s}},
         {}},
        {StandInResponse::json(unprocessable, 422),
         {{u"newPassword"_s, u"Doit contenir au moins 8 caractère(s)."_s}},
         {}},
        {StandInResponse::drop(), {}, u"Erreur de connexion, réessayez"_s},
        {StandInResponse::json(QJsonObject{}, 500), {}, u"Une erreur est survenue, réessayez"_s},
    };
    for (const auto& c : cases) {
        backend.on("PATCH", "/users/me/change-password", c.answer);
        EXPECT_FALSE(submit(u"nouveau-123"_s, u"temporaire"_s, u"nouveau-123"_s));
        EXPECT_FALSE(state().isSubmitting);
        EXPECT_EQ(state().fieldErrors, c.fields);
        EXPECT_EQ(state().globalError, c.global);
    }
}

}  // namespace
}  // namespace tavik::auth
