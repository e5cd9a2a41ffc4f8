#include "features/reservation_public/data/reservation_public_api.h"
#include "core/api/app_exception.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "features/reservation_public/state/last_reservation_draft_notifier.h"
#include "features/reservation_public/state/reservation_create_controller.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/state/reservation_wizard_notifier.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using test::StandInBackend;
using test::StandInResponse;

// The r1 here has to stay equal to the restaurant id that the fixture's submit passes, or the
// registered reply no longer matches the request.
const QString kResaPubCreatePath = u"/reservations/public/restaurants/r1"_s;

// With cardHold false, checkout_url is sent as JSON null rather than left out, because a default
// QJsonValue is null. With true, the reply asks for a card hold and gives the address to open in
// the same object.
QJsonObject resaPubCreatedJson(bool cardHold = false) {
    return QJsonObject{{u"reservation_id"_s, u"resa-9"_s},
                       {u"reference"_s, u"R-9"_s},
                       {u"status"_s, u"CONFIRMED"_s},
                       {u"requires_payment"_s, false},
                       {u"client_token"_s, u"tok-9"_s},
                       {u"requires_card_hold"_s, cardHold},
                       {u"checkout_url"_s, cardHold ? QJsonValue(u"https://pay.example/s"_s) : QJsonValue()}};
}

class ResaPubApiTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    // Subscriptions belong to the container they were made from, so they are dropped before it is
    // replaced. What was written to session.prefs survives, which lets a test store something,
    // restart, and see it read anew.
    void restart() {
        watches.clear();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    }
    // Looked up at each call, so after a restart it comes from the new container. A reference kept
    // across a restart would point into the old one.
    ReservationPublicApi& api() { return *container->read(reservationPublicApiProvider); }
    Scope scope() { return Scope(*container); }
    // A wizard held open with a slot chosen at 19:30 +01:00.
    void chooseSlot() {
        // Both subscriptions are stored in the fixture because a local one would end when this
        // method returns, while the chosen slot and the outcome of the submit are still needed
        // later in the test.
        watches.push_back(container->listen(reservationWizardProvider, [](const auto&) {}));
        watches.push_back(container->listen(reservationCreateControllerProvider, [](const auto&) {}));
        auto& wizard = scope().notifier(reservationWizardProvider);
        wizard.setPartySize(4);
        // 19:30 at an offset of 3600 seconds is 18:30 UTC, the value expected later in slot_at.
        // The fixed offset keeps that result the same whatever zone the machine runs in.
        wizard.selectSlot(
            ReservationSlot{.slotAt = QDateTime(QDate(2026, 3, 5), QTime(19, 30), QTimeZone(3600)),
                            .available = true,
                            .remainingSeats = 4});
        // The padding is deliberate: the body is expected to carry "Léa" and "0612", and the
        // address made of blanks has to drop out of it altogether.
        wizard.setCustomerName(u"  Léa  "_s);
        wizard.setCustomerPhone(u" 0612 "_s);
        wizard.setCustomerEmail(u"   "_s);
    }
    // Runs the controller's task to its end and gives the response, or an empty optional when the
    // booking was refused. The hold amount is the one value tests vary; the conditions version,
    // text version and restaurant are fixed.
    std::optional<ReservationCreatePublicResponse> submit(std::optional<double> hold = std::nullopt) {
        return test::runTask(scope()
                                 .notifier(reservationCreateControllerProvider)
                                 .submit(u"cv-1"_s, hold, u"2026-09-v2"_s, u"r1"_s));
    }
    // Flattens two levels of optional: the outer is empty while the provider has no value, the
    // inner when it has loaded and found no draft. Both give nullopt, so a test that needs to know
    // that loading has finished awaits the provider's future instead.
    std::optional<ReservationDraft> draft() {
        return scope().read(lastReservationDraftProvider).valueOrNull().value_or(std::nullopt);
    }

    // Declaration order matters: members are destroyed in reverse, so the subscriptions go first,
    // then the container, then the session and backend it was built from.
    StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::vector<ProviderSubscription> watches;
};

