// The reservations client against the stand-in back-end: paths, queries and exact bodies, the
// creation's idempotency key, availability and combinations, and the shared providers.

#include "features/staff/reservations/data/reservations_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "reservation_samples.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace test_samples;
using test::StandInResponse;

// Wires the client to a scripted back-end and a clock that the tests move by hand. Tests script
// the answers first, call through api(), then inspect what the back-end received.
class ReservationsApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The start time is fixed before the container is built, so the age of an idempotency key
        // depends on the advances made in a test and not on the real time.
        session.clock->setNow(QDateTime(QDate(2026, 7, 14), QTime(10, 0), Qt::UTC));
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"resto1"_s));
        // Creation succeeds by default. A test that needs a failure scripts the same method and
        // path again, and the later answer takes over.
        backend.on("POST", "/reservations", StandInResponse::json(reservationJson(), 201));
    }
    ReservationsApi& api() { return *container->read(reservationsApiProvider); }
    // The body exactly as sent, keys in order.
    QString lastBodyText(const char* method, const QString& path) {
        // The result is empty both for a request with an empty body and when no request matched,
        // so an emptiness check needs another check that the call was made.
        const auto* request = backend.lastRequest(method, path);
        return request ? QString::fromUtf8(request->body) : QString();
    }
    QString lastKey() {
        // The request is dereferenced without a check: call this only after a creation has reached
        // the back-end.
        return backend.lastRequest("POST", u"/reservations"_s)->jsonObject()["idempotency_key"].toString();
    }

    // Each call gives equal values, so two forms produce the same body and can share a key. The
    // phone keeps its spaces, and the slot is in local time.
    CreateStaffReservationRequest form() {
        return {.slotAt = QDateTime(QDate(2026, 7, 14), QTime(19, 30), Qt::LocalTime),
                .partySize = 4,
                .customerName = u"Camille Durand"_s,
                .customerPhone = u"06 12 34 56 78"_s};
    }
    Reservation create(CreateStaffReservationRequest request) {
        return test::runTask(api().createStaff(request));
    }
    // The check accepts any AppException, which lets the 503 and the 409 answers both use it.
    void createFailing(CreateStaffReservationRequest request) {
        EXPECT_THROW(test::runTask(api().createStaff(request)), AppException);
    }

    // Declared before the container, as is the session: members are destroyed in reverse order, so
    // the container goes first, while what it was built on still exists.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

// The whole query string is compared, so the order of the parameters counts as well: the status
// goes between the date and the offset, and leaves no empty parameter when it isn't given.
TEST_F(ReservationsApiTest, DayListAsksTwoHundredWithTheStatusOnlyWhenGiven) {
    const QJsonObject page{{"items", QJsonArray{reservationJson()}},
                           {"total", 1},
                           {"offset", 0},
                           {"limit", 200},
                           {"date", "2026-07-14"}};
    backend.on("GET", "/reservations", StandInResponse::json(page));
    EXPECT_EQ(test::runTask(api().listForDay(u"2026-07-14"_s)).items.size(), 1);
    EXPECT_EQ(backend.lastRequest("GET", u"/reservations"_s)->query.toString(),
              u"date=2026-07-14&offset=0&limit=200"_s);
    test::runTask(api().listForDay(u"2026-07-14"_s, ReservationStatus::pendingCard));
    EXPECT_EQ(backend.lastRequest("GET", u"/reservations"_s)->query.toString(),
              u"date=2026-07-14&status=PENDING_CARD&offset=0&limit=200"_s);
}

