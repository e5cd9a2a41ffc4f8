// The login page inside the application: signing in lands where the router sends, failures show
// their French texts, the form's local checks, the mode selector and the forgot-password sheet.

#include "features/auth/pages/auth_page.h"
#include "app/tavik_app.h"
#include "features/auth/state/login_mode_notifier.h"
#include "shared/components/tavik_modal.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::auth {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Each test gets its own application, signed out and already on the login page, with its own
// back-end, so answers, requests and toasts start afresh.
class AuthPageTest : public ::testing::Test {
  protected:
    std::unique_ptr<test::AuthAppHarness> h;

    // A failed ASSERT leaves only this helper, but GoogleTest does not run the test body after a
    // fatal failure in SetUp, so the tests can count on being on the login page.
    void start(QSize size = {1280, 800}) {
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, size);
        ASSERT_TRUE(h->reach(u"/auth"_s));
        ASSERT_EQ(h->pageClass(), u"AuthPage"_s);
    }
    void SetUp() override { start(); }
    // The page is asked for at each call, so after a logout field() and button() search the login
    // page now shown and not one that has gone.
    QWidget* page() { return h->app->currentPage(); }
    QLineEdit* field(const char* name) {
        return test::findByName<QLineEdit>(page(), QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) {
        return test::findByName<QPushButton>(page(), QString::fromLatin1(name));
    }
    // Replaces whatever the fields held, clicks and returns without waiting for an answer. The
    // caller waits for the route, a toast or the button that shows the outcome.
    void signIn(const QString& email, const QString& password) {
        test::replaceText(field("email"), email);
        test::replaceText(field("password"), password);
        test::click(button("submit"));
    }
    // A sign-in takes two exchanges: the login gives the tokens, then the profile request gives
    // the user whose state decides the landing page. Without the second answer the first alone
    // would not complete it.
    void answerSignIn(const QJsonObject& user) {
        h->backend.on("POST", "/auth/login", StandInResponse::json(test::tokensJson()));
        h->backend.on("GET", "/users/me", StandInResponse::json(user));
    }
    // "password" looks up the label "passwordError". A hidden label and a missing one both read as
    // an empty string, so an empty result means that no message is visible.
    QString errorUnder(const char* name) {
        auto* label = test::findByName<QLabel>(page(), QString::fromLatin1(name) + u"Error"_s);
        return label && label->isVisible() ? label->text() : QString();
    }
};

