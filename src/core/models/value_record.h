#pragma once

// Value semantics of the records read from the server, written once: equality, hash and text form
// field by field in declared order, deep through lists, maps and nested records.
//
//   struct DoublonEinvoiceRef {
//       QString id;
//       QString statut;
//       TAVIK_VALUE_RECORD(DoublonEinvoiceRef, id, statut)
//   };
//
// gives operator==, hashCode(), qHash and toString() ("DoublonEinvoiceRef(id: e1, statut: IGNOREE)").
// Doubles are equal when numerically equal (0.0 == -0.0) or of the same bits (a NaN equals the
// same NaN); date-times by PreciseDateTime's equality; absent equals absent only; a map (a JSON
// object) equals one with the same entries in any order. Values print as the server's texts do:
// texts bare, absent as "null", doubles in their shortest form with ".0" for whole values, lists
// as "[a, b]", maps as "{k: v}". A field whose name says it holds an access link or a secret
// (consentUrl, downloadUrl, a token...) prints masked.

#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tavik::values {

// ---- doubles ----
bool sameDouble(double a, double b);
size_t hashDouble(double value);
// The shortest text that reads back as the same number; ".0" after a whole value; exponent form
// ("1e+21", "1.5e-7") from 1e21 up and below 1e-6; "NaN", "Infinity", "-Infinity".
QString doubleText(double value);

// ---- JSON values (maps, and the values inside them) ----
bool sameJson(JsonView a, JsonView b);
size_t hashJson(JsonView value);
QString jsonText(JsonView value);

inline size_t combineHash(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

// Whether the field of that name prints masked.
bool masksField(QStringView fieldName);
// "id, statut" to ["id", "statut"].
QStringList splitFieldNames(const char* names);

template <class T>
concept ValueRecord = requires(const T& r) {
    { r.hashCode() } -> std::convertible_to<size_t>;
    { r.toString() } -> std::convertible_to<QString>;
};

template <class T>
concept TextEnum = std::is_enum_v<T> && requires(T e) {
    { toString(e) } -> std::convertible_to<QString>;
};

template <class T>
bool same(const T& a, const T& b);
template <class T>
size_t hashOf(const T& value);
template <class T>
QString textOf(const T& value);

template <class T>
bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double>) {
        return sameDouble(a, b);
    } else if constexpr (std::is_same_v<T, Json>) {
        return sameJson(a, b);
    } else if constexpr (requires {
                             a.has_value();
                             *a;
                         }) {
        if (a.has_value() != b.has_value()) {
            return false;
        }
        return !a.has_value() || same(*a, *b);
    } else if constexpr (requires {
                             a.size();
                             a.at(0);
                             typename T::value_type;
                         } &&
                         !std::is_same_v<T, QString>) {
        if (a.size() != b.size()) {
            return false;
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!same(a.at(i), b.at(i))) {
                return false;
            }
        }
        return true;
    } else {
        return a == b;
    }
}

template <class T>
size_t hashOf(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
        return hashDouble(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return hashJson(value);
    } else if constexpr (ValueRecord<T>) {
        return value.hashCode();
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value.has_value() ? hashOf(*value) : size_t(0x9e3779b9u);
    } else if constexpr (requires {
                             value.size();
                             value.at(0);
                             typename T::value_type;
                         } &&
                         !std::is_same_v<T, QString>) {
        size_t h = 0x51ed27u + static_cast<size_t>(value.size());
        for (const auto& element : value) {
            h = combineHash(h, hashOf(element));
        }
        return h;
    } else if constexpr (std::is_enum_v<T>) {
        return ::qHash(static_cast<std::underlying_type_t<T>>(value));
    } else {
        using ::qHash;
        return qHash(value);
    }
}

template <class T>
QString textOf(const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_same_v<T, double>) {
        return doubleText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_same_v<T, PreciseDateTime>) {
        return value.toText();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return value.toString(Qt::ISODateWithMs);
    } else if constexpr (std::is_same_v<T, Json>) {
        return jsonText(value);
    } else if constexpr (ValueRecord<T>) {
        return value.toString();
    } else if constexpr (TextEnum<T>) {
        return toString(value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value.has_value() ? textOf(*value) : QStringLiteral("null");
    } else {
        QStringList parts;
        for (const auto& element : value) {
            parts.append(textOf(element));
        }
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
}

template <class... F>
bool sameFields(const std::tuple<const F&...>& a, const std::tuple<const F&...>& b) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (same(std::get<I>(a), std::get<I>(b)) && ...);
    }
    (std::index_sequence_for<F...>{});
}

template <class... F>
size_t hashFields(QStringView type, const std::tuple<const F&...>& fields) {
    size_t h = ::qHash(type);
    std::apply([&h](const auto&... field) { ((h = combineHash(h, hashOf(field))), ...); }, fields);
    return h;
}

template <class... F>
QString textFields(QStringView type, const QStringList& names, const std::tuple<const F&...>& fields) {
    QString out = type.toString() + u'(';
    qsizetype index = 0;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const QString& name = names.at(index);
                    if (index > 0) {
                        out += QStringLiteral(", ");
                    }
                    out += name + QStringLiteral(": ");
                    const QString text = textOf(field);
                    out += masksField(name) && text != QLatin1String("null") ? QStringLiteral("***") : text;
                    ++index;
                }(),
                ...);
        },
        fields);
    return out + u')';
}

}  // namespace tavik::values

// The field list may itself be a macro: it is expanded before its names are read.
#define TAVIK_VALUE_RECORD(Type, ...) TAVIK_VALUE_RECORD_FIELDS(Type, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_FIELDS(Type, ...)                                             \
    auto fields() const {                                                                \
        return std::tie(__VA_ARGS__);                                                    \
    }                                                                                    \
    static QStringView typeName() {                                                      \
        return u"" #Type;                                                                \
    }                                                                                    \
    static const QStringList& fieldNames() {                                             \
        static const QStringList names = ::tavik::values::splitFieldNames(#__VA_ARGS__); \
        return names;                                                                    \
    }                                                                                    \
    friend bool operator==(const Type& a, const Type& b) {                               \
        return &a == &b || ::tavik::values::sameFields(a.fields(), b.fields());          \
    }                                                                                    \
    size_t hashCode() const {                                                            \
        return ::tavik::values::hashFields(typeName(), fields());                        \
    }                                                                                    \
    friend size_t qHash(const Type& record, size_t seed = 0) {                           \
        return record.hashCode() ^ seed;                                                 \
    }                                                                                    \
    QString toString() const {                                                           \
        return ::tavik::values::textFields(typeName(), fieldNames(), fields());          \
    }
