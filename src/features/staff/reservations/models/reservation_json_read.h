#pragma once

// The integer reads shared by the booking records: any JSON number, its fraction dropped.

#include "core/utils/json_reader.h"

#include <optional>
#include <string_view>

namespace tavik::reservations {

inline int requiredInt(const JsonReader& reader, std::string_view key) {
    return static_cast<int>(reader.integer(key));
}

inline std::optional<int> optionalInt(const JsonReader& reader, std::string_view key) {
    const std::optional<qint64> value = reader.optInteger(key);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace tavik::reservations