TEST_F(AuthPageTest, SignsInAndLandsOnTheDashboard) {
    answerSignIn(test::userJson());
    signIn(u" marie@bistro.fr "_s, u"secret-123"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    // The address was typed with a space on each side and must reach the server trimmed.
    EXPECT_EQ(h->backend.lastRequest("POST", "/auth/login")->jsonObject(),
              (QJsonObject{{"email", "marie@bistro.fr"}, {"password", "secret-123"}}));
    // The profile request already carries the token from the login answer, so the token has to be
    // in place before the user is loaded.
    EXPECT_EQ(h->backend.lastRequest("GET", "/users/me")->header("Authorization"), "Bearer access-1");
}

TEST_F(AuthPageTest, AnAccountWithATemporaryPasswordIsSentToChangeIt) {
    // The true argument is the one difference from an ordinary account: the same two exchanges
    // then end on the change page instead of the dashboard.
    answerSignIn(test::userJson(u"PATRON"_s, true));
    signIn(u"marie@bistro.fr"_s, u"temporaire"_s);
    ASSERT_TRUE(h->reach(u"/auth/nouveau-mot-de-passe"_s));
}

// Signing out after a sign-in shows the login page again, usable.
TEST_F(AuthPageTest, TheLoginPageIsUsableAfterALogout) {
    answerSignIn(test::userJson());
    signIn(u"marie@bistro.fr"_s, u"secret-123"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    // Runs the logout task to its end before the route is checked.
    test::runTask(h->auth().logout());
    ASSERT_TRUE(h->reach(u"/auth"_s));
    test::flushEvents();
    EXPECT_TRUE(button("submit")->isEnabled());
    EXPECT_TRUE(field("email")->isEnabled());
    // The answers registered at the top serve this second sign-in too, so a failure here comes
    // from state left behind by the first session.
    signIn(u"marie@bistro.fr"_s, u"secret-123"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
}

TEST_F(AuthPageTest, FailuresShowTheirFrenchTexts) {
    // The three ways to fail differ in where the text comes from: a 401 with no details gets the
    // application's own words, a 423 shows the message sent by the server, and a dropped
    // connection has no answer to read.
    const struct {
        StandInResponse answer;
        QString text;
    } cases[] = {
        {StandInResponse::json(QJsonObject{}, 401), u"Connexion impossible | Identifiants invalides"_s},
        {StandInResponse::json(
             test::errorJson(u"ACCOUNT_LOCKED"_s, u"Compte verrouillé, contactez votre responsable."_s), 423),
         u"Connexion impossible | Compte verrouillé, contactez votre responsable."_s},
        {StandInResponse::drop(), u"Connexion impossible | Erreur de connexion, réessayez"_s},
    };
    for (const auto& c : cases) {
        h->backend.on("POST", "/auth/login", c.answer);
        // Toasts from earlier cases are still counted, so each case waits for the number to grow:
        // from 0, then 1, then 2.
        const qsizetype before = h->toasts().size();
        signIn(u"marie@bistro.fr"_s, u"secret-123"_s);
        ASSERT_TRUE(test::waitUntil([&] { return h->toasts().size() > before; }));
        EXPECT_EQ(h->toasts().last(), c.text);
        // The form has to come back after a failure, as the next case submits the same page again.
        EXPECT_TRUE(button("submit")->isEnabled());
        EXPECT_EQ(field("password")->text(), u"secret-123"_s);  // what was typed stays
    }
    // The same failure twice shows two toasts.
    signIn(u"marie@bistro.fr"_s, u"secret-123"_s);
    // The dropped connection of the last case is still the registered answer. Three toasts from
    // the loop and this one make 4; if equal toasts were merged the count would stay at 3.
    ASSERT_TRUE(test::waitUntil([&] { return h->toasts().size() == 4; }));
}

TEST_F(AuthPageTest, PasswordLengthBoundaries) {
    answerSignIn(test::userJson());
    // Takes the place of the successful login answer. An accepted length is then refused by the
    // server, which keeps the page open for the next length.
    h->backend.on("POST", "/auth/login", StandInResponse::json(QJsonObject{}, 401));
    const QString tooShortOrLong = u"Le mot de passe doit contenir entre 8 et 128 caractères."_s;
    // Both limits are inclusive: 8 and 128 characters go to the server, 7 and 129 do not.
    const std::pair<int, bool> cases[] = {{7, false}, {8, true}, {128, true}, {129, false}};
    for (const auto& [length, accepted] : cases) {
        SCOPED_TRACE(length);
        // The count covers requests to any address, so a refused length must cause no traffic at
        // all.
        const qsizetype before = h->backend.requests().size();
        signIn(u"marie@bistro.fr"_s, QString(length, u'x'));
        test::flushEvents();
        if (accepted) {
            // The button is enabled again once the 401 has been handled; going on earlier would
            // type into disabled fields.
            ASSERT_TRUE(test::waitUntil([&] { return button("submit")->isEnabled(); }));
            EXPECT_GT(h->backend.requests().size(), before);
            EXPECT_EQ(errorUnder("password"), QString());
        } else {
            // A refusal by the local check has to show its message without a single request, and
            // the flush above gives a wrongly sent one time to be counted.
            EXPECT_EQ(h->backend.requests().size(), before);
            EXPECT_EQ(errorUnder("password"), tooShortOrLong);
            // Any change in a field takes the message away.
            test::typeText(field("email"), u" "_s);
            EXPECT_EQ(errorUnder("password"), QString());
        }
    }
}

TEST_F(AuthPageTest, WhileSigningInOnlyTheModeButtonStaysEnabled) {
    // Holding the answer keeps the sign-in under way for as long as the checks and the picture
    // need.
    h->backend.on("POST", "/auth/login", StandInResponse::json(QJsonObject{}, 401).heldUntilReleased());
    signIn(u"marie@bistro.fr"_s, u"secret-123"_s);
    // Waits until the request has reached the back-end, so the states below are those of a sign-in
    // in progress and not of the moment before it.
    ASSERT_TRUE(h->backend.waitForRequests("POST", "/auth/login", 1));
    EXPECT_FALSE(button("submit")->isEnabled());
    EXPECT_FALSE(field("email")->isEnabled());
    EXPECT_FALSE(field("password")->isEnabled());
    EXPECT_FALSE(button("forgotPassword")->isEnabled());
    EXPECT_TRUE(button("modeSelectorButton")->isEnabled());
    // The picture shows the page once its entrance is over, not the background under it.
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // The entrance has to remove its opacity effect when it ends, not just leave it fully opaque.
    EXPECT_EQ(h->app->currentPage()->findChild<QGraphicsOpacityEffect*>(), nullptr);
    test::saveSnapshot(h->app.get(), u"auth_page_submitting"_s);
    test::expectNothingClipped(h->app.get());
    // The released answer is a 401, so the sign-in ends on this same page and the button can be
    // seen enabled again.
    h->backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return button("submit")->isEnabled(); }));
}

