/*
 * Checks how moments are assigned to days, how ranges of days become time bounds, and how named
 * presets become ranges and are recognised again. A day starts at 06:00 under one convention and
 * at midnight under the other, on the local clock in both cases. The presets build on this: the
 * current day is found first, under the convention, and the range is derived from it. The expected
 * offsets are those of Paris, so the tests need that local time zone.
 */
#include "core/utils/business_day.h"
#include "core/utils/date_format.h"
#include "local_time.h"

#include <gtest/gtest.h>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

constexpr auto kCommerciale = ConventionJournee::commerciale6h;
constexpr auto kCivile = ConventionJournee::civileMinuit;

}  // namespace

// Under the 06:00 convention, a moment before six belongs to the previous calendar day:
// 05:59:59.999 on 5 March gives the 4th, 06:00 gives the 5th. Stepping back must cross months and
// years correctly, so 03:00 on 1 March gives 28 February in 2025 but 29 February in 2024. The
// midnight convention keeps the local date as it is.
TEST(BusinessDay, ReferenceDay) {
    struct Case {
        QDateTime moment;
        ConventionJournee convention;
        QDate expected;
    };
    const Case cases[] = {
        {local(2025, 3, 5, 5, 59), kCommerciale, QDate(2025, 3, 4)},
        {local(2025, 3, 5, 5, 59, 59, 999), kCommerciale, QDate(2025, 3, 4)},
        {local(2025, 3, 5, 6, 0), kCommerciale, QDate(2025, 3, 5)},
        {local(2025, 3, 5, 0, 0), kCommerciale, QDate(2025, 3, 4)},
        {local(2025, 3, 5, 23, 59), kCommerciale, QDate(2025, 3, 5)},
        {local(2025, 1, 1, 2, 0), kCommerciale, QDate(2024, 12, 31)},
        {local(2025, 3, 1, 3, 0), kCommerciale, QDate(2025, 2, 28)},
        {local(2024, 3, 1, 3, 0), kCommerciale, QDate(2024, 2, 29)},
        {local(2025, 3, 5, 5, 59), kCivile, QDate(2025, 3, 5)},
        {local(2025, 3, 5, 0, 0), kCivile, QDate(2025, 3, 5)},
        // Summer time days: the hour is read on the local clock.
        {local(2025, 3, 30, 5, 59), kCommerciale, QDate(2025, 3, 29)},
        {local(2025, 3, 30, 6, 0), kCommerciale, QDate(2025, 3, 30)},
        {local(2025, 10, 26, 5, 59), kCommerciale, QDate(2025, 10, 25)},
        {local(2025, 10, 26, 6, 0), kCommerciale, QDate(2025, 10, 26)},
        // A UTC value is read in local time: 04:59 UTC is 05:59 in Paris in winter.
        {QDateTime(QDate(2025, 3, 5), QTime(4, 59), Qt::UTC), kCommerciale, QDate(2025, 3, 4)},
        {QDateTime(QDate(2025, 3, 5), QTime(5, 0), Qt::UTC), kCommerciale, QDate(2025, 3, 5)},
        {QDateTime(QDate(2025, 3, 4), QTime(23, 30), Qt::UTC), kCivile, QDate(2025, 3, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jourReference(c.moment, c.convention), c.expected)
            << c.moment.toString(Qt::ISODateWithMs).toStdString();
    }
}

// The range runs from the start of the first day to the start of the day after the last one, so
// its end is exclusive. One day, with premier equal to dernier, therefore spans a full day and not
// zero hours.
TEST(BusinessDay, Bounds) {
    struct Case {
        QDate premier;
        QDate dernier;
        ConventionJournee convention;
        const char* debut;
        const char* fin;
        qint64 hours;  // real length of the range
    };
    const Case cases[] = {
        {QDate(2025, 3, 4), QDate(2025, 3, 4), kCommerciale, "2025-03-04T06:00:00.000+01:00",
         "2025-03-05T06:00:00.000+01:00", 24},
        {QDate(2025, 3, 4), QDate(2025, 3, 4), kCivile, "2025-03-04T00:00:00.000+01:00",
         "2025-03-05T00:00:00.000+01:00", 24},
        // Calendar days, never 24 hours: each bound keeps its own offset.
        {QDate(2025, 3, 29), QDate(2025, 3, 29), kCommerciale, "2025-03-29T06:00:00.000+01:00",
         "2025-03-30T06:00:00.000+02:00", 23},
        {QDate(2025, 3, 30), QDate(2025, 3, 30), kCivile, "2025-03-30T00:00:00.000+01:00",
         "2025-03-31T00:00:00.000+02:00", 23},
        {QDate(2025, 10, 25), QDate(2025, 10, 25), kCommerciale, "2025-10-25T06:00:00.000+02:00",
         "2025-10-26T06:00:00.000+01:00", 25},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), kCommerciale, "2025-03-01T06:00:00.000+01:00",
         "2025-04-01T06:00:00.000+02:00", 31 * 24 - 1},
        {QDate(2024, 12, 31), QDate(2024, 12, 31), kCommerciale, "2024-12-31T06:00:00.000+01:00",
         "2025-01-01T06:00:00.000+01:00", 24},
    };
    for (const auto& c : cases) {
        const PlageHoraire plage = bornesHoraires(c.premier, c.dernier, c.convention);
        EXPECT_EQ(isoAvecOffset(plage.debut), QString::fromLatin1(c.debut));
        EXPECT_EQ(isoAvecOffset(plage.fin), QString::fromLatin1(c.fin));
        // secsTo() measures elapsed time, which exposes a bound with the wrong offset. For 29
        // March, 06:00+01:00 is 05:00 UTC and the next day's 06:00+02:00 is 04:00 UTC, which makes
        // 23 hours. The whole of March loses the same hour: 31 * 24 - 1 = 743.
        EXPECT_EQ(plage.debut.secsTo(plage.fin), c.hours * 3600) << c.debut;
    }
    // Qt keeps milliseconds: the inclusive end of a civil day is 23:59:59.999.
    EXPECT_EQ(isoAvecOffset(finIncluseCivile(QDate(2025, 3, 4))), u"2025-03-04T23:59:59.999+01:00"_s);
    // The clocks went forward earlier that day, so its end has the summer offset although its
    // midnight still had +01:00.
    EXPECT_EQ(isoAvecOffset(finIncluseCivile(QDate(2025, 3, 30))), u"2025-03-30T23:59:59.999+02:00"_s);
}

