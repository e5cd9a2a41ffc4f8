#include "features/reservation_public/pages/reservation_wizard_page.h"

#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/state/reservation_wizard_notifier.h"
#include "features/reservation_public/widgets/reservation_notices.h"
#include "features/reservation_public/widgets/reservation_step_inputs.h"
#include "features/reservation_public/widgets/reservation_wizard_parts.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/time/fake_clock.h"
#include "router/app_router.h"
#include "shared/components/tavik_primary_button.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Reading the restaurant and posting a booking share this path. Replies are registered by method,
// so changing the answer to one leaves the other as it was.
const QString kWizardDetailPath = u"/reservations/public/restaurants/r1"_s;
const QString kWizardSlotsPath = u"/reservations/public/restaurants/r1/slots"_s;

// Rules with neither deposit nor hold and with online payment ready, so a test names just what
// differs from a booking that costs nothing.
QJsonObject wizardConfig(const QJsonObject& changes = {}) {
    QJsonObject config{{u"id_resto"_s, u"r1"_s},
                       {u"reservation_enabled"_s, true},
                       {u"min_party_size"_s, 1},
                       {u"max_party_size"_s, 10},
                       {u"lead_time_minutes"_s, 30},
                       {u"horizon_days"_s, 30},
                       {u"slot_interval_minutes"_s, 30},
                       {u"deposit_enabled"_s, false},
                       {u"deposit_mode"_s, u"PER_GUEST"_s},
                       {u"deposit_amount"_s, 0},
                       {u"currency"_s, u"EUR"_s},
                       {u"online_payment_ready"_s, true},
                       {u"cancellation_policy_text"_s, u"Annulation gratuite jusqu'à 24 h avant."_s}};
    // Inserting under an existing key replaces its value, so changes can override a default as
    // well as add a member such as hold_enabled.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        config.insert(it.key(), it.value());
    }
    return config;
}

// The trade name and the registered name differ on purpose: a test can then tell which of the two
// the recap shows.
QJsonObject wizardDetail(const QJsonObject& configChanges = {}) {
    return QJsonObject{{u"id"_s, u"r1"_s},
                       {u"nom"_s, u"Le Bistrot des Halles"_s},
                       {u"raison_sociale"_s, u"SAS Les Halles Gourmandes"_s},
                       {u"adresse"_s, u"12 rue Montorgueil"_s},
                       {u"code_postal"_s, u"75001"_s},
                       {u"ville"_s, u"Paris"_s},
                       {u"telephone"_s, u"01 42 36 18 52"_s},
                       {u"is_open"_s, true},
                       {u"config"_s, wizardConfig(configChanges)}};
}

// A party of 4 reaches the threshold and is held for 4 × 15 = 60 €; a party of 2 stays below it
// and is asked for nothing.
const QJsonObject kWizardHoldFrom4{{u"hold_enabled"_s, true},
                                   {u"hold_amount"_s, 15},
                                   {u"hold_min_party_size"_s, 4},
                                   {u"late_cancel_charge_enabled"_s, true},
                                   {u"server_time"_s, u"2026-03-12T09:00:00Z"_s}};

// Two days after the default clock of open, well past the 30 minutes of lead time and within the
// 30 days that can be booked. Local time makes the 19:30 shown independent of the machine's zone.
const QDateTime kWizardSlotAt(QDate(2026, 3, 14), QTime(19, 30), Qt::LocalTime);