TEST_F(AuthPageTest, SwitchingTheModeKeepsWhatWasTypedAndClearsErrors) {
    // "court" has 5 characters, under the minimum of 8, so the error comes from the local check
    // and no login answer has to be registered.
    signIn(u"marie@bistro.fr"_s, u"court"_s);
    ASSERT_FALSE(errorUnder("password").isEmpty());
    test::click(button("modeSelectorButton"));
    test::flushEvents();
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Choisir le mode"_s));
    // Events run between finding the card and clicking it, and a QPointer turns null if the card
    // is deleted meanwhile, where a plain pointer would dangle.
    const QPointer sharedCard = test::findByName<QWidget>(h->app.get(), u"modeCardShared"_s);
    ASSERT_TRUE(sharedCard);
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    test::saveSnapshot(h->app.get(), u"auth_page_mode_selector"_s);
    test::expectNothingClipped(h->app.get());
    test::click(sharedCard);
    // The fields change with the chosen mode, possibly before the selector has finished closing,
    // so the form's state needs its own wait below.
    ASSERT_TRUE(test::waitUntil([&] { return field("code")->isVisible(); }));
    // Closing the selector resets the form once the dialog has gone.
    ASSERT_TRUE(
        test::waitUntil([&] { return h->container->read(loginFormNotifierProvider) == LoginFormState{}; }));
    // The choice is also written to the preferences, under the key for the last login mode.
    EXPECT_EQ(h->session.prefs->getString(kLastLoginModeKey), u"shared"_s);
    EXPECT_TRUE(field("code")->isVisible());
    // The personal fields are still found by name here, so they are hidden and not deleted, which
    // is how their text can survive the switch.
    EXPECT_FALSE(field("email")->isVisible());
    EXPECT_FALSE(button("forgotPassword")->isVisible());
    EXPECT_EQ(test::shownText(button("modeSelectorButton")), u"Mode : Partagée"_s);
    // Checked again after the other expectations, to see that nothing they read has put the form
    // out of its initial state.
    EXPECT_EQ(h->container->read(loginFormNotifierProvider), LoginFormState{});
    EXPECT_EQ(errorUnder("password"), QString());

    // Going back to the personal mode passes through the selector again, which resets the form's
    // state a second time.
    test::click(button("modeSelectorButton"));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Choisir le mode"_s));
    test::click(test::findByName<QWidget>(h->app.get(), u"modeCardPersonal"_s));
    ASSERT_TRUE(test::waitUntil([&] { return field("email")->isVisible(); }));
    // The form's state has been reset, yet the typed texts are intact: resetting it must not empty
    // the fields.
    EXPECT_EQ(field("email")->text(), u"marie@bistro.fr"_s);
    EXPECT_EQ(field("password")->text(), u"court"_s);
}

