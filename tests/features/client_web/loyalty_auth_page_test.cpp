#include "features/client_web/loyalty/pages/loyalty_auth_page.h"

#include "core/api/app_exception.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "features/client_web/loyalty/state/loyalty_auth_rules.h"
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"
#include "router/app_router.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_primary_button.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

const QDateTime kAuthTestNow(QDate(2026, 12, 18), QTime(18, 0), Qt::UTC);

// Both tokens are present, so the session counts as signed in after the login.
QJsonObject authTokens() {
    return QJsonObject{{u"access_token"_s, u"acc-1"_s}, {u"refresh_token"_s, u"ref-1"_s}};
}

// Holds the page and the shortcuts to fill and submit it. The page pointer is set by open() and
// replaced at the next one, so a test that opens several pages must call stop() in between.
class LoyaltyAuthPageTest : public test::StaffScreenTest {
  protected:
    // Takes the path to return to after signing in; empty means that none was asked for. The
    // answers are registered before start(), so a test that wants another one must replace it
    // after this call.
    LoyaltyAuthPage* open(const QString& redirect = {}) {
        backend.on("POST", u"/auth/customer/login"_s, StandInResponse::json(authTokens()));
        backend.on("GET", u"/auth/customer/me"_s,
                   StandInResponse::json(QJsonObject{{u"id"_s, u"cust-1"_s},
                                                     {u"email"_s, u"lea@example.fr"_s},
                                                     {u"email_verified"_s, true},
                                                     {u"first_name"_s, u"Léa"_s}}));
        start({}, {390, 844}, kAuthTestNow);
        scope().read(appRouterProvider)->attach(scope());
        page = place(new LoyaltyAuthPage(scope(), redirect));
        return page;
    }
    // Replaces what the fields hold, so it can be called again in the same test without joining
    // the new text to the old.
    void fillLogin(const QString& email, const QString& password) {
        test::replaceText(page->emailField()->edit(), email);
        test::replaceText(page->passwordField()->edit(), password);
    }
    QString location() { return scope().read(appRouterProvider)->router().location(); }
    // Found by name at each call rather than kept, which lets the sign-in and registration forms
    // use the same helper.
    TavikPrimaryButton* submit() { return test::findByName<TavikPrimaryButton>(page, u"loyaltySubmit"_s); }

    LoyaltyAuthPage* page = nullptr;
};

TEST_F(LoyaltyAuthPageTest, EmailAndPasswordRules) {
    // A dot is needed after the @ with text on both sides of it: "a.b@" has its dot on the wrong
    // side and "a@." has nothing around it. Surrounding spaces are ignored.
    const struct {
        const char* email;
        bool valid;
    } emails[] = {{"a@b.c", true},     {"a@bc", false}, {"a.b@", false},  {"@b.c", false},
                  {"  a@b.c  ", true}, {"a@.", false},  {"ab.cd", false}, {"", false}};
    for (const auto& e : emails) {
        EXPECT_EQ(isLoyaltyEmailValid(QString::fromUtf8(e.email)), e.valid) << e.email;
    }
    // Twelve characters are the minimum: the first entry has exactly 12 and the second 11. The
    // next ones each lack a required kind. An accented letter or a space counts as the special
    // character, so the trailing space in "Abcdefghij1 " is kept, not trimmed.
    const struct {
        const char* password;
        bool valid;
    } passwords[] = {{"Abcdefghij1!", true},  {"Abcdefghi1!", false}, {"abcdefghij1!", false},
                     {"Abcdefghijkl", false}, {"Abcdefghijé1", true}, {"Abcdefghij1 ", true},
                     {"ABCDEFGHIJ1!", false}, {"Abcdefghijk!", false}};
    for (const auto& p : passwords) {
        // Decoding as UTF-8 matters for the length: é takes two bytes but must count as one
        // character, which brings its entry to 12.
        EXPECT_EQ(isLoyaltyPasswordValid(QString::fromUtf8(p.password)), p.valid) << p.password;
    }
}

