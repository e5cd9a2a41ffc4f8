// The creation sheet's texts and choices: durations, recap, slot groups, day chips, the card-imprint
// line, the creation toasts, the placement card's titles and the map's picked tables.

#include "features/staff/reservations/utils/create_reservation_texts.h"
#include "features/staff/reservations/utils/placement_texts.h"
#include "shared/widgets/kit_drop_down.h"

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;

// The hour is given in local time and stored in UTC, so that 12:00 falls in the midday group once
// it is read back in local time.
DayAvailabilitySlot slotAt(int hour, int minute,
                           ReservationSlotStatus status = ReservationSlotStatus::dispoTable) {
    DayAvailabilitySlot slot;
    slot.slotAt = QDateTime(QDate(2026, 7, 14), QTime(hour, minute), Qt::LocalTime).toUTC();
    slot.status = status;
    return slot;
}

TEST(CreateReservationTexts, MinutesAndDurationChips) {
    EXPECT_EQ(formatReservationMinutes(45), u"45min"_s);
    EXPECT_EQ(formatReservationMinutes(60), u"1h"_s);
    EXPECT_EQ(formatReservationMinutes(90), u"1h30"_s);
    EXPECT_EQ(formatReservationMinutes(150), u"2h30"_s);
    // 125 minutes is two hours and a remainder of 5, padded to two digits. A remainder of zero is
    // dropped, as in 1h.
    EXPECT_EQ(formatReservationMinutes(125), u"2h05"_s);

    // The first argument is the automatic duration, the second the user's choice. Without a choice
    // the chip equal to the automatic duration is selected, here 90 at index 1.
    QList<DurationChoice> chips = durationChoices(90, std::nullopt);
    ASSERT_EQ(chips.size(), 4);
    EXPECT_TRUE(chips[1].selected);
    EXPECT_FALSE(chips[1].onTap);  // tapping the automatic one returns to automatic
    EXPECT_EQ(chips[2].onTap, 120);
    // An explicit choice takes the selection away from the automatic duration, which stays in the
    // list as an ordinary chip.
    chips = durationChoices(90, 120);
    EXPECT_FALSE(chips[1].selected);
    EXPECT_TRUE(chips[2].selected);

    // 105 is not one of the four standard durations, so a fifth chip is put in front for it,
    // marked as automatic. Otherwise no chip would show the duration in use.
    chips = durationChoices(105, std::nullopt);
    ASSERT_EQ(chips.size(), 5);
    EXPECT_EQ(chips[0].label, u"1h45 (auto)"_s);
    EXPECT_TRUE(chips[0].selected);
    EXPECT_FALSE(std::any_of(chips.begin() + 1, chips.end(), [](const auto& c) { return c.selected; }));

    // With neither an automatic nor a chosen duration, the standard chips remain and none may look
    // selected.
    chips = durationChoices(std::nullopt, std::nullopt);
    EXPECT_EQ(chips.size(), 4);
    EXPECT_FALSE(std::any_of(chips.begin(), chips.end(), [](const auto& c) { return c.selected; }));
}

TEST(CreateReservationTexts, Recap) {
    CreateReservationFormState form;
    form.partySize = 1;
    form.date = QDate(2026, 8, 3);  // a Monday
    // Five past nine checks the padding: the minutes get a leading zero, the hour does not.
    form.slotAt = QDateTime(QDate(2026, 8, 3), QTime(9, 5), Qt::LocalTime).toUTC();
    EXPECT_EQ(createReservationRecapText(form), u"1 couvert · lun. 3 · 9h05 · À placer"_s);
    form.partySize = 4;
    // The last part of the recap goes by what is known: no table gives the "to place" text, tables
    // without a label give their number, and a label replaces that number.
    form.selectedTableIds = {u"t1"_s, u"t2"_s};
    EXPECT_EQ(createReservationRecapText(form), u"4 couverts · lun. 3 · 9h05 · 2 tables"_s);
    form.selectedUnitLabel = u"T1 + T2"_s;
    EXPECT_TRUE(createReservationRecapText(form).endsWith(u"· T1 + T2"_s));
}

