/*
 * Compares, hashes and prints the doubles and JSON trees found in server records, and assembles
 * the text of a whole record. The JSON functions recurse through arrays and objects and hand
 * numbers to the double functions, so a number in a map follows the same rules as a double field.
 * Each hash function mirrors its equality function: what sameDouble or sameJson calls equal must
 * hash alike.
 */
#include "core/models/value_record.h"

#include "core/api/interceptors/log_redaction.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tavik::values {

bool sameDouble(double a, double b) {
    // The first test makes 0.0 equal -0.0, whose bits differ; the second makes a NaN equal itself,
    // which == never does.
    return a == b || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

size_t hashDouble(double value) {
    if (value == 0.0) {
        return ::qHash(0.0);  // -0.0 hashes as 0.0, which it equals
    }
    // Apart from the zeros handled above, doubles that sameDouble accepts have identical bits, so
    // hashing the bits keeps equal values on equal hashes.
    return ::qHash(std::bit_cast<std::uint64_t>(value));
}

QString doubleText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    if (value == 0.0) {
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    }
    // The shortest digits that read back as the same double, with their exponent.
    char buffer[64];
    // 1234.5 becomes "1.2345e+03": the mantissa gives the digits 12345 and the exponent is 3. The
    // branches below only place the point among those digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    const int exponent = std::stoi(scientific.substr(e + 1));
    const bool negative = mantissa.front() == '-';
    if (negative) {
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    const double magnitude = std::fabs(value);
    std::string out;
    // Very large or small values keep an exponent, rebuilt without padding zeros: 1.5e-07 from
    // to_chars ends as 1.5e-7, and 1e21 as 1e+21.
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.' + digits.substr(1);
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        // For 0.00015 the digits are 15 and the exponent is -4, so three zeros go between the
        // point and the digits.
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        // Counts the digits before the point. For 100 it is 3 while digits is just "1", so two
        // zeros and ".0" are added; for 1234.5 it is 4, which splits 12345 into 1234 and 5.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out = digits + std::string(whole - digits.size(), '0') + ".0";
        } else {
            out = digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    }
    return QString::fromLatin1((negative ? "-" : "") + out);
}

bool sameJson(JsonView a, JsonView b) {
    // A missing value and an explicit null have different types, so they are unequal here although
    // hashJson gives both the same hash, which is allowed.
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
        case JsonType::Missing:
        case JsonType::Null:
            return true;
        case JsonType::Bool:
            return a.toBool() == b.toBool();
        case JsonType::Number:
            return sameDouble(a.toDouble(), b.toDouble());
        case JsonType::String:
            return a.toUtf8() == b.toUtf8();
        case JsonType::Array:
            if (a.size() != b.size()) {
                return false;
            }
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (!sameJson(a.at(i), b.at(i))) {
                    return false;
                }
            }
            return true;
        case JsonType::Object:
            if (a.size() != b.size()) {
                return false;
            }
            for (qsizetype i = 0; i < a.size(); ++i) {
                const std::string_view key = a.keyUtf8At(i);
                // Looking each key up in b, after the size check, makes the order of entries
                // irrelevant.
                if (!b.contains(key) || !sameJson(a.valueAt(i), b[key])) {
                    return false;
                }
            }
            return true;
    }
    return false;
}

size_t hashJson(JsonView value) {
    switch (value.type()) {
        case JsonType::Missing:
        case JsonType::Null:
            // The same value hashOf gives an empty optional.
            return 0x9e3779b9u;
        case JsonType::Bool:
            return ::qHash(value.toBool());
        case JsonType::Number:
            return hashDouble(value.toDouble());
        case JsonType::String: {
            const std::string_view text = value.toUtf8();
            return ::qHash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
        }
        case JsonType::Array: {
            // The size takes part in the seed, and combineHash depends on order, so moving
            // elements normally changes the hash.
            size_t h = 0x51ed27u + static_cast<size_t>(value.size());
            for (qsizetype i = 0; i < value.size(); ++i) {
                h = combineHash(h, hashJson(value.at(i)));
            }
            return h;
        }
        case JsonType::Object: {
            // A sum of the entries' hashes: the same whatever their order.
            size_t h = 0x7f4a7c15u + static_cast<size_t>(value.size());
            for (qsizetype i = 0; i < value.size(); ++i) {
                const std::string_view key = value.keyUtf8At(i);
                h += combineHash(::qHash(QByteArrayView(key.data(), static_cast<qsizetype>(key.size()))),
                                 hashJson(value.valueAt(i)));
            }
            return h;
        }
    }
    return 0;
}

QString jsonText(JsonView value) {
    switch (value.type()) {
        case JsonType::Missing:
        case JsonType::Null:
            return QStringLiteral("null");
        case JsonType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case JsonType::Number:
            // An integer prints its own JSON text: doubleText would turn 5 into 5.0 and could lose
            // digits beyond 2^53.
            return value.isInteger() ? QString::fromUtf8(value.toBytes()) : doubleText(value.toDouble());
        case JsonType::String:
            return value.toString();
        case JsonType::Array: {
            QStringList parts;
            for (qsizetype i = 0; i < value.size(); ++i) {
                parts.append(jsonText(value.at(i)));
            }
            return u'[' + parts.join(QStringLiteral(", ")) + u']';
        }
        case JsonType::Object: {
            QStringList parts;
            for (qsizetype i = 0; i < value.size(); ++i) {
                const QString key = value.keyAt(i);
                const JsonView entry = value.valueAt(i);
                // The check sees both key and value and comes before the recursion, so a masked
                // entry's nested content is never turned into text.
                parts.append(key + QStringLiteral(": ") +
                             (log_redaction::masks(key, entry) ? QString::fromLatin1(log_redaction::kMask)
                                                               : jsonText(entry)));
            }
            return u'{' + parts.join(QStringLiteral(", ")) + u'}';
        }
    }
    return {};
}

bool masksField(QStringView fieldName) {
    return log_redaction::isSecretKey(fieldName);
}

QStringList splitFieldNames(const char* names) {
    QStringList out;
    // The names come from a stringised macro list, which keeps a space after each comma;
    // untrimmed, a name would miss the secret-key check and print with a double space.
    for (const QString& part : QString::fromLatin1(names).split(u',')) {
        out.append(part.trimmed());
    }
    return out;
}

RecordText::RecordText(QStringView type, const QStringList& names)
    : names_(names), out_(type.toString() + u'(') {}

void RecordText::add(const QString& fieldText) {
    // Fields are matched to names by position alone, so add must be called in list order and at
    // most once per name.
    const QString& name = names_.at(index_);
    if (index_ > 0) {
        out_ += QStringLiteral(", ");
    }
    out_ += name + QStringLiteral(": ");
    // An absent secret still prints null, which shows that it was not set without revealing
    // anything when it is.
    out_ += masksField(name) && fieldText != QLatin1String("null") ? QStringLiteral("***") : fieldText;
    ++index_;
}

QString RecordText::finish() {
    return out_ + u')';
}

}  // namespace tavik::values