// The shared sign-in refused by its own checks, tried from the keyboard: each message is its
// field's description and an alert raised to a screen reader as a toast is, and the keyboard goes on
// from the topmost field in error rather than from nowhere.
TEST_F(AuthPageTest, ASharedSignInsMessagesGoWithTheirFieldsAndTakeTheKeyboardThere) {
    // The mode is chosen through the selector, as a user would, so the dialog has to be fully gone
    // before the keyboard focus is tested.
    test::click(button("modeSelectorButton"));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Choisir le mode"_s));
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    test::click(test::findByName<QWidget>(h->app.get(), u"modeCardShared"_s));
    ASSERT_TRUE(test::waitUntil([&] { return field("code")->isVisible(); }));
    // The selector resets the form once it has gone.
    ASSERT_TRUE(test::waitUntil([&] { return h->app->findChildren<TavikModalOverlay*>().isEmpty(); }));
    // Lets events queued by the closing dialog run first, since a late reset would wipe the
    // messages the cases look for.
    test::flushEvents();
    // An empty code is refused, and so are the short secret "court" and an empty one. The cases
    // share one page, so each also shows that messages of the case before do not linger where they
    // no longer apply.
    const struct {
        QString code;
        QString secret;
        QStringList inError;  // topmost first
        bool byTheButton;     // tried from "Se connecter" rather than by Return in the secret
    } cases[] = {
        {QString(), u"comptoir-2026"_s, {u"code"_s}, false},
        {u"CAISSE-1"_s, u"court"_s, {u"device_secret"_s}, false},
        {QString(), QString(), {u"code"_s, u"device_secret"_s}, false},
        // Tried again with the same messages showing.
        {QString(), QString(), {u"code"_s, u"device_secret"_s}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inError.join(u", "_s).toStdString());
        test::replaceText(field("code"), c.code);
        test::replaceText(field("device_secret"), c.secret);
        // Return in the secret's field tries the form, as Return on the button does.
        (c.byTheButton ? static_cast<QWidget*>(button("submit")) : field("device_secret"))->setFocus();
        // The key goes to whichever widget holds the focus, so the focus set just above decides
        // whether the field or the button is tried.
        test::pressKeyOnFocus(h->app.get(), Qt::Key_Return);
        // Waits for the topmost message only; the flush after it lets the second message and the
        // focus change settle.
        ASSERT_TRUE(
            test::waitUntil([&] { return !errorUnder(c.inError.first().toLatin1().constData()).isEmpty(); }));
        test::flushEvents();
        // Both fields are checked in each case, the valid one too: with "CAISSE-1" and "court",
        // the code must show no message and the secret must show one.
        for (const char* name : {"code", "device_secret"}) {
            const QString message = errorUnder(name);
            EXPECT_EQ(message.isEmpty(), !c.inError.contains(QString::fromLatin1(name))) << name;
            // With no error both sides are empty, so a description left over from an earlier
            // attempt fails here.
            EXPECT_EQ(test::accessibleOf(field(name))->text(QAccessible::Description), message) << name;
            // Shown, the message is an alert, raised as a toast is.
            QAccessibleInterface* shown =
                test::accessibleOf(test::findByName<QLabel>(page(), QString::fromLatin1(name) + u"Error"_s));
            EXPECT_EQ(shown->role(), QAccessible::AlertMessage) << name;
            // errorUnder() gives an empty string for a hidden label, so the accessible name has to
            // be emptied as well and not only the label hidden.
            EXPECT_EQ(shown->text(QAccessible::Name), message) << name;
        }
        // In the first case Return is pressed in the secret while the code is at fault, so the
        // focus has to move up. With both at fault it goes to the code, the first in the list.
        EXPECT_EQ(QApplication::focusWidget(), field(c.inError.first().toLatin1().constData()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "nowhere");
    }
    // All four attempts were stopped by the form itself, so the device login must never have been
    // called.
    EXPECT_EQ(h->backend.count("POST", u"/auth/device/login"_s), 0);
}

TEST_F(AuthPageTest, ForgotPasswordSendsTheAddressAndConfirms) {
    // A 204 carries no body, so the confirmation text cannot come from the server.
    h->backend.on("POST", "/auth/forgot-password", StandInResponse::empty(204));
    test::click(button("forgotPassword"));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Réinitialisation du mot de passe"_s));
    // A modal bottom sheet on a desktop width too.
    EXPECT_EQ(TavikModalOverlay::openIn(h->app.get()).first()->presentation(),
              ModalPresentation::bottomSheet);
    auto* email = test::findByName<QLineEdit>(h->app.get(), u"forgotEmail"_s);
    test::typeText(email, u"marie@bistro.fr"_s);
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // The search covers the whole application, so an effect left on either the page or the sheet
    // fails it.
    EXPECT_EQ(h->app->findChild<QGraphicsOpacityEffect*>(), nullptr)
        << "the page and its dialog have faded in";
    test::saveSnapshot(h->app.get(), u"auth_page_forgot_password"_s);
    test::expectNothingClipped(h->app.get());
    test::click(test::findByName<QPushButton>(h->app.get(), u"forgotConfirm"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !h->toasts().isEmpty(); }));
    EXPECT_EQ(h->toasts().last(),
              u"Demande envoyée | Si un compte existe, un e-mail contenant un mot de passe temporaire a été "
              u"envoyé. "
              u"Tant que vous ne recevez rien, votre mot de passe actuel reste valable."_s);
    // Success closes the sheet, unlike a refusal, which leaves it open for another try.
    EXPECT_TRUE(TavikModalOverlay::openIn(h->app.get()).isEmpty());
}

