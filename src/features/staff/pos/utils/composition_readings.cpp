#include "features/staff/pos/utils/composition_readings.h"

#include "core/utils/json_reader.h"
#include "features/staff/pos/utils/pos_json.h"

#include <cmath>

namespace tavik::pos {

namespace {

std::optional<qint64> integerText(const QString& text) {
    return json::parseInteger(text.toStdString());
}

qint64 truncatedOrZero(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) {
        return 0;
    }
    return static_cast<qint64>(std::trunc(value));
}

// An integer beyond 64 bits counts as unreadable.
qint64 wholeNumber(JsonView value) {
    try {
        return value.toInt64();
    } catch (const JsonReadError&) {
        return 0;
    }
}

}  // namespace

qint64 boundReading(JsonView value) {
    if (value.isNumber()) {
        return value.isInteger() ? wholeNumber(value) : truncatedOrZero(value.toDouble());
    }
    const QString text = asText(value);
    if (const auto n = integerText(text)) {
        return *n;
    }
    if (const auto d = json::parseDecimal(text.toStdString())) {
        return truncatedOrZero(*d);
    }
    return 0;
}

qint64 strictOrTextReading(JsonView value) {
    if (value.isNumber() && value.isInteger()) {
        return wholeNumber(value);
    }
    return integerText(asText(value)).value_or(0);
}

qint64 textReading(JsonView value) {
    return value.isAbsent() ? 0 : integerText(asText(value)).value_or(0);
}

qint64 countReading(JsonView value) {
    if (value.isNumber() && value.isInteger()) {
        return wholeNumber(value);
    }
    if (value.isString()) {
        return integerText(value.toString()).value_or(0);
    }
    return 0;
}

bool satisfiesSectionRule(qint64 count, qint64 min, qint64 max) {
    return count >= min && (max <= 0 || count <= max);
}

}  // namespace tavik::pos