TEST_F(ResaPubApiTest, ListSendsTheTrimmedSearchAndTheFirstPage) {
    backend.on("GET", u"/reservations/public/restaurants"_s, StandInResponse::json(QJsonArray{}));
    struct SearchCase {
        std::optional<QString> search;
        QString query;
    };
    // A missing search and one made of blanks have to give the same query, without a q parameter.
    // "  bistro " becomes q=bistro, placed before the paging values.
    const SearchCase cases[] = {{std::nullopt, u"offset=0&limit=50"_s},
                                {u"   "_s, u"offset=0&limit=50"_s},
                                {u"  bistro "_s, u"q=bistro&offset=0&limit=50"_s}};
    for (const SearchCase& c : cases) {
        test::runTask(api().listReservableRestos(c.search));
        EXPECT_EQ(backend.lastRequest()->query.toString(), c.query);
    }
    // A list holding the number 1 instead of an object has to fail the whole read, not be skipped
    // as a bad entry.
    backend.on("GET", u"/reservations/public/restaurants"_s, StandInResponse::json(QJsonArray{1}));
    EXPECT_THROW(test::runTask(api().listReservableRestos(std::nullopt)), JsonReadError);
}

TEST_F(ResaPubApiTest, SlotsAskForTheDateAsWritten) {
    backend.on("GET", u"/reservations/public/restaurants/r1/slots"_s,
               StandInResponse::json(QJsonObject{
                   {u"date"_s, u"2026-03-05"_s}, {u"party_size"_s, 4}, {u"slots"_s, QJsonArray{}}}));
    // The two ends of the local day catch a conversion to UTC: at +01:00, midnight on 5 March is
    // 23:00 on the 4th, and in a zone behind UTC 23:59 would fall on the 6th.
    for (const QTime& time : {QTime(0, 0), QTime(23, 59)}) {
        test::runTask(api().getSlots(QDateTime(QDate(2026, 3, 5), time, Qt::LocalTime), 4, u"r1"_s));
        EXPECT_EQ(backend.lastRequest()->query.toString(), u"date=2026-03-05&party_size=4"_s);
    }
}