TEST_F(ReservationsApiTest, CreationBodyInOrderWithTheSlotInUtc) {
    CreateStaffReservationRequest request = form();
    // Blank and padded text are treated differently: the blank email disappears from the body, the
    // note is sent without its outer spaces.
    request.customerEmail = u"   "_s;
    request.customerNote = u"  Anniversaire "_s;
    create(request);
    QString body = lastBodyText("POST", u"/reservations"_s);
    // The key is generated, so it is read back from the body and spliced into the expected text.
    const QString key = lastKey();
    // Raw text is compared because parsing into a QJsonObject would sort the keys and hide their
    // order. 19:30 local becomes 17:30 UTC, which again needs a zone at UTC+2, and skip_deposit is
    // sent without the form setting it.
    EXPECT_EQ(body,
              uR"({"slot_at":"2026-07-14T17:30:00.000Z","party_size":4,"customer_name":"Camille Durand",)"
              uR"("customer_phone":"06 12 34 56 78","customer_note":"Anniversaire","skip_deposit":true,)"
              uR"("idempotency_key":")"_s +
                  key + u"\"}"_s);
    EXPECT_EQ(key.size(), 36);

    request.customerEmail = u" camille@exemple.fr "_s;
    request.tableIds = QStringList{u"t1"_s, u"t2"_s};
    request.durationMinutes = 120;
    request.force = true;
    request.requestCardHold = true;
    create(request);
    const QJsonObject sent = backend.lastRequest("POST", u"/reservations"_s)->jsonObject();
    EXPECT_EQ(sent["customer_email"].toString(), u"camille@exemple.fr"_s);
    // The order is checked through Json, since the QJsonObject above is good for values only. The
    // options set here appear between the note and skip_deposit, and the idempotency key stays
    // last.
    EXPECT_EQ(Json::parse(lastBodyText("POST", u"/reservations"_s)).view().keys(),
              (QStringList{u"slot_at"_s, u"party_size"_s, u"customer_name"_s, u"customer_phone"_s,
                           u"customer_email"_s, u"customer_note"_s, u"table_ids"_s, u"duration_minutes"_s,
                           u"force"_s, u"request_card_hold"_s, u"skip_deposit"_s, u"idempotency_key"_s}));
}

// Follows one key over time: made at minute 0, kept at minute 5, replaced at minute 11.
TEST_F(ReservationsApiTest, AFailedCreationResentWithinTenMinutesKeepsItsKey) {
    backend.on("POST", "/reservations", StandInResponse::json(QJsonObject{{"detail", "indisponible"}}, 503));
    createFailing(form());
    const QString first = lastKey();
    session.clock->advance(5min);
    createFailing(form());
    EXPECT_EQ(lastKey(), first);
    // Six minutes after the last attempt but eleven after the first: the age counts from the
    // making of the key, so resending doesn't extend its life.
    session.clock->advance(6min);  // 11 minutes after the key was made
    createFailing(form());
    const QString renewed = lastKey();
    EXPECT_NE(renewed, first);

    // A success drops the key: the same form sent again is a new booking for the server.
    backend.on("POST", "/reservations", StandInResponse::json(reservationJson(), 201));
    // The clock hasn't moved since the renewed key was made, so the successful attempt still
    // carries it.
    create(form());
    EXPECT_EQ(lastKey(), renewed);
    // Same form and same clock time, so the success just before is the one reason for the new key.
    create(form());
    EXPECT_NE(lastKey(), renewed);
}

// The key belongs to the body: adding force makes it another request, which must not be taken for
// a repeat of the refused one.
TEST_F(ReservationsApiTest, AForcedAttemptIsAnotherBodyWithItsOwnKey) {
    backend.on("POST", "/reservations",
               StandInResponse::json(
                   QJsonObject{{"detail", "conflit"}, {"code", "RESERVATION_TABLE_CONFLICT"}}, 409));
    CreateStaffReservationRequest request = form();
    request.tableIds = QStringList{u"t1"_s};
    createFailing(request);
    const QString plain = lastKey();
    request.force = true;
    createFailing(request);
    const QString forced = lastKey();
    EXPECT_NE(forced, plain);
    // The third attempt repeats the forced body and finds its key again, so a 409 answer doesn't
    // drop the key.
    createFailing(request);
    EXPECT_EQ(lastKey(), forced);
}

