// The card-payment page over the stand-in back-end: the account's state from the record and the
// provider's sync, the four views, the sign-up opened only at a secure address, and the Tap to
// Pay switch moving only once the server has accepted it.

#include "core/state/current_context_providers.h"
#include "features/staff/settings/pages/settings_stripe_page.h"
#include "features/staff/settings/state/stripe_connect_controller.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/toggle_switch.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPushButton>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

// Drives the card-payment page against scripted server answers and checks the view, the notices
// and the requests that result. The establishment record gives the first account status, and a
// sync answer replaces it when one arrives. The fixture sets up the session, registers the answers
// and only then places the page, so a test needing a sync answer must register it before opening.
// Server answers, recorded system calls and the notices are shared through the fixture, so notices
// are cleared before the next one is read.
QJsonObject stripeResto(const QJsonValue& account, bool details, bool charges, bool payouts) {
    QJsonObject resto = test::settingsRestoJson();
    resto["stripe_connected_account_id"] = account;
    resto["stripe_details_submitted"] = details;
    resto["stripe_charges_enabled"] = charges;
    resto["stripe_payouts_enabled"] = payouts;
    return resto;
}

// Builds the body of a sync answer. The account, currency and completion instant are fixed, and
// only the three flags vary. The instant is half an hour before March in UTC, so its local date
// may be 28 February or 1 March depending on the zone.
QJsonObject stripeSync(bool details, bool charges, bool payouts) {
    return QJsonObject{{"stripe_connected_account_id", "acct_r1"},
                       {"stripe_details_submitted", details},
                       {"stripe_charges_enabled", charges},
                       {"stripe_payouts_enabled", payouts},
                       {"stripe_default_currency", "eur"},
                       {"stripe_onboarding_completed_at", "2026-02-28T23:30:00Z"}};
}

TEST(SettingsStripeRecords, ViewsByFlags) {
    struct StripeVueCase {
        std::optional<QString> account;
        bool details, charges, payouts;
        StripeVue vue;
    };
    // The first unmet condition decides. Without an account the flags do not matter, even when all
    // are true. With one, missing details mean an unfinished sign-up, even if charges and payouts
    // are on. Once details are in, charges and payouts must both be on for the active view; one of
    // them is not enough.
    const QList<StripeVueCase> cases{
        {std::nullopt, true, true, true, StripeVue::sansCompte},
        {u"acct"_s, false, true, true, StripeVue::inscriptionEnCours},
        {u"acct"_s, true, true, false, StripeVue::verification},
        {u"acct"_s, true, false, false, StripeVue::verification},
        {u"acct"_s, true, true, true, StripeVue::actif},
        {u""_s, true, true, true, StripeVue::actif},
    };
    for (const StripeVueCase& c : cases) {
        const StripeConnectAccountStatus status{.connectedAccountId = c.account,
                                                .detailsSubmitted = c.details,
                                                .chargesEnabled = c.charges,
                                                .payoutsEnabled = c.payouts};
        EXPECT_EQ(stripeVueDe(status), c.vue);
    }
    // A status tolerates an empty object: the account is absent and charges are off, with no
    // exception.
    const StripeConnectAccountStatus empty = StripeConnectAccountStatus::fromJson(Json::parse("{}"));
    EXPECT_FALSE(empty.connectedAccountId.has_value());
    EXPECT_FALSE(empty.chargesEnabled);
    EXPECT_EQ(StripeConnectAccountStatus::fromJson(empty.toJson()), empty);
    // The link reader is stricter than the status reader: an address without its account
    // identifier is refused.
    EXPECT_THROW(StripeConnectOnboardingLink::fromJson(Json::parse(R"({"onboarding_url":"https://x"})")),
                 JsonError);
}

class StripePageTest : public test::SettingsScreenTest {
  protected:
    // Opens the page on the given record and returns once its view is known. The sync route is not
    // registered here, which leaves each test to choose its answer beforehand.
    SettingsStripePage* open(const QJsonObject& resto, QSize size = {1280, 900}) {
        // The recorder must exist before startSettings, because the override passed there takes
        // the pointer's current value.
        os = std::make_shared<RecordingOsServices>();
        startSettings(size, std::nullopt, std::nullopt,
                      {test::signedInOwnerOverride(),
                       osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))});
        // Both answers are in place before the page is created, so its first requests find them.
        backend.on("GET", "/restos/r1", StandInResponse::json(resto));
        backend.on("GET", "/terminal/restos/r1/settings",
                   StandInResponse::json(QJsonObject{{"tap_to_pay_enabled", false},
                                                     {"onboarding_completed", true},
                                                     {"location_created", true},
                                                     {"stripe_test_mode", true}}));
        auto* page = place(new SettingsStripePage(scope()));
        // This is an expectation, not an assertion: a page without a view is reported but still
        // returned, and the test goes on.
        EXPECT_TRUE(test::waitUntil([&] { return page->vue().has_value(); }));
        return page;
    }
    // Returns the first child with this name and type that is visible within the window, skipping
    // hidden widgets of the same name. The result is null when there is none, so callers wait or
    // check before using it.
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* found : w()->findChildren<W*>(name)) {
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
    // Shared with the override given to the page, so a test can read back the system calls the
    // page made.
    std::shared_ptr<RecordingOsServices> os;
};