TEST_F(ResaPubApiTest, BookingBodyKeepsItsOrderAndLeavesOutEmptyMembers) {
    // Consent and its text version are filled in here while the hold amount is not. The expected
    // body has neither, so these members are tied to the amount and do not travel alone.
    ReservationCreateRequest request{.restoId = u"r1"_s,
                                     .slotAt = QDateTime(QDate(2026, 3, 5), QTime(19, 30), QTimeZone(3600)),
                                     .partySize = 4,
                                     .customerName = u"Léa"_s,
                                     .customerPhone = u"06"_s,
                                     .customerEmail = u""_s,
                                     .customerNote = std::nullopt,
                                     .returnUrl = u""_s,
                                     .holdConsent = true,
                                     .holdConsentTextVersion = u"2026-09-v2"_s};
    // Compared as text because the order of members is part of the check; a parsed QJsonObject
    // would lose it.
    EXPECT_EQ(
        ReservationPublicApi::createBody(request).toText(),
        uR"({"slot_at":"2026-03-05T18:30:00.000Z","party_size":4,"customer_name":"Léa","customer_phone":"06"})"_s);
    request.customerEmail = u"a@b.fr"_s;
    request.customerNote = u"Fenêtre"_s;
    request.returnUrl = u"http://127.0.0.1:1/s/client/reservation/confirmation/pending"_s;
    // Setting the amount brings in the three hold members together. Consent is then written even
    // though it is false, and the whole number 60 appears as 60.0.
    request.holdAmountTtc = 60;
    request.holdConsent = false;
    request.conditionsVersionId = u"cv"_s;
    // QJsonObject returns its keys sorted, so this list serves to count members and not to check
    // their order.
    const QStringList keys =
        QJsonDocument::fromJson(ReservationPublicApi::createBody(request).toBytes()).object().keys();
    const Json body = ReservationPublicApi::createBody(request);
    EXPECT_EQ(
        body.toText(),
        uR"({"slot_at":"2026-03-05T18:30:00.000Z","party_size":4,"customer_name":"Léa","customer_phone":"06","customer_email":"a@b.fr","customer_note":"Fenêtre","return_url":"http://127.0.0.1:1/s/client/reservation/confirmation/pending","hold_consent":false,"hold_amount_ttc":60.0,"hold_consent_text_version":"2026-09-v2","conditions_version_id":"cv"})"_s);
    // Four members are in both bodies; e-mail, note and return address make seven, the hold adds
    // three, and the conditions version makes eleven.
    EXPECT_EQ(keys.size(), 11);
}

TEST_F(ResaPubApiTest, CancelConsentAndLateWindow) {
    backend.on("POST", u"/reservations/public/resa-1/cancel"_s,
               StandInResponse::json(QJsonObject{{u"reservation_id"_s, u"resa-1"_s},
                                                 {u"reference"_s, u"R"_s},
                                                 {u"status"_s, u"CANCELLED"_s},
                                                 {u"reserved_at"_s, u"2026-03-05T18:30:00Z"_s},
                                                 {u"party_size"_s, 2}}));
    test::runTask(api().cancelReservation(u"tok"_s, false, u"resa-1"_s));
    // Without the acknowledgement the member is absent rather than false; it appears once the
    // caller passes true.
    EXPECT_EQ(backend.lastRequest()->body, QByteArray(R"({"client_token":"tok"})"));
    test::runTask(api().cancelReservation(u"tok"_s, true, u"resa-1"_s));
    EXPECT_EQ(backend.lastRequest()->body,
              QByteArray(R"({"client_token":"tok","late_cancel_acknowledged":true})"));

    backend.on("POST", u"/reservations/public/hold-links/lk/consent"_s, StandInResponse::json(QJsonObject{}));
    // The null first argument leaves no trace in the body, while hold_consent is sent as true
    // without being an argument: calling this method is itself the consent.
    test::runTask(api().consentHoldLink(std::nullopt, u"a@b.fr"_s, 12.5, u"2026-09-v3"_s, u"lk"_s));
    EXPECT_EQ(
        backend.lastRequest()->body,
        QByteArray(
            R"({"hold_consent":true,"customer_email":"a@b.fr","hold_amount_ttc":12.5,"hold_consent_text_version":"2026-09-v3"})"));

    struct WindowCase {
        QByteArray body;
        LateCancelWindow expected;
    };
    // The status reply is read leniently for this window. An amount or flag sent as text, or a
    // date such as "bientôt", gives the default window and no exception; 15 as a real number is
    // read as 15.0.
    const WindowCase cases[] = {
        {R"({"late_cancel_amount_ttc":15,"late_cancel_deadline_at":"2026-03-04T18:30:00Z","late_cancel_in_window":true})",
         {15.0, QDateTime(QDate(2026, 3, 4), QTime(18, 30), Qt::UTC), true}},
        {R"({"late_cancel_amount_ttc":"15","late_cancel_deadline_at":"","late_cancel_in_window":"true"})",
         {}},
        {R"({"late_cancel_deadline_at":"bientôt"})", {}},
        {"", {}},
    };
    for (const WindowCase& c : cases) {
        backend.on("GET", u"/reservations/public/resa-1/status"_s,
                   c.body.isEmpty() ? StandInResponse::empty(200) : StandInResponse::jsonText(c.body));
        EXPECT_EQ(test::runTask(api().getLateCancelWindow(u"tok"_s, u"resa-1"_s)), c.expected)
            << c.body.toStdString();
        // Reading the status passes the token in the query, where cancelling puts it in the body
        // as client_token.
        EXPECT_EQ(backend.lastRequest()->query.toString(), u"token=tok"_s);
    }
}

TEST_F(ResaPubApiTest, SubmitWithoutSlotSendsNothing) {
    watches.push_back(container->listen(reservationWizardProvider, [](const auto&) {}));
    test::LogCapture logs;
    // The wizard is listened to but no slot was chosen, so submit has to give up before building a
    // request. The log line checked below is what tells this case from a refusal by the server.
    EXPECT_FALSE(test::runTask(scope()
                                   .notifier(reservationCreateControllerProvider)
                                   .submit(std::nullopt, std::nullopt, u"2026-09-v2"_s, u"r1"_s)));
    EXPECT_EQ(backend.requests().size(), 0);
    EXPECT_TRUE(logs.all().contains(u"ReservationCreateController.submit: appel sans creneau selectionne"_s));
}

TEST_F(ResaPubApiTest, SubmitStoresTheDraftBeforeItReports) {
    chooseSlot();
    backend.on("POST", kResaPubCreatePath, StandInResponse::json(resaPubCreatedJson(true), 201));
    const std::optional<ReservationCreatePublicResponse> created = submit(60.0);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->reservationId, u"resa-9"_s);
    // The token comes first and the reservation id second in this aggregate, the reverse of the
    // stored JSON. Both are strings, so a swap would still compile.
    EXPECT_EQ(draft(), (ReservationDraft{u"tok-9"_s, u"resa-9"_s}));
    EXPECT_EQ(session.prefs->getString(LastReservationDraftNotifier::kStoreKey),
              u"{\"reservation_id\":\"resa-9\",\"client_token\":\"tok-9\"}"_s);
    EXPECT_EQ(scope().read(reservationCreateControllerProvider).valueOrNull(), std::optional(created));

    const QJsonObject body = backend.lastRequest()->jsonObject();
    EXPECT_EQ(body.value("slot_at"_L1), u"2026-03-05T18:30:00.000Z"_s);
    EXPECT_EQ(body.value("customer_name"_L1), u"Léa"_s);
    EXPECT_EQ(body.value("customer_phone"_L1), u"0612"_s);
    EXPECT_FALSE(body.contains("customer_email"_L1));
    EXPECT_EQ(body.value("hold_amount_ttc"_L1), 60.0);
    EXPECT_EQ(body.value("conditions_version_id"_L1), u"cv-1"_s);
    // The return comes back to the application on the loopback interface.
    const QString returnUrl = body.value("return_url"_L1).toString();
    // The port is not known to the test, so the start and the end of the address are compared and
    // the middle is left open.
    EXPECT_TRUE(returnUrl.startsWith(u"http://127.0.0.1:"_s)) << returnUrl.toStdString();
    EXPECT_TRUE(returnUrl.endsWith(u"/client/reservation/confirmation/pending"_s));
    // No hosted page comes back in this test, so the listener for its return is stopped by hand.
    container->read(hostedPageReturnListenerProvider)->stop();
}

