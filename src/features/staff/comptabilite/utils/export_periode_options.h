#pragma once

// The periods the accounting exports offer inside a fiscal year: the whole fiscal year
// ("EXERCICE") or one of its months ("2025-03", newest first, the running month included while
// the fiscal year runs), the days sent to the server for each, the fiscal year chosen by default
// and the suffix of the downloaded files' names. Functions that depend on the date take the
// moment to count from: the caller passes its clock's time, read afresh at each call.

#include "features/staff/comptabilite/models/fec_export.h"
#include "features/staff/comptabilite/utils/ca3_periode_options.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tavik::comptabilite {

inline constexpr char16_t kPeriodeExercice[] = u"EXERCICE";

// A fiscal-year date that is not "year-month-day".
class ExerciceDateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "2025-01-01" → that day; the first three parts of the text split on "-" read as integers.
// Throws ExerciceDateError otherwise.
QDate jourExercice(const QString& texte);
QDate dateDebutJour(const FecExercice& exercice);
QDate dateFinJour(const FecExercice& exercice);

// "Exercice 2025", or "Exercice 2024-2025" across two years.
QString libelleExercice(const FecExercice& exercice);
// A month key as it is; "exercice-2025" or "exercice-2024-2025" for the whole fiscal year.
QString suffixeFichier(const FecExercice& exercice, const QString& periode);
// "Tout l'exercice", then the months from the last one begun down to the first, newest first.
QList<Ca3PeriodeOption> fecPeriodeOptions(const FecExercice& exercice, const QDateTime& maintenant);
// First and last day: the fiscal year's own for "EXERCICE", the month's otherwise.
QPair<QString, QString> bornesPeriode(const FecExercice& exercice, const QString& periode);
// The month's first and last day ("2024-02" → 2024-02-01, 2024-02-29).
QPair<QString, QString> bornesMois(const QString& mois);
// The key when the fiscal year offers it, "EXERCICE" otherwise.
QString periodeRetenue(const FecExercice& exercice, const QString& periode, const QDateTime& maintenant);
// The fiscal year holding the first day of last month, else today, else the first of the list.
std::optional<FecExercice> exerciceParDefaut(const QList<FecExercice>& exercices,
                                             const QDateTime& maintenant);

}  // namespace tavik::comptabilite