TEST_F(ReservationsApiTest, ANetworkFailureResentLaterCarriesTheSameKey) {
    backend.on("POST", "/reservations", StandInResponse::drop());
    // The task isn't handed to runTask as elsewhere, because the test has to keep moving the clock
    // while the creation is still under way.
    auto attempt = api().createStaff(form());
    bool failed = false;
    bool finished = false;
    // The lambda captures nothing and takes all it needs as parameters. The closure is gone after
    // this statement while the coroutine may still be suspended; its parameters live on in the
    // coroutine frame, and the two flags are locals that outlast the wait.
    [](QCoro::Task<Reservation> task, bool& failed, bool& finished) -> QCoro::Task<> {
        try {
            co_await task;
        } catch (const NetworkException&) {
            failed = true;
        }
        // Set after success and after a network failure alike, so the wait below ends in both
        // cases and the failure flag tells them apart.
        finished = true;
    }(std::move(attempt), failed, finished);
    // The client's own retries wait on the clock.
    ASSERT_TRUE(test::waitUntil([&] {
        // Every poll moves the clock one second, which lets the waits between retries run out
        // without real time passing.
        session.clock->advance(1s);
        return finished;
    }));
    EXPECT_TRUE(failed);
    const QString first = lastKey();
    // The loop covers the first attempt and the client's retries. Creations are the only requests
    // made so far in this test, so each one must have the key.
    for (const auto& request : backend.requests()) {
        EXPECT_EQ(request.jsonObject()["idempotency_key"].toString(), first);
    }
    backend.on("POST", "/reservations", StandInResponse::json(reservationJson(), 201));
    // The seconds spent on retries already count towards the key's age; with five more minutes it
    // has to stay below ten.
    session.clock->advance(5min);
    create(form());
    EXPECT_EQ(lastKey(), first);
}

