// The first-run flow inside the application, over the stand-in back-end.

#include "features/onboarding/pages/onboarding_flow_page.h"
#include "app/tavik_app.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/routing/router.h"
#include "router/app_router.h"
#include "router/session_fixtures.h"
#include "shared/components/kit_text_field.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "shared/components/tavik_modal.h"

namespace tavik::onboarding {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Builds the body of GET /onboarding/status. all_accepted is false in each answer, even when
// pending is empty, so the tests with no pending document also show that the page does without
// that flag. accepted and restoCompleted may be left out: nothing accepted yet, establishment not
// completed.
QJsonObject statusJson(bool needs, const QString& role, bool patron, QJsonArray pending,
                       QJsonArray accepted = {}, bool restoCompleted = false) {
    return QJsonObject{
        {"needs_onboarding", needs},
        {"role", role},
        {"is_patron", patron},
        {"legal", QJsonObject{{"pending", pending}, {"accepted", accepted}, {"all_accepted", false}}},
        {"resto_onboarding", QJsonObject{{"completed", restoCompleted}}}};
}

// One entry of the pending list. It carries no acceptance date, unlike the accepted entries, which
// the tests write out in full.
QJsonObject doc(const QString& type, const QString& version) {
    return QJsonObject{{"document_type", type}, {"document_version", version}};
}

class OnboardingFlowTest : public ::testing::Test {
  protected:
    // Null until start() or the test itself builds it. The helpers below go through h->app, so
    // none of them may be called earlier.
    std::unique_ptr<test::AuthAppHarness> h;
    // Handed to the application as its OsServices and kept here, so that a test can read which
    // calls were recorded.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();

