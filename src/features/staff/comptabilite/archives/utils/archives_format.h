#pragma once

// How the sealed archives are named and described on screen: the file name a fetched archive is
// saved under, its size and sealing instant, its period, and the sentence that explains an
// integrity check. Pure.

#include "features/staff/comptabilite/archives/models/archive_comptable.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// The stored file's name when the server gives one, else "archive-<numero>.tar.gz".
QString nomFichierArchive(const ArchiveComptable& archive);
// "—" without a size, otherwise formatBytes ("12 Mo", "1,2 Go").
QString formatTailleArchive(const std::optional<qint64>& octets);
// "—" without an instant, otherwise the local time as "05/03/2026 à 14h07".
QString formatHorodatageArchive(const std::optional<QDateTime>& instant);
// The period for the screens: "septembre 2026", "T3 2026", "Année 2025", "01/01/2026 → 31/03/2026";
// a label the server wrote in another form is rebuilt from the archive's bounds.
QString libellePeriodeArchive(const ArchiveComptable& archive);
// "01/07/2026".
QString dateCourteArchive(const QDate& jour);
// The sentence that explains a verification's result.
QString libelleVerification(const ArchiveVerification& verification);
// ISO 8601 local time with its offset ("2026-03-01T00:00:00.000+01:00"); none without an instant.
std::optional<QString> isoAvecOffsetArchive(const std::optional<QDateTime>& instant);

}  // namespace tavik::comptabilite