TEST_F(ReservationsApiTest, ActionsSendTheirExactBodies) {
    const QString id = u"r1"_s;
    // The actions are scripted by method, so one sent with PATCH instead of POST, or to another
    // path, would not find its answer and would show up in the last check.
    for (const char* action : {"assign", "unassign", "arrived", "no-show", "reject", "cancel", "confirm",
                               "honor", "hold/refunded", "hold-link/waive", "deposit/refunded"}) {
        backend.on("PATCH", u"/reservations/r1/"_s + QLatin1StringView(action),
                   StandInResponse::json(reservationJson()));
    }
    for (const char* action : {"hold/charge", "hold/release", "hold-link"}) {
        backend.on("POST", u"/reservations/r1/"_s + QLatin1StringView(action),
                   StandInResponse::json(reservationJson()));
    }
    const auto sent = [&](const char* method, const char* action) {
        return lastBodyText(method, u"/reservations/r1/"_s + QLatin1StringView(action));
    };
    // With no options, this action still sends an empty object, unlike the ones further down that
    // send no body at all.
    test::runTask(api().noShow(id));
    EXPECT_EQ(sent("PATCH", "no-show"), u"{}"_s);
    test::runTask(api().noShow(id, u" Pas venu "_s, true));
    EXPECT_EQ(sent("PATCH", "no-show"), uR"({"reason":"Pas venu","confirm_table_served":true})"_s);
    // A reason made of spaces counts as none and leaves no key, while the flag is still sent.
    test::runTask(api().cancel(id, u"   "_s, true));
    EXPECT_EQ(sent("PATCH", "cancel"), uR"({"keep_hold_for_late_cancel":true})"_s);
    test::runTask(api().reject(id));
    EXPECT_EQ(sent("PATCH", "reject"), u"{}"_s);
    // The client adds confirm_debit by itself, and the amount keeps its decimal: 60.0 is written
    // as such, not as 60.
    test::runTask(api().chargeHold(id, 60.0));
    EXPECT_EQ(sent("POST", "hold/charge"), uR"({"confirm_debit":true,"amount_ttc":60.0})"_s);
    test::runTask(api().assign(id, {u"t1"_s, u"t2"_s}));
    EXPECT_EQ(sent("PATCH", "assign"), uR"({"table_ids":["t1","t2"]})"_s);
    // The force key appears only when it is set; the call before this one has a body without it.
    test::runTask(api().assign(id, {u"t1"_s}, true));
    EXPECT_EQ(sent("PATCH", "assign"), uR"({"table_ids":["t1"],"force":true})"_s);
    test::runTask(api().markHoldRefunded(id, u" virement "_s));
    // The refund note goes out as typed, with its spaces, whereas the reason of a no-show is
    // trimmed.
    EXPECT_EQ(sent("PATCH", "hold/refunded"), uR"({"refund_note":" virement "})"_s);
    test::runTask(api().markDepositRefunded(id));
    EXPECT_EQ(sent("PATCH", "deposit/refunded"), u"{}"_s);
    test::runTask(api().confirm(id));
    test::runTask(api().honor(id));
    test::runTask(api().arrived(id));
    test::runTask(api().unassign(id));
    test::runTask(api().waiveHoldLink(id));
    test::runTask(api().releaseHold(id));
    test::runTask(api().resendHoldLink(id));
    for (const char* action : {"confirm", "honor", "arrived", "unassign", "hold-link/waive"}) {
        // These actions send an empty body, not an empty object. lastBodyText would also be empty
        // for a request that was never sent.
        EXPECT_TRUE(sent("PATCH", action).isEmpty()) << action;
    }
    EXPECT_TRUE(sent("POST", "hold/release").isEmpty());
    EXPECT_TRUE(sent("POST", "hold-link").isEmpty());
    // Confirms that no call went to a method and path left out of the two lists above.
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

// A successful status isn't enough: an empty answer to an action and a booking without its status
// both have to surface as a read error, not as a half-filled record.
TEST_F(ReservationsApiTest, AnAnswerWithoutABookingFails) {
    backend.on("PATCH", "/reservations/r1/confirm", StandInResponse::empty());
    EXPECT_THROW(test::runTask(api().confirm(u"r1"_s)), JsonReadError);
    QJsonObject broken = reservationJson();
    broken.remove("status");
    backend.on("GET", "/reservations/r1", StandInResponse::json(broken));
    EXPECT_THROW(test::runTask(api().getById(u"r1"_s)), JsonReadError);
}

TEST_F(ReservationsApiTest, SlotQuestionInUtcWithTheExcludedBookingOnlyWhenGiven) {
    const QJsonObject answer{{"slot_at", "2026-01-20T11:00:00Z"},
                             {"party_size", 2},
                             {"duration_minutes", 90},
                             {"suggestions", QJsonArray{}},
                             {"tables_state", QJsonArray{}}};
    backend.on("GET", "/reservations/availability/slot", StandInResponse::json(answer));
    // A winter date on purpose: noon is 11:00 UTC here, one hour apart, against two in the July
    // tests. A fixed offset would pass one of them and fail the other.
    const QDateTime noon(QDate(2026, 1, 20), QTime(12, 0), Qt::LocalTime);
    test::runTask(api().availabilitySlot(noon, 2));
    // The query is compared decoded, so the result doesn't depend on whether the colons of the
    // time are percent-encoded.
    EXPECT_EQ(
        backend.lastRequest("GET", u"/reservations/availability/slot"_s)->query.toString(QUrl::FullyDecoded),
        u"slot_at=2026-01-20T11:00:00.000Z&party_size=2"_s);
    test::runTask(api().availabilitySlot(noon, 2, u"r7"_s));
    EXPECT_EQ(backend.lastRequest("GET", u"/reservations/availability/slot"_s)
                  ->queryItem(u"exclude_reservation_id"_s),
              u"r7"_s);
}

TEST_F(ReservationsApiTest, TwoScreensAskingTheSameSlotShareOneRequest) {
    const QJsonObject answer{{"slot_at", "2026-07-14T17:30:00Z"},
                             {"party_size", 4},
                             {"duration_minutes", 90},
                             {"suggestions", QJsonArray{}},
                             {"tables_state", QJsonArray{}}};
    // The delay keeps the first request in flight while the second listener arrives, which is the
    // case where a second request could be sent.
    backend.on("GET", "/reservations/availability/slot", StandInResponse::json(answer).withDelay(50ms));
    // Equal keys lead to the same shared provider. The empty first part means that no booking is
    // excluded.
    const SlotSuggestionsKey key{std::nullopt, 4, QDateTime(QDate(2026, 7, 14), QTime(17, 30), Qt::UTC)};
    // The two objects stand for the screens that own the listeners. They are locals, so they are
    // destroyed before the fixture's container.
    QObject first;
    QObject second;
    container->listen(slotSuggestionsProvider(key), &first, [](const auto&) {});
    container->listen(slotSuggestionsProvider(key), &second, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil([&] { return container->read(slotSuggestionsProvider(key)).hasValue(); }));
    // The repeated reads in the wait above must not start requests of their own either.
    EXPECT_EQ(backend.count("GET", u"/reservations/availability/slot"_s), 1);

    const QJsonObject day{{"date", "2026-07-14"},
                          {"party_size", 4},
                          {"duration_minutes", 90},
                          {"table_inventory_mode", false},
                          {"slots", QJsonArray{}}};
    backend.on("GET", "/reservations/availability/day", StandInResponse::json(day));
    container->listen(dayAvailabilityProvider({u"2026-07-14"_s, 4}), &first, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil([&] {
        return container->read(dayAvailabilityProvider({u"2026-07-14"_s, 4})).hasValue();
    }));
    EXPECT_EQ(backend.lastRequest("GET", u"/reservations/availability/day"_s)->query.toString(),
              u"date=2026-07-14&party_size=4"_s);
}

TEST_F(ReservationsApiTest, CombinationsBodiesAndLists) {
    const QJsonObject combination{{"id", "c1"},
                                  {"id_resto", "resto1"},
                                  {"name", "T1 + T2"},
                                  {"cap_min", 5},
                                  {"cap_max", 6},
                                  {"is_active", false},
                                  {"tables", QJsonArray{tableRefJson(u"t1"_s, 1, 2)}},
                                  {"created_at", "2026-07-10T10:00:00Z"},
                                  {"updated_at", "2026-07-10T10:00:00Z"}};
    backend.on("POST", "/reservations/combinations", StandInResponse::json(combination, 201));
    // Without bounds the body holds the tables alone; the second call shows both bounds added
    // after them.
    test::runTask(api().createCombination({u"t1"_s, u"t2"_s, u"t3"_s}));
    EXPECT_EQ(lastBodyText("POST", u"/reservations/combinations"_s), uR"({"table_ids":["t1","t2","t3"]})"_s);
    test::runTask(api().createCombination({u"t1"_s, u"t2"_s}, 5, 6));
    EXPECT_EQ(lastBodyText("POST", u"/reservations/combinations"_s),
              uR"({"table_ids":["t1","t2"],"cap_min":5,"cap_max":6})"_s);
    backend.on("PATCH", "/reservations/combinations/c1", StandInResponse::json(combination));
    // The flag returned comes from the scripted answer, so the body check that follows is what
    // proves the requested value was sent.
    EXPECT_FALSE(test::runTask(api().updateCombination(u"c1"_s, false)).isActive);
    EXPECT_EQ(lastBodyText("PATCH", u"/reservations/combinations/c1"_s), uR"({"is_active":false})"_s);
    // The deletion is answered with plain text that isn't JSON, so the client must not try to read
    // a record from it.
    backend.on("DELETE", "/reservations/combinations/c1", StandInResponse::text(u"ok"_s));
    test::runTask(api().deleteCombination(u"c1"_s));
    backend.on("GET", "/reservations/combinations", StandInResponse::json(QJsonArray{}));
    EXPECT_TRUE(test::runTask(api().listCombinations()).isEmpty());
    // An empty array is a valid empty list, as for the combinations just above, but an object in
    // its place must throw and not be read as no suggestions.
    backend.on("GET", "/reservations/combinations/suggestions", StandInResponse::json(QJsonObject{}));
    EXPECT_THROW(test::runTask(api().combinationSuggestions()), JsonReadError);
}

}  // namespace
}  // namespace tavik::reservations