TEST_F(LoyaltyAuthPageTest, SignInRefusalsAndRegistrationFieldErrors) {
    // A lock can be told by the status 429 alone or by the server's code on another kind of error,
    // and both must give the same key.
    EXPECT_EQ(
        QString::fromLatin1(loyaltyLoginErrorKey(std::make_exception_ptr(ServerException(u"Trop"_s, 429)))),
        u"clientWebLoyaltyErrorLocked"_s)
        << "429 without a code";
    EXPECT_EQ(QString::fromLatin1(loyaltyLoginErrorKey(std::make_exception_ptr(
                  ConflictException({}, AppErrorDetails{.code = u"CUSTOMER_ACCOUNT_LOCKED"_s})))),
              u"clientWebLoyaltyErrorLocked"_s);
    EXPECT_EQ(QString::fromLatin1(loyaltyLoginErrorKey(std::make_exception_ptr(UnauthorizedException()))),
              u"clientWebLoyaltyErrorCredentials"_s);
    EXPECT_EQ(QString::fromLatin1(loyaltyLoginErrorKey(std::make_exception_ptr(NetworkException()))),
              u"clientWebLoyaltyErrorNetwork"_s);
    // An exception that is none of the app's own types still gets a key, so the form always has
    // something to say.
    EXPECT_EQ(QString::fromLatin1(loyaltyLoginErrorKey(std::make_exception_ptr(std::runtime_error("x")))),
              u"clientWebLoyaltyErrorGeneric"_s);

    // Flattens the map into "field=key" texts for comparison. QMap iterates in key order, so the
    // expected lists are sorted by field, whatever order the server used.
    const auto registerErrors = [](std::exception_ptr e) {
        QStringList shown;
        const QMap<QString, const char*> errors = loyaltyRegisterErrors(e);
        for (auto it = errors.cbegin(); it != errors.cend(); ++it) {
            shown << it.key() + u'=' + QString::fromLatin1(it.value());
        }
        return shown;
    };
    // A field the form does not have still needs a visible place, so its error goes under the
    // email with the generic text.
    EXPECT_EQ(registerErrors(std::make_exception_ptr(ValidationException({{u"nickname"_s, {u"x"_s}}}))),
              QStringList{u"email=clientWebLoyaltyErrorGeneric"_s})
        << "an unknown field only";
    // The server's consent_accepted becomes the form's consent, and its own message ("x", "y") is
    // dropped in favour of the app's key. Consent comes first through the sorting, though password
    // was given first.
    EXPECT_EQ(registerErrors(std::make_exception_ptr(
                  ValidationException({{u"password"_s, {u"x"_s}}, {u"consent_accepted"_s, {u"y"_s}}}))),
              (QStringList{u"consent=clientWebLoyaltyConsentRequired"_s,
                           u"password=clientWebLoyaltyErrorPasswordPolicy"_s}));
    EXPECT_EQ(registerErrors(std::make_exception_ptr(
                  ConflictException({}, AppErrorDetails{.code = u"CUSTOMER_CONSENT_REQUIRED"_s}))),
              QStringList{u"consent=clientWebLoyaltyConsentRequired"_s});
    // A network failure concerns no field, so the map stays empty.
    EXPECT_TRUE(registerErrors(std::make_exception_ptr(NetworkException())).isEmpty());
}

TEST_F(LoyaltyAuthPageTest, SignInFollowsOnlyACustomerReturnPath) {
    // Only a path beginning with /client/ is followed. Without the leading slash, or under /staff,
    // the customer lands on the loyalty page, as when no path was given.
    const struct {
        const char* redirect;
        const char* after;
    } cases[] = {{"/client/addition", "/client/addition"},
                 {"client/addition", "/client/fidelite"},
                 {"/staff/pos", "/client/fidelite"},
                 {"", "/client/fidelite"}};
    for (const auto& c : cases) {
        // Names the path in any failure below, since the iterations share the same lines.
        SCOPED_TRACE(c.redirect);
        open(QString::fromUtf8(c.redirect));
        // The spaces around the address are there for the trimming check on the sent body.
        fillLogin(u" lea@example.fr "_s, u"secret"_s);
        test::click(submit());
        ASSERT_TRUE(test::waitUntil([&] { return location() == QString::fromUtf8(c.after); }))
            << location().toStdString();
        const QJsonObject sent =
            QJsonDocument::fromJson(backend.lastRequest("POST", u"/auth/customer/login"_s)->body).object();
        EXPECT_EQ(sent.value("email"_L1).toString(), u"lea@example.fr"_s) << "trimmed";
        EXPECT_TRUE(scope().read(isCustomerLoggedInProvider));
        // Ends this run before the next open() starts another app and places a new page.
        stop();
    }
    // Two leading slashes introduce a host in a URL, so this is not a path within the app, even
    // though /client/ appears in it. Refusal is an empty location.
    EXPECT_EQ(loyaltyReturnLocation(u"//evil.example/client/x"_s), QString());
}