TEST_F(AuthPageTest, ForgotPasswordRateLimitedShowsAToastEachTime) {
    h->backend.on("POST", "/auth/forgot-password",
                  StandInResponse::json(test::errorJson(u"RATE_LIMITED"_s), 429));
    test::click(button("forgotPassword"));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Réinitialisation du mot de passe"_s));
    // The field is read again after two refusals with events running in between; the QPointer
    // tells a deleted field from one whose text has changed.
    const QPointer email = test::findByName<QLineEdit>(h->app.get(), u"forgotEmail"_s);
    test::typeText(email, u"marie@bistro.fr"_s);
    for (int i = 1; i <= 2; ++i) {
        test::click(test::findByName<QPushButton>(h->app.get(), u"forgotConfirm"_s));
        // The first refusal must bring the count to 1 and the second to 2, so an identical toast
        // may not be dropped. Finding the confirm button in the second round also needs the sheet
        // to be still open.
        ASSERT_TRUE(test::waitUntil([&] { return h->toasts().size() == i; }));
        EXPECT_EQ(h->toasts().last(), u"Trop de demandes | Réessayez dans une heure."_s);
    }
    ASSERT_TRUE(email) << "email went while the events ran";
    // The address has to survive the refusals, so that the user can try again later without
    // retyping it.
    EXPECT_EQ(email->text(), u"marie@bistro.fr"_s);
}

// A refusal's toast shows in front of the dialog that caused it, above its dimmed barrier.
TEST_F(AuthPageTest, ARefusalToastShowsInFrontOfTheOpenDialog) {
    h->backend.on("POST", "/auth/forgot-password",
                  StandInResponse::json(test::errorJson(u"RATE_LIMITED"_s), 429));
    test::click(button("forgotPassword"));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Réinitialisation du mot de passe"_s));
    test::typeText(test::findByName<QLineEdit>(h->app.get(), u"forgotEmail"_s), u"marie@bistro.fr"_s);
    test::click(test::findByName<QPushButton>(h->app.get(), u"forgotConfirm"_s));
    ASSERT_TRUE(test::waitUntil([&] { return h->toasts().size() == 1; }));
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // The sheet must still be open at this point, or the check that nothing covers the toast would
    // pass with nothing there to cover it.
    ASSERT_EQ(TavikModalOverlay::openIn(h->app.get()).size(), 1);

    auto* title = test::findByText<QWidget>(h->app.get(), u"Trop de demandes"_s);
    ASSERT_TRUE(title);
    // An empty answer means that no widget lies over the toast's title.
    EXPECT_EQ(test::whatCovers(title), QString());
    // The toast belongs to no overlay, so being in front cannot come from having been put inside
    // the sheet.
    EXPECT_EQ(TavikModalOverlay::of(title), nullptr);
    test::saveSnapshot(h->app.get(), u"toast_over_sheet"_s);
    test::expectNothingClipped(h->app.get());
}