class WizardPageTest : public test::StaffScreenTest {
  protected:
    // Registers the replies, starts the application with the given clock, and returns the page
    // once its first step is shown. The order matters, since the page asks for the restaurant's
    // rules as it loads.
    ReservationWizardPage* open(const QJsonObject& detail, QSize size = {1280, 900},
                                QDateTime now = QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::LocalTime),
                                std::function<void()> beforePage = {}) {
        backend.on("GET", kWizardDetailPath, StandInResponse::json(detail));
        // Without published conditions the server answers 404, and the wizard has to go on working
        // regardless.
        backend.on("GET", u"/restos/public/r1/conditions"_s,
                   StandInResponse::json(QJsonObject{{u"detail"_s, u"aucune"_s}}, 404));
        start({}, size, now.toUTC(), {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        // The router is attached before the page exists, because a completed booking moves to
        // another location through it.
        scope().read(appRouterProvider)->attach(scope());
        // Runs when the providers are available but the page is not, the moment to subscribe if a
        // test wants to see the page's first changes.
        if (beforePage) {
            beforePage();
        }
        ReservationWizardPage* page = place(new ReservationWizardPage(scope(), u"r1"_s));
        // ASSERT_TRUE cannot be used in a function that returns a value, so a page that fails to
        // load is reported here and still returned to the test.
        EXPECT_TRUE(test::waitUntil([page] { return page->stepView() != nullptr; }));
        return page;
    }
    ReservationWizardNotifier& wizard() { return scope().notifier(reservationWizardProvider); }
    // The recap of a slot at 19:30 for `party`, with the contact details given.
    void toRecap(int party, const QString& email) {
        // The order is required: setting the party or the day clears the slot, so both come before
        // selectSlot, and the step changes last. Going through here again also withdraws an
        // earlier consent, because choosing a slot does.
        wizard().setPartySize(party);
        wizard().setDate(kWizardSlotAt);
        wizard().selectSlot(
            ReservationSlot{.slotAt = kWizardSlotAt, .available = true, .remainingSeats = 10});
        wizard().setCustomerName(u"Léa Martin"_s);
        wizard().setCustomerPhone(u"06 12 34 56 78"_s);
        wizard().setCustomerEmail(email);
        wizard().goToStep(3);
        test::flushEvents();
    }
    TavikPrimaryButton* confirm() {
        return test::findByName<TavikPrimaryButton>(w(), u"reservationConfirm"_s);
    }
    // The button counts as enabled when its configuration has a press handler. A button that is
    // not on the page gives false too, so tests that expect false check in another way that the
    // recap is shown.
    bool confirmEnabled() { return confirm() && confirm()->config().onPressed != nullptr; }
    QString location() { return scope().read(appRouterProvider)->router().location(); }

    // The test and the provider override share this one object, so calls made by the page can be
    // read here.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
};

TEST(WizardRecapValues, ConfirmLabelsAndDepositLabels) {
    // Goes through JSON text because the fixture builds a QJsonObject while the record reader
    // takes the application's own Json type.
    const auto config = [](const QJsonObject& changes) {
        return ReservationPublicConfig::fromJson(Json::parse(QJsonDocument(wizardConfig(changes)).toJson()));
    };
    ReservationWizardState state;
    state.partySize = 4;
    EXPECT_EQ(reservationRecapValues(config({}), state, false).confirmLabel, u"Confirmer la réservation"_s);
    EXPECT_EQ(reservationRecapValues(config({{u"deposit_enabled"_s, true}}), state, false).confirmLabel,
              u"Payer l'acompte"_s);
    // With both a deposit and a hold enabled, the hold decides the label.
    EXPECT_EQ(reservationRecapValues(config({{u"deposit_enabled"_s, true}, {u"hold_enabled"_s, true}}), state,
                                     false)
                  .confirmLabel,
              u"Enregistrer ma carte et réserver"_s);
    // 12.5 × 3 guests = 37.50, written with a point, unlike the hold sentences, which use a comma.
    // The flat deposit below stays at 20 for six guests.
    EXPECT_EQ(reservationDepositLabel(config({{u"deposit_amount"_s, 12.5}}), 3), u"37.50 €"_s);
    EXPECT_EQ(reservationDepositLabel(config({{u"deposit_amount"_s, 20}, {u"deposit_mode"_s, u"FLAT"_s}}), 6),
              u"20.00 €"_s);
    // The hold needs the consent and an e-mail; a submission running disables the button.
    const ReservationPublicConfig hold = config({{u"hold_enabled"_s, true}});
    EXPECT_FALSE(reservationRecapValues(hold, state, false).confirmEnabled);
    state.holdConsent = true;
    // An address made of blanks counts as none, so consent alone does not enable the button.
    state.customerEmail = u"  "_s;
    EXPECT_FALSE(reservationRecapValues(hold, state, false).confirmEnabled);
    state.customerEmail = u"a@b.fr"_s;
    EXPECT_TRUE(reservationRecapValues(hold, state, false).confirmEnabled);
    EXPECT_FALSE(reservationRecapValues(hold, state, true).confirmEnabled);
}

TEST_F(WizardPageTest, ClampsThePartyOnceAndStartsTheCalendarAfterTheLeadTime) {
    // Declared before the subscription whose callback writes to it, so that it is destroyed after
    // that subscription.
    QList<int> parties;
    // Optional because it can be made only once open has started the providers, and kept out here
    // so that it outlasts the callback that fills it.
    std::optional<ProviderSubscription> watch;
    // An hour of lead time from 23:30 on the 12th ends at 00:30 on the 13th, so today can no
    // longer be booked. QPointer turns null if the page is destroyed while events run, which lets
    // the test check before using it.
    const QPointer<ReservationWizardPage> page =
        open(wizardDetail({{u"min_party_size"_s, 4}, {u"lead_time_minutes"_s, 60}}), {390, 844},
             QDateTime(QDate(2026, 3, 12), QTime(23, 30), Qt::LocalTime), [&] {
                 watch.emplace(scope().listen(
                     reservationWizardProvider,
                     [&parties](const ReservationWizardState& s) { parties.append(s.partySize); },
                     FireImmediately));
             });
    ASSERT_TRUE(test::waitForText(w(), u"4 couverts"_s));
    // FireImmediately records the starting size of 2 and the page then raises it to the minimum of
    // 4. A third entry would mean that the size was set more than once.
    EXPECT_EQ(parties, (QList<int>{2, 4}));
    auto* picker = test::findByName<ReservationDatePicker>(w(), u"reservationDatePicker"_s);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->firstDate(), QDate(2026, 3, 13));
    // The horizon is counted from today and not from the first day on offer: 12 March plus 30 days
    // is 11 April.
    EXPECT_EQ(picker->lastDate(), QDate(2026, 4, 11));
    // The party already stands at the minimum of 4, so it cannot be lowered.
    EXPECT_FALSE(test::findByName<QWidget>(w(), u"partySizeMinus"_s)->isEnabled());
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_EQ(page->shownStep(), 0);
    test::saveSnapshot(w(), u"reservation_wizard_step0"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Reloading the rules does not clamp again.
    wizard().setPartySize(5);
    scope().invalidate(reservableRestoDetailProvider(u"r1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", kWizardDetailPath) == 2; }));
    // That nothing happens cannot be waited for as a condition, so events run for a short while
    // after the second read before the size is checked.
    test::runEventsFor(std::chrono::milliseconds(30));
    EXPECT_EQ(scope().read(reservationWizardProvider).partySize, 5);
}

