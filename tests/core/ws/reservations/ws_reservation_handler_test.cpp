/*
 * Follows reservation frames from the dispatcher to the published live event. A repeated lateness
 * is held back per reservation until another event for that reservation clears it. A frame that
 * cannot be read strictly is still published, reduced to its event name, an event id and, where
 * usable, a sequence id. The fixture logs each publication as "event:reservation", so a frame held
 * back shows up as a missing entry.
 */
#include "core/ws/reservations/ws_reservation_handler.h"
#include "../live_test_session.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

class ReservationHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.container.read(wsReservationHandlerProvider);
        sub = session.container.listen(wsReservationLiveProvider, [this](const WsReservationLive& live) {
            // The event is dereferenced unchecked: this fixture never switches user or restaurant,
            // which would publish an empty one.
            published.append(live.event->event.value_or(QString()) + u':' +
                             live.event->reservationId.value_or(QStringLiteral("-")));
        });
    }
    void push(const char* event, const char* reservation) {
        session.push(Json::object({{"event", event}, {"reservation_id", reservation}}));
    }
    std::optional<WsReservationEvent> last() {
        return session.container.read(wsReservationLiveProvider).event;
    }

    test::LiveTestSession session;
    ProviderSubscription sub;
    QStringList published;
};

TEST_F(ReservationHandlerTest, LatenessIsAnnouncedOnceUntilSomethingElseHappens) {
    EXPECT_FALSE(last());
    push("reservation_late", "A");
    push("reservation_late", "A");
    push("reservation_late", "B");  // another reservation is not held back
    // "B" being late in between does not release "A": the memory covers several reservations, not
    // just the last one announced.
    push("reservation_late", "A");
    push("reservation_confirmed", "B");  // clears B only
    push("reservation_late", "A");
    push("reservation_arrived", "A");
    push("reservation_late", "A");
    session.push(R"({"event":"reservation_late"})");  // without a reservation: every time
    session.push(R"({"event":"reservation_late"})");
    // Ten frames give seven entries; the three missing ones are the repeats of "A" before its
    // arrival.
    EXPECT_EQ(published, QStringList({"reservation_late:A", "reservation_late:B", "reservation_confirmed:B",
                                      "reservation_arrived:A", "reservation_late:A", "reservation_late:-",
                                      "reservation_late:-"}));
}

TEST_F(ReservationHandlerTest, FramesReadStrictlyOrFallBackToTheirIds) {
    session.push(R"({"event":"reservation_hold_placement_conflict","reservation_id":"A",
        "conflicting_table_numeros":[3,4.0],"amount_ttc":25,"party_size":4,
        "reserved_at":"2025-01-06T20:00:00.000123Z","sequence_id":12})");
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->conflictingTableNumeros, (QList<qint64>{3, 4}));
    EXPECT_EQ(last()->amountTtc, 25.0);
    EXPECT_EQ(last()->reservedAt, QStringLiteral("2025-01-06T20:00:00.000123Z"));
    EXPECT_EQ(last()->sequenceId, 12);
    push("reservation_created", "B");
    EXPECT_FALSE(last()->conflictingTableNumeros);  // absent stays null

    struct Row {
        const char* frame;
        const char* eventId;
        std::optional<qint64> sequenceId;
    };
    // The fallback number rises only when it is used: the row with "e1" takes none, so the next
    // row gets fallback-2. The two frames above that read well took none either. A sequence id of
    // 2.5 is dropped here, not cut to 2.
    const Row rows[] = {
        {R"({"event":"reservation_late","reservation_id":5,"sequence_id":9})", "fallback-0", 9},
        {R"({"event":"reservation_late","reservation_id":5})", "fallback-1", std::nullopt},
        {R"({"event":"reservation_late","reservation_id":"A","amount_ttc":"12.50","event_id":"e1"})", "e1",
         std::nullopt},
        {R"({"event":"reservation_late","reservation_id":"A","conflicting_table_numeros":[3,"4"],
            "sequence_id":2.5})",
         "fallback-2", std::nullopt},
        {R"({"event":"reservation_late","reservation_id":"A","party_size":"4"})", "fallback-3", std::nullopt},
    };
    for (const Row& row : rows) {
        // Counting publications is needed because two minimal events can look alike; the size
        // proves that this frame was published.
        const qsizetype before = published.size();
        session.push(row.frame);
        ASSERT_EQ(published.size(), before + 1) << row.frame;  // minimal: never held back
        // Comparing the whole record shows that no other field survives, not even a well-formed
        // reservation id such as "A" in the third row.
        WsReservationEvent expected;
        expected.event = QStringLiteral("reservation_late");
        expected.eventId = QString::fromLatin1(row.eventId);
        expected.sequenceId = row.sequenceId;
        EXPECT_EQ(*last(), expected) << row.frame;
    }

    // A minimal event of another kind clears nothing.
    push("reservation_late", "C");
    session.push(R"({"event":"reservation_arrived","reservation_id":7})");
    push("reservation_late", "C");
    // The second lateness of "C" is missing after this entry. The arrival had lost its reservation
    // id, so it could not clear "C".
    EXPECT_EQ(published.last(), QStringLiteral("reservation_arrived:-"));
}

}  // namespace
}  // namespace tavik