// Does without the fixture because each width needs an application of its own, built at that size.
TEST(AuthPageLayout, DesktopAndPhoneWidths) {
    for (const QSize size : {QSize(1280, 860), QSize(390, 844)}) {
        test::AuthAppHarness h(AuthStateUnauthenticated{}, size);
        ASSERT_TRUE(h.reach(u"/auth"_s));
        ASSERT_TRUE(test::waitForAnimations(h.app.get()));  // the entrance
        const QPointer card = test::findByName<QFrame>(h.app->currentPage(), u"connexionCard"_s);
        ASSERT_TRUE(card);
        // At 390 pixels the card fills the page's width; at 1280 it may take at most 600.
        if (size.width() < 479) {
            EXPECT_EQ(card->width(), h.app->currentPage()->width());
            test::saveSnapshot(h.app.get(), u"auth_page_phone"_s);
        } else {
            ASSERT_TRUE(card) << "card went while the events ran";
            EXPECT_LE(card->width(), 600);
            test::saveSnapshot(h.app.get(), u"auth_page_desktop"_s);
        }
        test::expectNothingClipped(h.app.get());
    }
}

}  // namespace
}  // namespace tavik::auth

namespace tavik::auth {
namespace {

// Started by the run script before the demo is built: "Se connecter" says it waits for the server
// and takes no tap, then signs in once the marker goes; a demo that could not start says so.
TEST(AuthPageDemoStart, TheSignInWaitsForTheDemoBeingBuiltAndSaysWhy) {
    QTemporaryDir folder;
    const QString marker = folder.filePath(u"demo-starting"_s);
    // One round per ending: the marker is removed when the demo is up, or is filled with a failure
    // notice.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the demo fails to start" : "the demo comes up");
        {
            // The inner scope closes the file before an application starts, leaving an empty
            // marker that stands for a demo still being built.
            QFile file(marker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Set before the harness is built, so the page finds the variable from its start.
        qputenv("TAVIK_DEMO_STARTING", marker.toUtf8());
        // The phone width comes first because it leaves the marker in place; the desktop width
        // then uses it up by ending the wait.
        for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
            test::AuthAppHarness h(AuthStateUnauthenticated{}, size);
            ASSERT_TRUE(h.reach(u"/auth"_s));
            QWidget* page = h.app->currentPage();
            auto* submit = test::findByName<QPushButton>(page, u"submit"_s);
            ASSERT_TRUE(submit);
            EXPECT_EQ(test::shownText(submit), u"Serveur de démo en construction…"_s);
            EXPECT_FALSE(submit->isEnabled());
            test::click(submit);
            // The click on the disabled button must not have sent a login, neither at once nor
            // queued for later.
            EXPECT_EQ(h.backend.count("POST", "/auth/login"), 0);
            test::expectNothingClipped(h.app.get());
            // The narrow width only checks that the longer button text fits and takes no click.
            if (size.width() != 1280) {
                continue;
            }
            if (fails) {
                QFile file(marker);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write("failed\n");
                // Closing flushes the text to disk, so the application can read it while the test
                // waits.
                file.close();
                EXPECT_TRUE(test::waitForText(h.app.get(), u"Serveur de démonstration indisponible"_s));
                EXPECT_EQ(test::shownText(submit), u"Se connecter"_s);
                // Clears the failed marker once its effect on the page has been checked.
                QFile::remove(marker);
            } else {
                // Here the disappearance of the file is itself the signal that the server is
                // ready, so the removal has to succeed.
                ASSERT_TRUE(QFile::remove(marker));
                EXPECT_TRUE(test::waitUntil([&] { return submit->isEnabled(); }));
                EXPECT_EQ(test::shownText(submit), u"Se connecter"_s);
            }
        }
        // The variable belongs to the whole process, where other tests start applications too; the
        // next round sets it again.
        qunsetenv("TAVIK_DEMO_STARTING");
    }
}

}  // namespace
}  // namespace tavik::auth