TEST_F(ResaPubApiTest, FailedSubmitLeavesNoDraftAndIsSentOnce) {
    // Stored before the restart so that the new container finds an older draft when it first reads
    // the preferences.
    session.prefs->setString(LastReservationDraftNotifier::kStoreKey,
                             u"{\"reservation_id\":\"old\",\"client_token\":\"t\"}"_s);
    restart();
    chooseSlot();
    // Awaiting the future proves that the older draft was really loaded. Its absence after the
    // submit is then the submit's doing and not a read that had yet to happen.
    EXPECT_EQ(test::runTask(scope().future(lastReservationDraftProvider)),
              (ReservationDraft{u"t"_s, u"old"_s}));
    backend.on("POST", kResaPubCreatePath, StandInResponse::json(QJsonObject{{u"detail"_s, u"down"_s}}, 503));
    EXPECT_FALSE(submit());
    // One request exactly: a booking repeated after a 503 could reserve twice if the first attempt
    // had reached the server.
    EXPECT_EQ(backend.count("POST", kResaPubCreatePath), 1);
    EXPECT_FALSE(draft());
    EXPECT_FALSE(session.prefs->contains(LastReservationDraftNotifier::kStoreKey));
    const auto outcome = scope().read(reservationCreateControllerProvider);
    // The failure does not escape from submit, which returned empty above; it is kept as an
    // exception pointer in the controller's state and rethrown here to check its type.
    ASSERT_TRUE(outcome.error());
    EXPECT_THROW(std::rethrow_exception(outcome.error()), ServerException);
}

