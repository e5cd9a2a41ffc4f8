// The reservation book's day state and labels: the filter, the figure cards' visibility, and the
// labels of rows, tables and history.

#include "features/staff/reservations/state/reservation_kpis_visibility_notifier.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/widgets/assign_table_sheet.h"
#include "features/staff/reservations/widgets/reservation_detail_sheet.h"
#include "features/staff/reservations/widgets/reservation_placement_chip.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "reservation_day_sample.h"

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;

// The fake clock fixes today, and the three setters then run in turn on one notifier, so the last
// state shows whether a later change wiped an earlier one.
TEST(ReservationsFilter, StartsTodayAndChangesOneFieldAtATime) {
    // Ten o'clock is taken in local time and then turned into UTC. At UTC+11 this instant is 23:00
    // UTC on 17 March, so the expected 18 March holds if the day is read back in local time.
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 18), QTime(10, 0)).toUTC());
    ProviderContainer container({clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock))});
    const auto& filter = reservationsFilterProvider;
    EXPECT_EQ(container.read(filter), (ReservationsFilterState{QDate(2026, 3, 18), std::nullopt, QString()}));
    auto& notifier = container.notifier(filter);
    notifier.setStatus(ReservationStatus::pendingCard);
    notifier.setSearch(u" dup"_s);
    notifier.setDay(QDate(2026, 3, 20));
    // The day is set last, so the status and the search must both survive a change of day. The
    // leading space in the search is kept as typed.
    EXPECT_EQ(container.read(filter),
              (ReservationsFilterState{QDate(2026, 3, 20), ReservationStatus::pendingCard, u" dup"_s}));
    // The two spaces after "search:" are the separator followed by the space the user typed.
    EXPECT_EQ(
        container.read(filter).toString(),
        u"ReservationsFilterState(selectedDay: 2026-03-20, statusFilter: ReservationStatus.pendingCard, search:  dup)"_s);
}

// The store is shared by two containers that live one after the other, which stands for closing
// and reopening the app on the same device.
TEST(ReservationKpisVisibility, ReadsAndKeepsTheDevicesChoice) {
    auto store = std::make_shared<InMemoryPreferenceStore>();
    {
        ProviderContainer container(
            {preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>(store))});
        // Nothing is stored yet, so this is the default: the cards show.
        EXPECT_TRUE(container.read(reservationKpisVisibleProvider));
        auto toggled = container.notifier(reservationKpisVisibleProvider).toggle();
        // The new value is read straight after the toggle, with no events run in between.
        EXPECT_FALSE(container.read(reservationKpisVisibleProvider));
    }
    // The key is spelled out because renaming it would lose the choice already kept on devices.
    EXPECT_EQ(store->getBool(u"reservation_kpis_visible"_s), false);
    // A fresh container has no state of its own. It must start from the stored false, not from the
    // default true.
    ProviderContainer again(
        {preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>(store))});
    EXPECT_FALSE(again.read(reservationKpisVisibleProvider));
}

TEST(ReservationLabels, TablesPlacementAndSelection) {
    const QList<ReservationTableRef> two{{u"a"_s, 3, 4}, {u"b"_s, 4, 4}};
    EXPECT_EQ(reservationTablesJoinedLabel(two), u"T3+T4"_s);
    EXPECT_EQ(reservationPlacedLabel(std::nullopt, two), u"T3+T4"_s);
    EXPECT_EQ(reservationPlacedLabel(7, std::nullopt), u"Table 7"_s);
    EXPECT_EQ(reservationPlacedLabel(std::nullopt, std::nullopt), u"Placée"_s);
    // The list wins over the single number: 7 is passed, yet table 9 is shown.
    EXPECT_EQ(reservationPlacedLabel(7, QList<ReservationTableRef>{{u"a"_s, 9, 2}}), u"Table 9"_s);
    // Seats are added up over the tables, here 4 + 4 = 8.
    EXPECT_EQ(reservationTablesLabel(QList<ReservationTableRef>{{u"a"_s, 4, 4}, {u"b"_s, 5, 4}}),
              u"4 + 5 · 8 pl."_s);
    // With no number and no seat count, the number becomes "?" and the seats part is left out.
    EXPECT_EQ(reservationTablesLabel(QList<ReservationTableRef>{{u"a"_s, std::nullopt, std::nullopt}}),
              u"?"_s);
    EXPECT_EQ(assignSelectionLabel(1, 4), u"Assigner (1 table · 4 pl.)"_s);
    EXPECT_EQ(assignSelectionLabel(2, 8), u"Assigner (2 tables · 8 pl.)"_s);
}

TEST(ReservationHistory, SortedWithBookingThenHoldThenLinkEventsAtEqualTimes) {
    const QDateTime t0 = QDateTime(QDate(2026, 3, 10), QTime(9, 0)).toUTC();
    Reservation r = sampleDayReservation(u"h"_s, ReservationStatus::confirmed);
    r.createdAt = t0;
    r.confirmedAt = t0.addSecs(600);
    // Placed five minutes after creation and five before confirmation, so this entry must be
    // sorted in between although it is set last.
    r.assignedAt = t0.addSecs(300);
    ReservationCardHold hold;
    // Same instant as the confirmation, which makes a tie: the booking's event must come before
    // the hold's.
    hold.consentAt = t0.addSecs(600);
    hold.amountTtc = 40;
    hold.chargedAt = t0.addSecs(900);
    r.hold = hold;
    QStringList labels;
    for (const auto& entry : reservationHistory(r)) {
        labels.append(entry.label);
    }
    EXPECT_EQ(labels, (QStringList{u"Créée"_s, u"Placée"_s, u"Confirmée"_s, u"Empreinte acceptée"_s,
                                   u"Débit de 40,00 €"_s}));

    ReservationHoldLink link;
    link.status = u"REVOKED"_s;
    link.revokeReason = u"WAIVED"_s;
    link.revokedAt = t0.addSecs(600);
    link.createdAt = t0;
    link.sendIndex = 1;
    r.holdLink = link;
    labels.clear();
    for (const auto& entry : reservationHistory(r)) {
        labels.append(entry.label);
    }
    // confirmedAt is still set here, so the plain label is missing because the waived link
    // replaces it, not because the date is absent.
    EXPECT_FALSE(labels.contains(u"Confirmée"_s)) << "a waived link confirms without imprint";
    EXPECT_TRUE(labels.contains(u"Confirmée sans empreinte"_s));
}

}  // namespace
}  // namespace tavik::reservations
