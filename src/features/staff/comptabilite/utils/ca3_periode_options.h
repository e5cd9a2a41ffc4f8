#pragma once

// The periods a VAT return can be asked for: the twelve months and the eight quarters before the
// current one (the period in progress is never offered), and the key the server names each by
// ("2026-03", "2026-T2"). Each function takes the moment to count from: the caller passes its
// clock's local time, read afresh at each call.

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavik::comptabilite {

struct Ca3PeriodeOption {
    QString label;
    QString value;
    bool operator==(const Ca3PeriodeOption&) const = default;
};

// "Mars 2025": the month's French name, a space and the year.
QString ca3LibelleMois(int annee, int mois);
// "2026-03": the month on two digits.
QString ca3PeriodeValue(int annee, int mois);
// "2026-T2": the quarter unpadded.
QString ca3TrimestreValue(int annee, int trimestre);

// Twelve months, newest first ("Décembre 2025").
QList<Ca3PeriodeOption> ca3PeriodeOptions(const QDateTime& maintenant);
// Eight quarters, newest first ("T4 2025 (oct. – déc.)").
QList<Ca3PeriodeOption> ca3PeriodeTrimestreOptions(const QDateTime& maintenant);
// The month before the current one.
QString defaultCa3Periode(const QDateTime& maintenant);
// The quarter before the current one.
QString defaultCa3PeriodeTrimestre(const QDateTime& maintenant);

}  // namespace tavik::comptabilite
