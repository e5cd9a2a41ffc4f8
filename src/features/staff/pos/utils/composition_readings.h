#pragma once

// The four ways the menu composition reads a number out of its maps, and the section rule.

#include "core/utils/json.h"

namespace tavik::pos {

// Menu section bounds: a number truncated; else its text parsed as an integer, failing that as
// a decimal truncated; else 0.
qint64 boundReading(JsonView value);
// Product section bounds: an integer unchanged; anything else turned into text and parsed as an
// integer; else 0.
qint64 strictOrTextReading(JsonView value);
// Bounds and quantities read from stored entries: the text form ("0" when absent) parsed as an
// integer; else 0.
qint64 textReading(JsonView value);
// Totals and quantities: an integer unchanged; a text parsed as an integer; anything else 0.
qint64 countReading(JsonView value);

// A count satisfies a section of minimum `min` and maximum `max` when it is at least `min` and,
// when `max` is above 0, at most `max` (a maximum of 0 sets no upper bound).
bool satisfiesSectionRule(qint64 count, qint64 min, qint64 max);

}  // namespace tavik::pos
