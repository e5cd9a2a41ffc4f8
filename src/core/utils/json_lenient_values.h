#pragma once

// Readers that never fail, for the loosely typed values of the publisher's reference records: a
// value of an unexpected type or a text that does not read gives none.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// The "seed" of a metadata object when it is a non-empty text.
std::optional<QString> seedDepuisMetadata(JsonView value);
// A non-empty ISO 8601 text as that moment in local time.
std::optional<QDateTime> versDate(JsonView value);
// A JSON number, or a text that reads as a decimal number ("5.5").
std::optional<double> versDouble(JsonView value);

}  // namespace tavik