TEST_F(StripePageTest, WithoutAnAccountNoSyncIsAskedAndTheSignUpOpensOnlyAtASecureAddress) {
    auto* page = open(stripeResto(QJsonValue::Null, false, false, false));
    EXPECT_EQ(page->vue(), StripeVue::sansCompte);
    // The view is already known at this point, so a sync sent on the way to it would have been
    // counted.
    EXPECT_EQ(backend.count("POST", "/stripe/connect/restos/r1/sync"), 0);
    test::saveSnapshot(w(), u"stripe_sans_compte"_s);
    test::expectNothingClipped(w());
    // The request succeeds and only the scheme is wrong: http here, https in the second attempt
    // with the rest of the address unchanged. The refusal therefore comes from the page's own
    // check of the address.
    backend.on(
        "POST", "/stripe/connect/restos/r1/onboarding-link",
        StandInResponse::json(QJsonObject{{"stripe_connected_account_id", "acct_r1"},
                                          {"onboarding_url", "http://connect.stripe.com/setup/s/r1"}}));
    test::click(named(u"stripeConnecter"_s));
    // Notices read as a title and a message separated by a bar. value(0) gives an empty text when
    // the list is empty, so a missing notice fails the comparison instead of reading out of range.
    EXPECT_EQ(waitToasts().value(0), u"Ouverture impossible | Impossible d'ouvrir la page Stripe."_s);
    // Without this, the next value(0) could still read the notice of the previous attempt.
    clearToasts();
    backend.on(
        "POST", "/stripe/connect/restos/r1/onboarding-link",
        StandInResponse::json(QJsonObject{{"stripe_connected_account_id", "acct_r1"},
                                          {"onboarding_url", "https://connect.stripe.com/setup/s/r1"}}));
    // The notice can appear before the page has finished its request, so the next click waits
    // until it is no longer busy.
    ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy(); }));
    test::click(named(u"stripeConnecter"_s));
    EXPECT_TRUE(waitToasts().value(0).startsWith(u"Inscription Stripe ouverte | "_s));
    clearToasts();
    // This time the server itself refuses, and the user is told which roles may manage the account
    // rather than shown the error code.
    backend.on("POST", "/stripe/connect/restos/r1/onboarding-link",
               StandInResponse::json(test::settingsCodeJson(u"FORBIDDEN"_s), 403));
    ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy(); }));
    test::click(named(u"stripeConnecter"_s));
    EXPECT_EQ(waitToasts().value(0),
              u"Accès refusé | Seul le gérant (PATRON) ou un administrateur peut gérer Stripe."_s);
}

TEST_F(StripePageTest, AFailedSyncKeepsTheRecordsStatusAndAnAnswerWins) {
    // Registered before opening, because a record that has an account triggers a sync when the
    // page loads.
    backend.on("POST", "/stripe/connect/restos/r1/sync",
               StandInResponse::json(test::settingsCodeJson(u"BOOM"_s), 500));
    auto* page = open(stripeResto("acct_r1", false, false, false));
    ASSERT_TRUE(test::waitUntil([&] {
        // Each poll moves the session clock by one second, so anything timed on it can come due
        // without a real delay.
        session.clock->advance(1s);
        return page->vue() == StripeVue::inscriptionEnCours;
    }));
    test::saveSnapshot(w(), u"stripe_inscription"_s);
    backend.on("POST", "/stripe/connect/restos/r1/sync",
               StandInResponse::json(stripeSync(true, true, false)));
    // Rebuilds the controller, which asks for the sync again. The record still has all three flags
    // false, so the move to verification can only come from the new answer.
    scope().invalidate(stripeConnectControllerProvider);
    ASSERT_TRUE(test::waitUntil([&] { return page->vue() == StripeVue::verification; }));
    test::saveSnapshot(w(), u"stripe_verification"_s);
    test::expectNothingClipped(w());
}

