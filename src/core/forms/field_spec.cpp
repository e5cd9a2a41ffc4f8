#include "core/forms/field_spec.h"

#include "core/utils/decimal_text.h"

#include <cmath>

namespace tavik {

namespace {

std::optional<qint64> wholeOf(const QString& text) {
    const std::optional<double> value = parseTypedDecimal(text);
    if (!value || *value != std::floor(*value) || std::abs(*value) >= 1e15) {
        return std::nullopt;
    }
    return qint64(*value);
}

}  // namespace

void writeAsTyped(Json& body, std::string_view key, const QString& text) {
    body.set(key, text);
}

void writeTrimmed(Json& body, std::string_view key, const QString& text) {
    body.set(key, text.trimmed());
}

void writeTrimmedWhenPresent(Json& body, std::string_view key, const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        body.set(key, trimmed);
    }
}

void writeTrimmedOrNull(Json& body, std::string_view key, const QString& text) {
    const QString trimmed = text.trimmed();
    body.set(key, trimmed.isEmpty() ? Json() : Json(trimmed));
}

FieldWriter writeTrimmedOr(QString fallback) {
    return [fallback = std::move(fallback)](Json& body, std::string_view key, const QString& text) {
        const QString trimmed = text.trimmed();
        body.set(key, trimmed.isEmpty() ? fallback : trimmed);
    };
}

void writeDecimalWhenPresent(Json& body, std::string_view key, const QString& text) {
    if (const std::optional<double> value = parseTypedDecimal(text)) {
        body.set(key, *value);
    }
}

void writeWholeWhenPresent(Json& body, std::string_view key, const QString& text) {
    if (const std::optional<qint64> value = wholeOf(text)) {
        body.set(key, *value);
    }
}

FieldWriter writeWholeOr(qint64 fallback) {
    return [fallback](Json& body, std::string_view key, const QString& text) {
        body.set(key, wholeOf(text).value_or(fallback));
    };
}

}  // namespace tavik
