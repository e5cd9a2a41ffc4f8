#pragma once

#include <QtGlobal>

namespace tavik {

// The page arithmetic of the server-paged lists (pages of 50 rows). An offset is the index of the
// first row shown.
inline constexpr qint64 kTaillePageListe = 50;

// The next page's offset: 50 further when that is still below the total, otherwise unchanged.
qint64 offsetPageSuivante(qint64 offset, qint64 total);

// The previous page's offset: 50 back, never below 0.
qint64 offsetPagePrecedente(qint64 offset);

// The last page's offset for a total: ((total - 1) / 50) * 50, or 0 for an empty list.
qint64 offsetDernierePage(qint64 total);

// The offset brought back onto the last page when the total shrank under it; unchanged otherwise.
qint64 offsetRecale(qint64 offset, qint64 total);

// Lists paged without a total ask for one row more than a page shows: a 51st row tells that a
// further page exists.
inline constexpr qint64 kDemandePageListe = kTaillePageListe + 1;

// Whether a further page exists after an answer of that many rows (more than 50).
bool pageSuivanteExiste(qint64 lignesRecues);

// How many of the answer's rows show: the first 50 when it holds more, else all of them.
qint64 lignesAffichees(qint64 lignesRecues);

// The next page's offset after an answer of that many rows: 50 further when it held 51 or more,
// otherwise unchanged.
qint64 offsetPageSuivanteSurplus(qint64 offset, qint64 lignesRecues);

}  // namespace tavik
