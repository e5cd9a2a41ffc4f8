#pragma once

// Server instants kept as text: UTC ISO 8601 with three digits of milliseconds, six when the
// instant has microseconds ("2024-05-03T18:42:07.250Z", "...07.250123Z"). The live stores order
// runs and requests by comparing these texts; a record sends its version back with its digits.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// An instant given as milliseconds since the epoch (an integer) or as an ISO 8601 text, read as
// UTC when it names no offset. None for anything else.
std::optional<QDateTime> parseWsDate(JsonView value);

// parseWsDate of the value, written as above; microseconds come from the digits of a text's
// fraction (a QDateTime holds milliseconds only). None when it does not read.
std::optional<QString> wsDateText(JsonView value);

// An instant written as above; `microseconds` (0 to 999) are the digits below the millisecond.
QString formatWsDate(const QDateTime& instant, int microseconds = 0);

// Orders two texts written as above by their instants: as texts, except that a text without
// microseconds counts as ending in "000" (so ".123Z" comes before ".123456Z"). Other texts, the
// empty one included, compare as texts.
bool wsDateTextLess(const QString& a, const QString& b);

}  // namespace tavik