    // Opens the application on the flow with a signed-in user. The user's role and the role inside
    // status are set apart: the tests that pass SERVEUR or ADMIN in the status still sign in a
    // patron, the default here.
    void start(const QJsonObject& status, QSize size = {900, 860}, UserRole role = UserRole::patron) {
        h = std::make_unique<test::AuthAppHarness>(router_test::personal(router_test::makeUser(role)), size,
                                                   std::vector<Override>{osServicesProvider.overrideWithValue(
                                                       std::static_pointer_cast<OsServices>(os))});
        h->session.tokens->setAccessToken(u"access-1"_s);
        // Both answers are registered before the navigation below, which is what makes the
        // application ask for them.
        h->backend.on("GET", "/onboarding/status", StandInResponse::json(status));
        h->backend.on("GET", "/restos/r1", StandInResponse::json(test::restoJson()));
        // Asks for the dashboard, not for /onboarding, so reaching the flow also proves that a
        // user with onboarding left to do is redirected there.
        h->app->appRouter().router().go(u"/staff/dashboard"_s);
        ASSERT_TRUE(h->reach(u"/onboarding"_s));
        // Being on the route is not enough: the position turns zero or more only once there is a
        // step to show, and the tests read counters and titles right after this.
        ASSERT_TRUE(test::waitUntil([&] { return page() && page()->position() >= 0; }));
    }
    // Null when the current page is of another type, for example after the flow has been left. It
    // is looked up again on each call, so no test keeps a pointer to a page that the router has
    // replaced.
    OnboardingFlowPage* page() { return qobject_cast<OnboardingFlowPage*>(h->app->currentPage()); }
    // A missing label gives an empty string, so a comparison fails with a readable message instead
    // of following a null pointer.
    QString counter() {
        auto* label = test::findByName<QLabel>(page(), u"stepCounter"_s);
        return label ? label->text() : QString();
    }
    // Looks for the title inside the step body only, so a label of the same name elsewhere on the
    // page cannot be taken for it.
    QString title() {
        auto* body = test::findByName<QWidget>(page(), u"onboardingStepBody"_s);
        auto* label = body ? test::findByName<QLabel>(body, u"stepTitle"_s) : nullptr;
        return label ? label->text() : QString();
    }
    QPushButton* primary() { return test::findByName<QPushButton>(page(), u"onboardingPrimary"_s); }
    // Null on the first step, which has no way back; a test must have moved on before it clicks
    // this.
    QPushButton* back() { return test::findByName<QPushButton>(page(), u"onboardingBack"_s); }
    // Clicks the main button and waits for exactly one step more: from position 1 it must reach 2,
    // and a step that stays put or jumps two fails. If leaving the step sends a request, its
    // answer must be registered before the call.
    void next() {
        const int before = page()->position();
        test::click(primary());
        ASSERT_TRUE(test::waitUntil([&] { return page() && page()->position() == before + 1; }));
    }
    // After the step's entrance.
    void snap(const QString& name) {
        ASSERT_TRUE(test::waitForAnimations(h->app.get()));
        test::saveSnapshot(h->app.get(), name);
        // Checks the whole application and not just the page, so each snapshot also tests the
        // layout at the window size given to start().
        test::expectNothingClipped(h->app.get());
    }
    // One box per pending document. value(i) on this list gives null past the end, so check the
    // size first when the number of boxes is in question.
    QList<QCheckBox*> boxes() { return page()->findChildren<QCheckBox*>(u"legalCheck"_s); }
};

// One document was accepted earlier and another is pending. The run then has two steps, the
// conditions and the thanks, with no welcome in front.
TEST_F(OnboardingFlowTest, AReacceptationAcceptsAndLeaves) {
    start(statusJson(
        true, u"SERVEUR"_s, false, {doc(u"CGV"_s, u"2025-06"_s)},
        {QJsonObject{
            {"document_type", "CGU"}, {"document_version", "1"}, {"accepted_at", "2025-01-01T00:00:00Z"}}}));
    EXPECT_EQ(counter(), u"Étape 1 sur 2 · Conditions"_s);
    EXPECT_EQ(title(), u"Nos conditions ont changé"_s);
    EXPECT_FALSE(back());
    EXPECT_FALSE(primary()->isEnabled());
    EXPECT_TRUE(test::findByText<QLabel>(page(), u"J'accepte les Conditions Générales de Vente"_s));
    EXPECT_TRUE(test::findByText<QLabel>(page(), u"Version 2025-06"_s));
    snap(u"onboarding_reacceptation_legal"_s);

    // The conditions step sends the consent when it is left, so the answer has to be in place
    // before next().
    h->backend.on("POST", "/legal/consent", StandInResponse::json(QJsonObject{{"all_accepted", true}}));
    boxes().value(0)->click();
    ASSERT_TRUE(primary()->isEnabled());
    next();
    // Only the pending document is sent. The one accepted earlier is not repeated, and the version
    // stays out of the body.
    EXPECT_EQ(h->backend.lastRequest("POST", "/legal/consent")->jsonObject(),
              (QJsonObject{{"document_types", QJsonArray{"CGV"}}}));
    EXPECT_EQ(title(), u"Merci"_s);
    EXPECT_EQ(test::shownText(primary()), u"Accéder à mon espace"_s);

    // The status changes before the last click: while it still asks for onboarding, the dashboard
    // leads back to the flow, which is what start() relies on.
    h->backend.on("GET", "/onboarding/status",
                  StandInResponse::json(statusJson(false, u"SERVEUR"_s, false, {})));
    test::click(primary());
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    // A null request means none was made: someone who is not the patron leaves without marking the
    // establishment as completed.
    EXPECT_EQ(h->backend.lastRequest("PATCH", "/onboarding/resto"), nullptr);
}

// With nothing accepted before, a welcome comes first, hence three steps. A type that the page has
// no wording for appears under its raw name and counts like the others.
TEST_F(OnboardingFlowTest, AnUnknownDocumentIsShownByItsNameAndMustBeAccepted) {
    start(statusJson(true, u"ADMIN"_s, false, {doc(u"CGU"_s, u"3"_s), doc(u"CHARTE_IA"_s, u"1"_s)}));
    EXPECT_EQ(counter(), u"Étape 1 sur 3 · Bienvenue"_s);
    EXPECT_TRUE(test::findByText<QLabel>(
        page(),
        u"Quelques instants pour valider les conditions d'utilisation de votre espace collaborateur avant "
        u"de commencer."_s));
    next();
    // An ASSERT, because the lines below use boxes 0 and 1 directly.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(test::findByText<QLabel>(page(), u"J'accepte CHARTE_IA"_s));
    boxes().value(0)->click();
    // One tick out of two keeps the button off; each pending document needs its own.
    EXPECT_FALSE(primary()->isEnabled());
    boxes().value(1)->click();
    EXPECT_TRUE(primary()->isEnabled());
    // Going back and forth keeps the ticks.
    test::click(back());
    ASSERT_TRUE(test::waitUntil([&] { return page()->position() == 0; }));
    next();
    // boxes() searches again here, so the ticks are read from the widgets now on screen and not
    // from those seen before going back.
    EXPECT_TRUE(boxes().value(0)->isChecked());
    EXPECT_TRUE(boxes().value(1)->isChecked());

    // The consent is refused while the user is on the step. The flow must report it, stay at
    // position 1 and let the user try again.
    h->backend.on("POST", "/legal/consent",
                  StandInResponse::json(test::errorJson(u"CREDENTIALS_INVALID"_s), 401));
    test::click(primary());
    ASSERT_TRUE(test::waitUntil([&] { return !h->toasts().isEmpty(); }));
    // The harness gives a toast as its title and its message joined by a bar.
    EXPECT_EQ(h->toasts().value(0), u"Erreur | Votre session a expiré, reconnectez-vous."_s);
    EXPECT_EQ(page()->position(), 1);
    // Waited for rather than read at once, since the button may come back a little after the
    // toast.
    EXPECT_TRUE(test::waitUntil([&] { return primary()->isEnabled(); }));
    // Read after the failure: the request held both types, in the order of the status.
    EXPECT_EQ(h->backend.lastRequest("POST", "/legal/consent")->jsonObject(),
              (QJsonObject{{"document_types", QJsonArray{"CGU", "CHARTE_IA"}}}));
}

// The whole run of a patron with no pending document. Positions count from 0, so the twelve steps
// run from 0 (welcome) to 11 (the end).
TEST_F(OnboardingFlowTest, TheOwnersFirstRunWalksTwelveSteps) {
    start(statusJson(true, u"PATRON"_s, true, {}), {1280, 860});
    snap(u"onboarding_owner_welcome_desktop"_s);
    next();  // welcome
    EXPECT_TRUE(test::findByText<QLabel>(page(), u"Vous avez déjà accepté les documents requis."_s));
    EXPECT_FALSE(test::findByName<QPushButton>(page(), u"legalRefuse"_s));
    next();  // legal, nothing to send
    // With nothing pending the step can be left without a tick, and no empty consent is posted.
    EXPECT_EQ(h->backend.lastRequest("POST", "/legal/consent"), nullptr);
    EXPECT_EQ(title(), u"Votre établissement"_s);
    // The establishment's e-mail must be given before moving on.
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QLineEdit>(page(), u"etablissementEmail"_s); }));
    // The shortcut fills the field with a ready address, so the step can be left without typing.
    test::click(test::findByName<QPushButton>(page(), u"emailShortcut"_s));
    EXPECT_EQ(test::findByName<QLineEdit>(page(), u"etablissementEmail"_s)->text(), u"marie@resto.fr"_s);
    snap(u"onboarding_owner_etablissement_desktop"_s);
    // Leaving this step saves the e-mail first, so next() would not get through without this
    // answer.
    h->backend.on("PATCH", "/restos/r1/identite",
                  StandInResponse::json(test::restoJson(u"marie@resto.fr"_s)));
    next();
    // The body holds the e-mail alone; the other identity fields are not sent back.
    EXPECT_EQ(h->backend.lastRequest("PATCH", "/restos/r1/identite")->jsonObject(),
              (QJsonObject{{"email", "marie@resto.fr"}}));
    EXPECT_EQ(title(), u"Paiements en ligne"_s);
    // Payments is position 3, and eight moves lead to 11, the last step. None of the steps in
    // between has to be filled in, and no answer is registered for them.
    for (int i = 0; i < 8; ++i) {
        next();
    }
    EXPECT_EQ(title(), u"Tout est prêt"_s);
    EXPECT_EQ(test::shownText(primary()), u"Terminer et accéder à mon espace"_s);

    // Finishing is refused once before it succeeds, to show that the refusal gets its own message
    // and leaves the user on the flow.
    h->backend.on("PATCH", "/onboarding/resto",
                  StandInResponse::json(test::errorJson(u"STRIPE_NOT_READY"_s), 409));
    test::click(primary());
    ASSERT_TRUE(test::waitUntil([&] { return !h->toasts().isEmpty(); }));
    EXPECT_EQ(h->toasts().last(),
              u"Erreur | La configuration Stripe de l'établissement n'est pas finalisée."_s);
    // A click on a disabled button does nothing, so the second try has to wait for the button to
    // come back.
    ASSERT_TRUE(test::waitUntil([&] { return primary()->isEnabled(); }));

    h->backend.on("PATCH", "/onboarding/resto",
                  StandInResponse::json(statusJson(false, u"PATRON"_s, true, {})));
    // The status is changed together with the PATCH answer, so that whichever of the two the
    // application goes by, onboarding is over and the dashboard can be reached.
    h->backend.on("GET", "/onboarding/status",
                  StandInResponse::json(statusJson(false, u"PATRON"_s, true, {})));
    test::click(primary());
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
}