// Presets of several months count the current one: in January 2025, three months start on 1
// November 2024 and six on 1 August. Month presets run to the last day of the month, even if it is
// still to come, while cetteAnnee and toutePeriode stop at the current day. toutePeriode starts at
// a fixed 1 January 2020.
TEST(BusinessDay, PresetDays) {
    struct Case {
        PresetPlage preset;
        QDateTime now;
        ConventionJournee convention;
        PlageJours expected;
    };
    // Noon lies on the same day under both conventions, so these rows test the preset alone.
    const QDateTime janvier = local(2025, 1, 15, 12);
    // In the last row, 05:00 on 1 January 2025 still belongs to 31 December 2024, so last year is
    // 2023. The row of 31 August goes back to a month start, where the day number 31 must not
    // shift the result.
    const Case cases[] = {
        {PresetPlage::aujourdHui, janvier, kCommerciale, {QDate(2025, 1, 15), QDate(2025, 1, 15)}},
        {PresetPlage::ceMoisCi, janvier, kCommerciale, {QDate(2025, 1, 1), QDate(2025, 1, 31)}},
        {PresetPlage::troisDerniersMois, janvier, kCommerciale, {QDate(2024, 11, 1), QDate(2025, 1, 31)}},
        {PresetPlage::sixDerniersMois, janvier, kCommerciale, {QDate(2024, 8, 1), QDate(2025, 1, 31)}},
        {PresetPlage::cetteAnnee, janvier, kCommerciale, {QDate(2025, 1, 1), QDate(2025, 1, 15)}},
        {PresetPlage::anneeDerniere, janvier, kCommerciale, {QDate(2024, 1, 1), QDate(2024, 12, 31)}},
        {PresetPlage::toutePeriode, janvier, kCommerciale, {QDate(2020, 1, 1), QDate(2025, 1, 15)}},
        // At 03:00 on 1 February the business day is still 31 January.
        {PresetPlage::ceMoisCi, local(2025, 2, 1, 3), kCommerciale, {QDate(2025, 1, 1), QDate(2025, 1, 31)}},
        {PresetPlage::ceMoisCi, local(2025, 2, 1, 3), kCivile, {QDate(2025, 2, 1), QDate(2025, 2, 28)}},
        {PresetPlage::ceMoisCi, local(2024, 2, 10, 12), kCivile, {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
        {PresetPlage::sixDerniersMois,
         local(2025, 8, 31, 12),
         kCivile,
         {QDate(2025, 3, 1), QDate(2025, 8, 31)}},
        {PresetPlage::anneeDerniere,
         local(2025, 1, 1, 5),
         kCommerciale,
         {QDate(2023, 1, 1), QDate(2023, 12, 31)}},
    };
    for (const auto& c : cases) {
        const PlageJours jours = joursDuPreset(c.preset, c.now, c.convention);
        EXPECT_EQ(jours.premier, c.expected.premier) << toString(c.preset).toStdString();
        EXPECT_EQ(jours.dernier, c.expected.dernier) << toString(c.preset).toStdString();
    }
}

// Goes the other way from the previous test: a pair of days is matched against what the presets
// would give at that moment. On 10 January, the pair 1 to 10 January is only cetteAnnee, as
// aujourdHui would start on the 10th and ceMoisCi would end on the 31st. A pair that fits no
// preset gives nullopt.
TEST(BusinessDay, DetectPreset) {
    struct Case {
        QDate premier;
        QDate dernier;
        QDateTime now;
        std::optional<PresetPlage> expected;
    };
    const QDateTime premierJanvier = local(2025, 1, 1, 12);
    const Case cases[] = {
        // aujourdHui and cetteAnnee give the same pair on 1 January: the first in order wins.
        {QDate(2025, 1, 1), QDate(2025, 1, 1), premierJanvier, PresetPlage::aujourdHui},
        {QDate(2025, 1, 1), QDate(2025, 1, 31), premierJanvier, PresetPlage::ceMoisCi},
        {QDate(2024, 11, 1), QDate(2025, 1, 31), premierJanvier, PresetPlage::troisDerniersMois},
        {QDate(2024, 8, 1), QDate(2025, 1, 31), premierJanvier, PresetPlage::sixDerniersMois},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), premierJanvier, PresetPlage::anneeDerniere},
        {QDate(2020, 1, 1), QDate(2025, 1, 1), premierJanvier, PresetPlage::toutePeriode},
        {QDate(2025, 1, 1), QDate(2025, 1, 10), local(2025, 1, 10, 12), PresetPlage::cetteAnnee},
        {QDate(2025, 1, 2), QDate(2025, 1, 3), premierJanvier, std::nullopt},
        // Before 06:00 on 1 January, the business day is still in the previous year.
        {QDate(2024, 12, 31), QDate(2024, 12, 31), local(2025, 1, 1, 5), PresetPlage::aujourdHui},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detectePreset(c.premier, c.dernier, c.now, kCommerciale), c.expected)
            << c.premier.toString(Qt::ISODate).toStdString();
    }
}