TEST(CreateReservationTexts, SlotGroupsSplitAfterNinetyMinutes) {
    // The slots come in out of order on purpose. Sorted, the gaps at midday are 30 and 60 minutes,
    // then 330 minutes separate 13:30 from 19:00 and open the second group, which must begin at
    // 19:00 and not at 19:30.
    QList<SlotGroup> groups =
        groupReservationSlots({slotAt(19, 30), slotAt(12, 0), slotAt(12, 30), slotAt(13, 30), slotAt(19, 0)});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].heading, u"MIDI"_s);
    EXPECT_EQ(groups[0].slots.size(), 3);
    EXPECT_EQ(groups[1].heading, u"SOIR"_s);
    EXPECT_EQ(groups[1].slots.first().slotAt, slotAt(19, 0).slotAt);

    // A gap of exactly 90 minutes keeps one group; 91 minutes splits it. A single group has no
    // heading, as there is nothing to tell it apart from.
    EXPECT_EQ(groupReservationSlots({slotAt(12, 0), slotAt(13, 30)}).size(), 1);
    EXPECT_TRUE(groupReservationSlots({slotAt(12, 0), slotAt(13, 30)})[0].heading.isEmpty());
    EXPECT_EQ(groupReservationSlots({slotAt(12, 0), slotAt(13, 31)}).size(), 2);
    // These times probe the names near their limits: 10:59 is still morning, and 15:00 already
    // belongs to the afternoon.
    EXPECT_EQ(slotGroupName(slotAt(10, 59).slotAt), u"Matin"_s);
    EXPECT_EQ(slotGroupName(slotAt(15, 0).slotAt), u"Après-midi"_s);

    // A full slot stays tappable but needs force, so staff can overbook knowingly, whereas a past
    // slot cannot be tapped. A reason, when present, replaces the plain "full" text.
    DayAvailabilitySlot full = slotAt(20, 0, ReservationSlotStatus::complet);
    EXPECT_EQ(slotChipDetail(full), u"Complet"_s);
    full.reason = u"Plus de tables"_s;
    EXPECT_EQ(slotChipDetail(full), u"Plus de tables"_s);
    EXPECT_TRUE(slotIsTappable(full));
    EXPECT_TRUE(slotNeedsForce(full));
    EXPECT_FALSE(slotIsTappable(slotAt(20, 0, ReservationSlotStatus::passe)));
    EXPECT_FALSE(slotChipDetail(slotAt(20, 0, ReservationSlotStatus::dispoCombo)));
}

TEST(CreateReservationTexts, DayChipsAndHoldLine) {
    const QDate today(2026, 7, 14);
    EXPECT_EQ(dateRailLabel(today, today), u"Aujourd'hui"_s);
    EXPECT_EQ(dateRailLabel(today.addDays(1), today), u"Demain"_s);
    // From the second day on, the relative word gives way to the weekday and day number.
    EXPECT_EQ(dateRailLabel(today.addDays(2), today), u"jeu. 16"_s);
    EXPECT_EQ(dateRailFullLabel(QDate(2026, 7, 24)), u"ven. 24 juil."_s);

    EXPECT_EQ(holdLinkTtlLabel(45), u"45 minutes"_s);
    EXPECT_EQ(holdLinkTtlLabel(60), u"1 heure"_s);
    EXPECT_EQ(holdLinkTtlLabel(120), u"2 heures"_s);
    // Only whole hours are written in hours: 120 becomes 2 hours, but 90 stays in minutes.
    EXPECT_EQ(holdLinkTtlLabel(90), u"90 minutes"_s);
    EXPECT_EQ(holdLinkSwitchLine(30.0, 45),
              u"30,00 € — le client confirme depuis son téléphone. La table est tenue 45 minutes, puis la "
              u"réservation expire."_s);
}

TEST(CreateReservationTexts, CreationToasts) {
    const QDateTime now(QDate(2026, 7, 14), QTime(18, 0), Qt::LocalTime);
    Reservation created;
    created.status = ReservationStatus::confirmed;
    EXPECT_EQ(creationToastFor(created, now).title, u"Réservation créée"_s);
    // The reservation is still confirmed; the skipped link alone turns the toast into a warning
    // that explains why.
    created.holdLinkSkippedReason = u"TOO_LATE"_s;
    EXPECT_EQ(creationToastFor(created, now).kind, CreationToastKind::warning);
    EXPECT_TRUE(creationToastFor(created, now).description->contains(u"le créneau est trop proche"_s));
    // The reason is cleared so that it cannot decide the toasts of the link cases below.
    created.holdLinkSkippedReason.reset();

    created.status = ReservationStatus::pendingCard;
    ReservationHoldLink link;
    link.smsStatus = u"SENT"_s;
    // 18:00 plus 45 minutes gives the 18 h 45 in the description.
    link.expiresAt = now.addSecs(45 * 60);
    link.url = u"https://resa.tavik.fr/empreinte/tok"_s;
    created.holdLink = link;
    const CreationToast sent = creationToastFor(created, now);
    EXPECT_EQ(sent.title, u"Lien envoyé par SMS"_s);
    EXPECT_EQ(sent.description,
              u"La table est tenue jusqu'à 18 h 45. La réservation se confirmera dès que le "
              u"client aura enregistré sa carte."_s);
    EXPECT_TRUE(sent.offersCopy);
    EXPECT_FALSE(createdWithFailedSmsLink(created));
    // The check needs both a failed SMS and a URL: without a URL there is no link to pass on by
    // hand. The toast's title still reports the failed SMS in that case.
    created.holdLink->smsStatus = u"FAILED"_s;
    EXPECT_TRUE(createdWithFailedSmsLink(created));
    created.holdLink->url.reset();
    EXPECT_FALSE(createdWithFailedSmsLink(created));
    EXPECT_EQ(creationToastFor(created, now).title, u"Réservation créée, SMS non envoyé"_s);
}

