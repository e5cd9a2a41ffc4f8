// The creation form's state: the slot and placement group, validation, the card-imprint policy
// and the creation against the stand-in back-end.

#include "core/offline/offline_test_session.h"
#include "features/staff/reservations/state/create_reservation_form_notifier.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "reservation_samples.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;
using namespace test_samples;
using test::StandInResponse;

// 17:30 UTC is 19:30 in Paris in summer. The slot is fixed in UTC, so the instant does not depend
// on the machine's zone.
const QDateTime kSlot(QDate(2026, 7, 14), QTime(17, 30), Qt::UTC);

class CreateReservationFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock is set before the container exists, so nothing built from the session's
        // overrides can see another time. The slot then lies seven and a half hours ahead.
        session.clock->setNow(QDateTime(QDate(2026, 7, 14), QTime(10, 0), Qt::UTC));
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"resto1"_s));
        // The values are ignored here; the subscription is what counts. The tests read the state
        // through form() instead.
        container->listen(createReservationFormProvider, &owner, [](const auto&) {});
    }
    CreateReservationFormNotifier& form() { return container->notifier(createReservationFormProvider); }
    const CreateReservationFormState& state() { return form().state(); }
    // The least that lets submit() reach the back-end: a slot without a table, a name and a phone.
    // The spaces around the name are deliberate, as a later test expects them gone from the
    // request.
    void fillValidForm() {
        form().selectSlot(std::nullopt, kSlot, false);
        form().setName(u" Camille Durand "_s);
        form().setPhone(u"06 12 34 56 78"_s);
    }

    // Members are destroyed in reverse order: owner goes first, then the container, while the
    // session and the back-end it was built from outlive it. Keep this order.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    QObject owner;
};

// A slot and its tables are only valid for one date and one party size, so a real change of size
// clears both, while an unchanged value must not.
TEST_F(CreateReservationFormTest, SlotAndPlacementResetTogether) {
    const ReservationUnit unit{{u"t1"_s, u"t2"_s}, u"T1 + T2"_s, 6, 2, true};
    form().selectSlot(unit, kSlot, true);
    EXPECT_TRUE(state().force);
    EXPECT_EQ(state().selectedUnitLabel, u"T1 + T2"_s);
    // The slot survives the next three calls: a size of 0 is ignored, and setting the current size
    // or date again is no change. The size of 5 further down is one.
    form().setPartySize(0);
    form().setPartySize(2);
    form().setDate(state().date);
    EXPECT_EQ(state().slotAt, kSlot);
    // Dropping the tables keeps force, which came with the slot. Picking tables by hand through
    // setTables is what turns it off.
    form().clearPlacement();
    EXPECT_TRUE(state().selectedTableIds.isEmpty());
    EXPECT_TRUE(state().force);
    form().setTables({u"t3"_s}, std::nullopt);
    EXPECT_FALSE(state().force);
    form().setDurationMinutes(120);
    form().setName(u"Léa"_s);
    // The duration and the name are set just before, to show that the reset stops at the slot and
    // the placement.
    form().setPartySize(5);
    EXPECT_FALSE(state().slotAt);
    EXPECT_TRUE(state().selectedTableIds.isEmpty());
    EXPECT_EQ(state().durationMinutes, 120);
    EXPECT_EQ(state().name, u"Léa"_s);

    // The date is taken from the slot itself, so a caller passes only the instant and the table to
    // preselect.
    form().initialize(kSlot, u"t9"_s);
    EXPECT_EQ(state().date, QDate(2026, 7, 14));
    EXPECT_EQ(state().selectedTableIds, QStringList{u"t9"_s});
}

// The first argument says whether a hold can be requested at all, the second whether it is
// requested by default. The switch follows the default until setRequestCardHold is called.
TEST_F(CreateReservationFormTest, HoldPolicyFollowsUntilTouchedAndDropsForCloseSlots) {
    form().applyHoldPolicy(true, true);
    EXPECT_TRUE(state().requestCardHold);
    form().applyHoldPolicy(true, false);
    EXPECT_FALSE(state().requestCardHold);
    form().setRequestCardHold(true);
    form().applyHoldPolicy(true, false);
    EXPECT_TRUE(state().requestCardHold);
    // An unavailable hold overrides even an explicit choice, and holdLinkDropped records that a
    // request was lost. When the hold becomes available again the flag clears, but the request is
    // not switched back on, although the default is true.
    form().applyHoldPolicy(false, true);
    EXPECT_FALSE(state().requestCardHold);
    EXPECT_TRUE(state().holdLinkDropped);
    form().applyHoldPolicy(true, true);
    EXPECT_FALSE(state().holdLinkDropped);
    EXPECT_FALSE(state().requestCardHold);  // the user's choice stands
}

TEST_F(CreateReservationFormTest, RefusedFormShowsItsErrorsAndABadEmail) {
    // Slot, name and phone are missing too, so the form is refused before any request is made. The
    // bad email also opens the details.
    form().setEmail(u"pas-une-adresse"_s);
    EXPECT_FALSE(test::runTask(form().submit()));
    EXPECT_TRUE(state().showErrors);
    EXPECT_TRUE(state().detailsExpanded);
    EXPECT_TRUE(backend.requests().isEmpty());
    // A blank phone counts as missing, not as malformed, so the two cases give different
    // sentences.
    EXPECT_EQ(createReservationPhoneValidator(u" "_s), u"Le champ « Téléphone » est requis."_s);
    EXPECT_EQ(createReservationPhoneValidator(u"12"_s), u"Numéro de téléphone invalide."_s);
}

