/*
 * Adapts the shared surplus-row paging to the journal and words the span of rows on a page,
 * turning a zero-based offset into one-based positions.
 */
#include "features/staff/comptabilite/journal/utils/journal_evenements_pagination.h"

#include "core/utils/paged_offset.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

qint64 offsetPageSuivanteJournal(qint64 lignesRecues, qint64 offset) {
    return offsetPageSuivanteSurplus(offset, lignesRecues);
}

QString libellePaginationJournal(qint64 lignesAffichees, qint64 offset) {
    if (lignesAffichees < 1) {
        return u"Aucun évènement sur cette page"_s;
    }
    if (lignesAffichees == 1) {
        return u"Évènement "_s + QString::number(offset + 1);
    }
    // Both ends are inclusive: offset 100 with 20 rows reads 101 to 120.
    return u"Évènements "_s + QString::number(offset + 1) + u" à "_s +
           QString::number(offset + lignesAffichees);
}

}  // namespace tavik::comptabilite
