#include "features/staff/pos/utils/pos_json.h"

#include "core/printing/ticket_values.h"
#include "core/utils/json_reader.h"

#include <cmath>
#include <limits>

namespace tavik::pos {

namespace {

qint64 posClampedRound(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double r = std::round(value);
    if (r >= 9.2e18) {
        return std::numeric_limits<qint64>::max();
    }
    if (r <= -9.2e18) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(r);
}

}  // namespace

Json asMap(JsonView value) {
    return value.isObject() ? value.toJson() : Json::object();
}

Json asList(JsonView value) {
    return value.isArray() ? value.toJson() : Json::array();
}

qint64 toInt(JsonView value) {
    if (value.isNumber()) {
        if (value.isInteger()) {
            try {
                return value.toInt64();
            } catch (const JsonReadError&) {
                return 0;  // beyond 64 bits: unreadable, like any other bad value
            }
        }
        return posClampedRound(value.toDouble());
    }
    if (value.isString()) {
        return json::parseInteger(value.toUtf8()).value_or(0);
    }
    return 0;
}

double toDouble(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    if (value.isString()) {
        return json::parseDecimal(value.toUtf8()).value_or(0.0);
    }
    return 0.0;
}

QString asText(JsonView value) {
    // The print payloads read values as text by the same rule.
    return ticketText(value);
}

QString normText(JsonView value) {
    return asText(value).trimmed();
}

bool textEquals(JsonView value, const QString& text) {
    if (value.isString()) {
        return value.toString() == text;
    }
    if (value.isAbsent()) {
        return false;
    }
    return asText(value) == text;
}

Json replaceAt(JsonView list, qsizetype index, Json value) {
    Json out = Json::array();
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n; ++i) {
        out.append(i == index ? std::move(value) : list.at(i).toJson());
    }
    return out;
}

Json removeAt(JsonView list, qsizetype index) {
    Json out = Json::array();
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i != index) {
            out.append(list.at(i).toJson());
        }
    }
    return out;
}

Json insertAt(JsonView list, qsizetype index, Json value) {
    Json out = Json::array();
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i == index) {
            out.append(std::move(value));
        }
        out.append(list.at(i).toJson());
    }
    if (index >= n) {
        out.append(std::move(value));
    }
    return out;
}

}  // namespace tavik::pos
