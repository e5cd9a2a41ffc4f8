#pragma once

// The reading rules of the records, one helper per rule, so that every record reads the same way:
//
//   required   `string`, `integer`...    missing, null or another type fails with JsonReadError
//   optional   `optString`...            missing or null gives nullopt; another type still fails
//   defaulted  `stringOr`, `boolOr`...   missing or null gives the default; another type fails
//   lenient    `lenientInteger`...       never fails: anything unusable gives the default
//
// Integers accept any JSON number and drop the fraction (toward zero). Instants are ISO 8601 text
// read into UTC QDateTime; days are "yyyy-MM-dd". Enumerations travel as wire strings (UPPER_SNAKE)
// listed in a WireName table. Nested records and lists prefix the failing key path
// ("items[2].ligne_id").

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tavik {

// One value of an enumeration and its wire string.
template <typename E>
struct WireName {
    E value;
    std::string_view wire;
};

template <typename E, std::size_t N>
constexpr std::optional<E> enumFromWire(const WireName<E> (&table)[N], std::string_view wire) {
    for (const WireName<E>& w : table) {
        if (w.wire == wire) {
            return w.value;
        }
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
std::optional<E> enumFromWire(const WireName<E> (&table)[N], QStringView wire) {
    for (const WireName<E>& w : table) {
        if (QLatin1StringView(w.wire.data(), static_cast<qsizetype>(w.wire.size())) == wire) {
            return w.value;
        }
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
constexpr std::string_view enumToWire(const WireName<E> (&table)[N], E value) {
    for (const WireName<E>& w : table) {
        if (w.value == value) {
            return w.wire;
        }
    }
    return {};
}

template <typename E, std::size_t N>
QString enumWireText(const WireName<E> (&table)[N], E value) {
    const std::string_view w = enumToWire(table, value);
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

namespace json {

// ISO 8601 as the server and the platform write it: a date alone ("2025-03-05"), or a date and a
// time separated by "T" or a blank, with optional minutes, seconds and fraction (a point or a comma),
// and an optional zone ("Z" or an offset "+02:00", "+0200", "+02"). Without a zone the time is
// local. The result is in UTC; nullopt when the text does not read or names no real moment.
std::optional<QDateTime> parseInstant(std::string_view text);
std::optional<QDateTime> parseInstant(QStringView text);
// UTC with milliseconds: "2025-03-05T08:30:00.000Z"; an empty text for an invalid instant.
QString formatInstant(const QDateTime& instant);

// Exactly "yyyy-MM-dd".
std::optional<QDate> parseDay(std::string_view text);

// A decimal number written as text: optional sign, digits with an optional point (or comma when
// allowed) and exponent, surrounding blanks ignored. No infinity, no NaN.
std::optional<double> parseDecimal(std::string_view text, bool allowComma = false);
// A decimal integer written as text: optional sign and digits, surrounding blanks ignored.
std::optional<qint64> parseInteger(std::string_view text);

// Each element of a JSON array read by `fromJson`; fails unless `array` is an array.
template <typename F>
auto readList(JsonView array, F&& fromJson) -> QList<std::decay_t<std::invoke_result_t<F&, JsonView>>>;

// A record from JSON text (parse, then T::fromJson); throws JsonParseError or JsonReadError.
template <typename T>
T decode(QByteArrayView utf8);
// A list of records from JSON text holding an array.
template <typename T>
QList<T> decodeList(QByteArrayView utf8);

// Throws unless `value` is an object; the readers start with it.
void expectObject(JsonView value);

}  // namespace json

class JsonReader {
  public:
    // Fails with JsonReadError unless `object` is a JSON object.
    explicit JsonReader(JsonView object);

    JsonView json() const { return object_; }
    JsonView operator[](std::string_view key) const { return object_[key]; }

    // ---- required ----
    QString string(std::string_view key) const;
    bool boolean(std::string_view key) const;
    qint64 integer(std::string_view key) const;
    double number(std::string_view key) const;
    // A JSON number, or a decimal number written as text ("12.50").
    double numberOrDecimalText(std::string_view key) const;
    // Decimal text kept as written; a JSON number is turned into its shortest text.
    QString decimalText(std::string_view key) const;
    QDateTime dateTime(std::string_view key) const;
    QDate date(std::string_view key) const;
    JsonView object(std::string_view key) const;
    JsonView array(std::string_view key) const;
    // A copy of an object value kept as it came (maps the records never look into).
    Json jsonObject(std::string_view key) const;
    // The UTF-8 bytes of a string value, valid as long as the document.
    std::string_view utf8(std::string_view key) const;

    // An unknown wire string fails.
    template <typename E, std::size_t N>
    E enumValue(std::string_view key, const WireName<E> (&table)[N]) const {
        return toEnum(key, utf8(key), table);
    }
    // An unknown wire string gives `fallback`; missing or null still fails.
    template <typename E, std::size_t N>
    E enumValue(std::string_view key, const WireName<E> (&table)[N], E fallback) const {
        return enumFromWire(table, utf8(key)).value_or(fallback);
    }

    template <typename F>
    auto record(std::string_view key, F&& fromJson) const
        -> std::decay_t<std::invoke_result_t<F&, JsonView>> {
        const JsonView v = object(key);
        return nested(key, [&] { return fromJson(v); });
    }
    // Must be an array; each element read by `fromJson`.
    template <typename F>
    auto list(std::string_view key, F&& fromJson) const {
        const JsonView v = array(key);
        return nested(key, [&] { return json::readList(v, fromJson); });
    }

    // ---- optional: missing or null gives nullopt ----
    std::optional<QString> optString(std::string_view key) const;
    std::optional<bool> optBool(std::string_view key) const;
    std::optional<qint64> optInteger(std::string_view key) const;
    std::optional<double> optNumber(std::string_view key) const;
    std::optional<double> optNumberOrDecimalText(std::string_view key) const;
    std::optional<QString> optDecimalText(std::string_view key) const;
    std::optional<QDateTime> optDateTime(std::string_view key) const;
    std::optional<QDate> optDate(std::string_view key) const;
    std::optional<Json> optJsonObject(std::string_view key) const;

    template <typename E, std::size_t N>
    std::optional<E> optEnum(std::string_view key, const WireName<E> (&table)[N]) const {
        if (isAbsent(key)) {
            return std::nullopt;
        }
        return enumValue(key, table);
    }
    template <typename E, std::size_t N>
    std::optional<E> optEnum(std::string_view key, const WireName<E> (&table)[N], E fallback) const {
        if (isAbsent(key)) {
            return std::nullopt;
        }
        return enumValue(key, table, fallback);
    }
    template <typename F>
    auto optRecord(std::string_view key, F&& fromJson) const
        -> std::optional<std::decay_t<std::invoke_result_t<F&, JsonView>>> {
        if (isAbsent(key)) {
            return std::nullopt;
        }
        return record(key, std::forward<F>(fromJson));
    }

    // ---- defaulted: missing or null gives the default ----
    QString stringOr(std::string_view key, const QString& fallback = {}) const;
    bool boolOr(std::string_view key, bool fallback) const;
    qint64 integerOr(std::string_view key, qint64 fallback) const;
    double numberOr(std::string_view key, double fallback) const;
    // Missing or null gives an empty list; every element must be a string.
    QStringList stringListOrEmpty(std::string_view key) const;
    // Missing or null gives an empty list; elements kept as they came, whatever their type.
    QList<Json> jsonListOrEmpty(std::string_view key) const;
    // Missing or null gives an empty list; every element must be an object, kept as it came.
    QList<Json> objectListOrEmpty(std::string_view key) const;
    template <typename F>
    auto listOrEmpty(std::string_view key, F&& fromJson) const
        -> QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> {
        if (isAbsent(key)) {
            return {};
        }
        return list(key, std::forward<F>(fromJson));
    }

    // ---- lenient: never fails ----
    QString lenientString(std::string_view key, const QString& fallback = {}) const;
    bool lenientBool(std::string_view key, bool fallback = false) const;
    // A number (truncated) or an integer written as text.
    qint64 lenientInteger(std::string_view key, qint64 fallback = 0) const;
    // A number, or a decimal written as text with a point or a comma.
    double lenientNumber(std::string_view key, double fallback = 0.0) const;
    // ISO 8601 text; nullopt for anything else.
    std::optional<QDateTime> lenientDateTime(std::string_view key) const;

    bool isAbsent(std::string_view key) const { return object_[key].isAbsent(); }

  private:
    [[noreturn]] static void fail(std::string_view key, std::string reason);
    [[noreturn]] static void failUnknownWire(std::string_view key, std::string_view wire);
    JsonView present(std::string_view key, JsonType expected) const;

    template <typename E, std::size_t N>
    static E toEnum(std::string_view key, std::string_view wire, const WireName<E> (&table)[N]) {
        if (const auto v = enumFromWire(table, wire)) {
            return *v;
        }
        failUnknownWire(key, wire);
    }

    template <typename T>
    std::optional<T> unlessAbsent(std::string_view key, T (JsonReader::*read)(std::string_view) const) const {
        if (isAbsent(key)) {
            return std::nullopt;
        }
        return (this->*read)(key);
    }

    template <typename G>
    static auto nested(std::string_view key, G&& read) -> decltype(read()) {
        try {
            return read();
        } catch (JsonReadError& e) {
            e.prependKey(key);
            throw;
        }
    }

    JsonView object_;
};

// ---- templates ----

template <typename F>
auto json::readList(JsonView array, F&& fromJson) -> QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> {
    if (!array.isArray()) {
        throw JsonReadError({}, std::string("expected an array, got ") + JsonView::typeName(array.type()));
    }
    QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> result;
    const qsizetype n = array.size();
    result.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        try {
            result.append(fromJson(array.at(i)));
        } catch (JsonReadError& e) {
            e.prependIndex(i);
            throw;
        }
    }
    return result;
}

template <typename T>
T json::decode(QByteArrayView utf8) {
    return T::fromJson(Json::parse(utf8));
}

template <typename T>
QList<T> json::decodeList(QByteArrayView utf8) {
    return readList(Json::parse(utf8), &T::fromJson);
}

}  // namespace tavik
