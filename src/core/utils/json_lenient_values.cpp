/*
 * Reads single JSON values without throwing on an unexpected type: a missing, null or mistyped
 * value gives nullopt, so callers need no type test first.
 */
#include "core/utils/json_lenient_values.h"

#include "core/utils/json_reader.h"

namespace tavik {

std::optional<QString> seedDepuisMetadata(JsonView value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const JsonView seed = value["seed"];
    if (!seed.isString()) {
        return std::nullopt;
    }
    QString text = seed.toString();
    // An empty seed counts as no seed at all.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<QDateTime> versDate(JsonView value) {
    if (!value.isString() || value.toUtf8().empty()) {
        return std::nullopt;
    }
    const std::optional<QDateTime> instant = json::parseInstant(value.toUtf8());
    if (!instant) {
        return std::nullopt;
    }
    // The same instant, expressed in the machine's time zone.
    return instant->toLocalTime();
}

std::optional<double> versDouble(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    // Accepts a number sent as text; text `parseDecimal` cannot read gives none.
    if (value.isString()) {
        return json::parseDecimal(value.toUtf8());
    }
    return std::nullopt;
}

}  // namespace tavik
