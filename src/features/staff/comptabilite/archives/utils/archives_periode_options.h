#pragma once

// The closed periods an archive can be asked for and the readers of their option values. The
// months and quarters are the VAT return's (ca3_periode_options); the years are the last five
// closed ones, none before 2020.

#include "features/staff/comptabilite/utils/ca3_periode_options.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// The first year an archive can cover.
inline constexpr int kPremiereAnneeArchivable = 2020;

// "Année 2025" / "2025", newest first: the five years before the current one, stopping below 2020.
QList<Ca3PeriodeOption> archiveAnneeOptions(const QDateTime& maintenant);

struct ArchiveTrimestre {
    int trimestre = 0;
    int annee = 0;
    bool operator==(const ArchiveTrimestre&) const = default;
};

struct ArchiveMois {
    int mois = 0;
    int annee = 0;
    bool operator==(const ArchiveMois&) const = default;
};

// "2025" gives 2025; none for a text that is no integer or a year before 2020.
std::optional<int> parseArchiveAnnee(const QString& valeur);
// "2026-T3" gives quarter 3 of 2026; none unless two integer parts, the quarter from 1 to 4.
std::optional<ArchiveTrimestre> parseArchiveTrimestre(const QString& valeur);
// "2026-09" gives September 2026; none unless two integer parts, the month from 1 to 12.
std::optional<ArchiveMois> parseArchiveMois(const QString& valeur);

}  // namespace tavik::comptabilite