TEST_F(WizardPageTest, AFailedReloadOfTheRulesSaysSoAndItsRetryKeepsTheStep) {
    const QPointer<ReservationWizardPage> page = open(wizardDetail(kWizardHoldFrom4));
    toRecap(4, u"lea@exemple.fr"_s);
    ASSERT_EQ(page->shownStep(), 3);
    // Replaces the earlier good reply, so the reload started by the invalidation fails while the
    // page is at the recap.
    backend.on("GET", kWizardDetailPath, StandInResponse::json(QJsonObject{{u"detail"_s, u"panne"_s}}, 400));
    scope().invalidate(reservableRestoDetailProvider(u"r1"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger ce restaurant."_s))
        << test::shownTexts(w()).join(u" | "_s).toStdString();
    // A removed button and a hidden one are both accepted; what counts is that the customer cannot
    // confirm.
    EXPECT_FALSE(confirm() && confirm()->isVisible()) << "the earlier rules are not left to book with";
    test::saveSnapshot(w(), u"reservation_wizard_reload_failed"_s);
    test::expectNothingClipped(w());

    // The rules come back with a different hold amount, so the retry shows that new rules are
    // taken in without sending the customer back to the start.
    backend.on("GET", kWizardDetailPath,
               StandInResponse::json(wizardDetail({{u"hold_enabled"_s, true}, {u"hold_amount"_s, 20}})));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return confirm() && confirm()->isVisible(); }));
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_EQ(page->shownStep(), 3) << "the step and choices stay";
    EXPECT_FALSE(test::findByText(w(), u"Impossible de charger ce restaurant."_s));
}

