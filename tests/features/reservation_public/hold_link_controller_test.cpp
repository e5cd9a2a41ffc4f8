#include "features/reservation_public/state/reservation_hold_link_controller.h"

#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/state/scope.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

const QString kHoldLinkPath = u"/reservations/public/hold-links/hl-1"_s;
const QString kHoldConsentPath = u"/reservations/public/hold-links/hl-1/consent"_s;

// The screen follows from both statuses and from how the visitor came back. PENDING_CARD with a
// null hold after "success" awaits the confirmation, PENDING_CARD with PENDING_SETUP asks for
// consent, and CONFIRMED with ACTIVE is confirmed. hold is a QJsonValue so that null can be
// passed.
QJsonObject holdLinkAnswer(const QString& reservation, const QJsonValue& hold,
                           const QString& link = u"OK"_s) {
    return QJsonObject{{u"link_status"_s, link},
                       {u"reservation_id"_s, u"b1"_s},
                       {u"reference"_s, u"R-1"_s},
                       {u"reservation_status"_s, reservation},
                       {u"reserved_at"_s, u"2026-03-14T18:30:00Z"_s},
                       {u"party_size"_s, 4},
                       {u"customer_name"_s, u"Léa"_s},
                       {u"amount_ttc"_s, 60},
                       {u"hold_status"_s, hold},
                       {u"late_cancel_charge_enabled"_s, true},
                       {u"resto"_s, QJsonObject{{u"id"_s, u"r1"_s}, {u"nom"_s, u"Bistrot"_s}}}};
}

class HoldLinkControllerTest : public test::StaffScreenTest {
  protected:
    // The link's answer must be registered before this call, since listening starts the first
    // load. returned is the status the visitor brings back from the card page, empty on a first
    // visit.
    void open(const QString& returned = {}) {
        start({}, {390, 844}, QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        key = HoldLinkKey{.holdReturnStatus = returned, .token = u"hl-1"_s};
        watching = scope().listen(
            reservationHoldLinkControllerProvider(key), [](const auto&) {}, FireImmediately);
    }
    ReservationHoldLinkController& controller() {
        return scope().notifier(reservationHoldLinkControllerProvider(key));
    }
    // Empty until the first load has succeeded, so wait for loaded() before using the arrow on it.
    std::optional<ReservationHoldLinkViewState> shown() {
        return scope().read(reservationHoldLinkControllerProvider(key)).valueOrNull();
    }
    bool loaded() {
        return test::waitUntil([&] { return shown().has_value(); });
    }
    // Three seconds is one polling interval, so each call brings about one poll at most.
    void tick() {
        session.clock->advance(3s);
        test::flushEvents();
    }

    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    HoldLinkKey key;
    // Held as a member because the controller lives only as long as someone listens.
    ProviderSubscription watching;
};

// One load and then a series of at most forty polls, one every three seconds. The loops wait for
// each request before the next tick, so no poll is still under way when the clock moves.
TEST_F(HoldLinkControllerTest, PollsFortyTimesASeriesWhileTheConfirmationIsAwaited) {
    backend.on("GET", kHoldLinkPath,
               StandInResponse::json(holdLinkAnswer(u"PENDING_CARD"_s, QJsonValue::Null)));
    open(u"success"_s);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(shown()->screen(), HoldLinkScreen::awaitingWebhook);
    EXPECT_TRUE(controller().isPolling());
    for (int i = 0; i < 10; ++i) {
        tick();
        // The first load is request 1, so the poll of turn 0 is request 2 and that of turn 9 is
        // request 11.
        ASSERT_TRUE(backend.waitForRequests("GET", kHoldLinkPath, 2 + i));
    }
    // A reload in the middle of a series keeps its count.
    test::runTask(controller().refresh());
    EXPECT_EQ(controller().pollAttempts(), 10);
    // Taken after the reload, whose own request is thus not counted among the polls: attempts
    // stand at 10 and thirty remain.
    const int before = backend.count("GET", kHoldLinkPath);
    for (int i = 10; i < 40; ++i) {
        tick();
        // Turn 10 waits for one request more than before, and turn 39 for thirty more.
        ASSERT_TRUE(backend.waitForRequests("GET", kHoldLinkPath, before + (i - 9)));
    }
    // The fortieth poll does not end the series; only the tick after it finds the limit reached.
    EXPECT_FALSE(shown()->pollingExhausted);
    tick();
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", kHoldLinkPath), before + 30) << "the 41st tick asks nothing";
    EXPECT_TRUE(shown()->pollingExhausted);
    EXPECT_FALSE(controller().isPolling());

    // A reload after exhaustion starts a new series; a confirmation ends it.
    test::runTask(controller().refresh());
    EXPECT_FALSE(shown()->pollingExhausted);
    EXPECT_TRUE(controller().isPolling());
    EXPECT_EQ(controller().pollAttempts(), 0);
    backend.on("GET", kHoldLinkPath, StandInResponse::json(holdLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s)));
    tick();
    ASSERT_TRUE(test::waitUntil([&] { return shown()->screen() == HoldLinkScreen::confirmed; }));
    EXPECT_FALSE(controller().isPolling());
}