TEST_F(LoyaltyAuthPageTest, LoginErrorsShowUnderTheFieldsAndTypingClearsThem) {
    open();
    test::saveSnapshot(w(), u"client_loyalty_login"_s);
    test::expectNothingClipped(w());
    // Both fields are wrong at once, and both notes must show after a single submission.
    fillLogin(u"lea"_s, QString());
    test::click(submit());
    EXPECT_EQ(page->emailField()->note(), u"Adresse email invalide."_s);
    EXPECT_EQ(page->passwordField()->note(), u"Email ou mot de passe incorrect."_s);
    EXPECT_EQ(backend.count("POST", u"/auth/customer/login"_s), 0) << "nothing sent";
    test::saveSnapshot(w(), u"client_loyalty_login_errors"_s);
    test::expectNothingClipped(w());

    fillLogin(u"lea@example.fr"_s, u"wrong"_s);
    // Takes the place of the successful login registered by open(), so this submission does reach
    // the server and is refused.
    backend.on("POST", u"/auth/customer/login"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Trop"_s}}, 429));
    test::click(submit());
    ASSERT_TRUE(test::waitUntil([&] {
        return page->passwordField()->note() == u"Trop de tentatives. Réessaie dans quelques minutes."_s;
    }));
    // The form must be free again after a refusal, or the customer could not retry.
    EXPECT_FALSE(page->isBusy());
    // Typing in the password alone empties the whole error map, not just that field's entry.
    test::typeText(page->passwordField()->edit(), u"x"_s);
    EXPECT_TRUE(page->errors().isEmpty()) << "typing clears the errors";
    EXPECT_TRUE(page->passwordField()->note().isEmpty());
}

TEST_F(LoyaltyAuthPageTest, RegistrationChecksEverythingThenShowsTheConfirmation) {
    open();
    test::click(test::findByName<QWidget>(page, u"loyaltyTabRegister"_s));
    ASSERT_EQ(page->view(), LoyaltyAuthPage::View::registerForm);
    // The note shows the password rule while there is no error; an error later takes the same
    // place.
    EXPECT_EQ(page->passwordField()->note(),
              u"12 caractères min., avec majuscule, minuscule, chiffre et caractère spécial."_s);
    test::replaceText(page->emailField()->edit(), u"lea@example.fr"_s);
    test::replaceText(page->passwordField()->edit(), u"short"_s);
    test::replaceText(page->confirmationField()->edit(), u"other"_s);
    test::click(submit());
    // All three faults are reported together: a password that is too short, a confirmation that
    // differs from it and an unticked consent. The email is valid and therefore absent.
    EXPECT_EQ(page->errors().keys(), (QStringList{u"consent"_s, u"password"_s, u"password_confirm"_s}));
    EXPECT_EQ(backend.count("POST", u"/auth/customer/register"_s), 0);
    test::saveSnapshot(w(), u"client_loyalty_register_errors"_s);
    test::expectNothingClipped(w());

    // The row's text ticks the box; a second tap unticks it.
    test::click(page->consentTile()->label());
    EXPECT_TRUE(page->consentTile()->isChecked());
    test::click(page->consentTile()->label());
    EXPECT_FALSE(page->consentTile()->isChecked());
    // The third tap leaves the box ticked, which the submissions below depend on.
    test::click(page->consentTile()->label());

    test::replaceText(page->passwordField()->edit(), u"Montorgueil26!"_s);
    test::replaceText(page->confirmationField()->edit(), u"Montorgueil26!"_s);
    // The server names the field at the end of loc. The form has no nickname, so the error must
    // surface under the email, as in the rule tested above.
    backend.on(
        "POST", u"/auth/customer/register"_s,
        StandInResponse::json(
            QJsonObject{{u"detail"_s, QJsonArray{QJsonObject{{u"loc"_s, QJsonArray{u"body"_s, u"nickname"_s}},
                                                             {u"msg"_s, u"Invalide"_s}}}}},
            422));
    test::click(submit());
    ASSERT_TRUE(test::waitUntil([&] { return page->errors().contains(u"email"_s); }));
    EXPECT_EQ(page->emailField()->note(), u"Une erreur est survenue. Réessaie."_s);

    // The fields are left as they are after the 422, so the same entries are sent again and now
    // accepted.
    backend.on("POST", u"/auth/customer/register"_s,
               StandInResponse::json(QJsonObject{{u"ok"_s, true}}, 201));
    test::click(submit());
    ASSERT_TRUE(test::waitUntil([&] { return page->view() == LoyaltyAuthPage::View::registerDone; }));
    const QJsonObject sent =
        QJsonDocument::fromJson(backend.lastRequest("POST", u"/auth/customer/register"_s)->body).object();
    EXPECT_TRUE(sent.value("consent_accepted"_L1).toBool());
    // The name was not filled in; the key is absent from the body rather than sent as an empty
    // text.
    EXPECT_FALSE(sent.contains("first_name"_L1)) << "a blank name is left out";
    EXPECT_TRUE(test::findByText(w(), u"Vérifie ta boîte mail"_s));
    EXPECT_FALSE(test::findByName<QWidget>(page, u"loyaltyTabLogin"_s)->isVisibleTo(page));
    test::saveSnapshot(w(), u"client_loyalty_register_done"_s);
    test::expectNothingClipped(w());

    ASSERT_TRUE(test::clickText(w(), u"J'ai déjà validé, me connecter"_s));
    EXPECT_EQ(page->view(), LoyaltyAuthPage::View::login);
    // The email is kept to spare the customer typing it again, while both password fields are
    // emptied.
    EXPECT_EQ(page->emailField()->text(), u"lea@example.fr"_s);
    EXPECT_TRUE(page->passwordField()->text().isEmpty());
    EXPECT_TRUE(page->confirmationField()->text().isEmpty());
}

TEST_F(LoyaltyAuthPageTest, ForgotPasswordSendsTheLinkAndSaysSo) {
    open();
    ASSERT_TRUE(test::clickText(w(), u"Mot de passe oublié ?"_s));
    ASSERT_EQ(page->view(), LoyaltyAuthPage::View::forgot);
    test::saveSnapshot(w(), u"client_loyalty_forgot"_s);
    test::expectNothingClipped(w());
    test::replaceText(page->emailField()->edit(), u"lea@example.fr"_s);
    backend.on("POST", u"/auth/customer/forgot-password"_s, StandInResponse::json(QJsonObject{}));
    // Submits with the Return key from the field, so this covers the keyboard path instead of the
    // button.
    test::pressKey(page->emailField()->edit(), Qt::Key_Return);
    // The text says "if an account exists", so it does not reveal whether the address is known.
    ASSERT_TRUE(test::waitForText(w(),
                                  u"Si un compte existe avec cet email, un lien de réinitialisation vient "
                                  u"d'être envoyé. Vérifie ta boîte mail."_s));
    // With the link sent, the field gives way to the message and only the way back to the sign-in
    // form is used from here.
    EXPECT_FALSE(page->emailField()->isVisibleTo(page));
    test::saveSnapshot(w(), u"client_loyalty_forgot_sent"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(test::clickText(w(), u"Retour à la connexion"_s));
    EXPECT_EQ(page->view(), LoyaltyAuthPage::View::login);
}

}  // namespace
}  // namespace tavik::client_web
