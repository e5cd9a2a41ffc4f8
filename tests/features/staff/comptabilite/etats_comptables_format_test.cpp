// The accounting statements' pure rules: dates written the French way, the default period, the
// ledger's bounds from its location, the VAT return periods and the VAT amounts.

#include "features/staff/comptabilite/utils/etats_comptables_format.h"
#include "features/staff/comptabilite/utils/ca3_periode_options.h"
#include "features/staff/comptabilite/utils/montant_tva_format.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

// Calls the date, period and amount helpers directly with fixed inputs and compares the results
// exactly, so no widget or back-end takes part. The cases sit in local tables, and their loops
// print the input that failed. Period helpers receive the current instant as an argument, which
// keeps the expected months and quarters stable whenever the tests run. The tests share no state,
// so their order does not matter.
TEST(EtatsComptablesFormat, WritesServerDatesInFrenchOrderOnlyWhenTheyHaveTheRightShape) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {u"2024-03-15"_s, u"15/03/2024"_s},
        {u"2024-03-15T08:30:00Z"_s, u"15/03/2024"_s},  // the date part as written, no zone conversion
        {u"2024-3-15"_s, u"2024-3-15"_s},
        {u"15/03/2024"_s, u"15/03/2024"_s},
        {u"2024-03-1"_s, u"2024-03-1"_s},
        {u""_s, u""_s},
        {u"2024-13-45"_s, u"45/13/2024"_s},  // no range check
        {u"2024-ab-01"_s, u"2024-ab-01"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDateIsoFr(c.in), c.out) << c.in.toStdString();
    }
    EXPECT_EQ(libellePeriodeIso(u"2024-01-01"_s, u"2024-01-31"_s), u"01/01/2024 → 31/01/2024"_s);
}

TEST(EtatsComptablesFormat, TheDefaultPeriodIsTheWholeCurrentMonth) {
    // Both ends are included. February shows that the last day is worked out from the calendar:
    // 2024 is a leap year, so 10 February gives 1 to 29.
    EXPECT_EQ(periodeEtatsParDefaut(QDateTime(QDate(2024, 1, 31), QTime(23, 30))),
              (PeriodeEtats{QDate(2024, 1, 1), QDate(2024, 1, 31)}));
    EXPECT_EQ(periodeEtatsParDefaut(QDateTime(QDate(2024, 2, 10), QTime(0, 5))),
              (PeriodeEtats{QDate(2024, 2, 1), QDate(2024, 2, 29)}));
}

TEST(EtatsComptablesFormat, ReadsTheLedgerBoundsOfALocation) {
    // Month and day are checked against fixed limits, not against the month's length. Day 32 is
    // refused, but 31 February 2024 passes and rolls two days past the 29th to 2 March; 29
    // February 2023 likewise becomes 1 March.
    const struct {
        std::optional<QString> in;
        std::optional<QDate> out;
    } cases[] = {
        {u"2024-01-05"_s, QDate(2024, 1, 5)}, {u"2024-1-5"_s, std::nullopt},  // 8 characters
        {u"2024/01/05"_s, std::nullopt},                                      // one piece
        {u"2024-13-01"_s, std::nullopt},      {u"2024-00-10"_s, std::nullopt},
        {u"2024-01-32"_s, std::nullopt},      {u"2024-xx-01"_s, std::nullopt},
        {std::nullopt, std::nullopt},         {u"2024-02-31"_s, QDate(2024, 3, 2)},  // carried into March
        {u"2023-02-29"_s, QDate(2023, 3, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseBorneGrandLivre(c.in), c.out) << c.in.value_or(u"(none)"_s).toStdString();
    }
}

TEST(Ca3PeriodeOptions, OffersTheTwelveMonthsAndEightQuartersBeforeTheCurrentOne) {
    // In January both previous periods fall in the year before: the list runs from December 2025
    // back to January 2025, newest first.
    const QDateTime janvier(QDate(2026, 1, 15), QTime(10, 0));
    const QList<Ca3PeriodeOption> mois = ca3PeriodeOptions(janvier);
    ASSERT_EQ(mois.size(), 12);
    EXPECT_EQ(mois.first(), (Ca3PeriodeOption{u"Décembre 2025"_s, u"2025-12"_s}));
    EXPECT_EQ(mois.last(), (Ca3PeriodeOption{u"Janvier 2025"_s, u"2025-01"_s}));
    EXPECT_EQ(defaultCa3Periode(janvier), u"2025-12"_s);
    EXPECT_EQ(defaultCa3PeriodeTrimestre(janvier), u"2025-T4"_s);

    // 31 March still belongs to the first quarter, so T1 2026 is not offered yet. Eight quarters
    // back from T4 2025 end at T1 2024.
    const QDateTime mars(QDate(2026, 3, 31), QTime(23, 59));
    const QList<Ca3PeriodeOption> trimestres = ca3PeriodeTrimestreOptions(mars);
    ASSERT_EQ(trimestres.size(), 8);
    EXPECT_EQ(trimestres.first(), (Ca3PeriodeOption{u"T4 2025 (oct. – déc.)"_s, u"2025-T4"_s}));
    EXPECT_EQ(trimestres.last(), (Ca3PeriodeOption{u"T1 2024 (janv. – mars)"_s, u"2024-T1"_s}));
    EXPECT_EQ(defaultCa3PeriodeTrimestre(mars), u"2025-T4"_s);
    EXPECT_EQ(ca3PeriodeOptions(mars).first().value, u"2026-02"_s);

    // One minute into April, T1 2026 and March have just become the latest finished periods.
    const QDateTime avril(QDate(2026, 4, 1), QTime(0, 1));
    EXPECT_EQ(ca3PeriodeTrimestreOptions(avril).first(),
              (Ca3PeriodeOption{u"T1 2026 (janv. – mars)"_s, u"2026-T1"_s}));
    EXPECT_EQ(defaultCa3PeriodeTrimestre(avril), u"2026-T1"_s);
    EXPECT_EQ(defaultCa3Periode(avril), u"2026-03"_s);
    EXPECT_EQ(ca3PeriodeOptions(avril).first().label, u"Mars 2026"_s);
    EXPECT_EQ(ca3PeriodeValue(2026, 3), u"2026-03"_s);
    EXPECT_EQ(ca3TrimestreValue(2026, 2), u"2026-T2"_s);
}

TEST(MontantTvaFormat, GroupsTheDigitsAndCutsTheThirdDecimal) {
    // Only .899 tells cutting from rounding, since .891 gives 89 cents either way. Missing
    // decimals are filled with zeros, blank text counts as zero, and outer spaces are dropped. 999
    // and 1000 stand on either side of the first digit group.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {u"1234567.891"_s, u"1 234 567,89 €"_s},  // cut, not rounded
        {u"1234567.899"_s, u"1 234 567,89 €"_s},
        {u"-1234.5"_s, u"-1 234,50 €"_s},
        {u"12"_s, u"12,00 €"_s},
        {u"0.00"_s, u"0,00 €"_s},
        {u""_s, u"0,00 €"_s},
        {u"   "_s, u"0,00 €"_s},
        {u"999"_s, u"999,00 €"_s},
        {u"1000"_s, u"1 000,00 €"_s},
        {u" 100000.1 "_s, u"100 000,10 €"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMontantTvaFr(c.in), c.out) << c.in.toStdString();
    }
}

}  // namespace
}  // namespace tavik::comptabilite
