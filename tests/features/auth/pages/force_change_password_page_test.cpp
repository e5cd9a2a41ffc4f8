/*
 * Drives the forced password change with a session that is already signed in and whose user still
 * has to replace a temporary password. The fixture asks for an ordinary staff page and relies on
 * the router to send the account to the change page instead. The tests then fill in the three
 * fields and follow the result: local messages, a refusal by the server, or a successful change
 * followed by a reload of the user that decides where the application goes next.
 */
#include "features/auth/pages/force_change_password_page.h"
#include "app/tavik_app.h"
#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "router/app_router.h"
#include "router/session_fixtures.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavik::auth {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;

// A null address gives an account without an e-mail, for the wording that cannot name one.
UserModel temporaryUser(std::optional<QString> email) {
    UserModel user = router_test::makeUser(UserRole::patron);
    user.email = std::move(email);
    user.mustChangePassword = true;
    return user;
}

class ForceChangePasswordTest : public ::testing::Test {
  protected:
    std::unique_ptr<test::AuthAppHarness> h;

    void start(std::optional<QString> email = u"marie@resto.fr"_s) {
        h = std::make_unique<test::AuthAppHarness>(router_test::personal(temporaryUser(email)));
        // No sign-in runs in these tests, so the token a login would have stored is put in place
        // by hand.
        h->session.tokens->setAccessToken(u"access-1"_s);
        // Asks for another page on purpose: arriving at the change page shows that the router
        // diverts an account with a temporary password.
        h->app->appRouter().router().go(u"/staff/pos"_s);
        ASSERT_TRUE(h->reach(u"/auth/nouveau-mot-de-passe"_s));
        test::flushEvents();
    }
    QWidget* page() { return h->app->currentPage(); }
    QLineEdit* field(const char* name) {
        return test::findByName<QLineEdit>(page(), QString::fromLatin1(name));
    }
    QString errorUnder(const char* name) {
        auto* label = test::findByName<QLabel>(page(), QString::fromLatin1(name) + u"Error"_s);
        return label && label->isVisible() ? label->text() : QString();
    }
    // Also submits the form, so the answers a test needs have to be registered before it is
    // called.
    void fill(const QString& current, const QString& next, const QString& confirm) {
        test::replaceText(field("currentPassword"), current);
        test::replaceText(field("newPassword"), next);
        test::replaceText(field("confirm"), confirm);
        test::click(test::findByName<QPushButton>(page(), u"validatePassword"_s));
    }
};

TEST_F(ForceChangePasswordTest, ExplainsForWhichAccount) {
    start();
    EXPECT_TRUE(test::findByText<QLabel>(
        page(),
        u"Un mot de passe temporaire a été généré pour le compte marie@resto.fr. Choisissez maintenant votre "
        u"mot de passe."_s));
    test::saveSnapshot(h->app.get(), u"force_change_password"_s);
    test::expectNothingClipped(h->app.get());
    // From here on page() and field() must not be used, since both go through the harness.
    h.reset();
    // Without an e-mail the router does not keep the account here; the page still reads well.
    test::StandInBackend backend;
    // The page is built directly on a scope, with no application or router to send this account
    // elsewhere. The container is declared before the page and so outlives it.
    test::AuthTestSession session;
    ProviderContainer container(
        session.overrides(backend, router_test::personal(temporaryUser(std::nullopt))));
    ForceChangePasswordPage alone(container.scope());
    EXPECT_TRUE(
        alone.findChild<QLabel*>(u"forcePasswordExplanation"_s)->text().contains(u"pour votre compte"_s));
}