TEST_F(WizardPageTest, FromTheDayToTheConfirmationOfABookingWithNothingToPay) {
    // The day has a full slot at 19:00, 1800 seconds earlier, and a free one at 19:30. Times
    // travel in UTC and the chips have to show them in local time.
    backend.on(
        "GET", kWizardSlotsPath,
        StandInResponse::json(QJsonObject{
            {u"date"_s, u"2026-03-14"_s},
            {u"party_size"_s, 2},
            {u"slots"_s, QJsonArray{QJsonObject{{u"slot_at"_s,
                                                 kWizardSlotAt.addSecs(-1800).toUTC().toString(Qt::ISODate)},
                                                {u"available"_s, false},
                                                {u"remaining_seats"_s, 0}},
                                    QJsonObject{{u"slot_at"_s, kWizardSlotAt.toUTC().toString(Qt::ISODate)},
                                                {u"available"_s, true},
                                                {u"remaining_seats"_s, 6}}}}}));
    // The reply asks for neither payment nor card hold and has no checkout address, so the page
    // may go straight to the confirmation.
    backend.on("POST", kWizardDetailPath,
               StandInResponse::json(QJsonObject{{u"reservation_id"_s, u"resa-9"_s},
                                                 {u"reference"_s, u"R-9"_s},
                                                 {u"status"_s, u"CONFIRMED"_s},
                                                 {u"requires_payment"_s, false},
                                                 {u"client_token"_s, u"tok"_s}},
                                     201));
    const QPointer<ReservationWizardPage> page = open(wizardDetail());
    wizard().setDate(kWizardSlotAt);
    ASSERT_TRUE(test::waitForText(w(), u"samedi 14 mars 2026"_s));
    ASSERT_TRUE(test::clickText(w(), u"Voir les créneaux"_s));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<SlotsGrid>(w(), u"slotsGrid"_s) != nullptr; }));
    // The party of 2 is the wizard's starting value; the test has not set it.
    EXPECT_EQ(backend.lastRequest("GET", kWizardSlotsPath)->query.toString(),
              u"date=2026-03-14&party_size=2"_s);
    QList<ReservationSlotChip*> chips = test::findByName<SlotsGrid>(w(), u"slotsGrid"_s)->chips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_FALSE(chips[0]->isEnabled());
    EXPECT_EQ(chips[1]->text(), u"19:30"_s);
    test::saveSnapshot(w(), u"reservation_wizard_step1"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Choosing a slot moves to the contact details by itself, without a press on "Continuer".
    test::click(chips[1]);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownStep() == 2; }));
    // No hold applies to this booking, so the label says that the e-mail is optional, and the test
    // leaves it out.
    ASSERT_TRUE(test::waitForText(w(), u"E-mail (optionnel)"_s));
    // Typed with blanks around it; the posted name is checked at the end and has to be "Léa".
    test::typeText(test::findByName<QLineEdit>(w(), u"customerName"_s), u" Léa "_s);
    test::typeText(test::findByName<QLineEdit>(w(), u"customerPhone"_s), u"0612345678"_s);
    test::saveSnapshot(w(), u"reservation_wizard_step2"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(w(), u"Continuer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownStep() == 3; }));
    ASSERT_TRUE(test::waitForText(w(), u"SAS Les Halles Gourmandes"_s));
    EXPECT_NE(
        test::findByText(w(),
                         u"Réservation à date déterminée : pas de droit de rétractation (art. L221-28 12° du "
                         "code de la consommation)."_s),
        nullptr);
    EXPECT_NE(test::findByText(w(), u"SAS Les Halles Gourmandes"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"samedi 14 mars 2026 à 19:30"_s), nullptr);
    EXPECT_EQ(confirm()->text(), u"Confirmer la réservation"_s);
    test::saveSnapshot(w(), u"reservation_wizard_recap"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(confirm());
    // Nothing is left to wait for, so the address carries the reservation's id and not "pending".
    ASSERT_TRUE(test::waitUntil([&] { return location() == u"/client/reservation/confirmation/resa-9"_s; }));
    EXPECT_EQ(backend.lastRequest("POST", kWizardDetailPath)->jsonObject().value("customer_name"_L1),
              u"Léa"_s);
    // A booking without payment must not open a page outside the application.
    EXPECT_TRUE(os->calls().isEmpty());
}

TEST_F(WizardPageTest, CardHoldNeedsConsentAndEmailThenOpensTheCheckedPage) {
    open(wizardDetail(kWizardHoldFrom4), {390, 1400});
    // Four guests reach the hold threshold and no e-mail is given, so the confirm label changes
    // while the button stays disabled.
    toRecap(4, {});
    ASSERT_NE(confirm(), nullptr);
    EXPECT_EQ(confirm()->text(), u"Enregistrer ma carte et réserver"_s);
    EXPECT_FALSE(confirmEnabled());
    EXPECT_NE(test::findByText(w(), u"Ajouter mon e-mail"_s), nullptr);
    test::saveSnapshot(w(), u"reservation_wizard_recap_hold_no_email"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(w(), u"Ajouter mon e-mail"_s));
    // The shortcut leads back to the step with the contact details, where the label has lost its
    // "(optionnel)" because the hold makes the address necessary.
    ASSERT_TRUE(test::waitUntil([&] { return scope().read(reservationWizardProvider).currentStep == 2; }));
    ASSERT_TRUE(test::waitForText(w(), u"E-mail"_s));
    EXPECT_EQ(test::findByText(w(), u"E-mail (optionnel)"_s), nullptr);

    // Goes through the choices again, this time with an address. The slot is chosen anew, so the
    // consent box has to be ticked after this call and not before.
    toRecap(4, u"lea@example.fr"_s);
    EXPECT_EQ(test::findByText(w(), u"Ajouter mon e-mail"_s), nullptr);
    // Two forms are accepted: the full end of the sentence in one text, or the amount inside the
    // widget that holds the charge.
    EXPECT_TRUE(
        test::findByText(w(), u"60,00 € (15,00 € × 4 couverts) seront prélevés."_s,
                         test::TextMatch::Contains) ||
        test::shownText(test::findByName<QWidget>(w(), u"reservationHoldCharge"_s)).contains(u"60,00"_s));
    auto* box = test::findByName<QCheckBox>(w(), u"reservation-hold-consent-checkbox"_s);
    ASSERT_NE(box, nullptr);
    test::click(box);
    ASSERT_TRUE(test::waitUntil([&] { return confirmEnabled(); }));
    test::saveSnapshot(w(), u"reservation_wizard_recap_hold"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // This checkout lies under the backend's own address and is expected to open; a plain http
    // address on another host is the subject of the next test.
    const QString checkout = backend.rootUrl().toString() + u"/api/demo-checkout/cs-1"_s;
    backend.on("POST", kWizardDetailPath,
               StandInResponse::json(QJsonObject{{u"reservation_id"_s, u"resa-9"_s},
                                                 {u"reference"_s, u"R-9"_s},
                                                 {u"status"_s, u"PENDING_CARD"_s},
                                                 {u"requires_payment"_s, false},
                                                 {u"requires_card_hold"_s, true},
                                                 {u"checkout_url"_s, checkout},
                                                 {u"client_token"_s, u"tok"_s}},
                                     201));
    test::click(confirm());
    // The customer has yet to finish on the card page, so the location says "pending" although the
    // reservation id is already known.
    ASSERT_TRUE(test::waitUntil([&] { return location() == u"/client/reservation/confirmation/pending"_s; }));
    // One call, with the address exactly as the server sent it; a second would open the card page
    // twice.
    ASSERT_EQ(os->calls().size(), 1);
    EXPECT_EQ(os->calls()[0].arguments.value(0), checkout);
    const QJsonObject body = backend.lastRequest("POST", kWizardDetailPath)->jsonObject();
    // 15 × 4 guests = 60, the amount shown beside the consent. The server can compare it with its
    // own rules and refuse when they have changed.
    EXPECT_EQ(body.value("hold_amount_ttc"_L1), 60.0);
    EXPECT_EQ(body.value("hold_consent"_L1), true);
    EXPECT_EQ(body.value("hold_consent_text_version"_L1), u"2026-09-v3"_s);
}

TEST_F(WizardPageTest, AnHttpCheckoutElsewhereOpensNothing) {
    // Three guests at 12.5 give the 37.50 € looked for below. The label offers to pay the deposit,
    // and no e-mail or consent is needed for it.
    QPointer<ReservationWizardPage> page =
        open(wizardDetail({{u"deposit_enabled"_s, true}, {u"deposit_amount"_s, 12.5}}));
    toRecap(3, {});
    EXPECT_EQ(confirm()->text(), u"Payer l'acompte"_s);
    EXPECT_NE(test::findByText(w(), u"37.50 €"_s), nullptr);
    test::saveSnapshot(w(), u"reservation_wizard_recap_deposit"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    backend.on("POST", kWizardDetailPath,
               StandInResponse::json(QJsonObject{{u"reservation_id"_s, u"resa-9"_s},
                                                 {u"reference"_s, u"R-9"_s},
                                                 {u"status"_s, u"PENDING_PAYMENT"_s},
                                                 {u"requires_payment"_s, true},
                                                 {u"checkout_url"_s, u"http://pay.example.org/s"_s},
                                                 {u"client_token"_s, u"tok"_s}},
                                     201));
    test::click(confirm());
    // Waiting for the request comes first: the button is also enabled before the click takes
    // effect, so the next condition alone could be met too early.
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("POST", kWizardDetailPath) == 1; }));
    // The button coming back marks the end of the submission; from then on, an empty list of calls
    // means that the address was turned down and not that it is still on its way.
    ASSERT_TRUE(test::waitUntil([&] { return confirmEnabled(); }));
    EXPECT_TRUE(os->calls().isEmpty());
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_EQ(page->shownStep(), 3);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(WizardPageTest, BlockedPaymentShowsTheBannerAndSendsNothing) {
    // A deposit is due but online payment is not ready, the combination that blocks a booking.
    open(wizardDetail(
             {{u"deposit_enabled"_s, true}, {u"deposit_amount"_s, 10}, {u"online_payment_ready"_s, false}}),
         {390, 1200});
    toRecap(2, {});
    EXPECT_NE(
        test::findByText(
            w(), u"Le paiement en ligne n'est pas disponible pour ce restaurant. Réessayez plus tard."_s),
        nullptr);
    // A deposit needs neither consent nor e-mail and the other details are filled in, so the
    // blocked payment is what keeps the button disabled.
    EXPECT_FALSE(confirmEnabled());
    test::saveSnapshot(w(), u"reservation_wizard_recap_blocked"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(WizardPageTest, RefusalsGoBackToTheirStep) {
    const QPointer<ReservationWizardPage> page = open(wizardDetail(kWizardHoldFrom4));
    // Two guests are below the hold threshold of 4, so the page lets the booking go without
    // consent or e-mail and the refusals come from the server.
    toRecap(2, {});
    backend.on("POST", kWizardDetailPath,
               StandInResponse::json(
                   QJsonObject{{u"detail"_s, QJsonObject{{u"code"_s, u"RESERVATION_SLOT_UNAVAILABLE"_s},
                                                         {u"message"_s, u"pris"_s}}}},
                   409));
    // Registered before the click because going back to the slots makes the page ask for them
    // again.
    backend.on("GET", kWizardSlotsPath,
               StandInResponse::json(QJsonObject{
                   {u"date"_s, u"2026-03-14"_s}, {u"party_size"_s, 2}, {u"slots"_s, QJsonArray{}}}));
    test::click(confirm());
    // A 409 for a slot that has gone leads back to step 1, where another time can be chosen. The
    // toast joins title and message with a bar.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownStep() == 1; }));
    EXPECT_EQ(
        toasts(),
        QStringList{u"Réservation impossible | Ce créneau n'est plus disponible. Choisissez-en un autre."_s});
    ASSERT_TRUE(test::waitForText(w(), u"Aucun créneau disponible ce jour-là."_s));

    // Fills in the choices again, including the slot, and returns to the recap for the second
    // refusal.
    toRecap(2, {});
    // The server asks for an address that the page did not require for two guests, which means
    // that the rules held by the page may be out of date.
    backend.on("POST", kWizardDetailPath,
               StandInResponse::json(
                   QJsonObject{{u"detail"_s, QJsonObject{{u"code"_s, u"RESERVATION_HOLD_EMAIL_REQUIRED"_s},
                                                         {u"message"_s, u"email"_s}}}},
                   422));
    // Counted before the click, so the check below shows that this refusal caused exactly one new
    // read of the rules.
    const int detailReads = backend.count("GET", kWizardDetailPath);
    test::click(confirm());
    // The step with the contact details is where the missing address can be entered.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownStep() == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", kWizardDetailPath) == detailReads + 1; }));
    // Nothing was stored for a refused booking.
    EXPECT_FALSE(session.prefs->contains(u"tavik.lastReservationDraft"_s));
}

}  // namespace
}  // namespace tavik::reservation_public
