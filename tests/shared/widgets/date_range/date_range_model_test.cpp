#include "shared/widgets/date_range/date_range_model.h"

#include <gtest/gtest.h>

#include "core/utils/date_format.h"
#include "paris_clock.h"
#include "support/qt_printers.h"

namespace tavik {
namespace {

using test::paris;
constexpr auto kSix = ConventionJournee::commerciale6h;
constexpr auto kMidnight = ConventionJournee::civileMinuit;

QDate localDay(const QDateTime& value) {
    return value.toLocalTime().date();
}

TEST(DateRangeModelTest, OpensOnTheReferenceDayWithoutDates) {
    const QDateTime now = paris(2025, 3, 10, 14);
    const DateRangeModel model(std::nullopt, std::nullopt, kSix, now);
    EXPECT_EQ(localDay(model.tempStart()), QDate(2025, 3, 10));
    EXPECT_EQ(model.tempStart(), model.tempEnd());
    EXPECT_EQ(model.tempStart().toLocalTime().time(), QTime(0, 0));
    EXPECT_EQ(model.selectedPreset(), PresetPlage::aujourdHui);
    EXPECT_EQ(model.focusedMonth(), QDate(2025, 3, 1));
    EXPECT_FALSE(model.pickingEnd());
}

TEST(DateRangeModelTest, TheBusinessDayStartsAtSix) {
    const QDateTime night = paris(2025, 3, 10, 3);
    DateRangeModel business(std::nullopt, std::nullopt, kSix, night);
    EXPECT_EQ(business.referenceDay(night), QDate(2025, 3, 9));
    business.applyPreset(PresetPlage::aujourdHui, night);
    EXPECT_EQ(localDay(business.tempStart()), QDate(2025, 3, 9));
    EXPECT_EQ(DateRangeModel::today(night), QDate(2025, 3, 10));  // the ring stays on the civil day
    const DateRangeModel civil(std::nullopt, std::nullopt, kMidnight, night);
    EXPECT_EQ(localDay(civil.tempStart()), QDate(2025, 3, 10));
    EXPECT_EQ(civil.selectedPreset(), PresetPlage::aujourdHui);
    // At 06:00 the business day has turned.
    EXPECT_EQ(business.referenceDay(paris(2025, 3, 10, 6)), QDate(2025, 3, 10));
    EXPECT_EQ(business.referenceDay(paris(2025, 3, 10, 5, 59)), QDate(2025, 3, 9));
}

TEST(DateRangeModelTest, OnTheFirstOfJanuaryTodayWinsOverThisYear) {
    const QDateTime newYear = paris(2025, 1, 1, 12);
    DateRangeModel model(std::nullopt, std::nullopt, kSix, newYear);
    EXPECT_EQ(model.selectedPreset(), PresetPlage::aujourdHui);
    model.applyPreset(PresetPlage::cetteAnnee, newYear);
    EXPECT_EQ(model.selectedPreset(), PresetPlage::cetteAnnee);  // applied directly, not detected
    model.tapDay(QDate(2025, 1, 1), newYear);
    EXPECT_EQ(model.selectedPreset(), PresetPlage::aujourdHui);

    // Before six on New Year's morning the business day is still the last one of the old year:
    // the calendar ends on 31 December and the new year's first day cannot be picked yet.
    const QDateTime night = paris(2025, 1, 1, 3);
    DateRangeModel early(std::nullopt, std::nullopt, kSix, night);
    EXPECT_EQ(localDay(early.tempStart()), QDate(2024, 12, 31));
    EXPECT_EQ(early.lastSelectableDay(night), QDate(2024, 12, 31));
    EXPECT_FALSE(early.isSelectable(QDate(2025, 1, 1), night));
    EXPECT_FALSE(early.canGoForward(night));
    early.applyPreset(PresetPlage::cetteAnnee, night);
    EXPECT_EQ(localDay(early.tempStart()), QDate(2024, 1, 1));
    EXPECT_EQ(localDay(early.tempEnd()), QDate(2024, 12, 31));
}

TEST(DateRangeModelTest, AppliesPresetsAndShowsTheirLastMonth) {
    const QDateTime now = paris(2025, 2, 14, 10);
    DateRangeModel model(std::nullopt, std::nullopt, kMidnight, now);
    struct Case {
        PresetPlage preset;
        QDate first;
        QDate last;
    };
    const Case cases[] = {
        {PresetPlage::ceMoisCi, {2025, 2, 1}, {2025, 2, 28}},
        {PresetPlage::troisDerniersMois, {2024, 12, 1}, {2025, 2, 28}},
        {PresetPlage::sixDerniersMois, {2024, 9, 1}, {2025, 2, 28}},
        {PresetPlage::cetteAnnee, {2025, 1, 1}, {2025, 2, 14}},
        {PresetPlage::anneeDerniere, {2024, 1, 1}, {2024, 12, 31}},
        {PresetPlage::toutePeriode, {2020, 1, 1}, {2025, 2, 14}},
    };
    for (const Case& c : cases) {
        model.setPickingEnd(true);
        model.applyPreset(c.preset, now);
        EXPECT_EQ(localDay(model.tempStart()), c.first) << presetLabel(c.preset).toStdString();
        EXPECT_EQ(localDay(model.tempEnd()), c.last);
        EXPECT_EQ(model.selectedPreset(), c.preset);
        EXPECT_FALSE(model.pickingEnd());
        EXPECT_EQ(model.focusedMonth(), QDate(c.last.year(), c.last.month(), 1));
    }
}

TEST(DateRangeModelTest, TwoTapsMakeARangeInEitherOrder) {
    const QDateTime now = paris(2025, 3, 20);
    DateRangeModel model(std::nullopt, std::nullopt, kSix, now);
    EXPECT_TRUE(model.tapDay(QDate(2025, 3, 12), now));
    EXPECT_TRUE(model.pickingEnd());
    EXPECT_EQ(model.result(),
              (DateRangeSelection{QDate(2025, 3, 12).startOfDay(), QDate(2025, 3, 12).startOfDay()}));
    model.tapDay(QDate(2025, 3, 5), now);
    EXPECT_FALSE(model.pickingEnd());
    EXPECT_EQ(localDay(model.tempStart()), QDate(2025, 3, 5));
    EXPECT_EQ(localDay(model.tempEnd()), QDate(2025, 3, 12));
    EXPECT_EQ(model.dayPosition(QDate(2025, 3, 5)), DayPos::start);
    EXPECT_EQ(model.dayPosition(QDate(2025, 3, 8)), DayPos::middle);
    EXPECT_EQ(model.dayPosition(QDate(2025, 3, 12)), DayPos::end);
    EXPECT_EQ(model.dayPosition(QDate(2025, 3, 13)), DayPos::none);
    EXPECT_EQ(toString(model.dayPosition(QDate(2025, 3, 8))), "_DayPos.middle");
    model.tapDay(QDate(2025, 3, 18), now);  // a third tap starts a new range
    EXPECT_EQ(model.dayPosition(QDate(2025, 3, 18)), DayPos::single);
    EXPECT_EQ(localDay(model.result().end), QDate(2025, 3, 18));
}

TEST(DateRangeModelTest, TheEndChipMovesOnlyTheEnd) {
    const QDateTime now = paris(2025, 3, 20);
    DateRangeModel model(QDate(2025, 3, 2).startOfDay(), QDate(2025, 3, 4).startOfDay(), kSix, now);
    model.setPickingEnd(true);
    model.tapDay(QDate(2025, 3, 15), now);
    EXPECT_EQ(localDay(model.tempStart()), QDate(2025, 3, 2));
    EXPECT_EQ(localDay(model.tempEnd()), QDate(2025, 3, 15));
    EXPECT_FALSE(model.pickingEnd());
}

// "Fin" asked for, a day before the start starts the range there and the next tap ends it: a first
// day then a second make the range whichever end was lit.
TEST(DateRangeModelTest, AfterTheEndChipAnEarlierDayStartsTheRangeAndTheNextEndsIt) {
    const QDateTime now = paris(2027, 1, 2, 10);
    DateRangeModel model(QDate(2027, 1, 2).startOfDay(), QDate(2027, 1, 2).startOfDay(), kSix, now);
    model.setPickingEnd(true);
    model.tapDay(QDate(2026, 12, 1), now);
    EXPECT_EQ(localDay(model.tempStart()), QDate(2026, 12, 1));
    EXPECT_TRUE(model.pickingEnd());
    model.tapDay(QDate(2026, 12, 31), now);
    EXPECT_EQ(model.result(),
              (DateRangeSelection{QDate(2026, 12, 1).startOfDay(), QDate(2026, 12, 31).startOfDay()}));
    EXPECT_FALSE(model.pickingEnd());
}

// Days typed in "Début" and "Fin": the start waits for its end, an end before the start is that
// day alone, a day past the calendar is refused; the typed day's month is shown.
TEST(DateRangeModelTest, TypedDaysSetTheStartAndTheEnd) {
    const QDateTime now = paris(2027, 1, 2, 10);
    DateRangeModel model(std::nullopt, std::nullopt, kSix, now);
    EXPECT_TRUE(model.typeStart(QDate(2026, 12, 1), now));
    EXPECT_TRUE(model.pickingEnd());
    EXPECT_EQ(model.focusedMonth(), QDate(2026, 12, 1));
    EXPECT_TRUE(model.typeEnd(QDate(2026, 12, 31), now));
    EXPECT_EQ(model.result(),
              (DateRangeSelection{QDate(2026, 12, 1).startOfDay(), QDate(2026, 12, 31).startOfDay()}));
    EXPECT_FALSE(model.pickingEnd());
    EXPECT_TRUE(model.typeEnd(QDate(2026, 11, 20), now));
    EXPECT_EQ(model.result(),
              (DateRangeSelection{QDate(2026, 11, 20).startOfDay(), QDate(2026, 11, 20).startOfDay()}));
    EXPECT_FALSE(model.typeStart(QDate(2028, 1, 1), now));
    EXPECT_EQ(localDay(model.tempStart()), QDate(2026, 11, 20));
}

TEST(DateRangeModelTest, ReadsADayAsItIsTyped) {
    const struct {
        const char* typed;
        QDate day;
    } cases[] = {
        {"01122026", QDate(2026, 12, 1)},
        {"011226", QDate(2026, 12, 1)},
        {"01/12/2026", QDate(2026, 12, 1)},
        {"1/12/26", QDate(2026, 12, 1)},
        {"31.12.2026", QDate(2026, 12, 31)},
        {" 31-12-2026 ", QDate(2026, 12, 31)},
        {"29022028", QDate(2028, 2, 29)},
        {"29022027", QDate()},
        {"32122026", QDate()},
        {"0112202", QDate()},
        {"01/13/2026", QDate()},
        {"", QDate()},
        {"le 1er", QDate()},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read = typedDay(QString::fromUtf8(c.typed));
        EXPECT_EQ(read.value_or(QDate()), c.day) << c.typed;
    }
}

TEST(DateRangeModelTest, ComparesACallersStartWithItsTime) {
    const QDateTime now = paris(2025, 3, 20);
    const QDateTime start = QDateTime(QDate(2025, 3, 10), QTime(6, 0));
    DateRangeModel model(start, start, kSix, now);
    model.setPickingEnd(true);
    model.tapDay(QDate(2025, 3, 10), now);  // midnight of the same day is earlier than 06:00
    EXPECT_EQ(model.tempStart(), QDate(2025, 3, 10).startOfDay());
    EXPECT_EQ(model.tempEnd(), start);
    // Untouched values come back as the caller gave them, an end before the start raised to it.
    const DateRangeModel reversed(start, start.addDays(-3), kSix, now);
    EXPECT_EQ(reversed.result(), (DateRangeSelection{start, start}));
}

TEST(DateRangeModelTest, KeepsTapsAndMonthsWithinTheCalendar) {
    const QDateTime now = paris(2025, 6, 1);
    DateRangeModel model(QDate(2019, 5, 3).startOfDay(), QDate(2019, 6, 3).startOfDay(), kSix, now);
    EXPECT_EQ(model.focusedMonth(), QDate(2020, 1, 1));         // shown from the first month...
    EXPECT_EQ(localDay(model.tempStart()), QDate(2019, 5, 3));  // ...the values kept
    EXPECT_FALSE(model.canGoBack());
    model.previousMonth(now);
    EXPECT_EQ(model.focusedMonth(), QDate(2020, 1, 1));
    EXPECT_FALSE(model.tapDay(QDate(2019, 12, 31), now));
    EXPECT_FALSE(model.tapDay(QDate(2026, 1, 1), now));
    EXPECT_TRUE(model.tapDay(QDate(2025, 12, 31), now));  // days after today this year are fine
    EXPECT_EQ(model.focusedMonth(), QDate(2020, 1, 1));
    for (int i = 0; i < 100; ++i) {
        model.nextMonth(now);
    }
    EXPECT_EQ(model.focusedMonth(), QDate(2025, 12, 1));
    EXPECT_FALSE(model.canGoForward(now));
    EXPECT_TRUE(model.canGoBack());
    const DateRangeModel late(QDate(2031, 5, 3).startOfDay(), QDate(2031, 6, 3).startOfDay(), kSix, now);
    EXPECT_EQ(late.focusedMonth(), QDate(2025, 12, 1));
}

TEST(DateRangeModelTest, DetectsAPresetChosenByHand) {
    const QDateTime now = paris(2025, 3, 20);
    DateRangeModel model(std::nullopt, std::nullopt, kSix, now);
    model.tapDay(QDate(2025, 3, 1), now);
    EXPECT_FALSE(model.selectedPreset());
    model.tapDay(QDate(2025, 3, 31), now);
    EXPECT_EQ(model.selectedPreset(), PresetPlage::ceMoisCi);
    model.clear(now);
    EXPECT_EQ(model.selectedPreset(), PresetPlage::aujourdHui);
    EXPECT_EQ(localDay(model.tempEnd()), QDate(2025, 3, 20));
}

TEST(DateRangeModelTest, HoldsDaysOfTheClockChangesAtTheirOwnMidnight) {
    // Summer time starts on 30 March 2025 and ends on 26 October 2025 in Paris.
    const QDateTime beforeSix = paris(2025, 3, 30, 5, 30);
    DateRangeModel spring(std::nullopt, std::nullopt, kSix, beforeSix);
    EXPECT_EQ(localDay(spring.tempStart()), QDate(2025, 3, 29));
    const QDateTime afterSix = paris(2025, 3, 30, 6, 30);
    spring.applyPreset(PresetPlage::aujourdHui, afterSix);
    EXPECT_EQ(isoAvecOffset(spring.tempStart()), "2025-03-30T00:00:00.000+01:00");
    spring.tapDay(QDate(2025, 3, 31), afterSix);
    EXPECT_EQ(isoAvecOffset(spring.tempStart()), "2025-03-31T00:00:00.000+02:00");

    const QDateTime autumn = paris(2025, 10, 26, 5, 30);  // one hour more that night
    DateRangeModel fall(std::nullopt, std::nullopt, kSix, autumn);
    EXPECT_EQ(localDay(fall.tempStart()), QDate(2025, 10, 25));
    fall.tapDay(QDate(2025, 10, 26), autumn);
    fall.tapDay(QDate(2025, 10, 27), autumn);
    EXPECT_EQ(isoAvecOffset(fall.result().start), "2025-10-26T00:00:00.000+02:00");
    EXPECT_EQ(isoAvecOffset(fall.result().end), "2025-10-27T00:00:00.000+01:00");
    EXPECT_EQ(fall.dayPosition(QDate(2025, 10, 26)), DayPos::start);
}

TEST(DateRangeModelTest, LaysOutMonthsFromMonday) {
    const QList<std::optional<QDate>> september = monthCells(QDate(2025, 9, 1));  // a Monday
    EXPECT_EQ(september.size(), 35);
    EXPECT_EQ(september.first(), QDate(2025, 9, 1));
    const QList<std::optional<QDate>> march = monthCells(QDate(2025, 3, 17));  // 1 March: Saturday
    EXPECT_EQ(march.size(), 42);
    EXPECT_FALSE(march[4]);
    EXPECT_EQ(march[5], QDate(2025, 3, 1));
    EXPECT_EQ(march[35], QDate(2025, 3, 31));
    EXPECT_FALSE(march[41]);
    EXPECT_EQ(monthCells(QDate(2021, 2, 1)).size(), 28);  // February 2021: exactly four weeks
    EXPECT_EQ(monthTitle(QDate(2025, 1, 1)), "Janvier 2025");
    EXPECT_EQ(monthTitle(QDate(2025, 8, 9)), "Août 2025");
    EXPECT_EQ(presetLabel(PresetPlage::anneeDerniere), "L'année dernière");
}

}  // namespace
}  // namespace tavik