TEST(BusinessDay, TextForms) {
    EXPECT_EQ(toString(ConventionJournee::commerciale6h), u"ConventionJournee.commerciale6h"_s);
    EXPECT_EQ(toString(ConventionJournee::civileMinuit), u"ConventionJournee.civileMinuit"_s);
    EXPECT_EQ(toString(PresetPlage::ceMoisCi), u"PresetPlage.ceMoisCi"_s);
    // Must list the names in the order of kPresetsPlage and have as many entries, because the loop
    // takes its limit from that array and uses the same index here.
    const char* names[] = {"aujourdHui", "ceMoisCi",      "troisDerniersMois", "sixDerniersMois",
                           "cetteAnnee", "anneeDerniere", "toutePeriode"};
    for (std::size_t i = 0; i < kPresetsPlage.size(); ++i) {
        EXPECT_EQ(valueName(kPresetsPlage[i]), QString::fromLatin1(names[i]));
        EXPECT_EQ(presetPlageFromValueName(QString::fromLatin1(names[i])), kPresetsPlage[i]);
    }
    // Only the bare name can be read back. The longer form made by toString() is refused, as is an
    // empty text.
    EXPECT_EQ(presetPlageFromValueName(u"PresetPlage.ceMoisCi"), std::nullopt);
    EXPECT_EQ(presetPlageFromValueName(u""), std::nullopt);
}

// A query needs both days: if either is missing, both bounds stay at their defaults instead of
// leaving one side open. The end is written with six decimals, more than a QDateTime can hold, so
// .999999 cannot come from formatting a moment and has to be put into the text.
TEST(BusinessDay, JournalQueryBoundsRunFromMidnightToTheLastMicrosecond) {
    struct Case {
        std::optional<QDate> premier;
        std::optional<QDate> dernier;
        BornesQuery expected;
    };
    const Case cases[] = {
        {QDate(2024, 2, 12),
         QDate(2024, 2, 13),
         {u"2024-02-12T00:00:00.000+01:00"_s, u"2024-02-13T23:59:59.999999+01:00"_s}},
        // Each bound keeps its own offset across the change to summer time.
        {QDate(2025, 3, 29),
         QDate(2025, 3, 30),
         {u"2025-03-29T00:00:00.000+01:00"_s, u"2025-03-30T23:59:59.999999+02:00"_s}},
        {std::nullopt, QDate(2024, 2, 13), {}},
        {QDate(2024, 2, 12), std::nullopt, {}},
        {std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bornesQueryJournal(c.premier, c.dernier), c.expected)
            << c.premier.value_or(QDate()).toString(Qt::ISODate).toStdString();
    }
}