TEST_F(OnboardingFlowTest, AnEstablishmentAddressThatIsNoAddressStaysOnItsStepWithItsMessage) {
    start(statusJson(true, u"PATRON"_s, true, {}), {1280, 860});
    next();  // welcome
    next();  // legal, nothing to send
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QLineEdit>(page(), u"etablissementEmail"_s); }));
    // These pointers turn null if the widget is destroyed while events run, so the later checks
    // can fail with a message instead of reading freed memory.
    const QPointer edit = test::findByName<QLineEdit>(page(), u"etablissementEmail"_s);
    // The kit field is the direct parent of the line edit. The cast gives null if another widget
    // is ever put between them, and the next line catches it.
    const QPointer field = qobject_cast<KitTextField*>(edit->parentWidget());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->caption(), u"Adresse e-mail de votre établissement"_s);
    edit->setFocus();
    test::replaceText(edit, u"contact@"_s);
    // Tab takes the focus away, which shows that leaving the field does not check it; the check
    // waits for the main button.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(field->error(), std::nullopt);  // nothing is said before "Continuer"
    const int position = page()->position();
    test::click(primary());
    const QString message =
        u"L'adresse e-mail de l'établissement n'est pas valide (exemple : contact@monrestaurant.fr)."_s;
    ASSERT_TRUE(test::waitUntil([&] { return field && field->error() == message; }));
    ASSERT_TRUE(edit) << "edit went while the events ran";
    // The error shows in two places that must agree: the message on the field and a property on
    // the inner line edit.
    EXPECT_TRUE(edit->property("error").toBool());
    EXPECT_EQ(page()->position(), position);
    // No request was made, so the address was turned down by the page itself and not by the
    // server.
    EXPECT_EQ(h->backend.lastRequest("PATCH", "/restos/r1/identite"), nullptr);
    test::expectNothingClipped(h->app.get());
    // Typing again takes the message away.
    ASSERT_TRUE(edit) << "edit went while the events ran";
    edit->setFocus();
    test::typeText(edit, u"resto.fr"_s);
    EXPECT_EQ(edit->text(), u"contact@resto.fr"_s);
    ASSERT_TRUE(field) << "field went while the events ran";
    EXPECT_EQ(field->error(), std::nullopt);
    EXPECT_FALSE(edit->property("error").toBool());
}