TEST_F(HoldLinkControllerTest, ASlowPollAnswerDoesNotUndoALaterOne) {
    backend.on("GET", kHoldLinkPath,
               StandInResponse::json(holdLinkAnswer(u"PENDING_CARD"_s, QJsonValue::Null)));
    open(u"success"_s);
    ASSERT_TRUE(loaded());
    backend.on(
        "GET", kHoldLinkPath,
        StandInResponse::json(holdLinkAnswer(u"PENDING_CARD"_s, QJsonValue::Null)).heldUntilReleased());
    tick();
    // The first poll must have taken the held answer before the next line replaces it, or it would
    // get the confirmation instead.
    ASSERT_TRUE(backend.waitForHeld(1));
    backend.on("GET", kHoldLinkPath, StandInResponse::json(holdLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s)));
    // A second poll leaves although the first has no answer yet.
    tick();
    ASSERT_TRUE(test::waitUntil([&] { return shown()->screen() == HoldLinkScreen::confirmed; }));
    // The first tick's answer, older, arrives last: nothing it says shows.
    backend.releaseHeld();
    // Nothing is expected to change, so there is no condition to wait for; the events simply run
    // long enough for the late answer to be handled.
    test::runEventsFor(300ms);
    EXPECT_EQ(shown()->screen(), HoldLinkScreen::confirmed);
}

TEST_F(HoldLinkControllerTest, TheConsentOpensTheCheckedCardPageOrSaysWhy) {
    backend.on("GET", kHoldLinkPath,
               StandInResponse::json(holdLinkAnswer(u"PENDING_CARD"_s, u"PENDING_SETUP"_s)));
    open();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(shown()->screen(), HoldLinkScreen::consent);

    backend.on("POST", kHoldConsentPath,
               StandInResponse::json(QJsonObject{{u"checkout_url"_s, u"https://checkout.example/c/1"_s}}));
    const int loads = backend.count("GET", kHoldLinkPath);
    // The result is an error message to show, and none means the consent went through. The spaces
    // around the address are there to be trimmed.
    EXPECT_FALSE(test::runTask(controller().submitConsent(u"  lea@example.fr "_s)));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", kHoldConsentPath)->body).object();
    EXPECT_EQ(body.value("customer_email"_L1).toString(), u"lea@example.fr"_s);
    // The version accepted is sent along with the consent, so this value has to move with the one
    // in the code.
    EXPECT_EQ(body.value("hold_consent_text_version"_L1).toString(), u"2026-09-v3"_s);
    ASSERT_EQ(os->calls().size(), 1);
    EXPECT_EQ(os->calls()[0].arguments.value(0), u"https://checkout.example/c/1"_s);
    EXPECT_EQ(backend.count("GET", kHoldLinkPath), loads) << "neither polls nor reloads";
    EXPECT_FALSE(controller().isPolling());

    // An address elsewhere over http is not opened.
    backend.on("POST", kHoldConsentPath,
               StandInResponse::json(QJsonObject{{u"checkout_url"_s, u"http://checkout.example/c/1"_s}}));
    test::runTask(controller().submitConsent(u"lea@example.fr"_s));
    // Still the single call from the https address above.
    EXPECT_EQ(os->calls().size(), 1);

    // Already confirmed: the box stays ticked and the link is read again.
    backend.on("POST", kHoldConsentPath,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Déjà"_s},
                                                 {u"code"_s, u"RESERVATION_HOLD_LINK_ALREADY_CONFIRMED"_s}},
                                     409));
    // Registered before the consent is sent, because the controller reads the link again on this
    // error.
    backend.on("GET", kHoldLinkPath, StandInResponse::json(holdLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s)));
    const std::optional<HoldLinkErrorMessage> message =
        test::runTask(controller().submitConsent(u"lea@example.fr"_s));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, u"Réservation déjà confirmée"_s);
    // The other outcome would untick the box, which makes no sense for a reservation that is
    // already confirmed.
    EXPECT_FALSE(message->clearConsent);
    EXPECT_EQ(shown()->screen(), HoldLinkScreen::confirmed);
    EXPECT_FALSE(shown()->submitting);
}

// The server may answer a consent with no card page to open and only a confirmation to await. The
// screen then changes even though the visitor came back with "cancelled".
TEST_F(HoldLinkControllerTest, AnAwaitedConfirmationAfterTheConsentStartsPolling) {
    backend.on("GET", kHoldLinkPath,
               StandInResponse::json(holdLinkAnswer(u"PENDING_CARD"_s, QJsonValue::Null)));
    backend.on("POST", kHoldConsentPath, StandInResponse::json(QJsonObject{{u"awaiting_webhook"_s, true}}));
    open(u"cancelled"_s);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(shown()->showRetryNotice());
    EXPECT_FALSE(test::runTask(controller().submitConsent(u"lea@example.fr"_s)));
    EXPECT_EQ(shown()->screen(), HoldLinkScreen::awaitingWebhook);
    EXPECT_TRUE(controller().isPolling());
    // Dropping the only listener stands for leaving the page; the flush lets the controller be
    // disposed of before requests are counted.
    watching.close();
    test::flushEvents();
    const int before = backend.count("GET", kHoldLinkPath);
    // Two intervals pass, time enough for two polls if the timer were still running.
    tick();
    tick();
    EXPECT_EQ(backend.count("GET", kHoldLinkPath), before) << "leaving the page stops the polls";
}

}  // namespace
}  // namespace tavik::reservation_public
