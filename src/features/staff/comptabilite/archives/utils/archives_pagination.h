#pragma once

// The archives list is asked one row more than it shows (51 for 50): a 51st row tells that a
// further page exists.

#include "features/staff/comptabilite/archives/models/archive_comptable.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// The first 50 archives of an answer (all of them when it holds no more).
QList<ArchiveComptable> pageAffichableArchives(const QList<ArchiveComptable>& archives);
// "51–53" for 3 rows at offset 50; none without a row.
std::optional<QString> libellePlageArchives(qint64 lignes, qint64 offset);

}  // namespace tavik::comptabilite
