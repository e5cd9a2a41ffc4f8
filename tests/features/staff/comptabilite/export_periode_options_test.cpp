// The periods the accounting exports offer inside a fiscal year, the days sent for each, the
// fiscal year chosen by default and the file-name suffix, on fixed dates.

#include "features/staff/comptabilite/utils/export_periode_options.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

FecExercice exportExercice(const QString& debut, const QString& fin, const QString& id = u"e"_s) {
    return {.id = id, .dateDebut = debut, .dateFin = fin, .statut = u"OUVERT"_s};
}

QDateTime exportLe(int annee, int mois, int jour) {
    return QDateTime(QDate(annee, mois, jour), QTime(10, 0));
}

TEST(ExportPeriodeOptionsTest, MonthsRunFromTheLastOneBegunDownToTheFirst) {
    const FecExercice decale = exportExercice(u"2024-07-01"_s, u"2025-06-30"_s);
    const struct {
        const char* name;
        FecExercice exercice;
        QDateTime maintenant;
        int mois;
        QString premier;
        QString dernier;
    } cases[] = {
        {"running year, 15 March", decale, exportLe(2025, 3, 15), 9, u"2025-03"_s, u"2024-07"_s},
        {"ended year, 10 August", decale, exportLe(2025, 8, 10), 12, u"2025-06"_s, u"2024-07"_s},
        {"year not begun",
         exportExercice(u"2025-07-01"_s, u"2026-06-30"_s),
         exportLe(2025, 3, 15),
         0,
         {},
         {}},
        {"starts mid-month", exportExercice(u"2025-03-15"_s, u"2025-12-31"_s), exportLe(2025, 4, 2), 2,
         u"2025-04"_s, u"2025-03"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Ca3PeriodeOption> options = fecPeriodeOptions(c.exercice, c.maintenant);
        ASSERT_EQ(options.size(), c.mois + 1);
        EXPECT_EQ(options.first(), (Ca3PeriodeOption{u"Tout l'exercice"_s, u"EXERCICE"_s}));
        if (c.mois > 0) {
            EXPECT_EQ(options[1].value, c.premier);
            EXPECT_EQ(options.last().value, c.dernier);
        }
    }
    const QList<Ca3PeriodeOption> mars = fecPeriodeOptions(decale, exportLe(2025, 3, 15));
    EXPECT_EQ(mars[1].label, u"Mars 2025"_s);
    EXPECT_EQ(mars[4].label, u"Décembre 2024"_s);
    EXPECT_EQ(mars.last().label, u"Juillet 2024"_s);
}

TEST(ExportPeriodeOptionsTest, BoundsLabelsSuffixesAndTheKeptPeriod) {
    const FecExercice decale = exportExercice(u"2024-07-01"_s, u"2025-06-30"_s);
    const FecExercice civil = exportExercice(u"2025-01-01"_s, u"2025-12-31"_s);
    EXPECT_EQ(bornesPeriode(civil, u"2024-02"_s),
              (QPair<QString, QString>{u"2024-02-01"_s, u"2024-02-29"_s}));
    EXPECT_EQ(bornesPeriode(civil, u"2025-02"_s),
              (QPair<QString, QString>{u"2025-02-01"_s, u"2025-02-28"_s}));
    EXPECT_EQ(bornesPeriode(civil, u"2025-12"_s),
              (QPair<QString, QString>{u"2025-12-01"_s, u"2025-12-31"_s}));
    EXPECT_EQ(bornesPeriode(decale, u"EXERCICE"_s),
              (QPair<QString, QString>{u"2024-07-01"_s, u"2025-06-30"_s}));

    EXPECT_EQ(libelleExercice(civil), u"Exercice 2025"_s);
    EXPECT_EQ(libelleExercice(decale), u"Exercice 2024-2025"_s);
    EXPECT_EQ(suffixeFichier(decale, u"2025-03"_s), u"2025-03"_s);
    EXPECT_EQ(suffixeFichier(decale, u"EXERCICE"_s), u"exercice-2024-2025"_s);
    EXPECT_EQ(suffixeFichier(civil, u"EXERCICE"_s), u"exercice-2025"_s);

    EXPECT_EQ(periodeRetenue(decale, u"2025-03"_s, exportLe(2025, 8, 1)), u"2025-03"_s);
    EXPECT_EQ(
        periodeRetenue(exportExercice(u"2023-07-01"_s, u"2024-06-30"_s), u"2025-03"_s, exportLe(2025, 8, 1)),
        u"EXERCICE"_s);

    for (const QString& faux : {u"2025"_s, u"2025-xx-01"_s, u""_s, u"2025-02-30"_s}) {
        SCOPED_TRACE(faux.toStdString());
        EXPECT_THROW(jourExercice(faux), ExerciceDateError);
    }
    EXPECT_EQ(jourExercice(u"2025-03-05T00:00:00"_s.left(10)), QDate(2025, 3, 5));
}

TEST(ExportPeriodeOptionsTest, TheDefaultFiscalYearHoldsLastMonthThenToday) {
    const FecExercice an2024 = exportExercice(u"2024-01-01"_s, u"2024-12-31"_s, u"e2024"_s);
    const FecExercice an2025 = exportExercice(u"2025-01-01"_s, u"2025-12-31"_s, u"e2025"_s);
    const FecExercice an2026 = exportExercice(u"2026-01-01"_s, u"2026-12-31"_s, u"e2026"_s);
    EXPECT_EQ(exerciceParDefaut({}, exportLe(2026, 1, 10)), std::nullopt);
    EXPECT_EQ(exerciceParDefaut({an2026, an2025}, exportLe(2026, 1, 10))->id, u"e2025"_s);
    EXPECT_EQ(exerciceParDefaut({an2024, an2025}, exportLe(2025, 3, 15))->id, u"e2025"_s);
    // Only today's fiscal year exists: it is taken on the second try.
    EXPECT_EQ(exerciceParDefaut({an2024, an2026}, exportLe(2026, 1, 10))->id, u"e2026"_s);
    // All in the past: the first of the list, whatever its dates.
    EXPECT_EQ(exerciceParDefaut({an2025, an2024}, exportLe(2027, 5, 1))->id, u"e2025"_s);
}

}  // namespace
}  // namespace tavik::comptabilite