// The combination lists t2 before t1 while the callers pass t1 first, so a match must ignore the
// order. Table t9 has no number, which makes any label built from numbers impossible for it.
SlotSuggestions suggestionsFor() {
    SlotSuggestions s;
    s.suggestions = {{{{u"t2"_s, u"t1"_s}, u"Combo 1+2"_s, 6, 1, true}, 90, u"proche"_s}};
    s.tablesState = {{u"t1"_s, 1, 0, 2, true, std::nullopt},
                     {u"t2"_s, 2, 0, 4, true, std::nullopt},
                     {u"t3"_s, 3, 0, 2, true, std::nullopt},
                     {u"t7"_s, 7, 0, 2, true, std::nullopt},
                     {u"t9"_s, std::nullopt, 0, 4, true, std::nullopt}};
    return s;
}

TEST(PlacementTexts, TitlesAndCapacityLines) {
    EXPECT_EQ(placementCapacityLine(6, 2), u"6 places · 2 places perdues"_s);
    // One place and zero places lost both take the singular, as French requires.
    EXPECT_EQ(placementCapacityLine(1, 0), u"1 place · 0 place perdue"_s);

    PlacementSummary none = placementSummary({}, std::nullopt, std::nullopt, std::nullopt, 4, false);
    EXPECT_EQ(none.title, u"Sans table — à placer"_s);
    EXPECT_EQ(none.detail, u"Le placement pourra être fait plus tard."_s);
    // The last argument alone removes the detail line here; the other arguments are the same as
    // above.
    EXPECT_FALSE(placementSummary({}, std::nullopt, std::nullopt, std::nullopt, 4, true).detail);

    const ReservationUnit best{{u"t2"_s}, u"Table 2"_s, 4, 0, false};
    // The title and the capacity come from the best unit, because its tables are the selected
    // ones.
    PlacementSummary withBest = placementSummary({u"t2"_s}, std::nullopt, best, std::nullopt, 4, false);
    EXPECT_EQ(withBest.title, u"Table 2"_s);
    EXPECT_EQ(withBest.detail, u"4 places · 0 place perdue"_s);

    // No suggested unit matches this pair, so the summary is built from the table states: sorted
    // by number, 3 then 7, with 2 + 2 = 4 places. That is short of the party of 5, so the lost
    // places give way to the "insufficient" note.
    const QStringList byHand{u"t7"_s, u"t3"_s};
    PlacementSummary loaded =
        placementSummary(byHand, std::nullopt, std::nullopt, suggestionsFor(), 5, false);
    EXPECT_EQ(loaded.title, u"Tables 3 + 7"_s);
    EXPECT_EQ(loaded.detail, u"4 places (insuffisant)"_s);
    EXPECT_TRUE(loaded.combination);
    // Without the suggestions neither numbers nor capacities are known. The title falls back to a
    // count and the detail is left out rather than invented.
    PlacementSummary notLoaded = placementSummary(byHand, std::nullopt, std::nullopt, std::nullopt, 5, false);
    EXPECT_EQ(notLoaded.title, u"2 tables sélectionnées"_s);
    EXPECT_FALSE(notLoaded.detail);

    // The same tables as the suggested combination, in another order, take its label and its
    // capacity line: 6 places for 5 guests, one lost.
    PlacementSummary combo =
        placementSummary({u"t1"_s, u"t2"_s}, std::nullopt, std::nullopt, suggestionsFor(), 5, false);
    EXPECT_EQ(combo.title, u"Combo 1+2"_s);
    EXPECT_EQ(combo.detail, u"6 places · 1 place perdue"_s);
}

TEST(PlacementTexts, TablesPickedOnTheMap) {
    // A match with a suggested unit returns the unit's own table order, not the order of the taps.
    MapPlacement asUnit = placementFromMapSelection({u"t1"_s, u"t2"_s}, suggestionsFor());
    EXPECT_EQ(asUnit.tableIds, (QStringList{u"t2"_s, u"t1"_s}));
    EXPECT_EQ(asUnit.label, u"Combo 1+2"_s);
    // Without a matching unit, the tables are ordered by number, so the ids and the label agree.
    MapPlacement byNumber = placementFromMapSelection({u"t7"_s, u"t3"_s}, suggestionsFor());
    EXPECT_EQ(byNumber.tableIds, (QStringList{u"t3"_s, u"t7"_s}));
    EXPECT_EQ(byNumber.label, u"Tables 3 + 7"_s);
    EXPECT_EQ(placementFromMapSelection({u"t3"_s}, suggestionsFor()).label, u"Table 3"_s);
    // One table without a number is enough to drop the whole label; a partial one would hide a
    // table.
    EXPECT_FALSE(placementFromMapSelection({u"t3"_s, u"t9"_s}, suggestionsFor()).label);
    // With nothing loaded there are no numbers to sort by, so the ids keep the order in which they
    // were picked.
    MapPlacement notLoaded = placementFromMapSelection({u"t7"_s, u"t3"_s}, std::nullopt);
    EXPECT_EQ(notLoaded.tableIds, (QStringList{u"t7"_s, u"t3"_s}));
    EXPECT_FALSE(notLoaded.label);
}

}  // namespace
}  // namespace tavik::reservations