TEST_F(CreateReservationFormTest, SubmitSendsOnlyWhatIsGiven) {
    backend.on("POST", "/reservations", StandInResponse::json(reservationJson(), 201));
    fillValidForm();
    // Fields holding only spaces count as not given: their keys must be absent from the body, not
    // sent as empty strings.
    form().setEmail(u"  "_s);
    form().setNote(u"  "_s);
    const std::optional<Reservation> created = test::runTask(form().submit());
    ASSERT_TRUE(created);
    const QJsonObject body = backend.lastRequest("POST", u"/reservations"_s)->jsonObject();
    EXPECT_EQ(body["customer_name"].toString(), u"Camille Durand"_s);
    // With no placement chosen, no duration picked and an unforced slot, the tables, the duration
    // and force stay out of the body as well.
    for (const char* key : {"customer_email", "customer_note", "table_ids", "duration_minutes", "force"}) {
        EXPECT_FALSE(body.contains(QLatin1StringView(key))) << key;
    }
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_FALSE(state().globalError);
}

TEST_F(CreateReservationFormTest, ACreationReadsTheBookAndTheOpenBookingAgain) {
    const QJsonObject list{{"items", QJsonArray{reservationJson(u"r0"_s)}},
                           {"total", 1},
                           {"offset", 0},
                           {"limit", 200},
                           {"date", "2026-07-14"}};
    // The answers are registered before the providers are listened to, because listening starts
    // the reads.
    backend.on("GET", "/reservations", StandInResponse::json(list));
    backend.on("GET", "/reservations/r0", StandInResponse::json(reservationJson(u"r0"_s)));
    container->listen(reservationsDayProvider(u"2026-07-14"_s), &owner, [](const auto&) {});
    container->listen(reservationByIdProvider(u"r0"_s), &owner, [](const auto&) {});
    // Waiting for both values fixes the starting point at one GET each, so a count of 2 after the
    // creation stands for exactly one new read.
    ASSERT_TRUE(test::waitUntil([&] {
        return container->read(reservationsDayProvider(u"2026-07-14"_s)).hasValue() &&
               container->read(reservationByIdProvider(u"r0"_s)).hasValue();
    }));

    backend.on("POST", "/reservations", StandInResponse::json(reservationJson(), 201));
    fillValidForm();
    ASSERT_TRUE(test::runTask(form().submit()));
    EXPECT_TRUE(test::waitUntil([&] {
        return backend.count("GET", u"/reservations"_s) == 2 &&
               backend.count("GET", u"/reservations/r0"_s) == 2;
    })) << "the book shows the new booking";

    // A refused creation changes nothing on the server: the book is not read again.
    backend.on("POST", "/reservations",
               StandInResponse::json(
                   QJsonObject{{"detail", "conflit"}, {"code", "RESERVATION_TABLE_CONFLICT"}}, 409));
    EXPECT_FALSE(test::runTask(form().submit()));
    // An absent request cannot be waited for, so the pending events are run first; otherwise a
    // read still queued would escape the count.
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", u"/reservations"_s), 2);
}

TEST_F(CreateReservationFormTest, ConflictOffersTwoAlternativesAndRefreshesTheSlots) {
    const QJsonObject day{{"date", "2026-07-14"},
                          {"party_size", 2},
                          {"duration_minutes", 90},
                          {"table_inventory_mode", true},
                          {"slots", QJsonArray{}}};
    backend.on("GET", "/reservations/availability/day", StandInResponse::json(day));
    const DayAvailabilityKey key{u"2026-07-14"_s, 2};
    container->listen(dayAvailabilityProvider(key), &owner, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil([&] { return container->read(dayAvailabilityProvider(key)).hasValue(); }));

    // Three alternatives come back, but the sentence offers just the first two: 21h00 is left out.
    backend.on("POST", "/reservations",
               StandInResponse::json(QJsonObject{{"detail", "conflit"},
                                                 {"code", "RESERVATION_TABLE_CONFLICT"},
                                                 {"alternatives", QJsonArray{"19h00", "20h30", "21h00"}}},
                                     409));
    fillValidForm();
    form().setTables({u"t1"_s}, u"Table 1"_s);
    EXPECT_FALSE(test::runTask(form().submit()));
    EXPECT_EQ(state().globalError,
              u"Cette table est déjà réservée sur ce créneau. Essayez : 19h00, 20h30."_s);
    // The refused placement stays in the form, so the user can change the slot or the table
    // without entering the rest again.
    EXPECT_EQ(state().selectedTableIds, QStringList{u"t1"_s});
    // The first read came from the listener and the second from the conflict. The next refusal
    // brings the count to 3, so each of these conflicts refreshes the slots once.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/reservations/availability/day"_s) == 2; }));

    // Without alternatives the sentence stops after the conflict, with no empty suggestion behind
    // it.
    backend.on("POST", "/reservations",
               StandInResponse::json(
                   QJsonObject{{"detail", "conflit"}, {"code", "RESERVATION_TABLE_CONFLICT"}}, 409));
    EXPECT_FALSE(test::runTask(form().submit()));
    EXPECT_EQ(state().globalError, u"Cette table est déjà réservée sur ce créneau."_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/reservations/availability/day"_s) == 3; }));
}

TEST_F(CreateReservationFormTest, AnUnreadableAnswerGivesTheGenericMessage) {
    // The status is a success, but the body has only an id and cannot be read as a reservation. It
    // must end as a failure with isSubmitting cleared, or the form would stay blocked.
    backend.on("POST", "/reservations", StandInResponse::json(QJsonObject{{"id", "r1"}}, 201));
    fillValidForm();
    EXPECT_FALSE(test::runTask(form().submit()));
    EXPECT_EQ(state().globalError, u"Une erreur est survenue, réessayez"_s);
    EXPECT_FALSE(state().isSubmitting);
}

}  // namespace
}  // namespace tavik::reservations
