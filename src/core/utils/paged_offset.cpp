/*
 * Stateless offset arithmetic for two paging styles, one driven by a known total and one by the
 * surplus row received.
 */
#include "core/utils/paged_offset.h"

#include <algorithm>

namespace tavik {

qint64 offsetPageSuivante(qint64 offset, qint64 total) {
    return offset + kTaillePageListe < total ? offset + kTaillePageListe : offset;
}

qint64 offsetPagePrecedente(qint64 offset) {
    return std::max<qint64>(0, offset - kTaillePageListe);
}

qint64 offsetDernierePage(qint64 total) {
    // Subtracting 1 keeps a full last page from yielding an empty one: total 100 gives 99 / 50 *
    // 50 = 50, not 100.
    return total > 0 ? (total - 1) / kTaillePageListe * kTaillePageListe : 0;
}

qint64 offsetRecale(qint64 offset, qint64 total) {
    return std::min(offset, offsetDernierePage(total));
}

bool pageSuivanteExiste(qint64 lignesRecues) {
    return lignesRecues > kTaillePageListe;
}

qint64 lignesAffichees(qint64 lignesRecues) {
    return std::clamp<qint64>(lignesRecues, 0, kTaillePageListe);
}

qint64 offsetPageSuivanteSurplus(qint64 offset, qint64 lignesRecues) {
    return pageSuivanteExiste(lignesRecues) ? offset + kTaillePageListe : offset;
}

}  // namespace tavik
