/*
 * Cuts an archives answer to its displayable rows and words their range; neither function changes
 * its input.
 */
#include "features/staff/comptabilite/archives/utils/archives_pagination.h"

#include "core/utils/paged_offset.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QList<ArchiveComptable> pageAffichableArchives(const QList<ArchiveComptable>& archives) {
    return archives.first(lignesAffichees(archives.size()));
}

std::optional<QString> libellePlageArchives(qint64 lignes, qint64 offset) {
    if (lignes < 1) {
        return std::nullopt;
    }
    // Rows count from one: offset 100 with 50 rows gives 101–150.
    return QString::number(offset + 1) + u"–"_s + QString::number(offset + lignes);
}

}  // namespace tavik::comptabilite
