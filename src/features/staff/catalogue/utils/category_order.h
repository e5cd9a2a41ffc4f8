#pragma once

// Where a dragged category ends. A reorderable list reports the drop as the gap the row was let go
// in, counted before the row is taken out: a row moved down is reported one place past where it
// lands. The server takes the final position.

#include <QtGlobal>

namespace tavik::catalogue {

// First of four dragged to the end (gap 4): 3. Last dragged to the top (gap 0): 0.
qsizetype categoryFinalPosition(qsizetype from, qsizetype dropGap);

}  // namespace tavik::catalogue