TEST_F(OnboardingFlowTest, TheLastHeaderOfAnOwnersRunOnAPhone) {
    start(statusJson(true, u"PATRON"_s, true, {}), {420, 860});
    // Two moves lead to position 2, the establishment, and the click on back returns to 1. Going
    // back asks for no e-mail, although going forward does.
    for (int i = 0; i < 2; ++i) {
        next();
    }
    test::click(test::findByName<QPushButton>(page(), u"onboardingBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page()->position() == 1; }));
    // The counter is the position plus one: position 1 shows as step 2 of 12.
    EXPECT_EQ(counter(), u"Étape 2 sur 12 · Conditions"_s);
    snap(u"onboarding_owner_legal_phone"_s);
}

// The card-payment sign-up page given by the server is opened only when its address is https.
TEST_F(OnboardingFlowTest, TheStripeSignUpOpensOnlyOverHttps) {
    start(statusJson(true, u"PATRON"_s, true, {}), {1280, 860});
    next();
    next();
    h->backend.on("PATCH", "/restos/r1/identite",
                  StandInResponse::json(test::restoJson(u"marie@resto.fr"_s)));
    test::click(test::findByName<QPushButton>(page(), u"emailShortcut"_s));
    next();
    // Held in a QPointer because it is used again after events have run, when the step could have
    // been rebuilt.
    const QPointer connect = test::findByName<QAbstractButton>(page(), u"stripeConnect"_s);
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->text(), u"Connecter Stripe"_s);
    snap(u"onboarding_owner_stripe_desktop"_s);

    // The first link is plain http. The request itself succeeds, so the error toast comes from the
    // check of the address.
    h->backend.on("POST", "/stripe/connect/restos/r1/onboarding-link",
                  StandInResponse::json(QJsonObject{{"stripe_connected_account_id", "acct_1"},
                                                    {"onboarding_url", "http://connect.example/onboard"}}));
    test::click(connect);
    ASSERT_TRUE(test::waitUntil([&] { return !h->toasts().isEmpty(); }));
    EXPECT_EQ(h->toasts().last(), u"Erreur | Impossible d'ouvrir la page Stripe."_s);
    // The button must be usable again before the second click, or that click would be lost.
    ASSERT_TRUE(test::waitUntil([&] { return connect && connect->isEnabled(); }));

    h->backend.on("POST", "/stripe/connect/restos/r1/onboarding-link",
                  StandInResponse::json(QJsonObject{{"stripe_connected_account_id", "acct_1"},
                                                    {"onboarding_url", "https://connect.example/onboard"}}));
    test::click(connect);
    // Toasts add up over the test: one from the refused link, a second from the accepted one.
    ASSERT_TRUE(test::waitUntil([&] { return h->toasts().size() == 2; }));
    EXPECT_EQ(h->toasts().last(),
              u"Inscription Stripe | Finalisez votre inscription dans le navigateur, puis revenez ici."_s);
    QStringList opened;
    for (const auto& call : os->calls()) {
        if (call.name == u"openUrl"_s) {
            opened << call.arguments.value(0);
        }
    }
    EXPECT_TRUE(opened.contains(u"https://connect.example/onboard"_s));
}

TEST_F(OnboardingFlowTest, ReadsTheDocumentsAndRefusesThemByMail) {
    start(statusJson(
        true, u"SERVEUR"_s, false, {doc(u"CGV"_s, u"2025-06"_s)},
        {QJsonObject{
            {"document_type", "CGU"}, {"document_version", "1"}, {"accepted_at", "2025-01-01T00:00:00Z"}}}));
    test::click(test::findByName<QPushButton>(page(), u"legalRead"_s));
    // The viewer is looked for from the application, not from the page, because the modal lies
    // over the whole window. The wait is on the text, so an empty viewer does not pass.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* text = test::findByName<QTextBrowser>(h->app.get(), u"legalDocText"_s);
        return text && text->toPlainText().contains(u"Conditions Générales de Vente"_s);
    }));
    snap(u"onboarding_legal_viewer"_s);
    test::click(test::findByName<QPushButton>(h->app.get(), u"legalDocClose"_s));
    // The viewer must be gone before the next modal opens, as value(0) below has to be the
    // refusal.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).isEmpty(); }));

    test::click(test::findByName<QPushButton>(page(), u"legalRefuse"_s));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Refuser ces conditions"_s));
    snap(u"onboarding_legal_refusal"_s);
    test::clickText(TavikModalOverlay::openIn(h->app.get()).value(0), u"Écrire à Tavik"_s);
    // Exactly one call so far: reading and closing the document opened nothing outside the
    // application.
    ASSERT_EQ(os->calls().size(), 1);
    EXPECT_EQ(os->calls().value(0).name, u"openUrl"_s);
    // The mail address is built with the version of the pending document, so the message names the
    // text that is refused.
    EXPECT_EQ(os->calls().value(0).arguments.value(0), buildRefusMailtoUri(u"2025-06"_s).toString());
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).isEmpty(); }));

    // Signing out ends the session even when the server is not told.
    test::click(test::findByName<QPushButton>(page(), u"legalRefuse"_s));
    ASSERT_TRUE(test::waitForText(h->app.get(), u"Refuser ces conditions"_s));
    test::clickText(TavikModalOverlay::openIn(h->app.get()).value(0), u"Se déconnecter"_s);
    ASSERT_TRUE(h->reach(u"/auth"_s));
}