TEST_F(ResaPubApiTest, StoredDraftReadingRules) {
    struct DraftCase {
        QString stored;
        std::optional<ReservationDraft> expected;
        bool logged;
    };
    // Unknown members are ignored. Text that is not JSON, or an id of the wrong type such as 12,
    // gives no draft and a log entry; a missing token gives no draft quietly.
    const DraftCase cases[] = {
        {u"{\"reservation_id\":\"r\",\"client_token\":\"t\",\"x\":1}"_s, ReservationDraft{u"t"_s, u"r"_s},
         false},
        {u"{\"reservation_id\":12,\"client_token\":\"t\"}"_s, std::nullopt, true},
        {u"{\"reservation_id\":\"r\"}"_s, std::nullopt, false},
        {u""_s, std::nullopt, false},
        {u"pas du json"_s, std::nullopt, true},
    };
    for (const DraftCase& c : cases) {
        session.prefs->setString(LastReservationDraftNotifier::kStoreKey, c.stored);
        restart();
        // Capture starts after the restart and before the provider is first read, so the entry
        // found below comes from reading this case's value.
        test::LogCapture logs;
        EXPECT_EQ(test::runTask(scope().future(lastReservationDraftProvider)), c.expected)
            << c.stored.toStdString();
        EXPECT_EQ(logs.all().contains(u"lastReservationDraftProvider"_s), c.logged) << c.stored.toStdString();
    }
}

TEST_F(ResaPubApiTest, WizardResets) {
    watches.push_back(container->listen(reservationWizardProvider, [](const auto&) {}));
    auto& wizard = scope().notifier(reservationWizardProvider);
    const auto state = [this] { return scope().read(reservationWizardProvider); };
    // Going back from step 0 stays at 0 and does not become -1.
    wizard.prevStep();
    EXPECT_EQ(state().currentStep, 0);
    wizard.goToStep(3);
    wizard.nextStep();
    EXPECT_EQ(state().currentStep, 4);
    // The time of day is dropped: 18:30 on 5 March is kept as local midnight of the same day.
    wizard.setDate(QDateTime(QDate(2026, 3, 5), QTime(18, 30), Qt::LocalTime));
    EXPECT_EQ(state().selectedDate, QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::LocalTime));
    const ReservationSlot slot{.slotAt = QDateTime(QDate(2026, 3, 5), QTime(19, 0), Qt::LocalTime),
                               .available = true};
    wizard.selectSlot(slot);
    wizard.setHoldConsent(true);
    wizard.setCustomerName(u"Léa"_s);
    // A slot was offered for a given party, so changing the size clears the slot and the consent.
    // The day and the contact details do not depend on it and stay.
    wizard.setPartySize(5);
    EXPECT_FALSE(state().selectedSlot);
    EXPECT_FALSE(state().holdConsent);
    EXPECT_TRUE(state().selectedDate);
    EXPECT_EQ(state().customerName, u"Léa"_s);
    wizard.selectSlot(slot);
    wizard.setHoldConsent(true);
    // Choosing a slot withdraws the consent, even when it is the slot already chosen, so consent
    // has to be given after the slot.
    wizard.selectSlot(slot);
    EXPECT_FALSE(state().holdConsent);
    wizard.setHoldConsent(true);
    wizard.setDate(QDate(2026, 3, 6));
    EXPECT_FALSE(state().selectedSlot);
    EXPECT_FALSE(state().holdConsent);
    // The step is still 4: none of the resets above moves the wizard back.
    EXPECT_TRUE(state().toString().startsWith(u"ReservationWizardState(currentStep: 4, partySize: 5"_s));
}

}  // namespace
}  // namespace tavik::reservation_public