TEST_F(StripePageTest, ActiveAccountShowsItsDetailsAndTapToPayMovesOnlyWhenAccepted) {
    backend.on("POST", "/stripe/connect/restos/r1/sync", StandInResponse::json(stripeSync(true, true, true)));
    auto* page = open(stripeResto("acct_r1", true, true, true));
    ASSERT_EQ(page->vue(), StripeVue::actif);
    // The switch depends on the terminal settings, a separate request from the one behind the
    // view, so it may appear later.
    ASSERT_TRUE(test::waitUntil([&] { return named(u"tapToPaySwitch"_s) != nullptr; }));
    // The currency arrives as "eur" and is shown in capitals.
    EXPECT_EQ(test::shownText(named(u"stripeDevise"_s)).contains(u"EUR"_s), true);
    EXPECT_EQ(test::shownText(named(u"stripeIdentifiant"_s)), u"acct_r1"_s);
    EXPECT_TRUE(test::shownText(named(u"tapToPayLocation"_s)).contains(u"créée"_s));
    EXPECT_NE(named(u"tapToPayModeTest"_s), nullptr);
    // A short status leaves the room below it empty: its notice keeps the height of its one line.
    QWidget* notice = named(u"stripeActif"_s);
    ASSERT_NE(notice, nullptr);
    // heightForWidth gives the height the text needs at its current width; a taller notice would
    // mean the layout had stretched it.
    EXPECT_EQ(notice->height(), notice->heightForWidth(notice->width()));
    test::saveSnapshot(w(), u"stripe_actif"_s);
    test::expectNothingClipped(w());

    backend.on("PUT", "/terminal/restos/r1/settings",
               StandInResponse::json(test::settingsCodeJson(u"STRIPE_NOT_READY"_s, u"Pas prêt"_s), 409));
    test::click(named(u"tapToPaySwitch"_s));
    // The text is chosen from the error code: the server's own message, "Pas prêt", is not shown.
    EXPECT_EQ(waitToasts().value(0),
              u"Erreur Tap to Pay | L'onboarding Stripe doit être complété avant d'activer Tap to Pay."_s);
    // The switch has to be off after the refusal, because it shows the state the server accepted,
    // not the click.
    EXPECT_FALSE(named<ToggleSwitch>(u"tapToPaySwitch"_s)->isChecked());
    ASSERT_TRUE(backend.waitForRequests("PUT", "/terminal/restos/r1/settings", 1));
    // The body is compared byte for byte: only the changed setting is sent, not the whole settings
    // object.
    EXPECT_EQ(backend.lastRequest("PUT", "/terminal/restos/r1/settings")->body,
              QByteArray(R"({"tap_to_pay_enabled":true})"));

    clearToasts();
    const QJsonObject accepted{{"tap_to_pay_enabled", true},
                               {"onboarding_completed", true},
                               {"location_created", false},
                               {"stripe_test_mode", false}};
    backend.on("PUT", "/terminal/restos/r1/settings", StandInResponse::json(accepted));
    // The read answer changes with the write answer. Otherwise a page that reloads after saving
    // would get the old value and turn the switch off again.
    backend.on("GET", "/terminal/restos/r1/settings", StandInResponse::json(accepted));
    ASSERT_TRUE(test::waitUntil([&] { return named<ToggleSwitch>(u"tapToPaySwitch"_s)->isEnabled(); }));
    test::click(named(u"tapToPaySwitch"_s));
    // The count includes the refused attempt, so the second request is the accepted one.
    EXPECT_TRUE(backend.waitForRequests("PUT", "/terminal/restos/r1/settings", 2));
    EXPECT_EQ(waitToasts().value(0),
              u"Tap to Pay activé | La tuile Tap to Pay apparaît sur les téléphones du personnel."_s);
    EXPECT_TRUE(test::waitUntil([&] {
        // The switch is looked up again at each poll and checked for null, so the wait survives
        // the widget being rebuilt or briefly hidden.
        auto* toggle = named<ToggleSwitch>(u"tapToPaySwitch"_s);
        return toggle && toggle->isChecked();
    }));
    test::click(named(u"stripeDashboard"_s));
    // Only the fact that a system call was made is checked, not which address it carried.
    ASSERT_FALSE(os->calls().isEmpty());
}

}  // namespace
}  // namespace tavik::settings