// Builds the page directly, without the router, because start() waits for a first step and an
// unreadable status never gives one.
TEST_F(OnboardingFlowTest, AStatusThatCannotLoadOffersARetry) {
    h = std::make_unique<test::AuthAppHarness>(
        router_test::personal(router_test::makeUser(UserRole::serveur)));
    // The request succeeds but its content cannot be used: the pending document has no version and
    // the other fields are absent.
    const QJsonObject broken{
        {"legal", QJsonObject{{"pending", QJsonArray{QJsonObject{{"document_type", "CGU"}}}}}}};
    h->backend.on("GET", "/onboarding/status", StandInResponse::json(broken));
    auto* flow = new OnboardingFlowPage(h->container->scope());
    flow->resize(800, 600);
    flow->show();
    ASSERT_TRUE(test::waitForText(flow, u"Impossible de charger l'onboarding."_s));
    // The retry has to ask the server again, so the good answer is registered before the click.
    h->backend.on("GET", "/onboarding/status",
                  StandInResponse::json(statusJson(true, u"SERVEUR"_s, false, {})));
    test::clickText(flow, u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(flow, u"Bienvenue sur Tavik"_s));
    // The page has no parent, so the test deletes it, and does so while the container whose scope
    // it uses still exists.
    delete flow;
}

