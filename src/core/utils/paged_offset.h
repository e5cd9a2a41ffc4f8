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

}  // namespace tavik
