#pragma once

// How the vault, the exports and the sealed archives write sizes, instants, periods and
// fingerprints. Pure; a date-time is written with the fields it holds (no time-zone conversion).

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// Decimal units, halves away from zero: "0 Mo" for nothing, "512 o", "2 Ko", "3 Mo", "12,3 Go".
QString formatBytes(qint64 bytes);
// "05/03/2024 à 09h07".
QString formatUploadedAt(const QDateTime& instant);
// "01/2019 → 12/2021", one side alone as "03/2024", "—" without either.
QString formatPeriode(const std::optional<QDateTime>& debut, const std::optional<QDateTime>& fin);
// Groups of 16 characters joined by a space; "—" for an empty text.
QString formatSha256Groupes(const QString& sha256);

}  // namespace tavik::comptabilite