TEST_F(OnboardingFlowTest, ASignInLandsOnTheOnboarding) {
    // No session is given here, so the application opens on the sign-in page.
    h = std::make_unique<test::AuthAppHarness>();
    ASSERT_TRUE(h->reach(u"/auth"_s));
    h->backend.on("POST", "/auth/login", StandInResponse::json(test::tokensJson()));
    h->backend.on("GET", "/users/me", StandInResponse::json(test::userJson(u"SERVEUR"_s)));
    // The three answers are needed in one go: the login, then the user, then the status that sends
    // the user to the flow.
    h->backend.on("GET", "/onboarding/status",
                  StandInResponse::json(statusJson(true, u"SERVEUR"_s, false, {})));
    const QPointer<QWidget> login = h->app->currentPage();
    test::replaceText(test::findByName<QLineEdit>(login, u"email"_s), u"marie@bistro.fr"_s);
    test::replaceText(test::findByName<QLineEdit>(login, u"password"_s), u"secret-123"_s);
    test::click(test::findByName<QPushButton>(login, u"submit"_s));
    ASSERT_TRUE(h->reach(u"/onboarding"_s));
}

// The establishment step holds the opening hours under the e-mail; the counter and table steps open
// the location sheet and stay where they are whatever it answers.
TEST_F(OnboardingFlowTest, TheSetUpStepsOpenTheHoursEditorAndTheLocationSheet) {
    start(statusJson(true, u"PATRON"_s, true, {}), {1280, 860});
    // Registered while the flow is still on the welcome, ahead of the establishment step that
    // shows the hours.
    h->backend.on("GET", "/operating-hours/r1/horaires",
                  StandInResponse::json(QJsonArray{QJsonObject{{"id", "h1"},
                                                               {"resto_id", "r1"},
                                                               {"day", "MONDAY"},
                                                               {"open_time", "12:00:00"},
                                                               {"close_time", "14:30:00"}}}));
    next();
    next();
    EXPECT_EQ(title(), u"Votre établissement"_s);
    ASSERT_TRUE(test::waitForText(page(), u"Horaires d'ouverture"_s));
    // The server sends "14:30:00" and the step shows it without the seconds.
    ASSERT_TRUE(test::waitForText(page(), u"14:30"_s));
    snap(u"onboarding_owner_etablissement_hours_desktop"_s);
    h->backend.on("PATCH", "/restos/r1/identite",
                  StandInResponse::json(test::restoJson(u"marie@resto.fr"_s)));
    test::click(test::findByName<QPushButton>(page(), u"emailShortcut"_s));
    // Three moves from position 2, the establishment, lead to 5, the counter step.
    next();  // e-mail saved
    next();  // card payments
    next();  // e-invoicing
    EXPECT_EQ(title(), u"Créer un comptoir"_s);
    const auto sheetOpen = [&] { return !TavikModalOverlay::openIn(h->app.get()).isEmpty(); };
    test::click(test::findByName<QAbstractButton>(page(), u"createComptoir"_s));
    ASSERT_TRUE(test::waitUntil(sheetOpen));
    QWidget* sheet = TavikModalOverlay::openIn(h->app.get()).value(0);
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"Créer emplacement"_s));
    test::clickText(sheet, u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !sheetOpen(); }));
    EXPECT_EQ(title(), u"Créer un comptoir"_s);

    // The step is left although the sheet was cancelled: creating a counter is not required to go
    // on.
    next();
    EXPECT_EQ(title(), u"Créer une table"_s);
    h->backend.on("POST", "/tables/", StandInResponse::json(QJsonObject{{"id", "t1"}}, 201));
    test::click(test::findByName<QAbstractButton>(page(), u"createTable"_s));
    ASSERT_TRUE(test::waitUntil(sheetOpen));
    snap(u"onboarding_owner_table_sheet_desktop"_s);
    test::clickText(TavikModalOverlay::openIn(h->app.get()).value(0), u"Créer"_s);
    // The click returns before the request is made, so the test waits for it before reading its
    // body.
    ASSERT_TRUE(h->backend.waitForRequests("POST", "/tables/", 1));
    // The sheet is not told the establishment by the test; it has to fill in the current one by
    // itself.
    EXPECT_EQ(h->backend.lastRequest("POST", "/tables/")->jsonObject().value("id_resto"), u"r1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !sheetOpen(); }));
    EXPECT_EQ(title(), u"Créer une table"_s);
}

}  // namespace
}  // namespace tavik::onboarding