TEST_F(ForceChangePasswordTest, LocalChecksAndMasks) {
    start();
    // The current password is too short at 5 characters. The new one and its confirmation both
    // have 11 and differ only in the last, so only their mismatch can be reported, and both
    // messages have to appear at once.
    fill(u"court"_s, u"nouveau-123"_s, u"nouveau-124"_s);
    EXPECT_EQ(errorUnder("currentPassword"), u"Le mot de passe doit contenir entre 8 et 128 caractères."_s);
    EXPECT_EQ(errorUnder("confirm"), u"Les mots de passe ne correspondent pas"_s);
    // A null result means no such request was made: the local checks stop the form before the
    // server.
    EXPECT_EQ(h->backend.lastRequest("PATCH", "/users/me/change-password"), nullptr);
    // Typing in the new password clears the messages of the two other fields as well.
    test::typeText(field("newPassword"), u"x"_s);
    EXPECT_EQ(errorUnder("currentPassword"), QString());
    EXPECT_EQ(errorUnder("confirm"), QString());

    for (const char* name : {"currentPassword", "newPassword", "confirm"}) {
        EXPECT_EQ(field(name)->echoMode(), QLineEdit::Password);
    }
    // The eye belongs to one field: revealing the new password must leave the other two masked.
    field("newPassword")->findChild<QAction*>(u"newPasswordEye"_s)->trigger();
    EXPECT_EQ(field("newPassword")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field("currentPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field("confirm")->echoMode(), QLineEdit::Password);
}

TEST_F(ForceChangePasswordTest, ChangesThePasswordAndMovesOn) {
    start();
    // The held answer keeps the change under way, so the disabled buttons can be checked before it
    // is released.
    h->backend.on("PATCH", "/users/me/change-password",
                  StandInResponse::json(test::userJson(u"PATRON"_s, false)).heldUntilReleased());
    // After the change the user is loaded again; with the flag now false the router lets the
    // account through to the dashboard.
    h->backend.on("GET", "/users/me", StandInResponse::json(test::userJson(u"PATRON"_s, false)));
    fill(u"temporaire"_s, u"nouveau-123"_s, u"nouveau-123"_s);
    ASSERT_TRUE(h->backend.waitForRequests("PATCH", "/users/me/change-password", 1));
    EXPECT_FALSE(test::findByName<QPushButton>(page(), u"validatePassword"_s)->isEnabled());
    // Logging out is blocked too, so the session cannot end while the change is in progress.
    EXPECT_FALSE(test::findByName<QPushButton>(page(), u"logout"_s)->isEnabled());
    h->backend.releaseHeld();
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    // value(0) gives an empty string when there is no toast, so a missing one fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(h->toasts().value(0),
              u"Mot de passe modifié | Vos autres navigateurs ont été déconnectés. Une caisse ouverte avec "
              u"un code de "
              u"caisse n'est pas touchée."_s);
}

TEST_F(ForceChangePasswordTest, AFailedReloadSignsOut) {
    start();
    h->backend.on("PATCH", "/users/me/change-password",
                  StandInResponse::json(test::userJson(u"PATRON"_s, false)));
    // The change succeeds but the reload finds no user. The application then ends on the login
    // page, and the toast still has to say that the new password counts.
    h->backend.on("GET", "/users/me", StandInResponse::json(QJsonObject{}, 404));
    fill(u"temporaire"_s, u"nouveau-123"_s, u"nouveau-123"_s);
    ASSERT_TRUE(h->reach(u"/auth"_s));
    EXPECT_EQ(h->toasts().value(0),
              u"Mot de passe modifié | Reconnectez-vous avec votre nouveau mot de passe."_s);
}

TEST_F(ForceChangePasswordTest, AWrongTemporaryPasswordStaysOnThePage) {
    start();
    // The refusal is shown under the current password and not as a route change, so the user can
    // correct it in place.
    h->backend.on("PATCH", "/users/me/change-password", StandInResponse::json(QJsonObject{}, 403));
    fill(u"temporaire"_s, u"nouveau-123"_s, u"nouveau-123"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !errorUnder("currentPassword").isEmpty(); }));
    EXPECT_EQ(errorUnder("currentPassword"), u"Mot de passe actuel incorrect"_s);
    EXPECT_EQ(h->location(), u"/auth/nouveau-mot-de-passe"_s);
}

}  // namespace
}  // namespace tavik::auth
