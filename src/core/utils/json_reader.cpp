/*
 * Turns the members of a JSON object into typed values, on top of a few parsers for dates,
 * instants and numbers held as text. The strict readers look a member up, check its type and throw
 * a JsonReadError naming the key when it does not fit. The optional and fallback readers pass
 * those same strict readers to unlessAbsent, so both share one set of checks. The lenient readers
 * go to the member directly and answer with a fallback or none where a strict one would throw. The
 * parsers themselves report failure by an empty optional, and each reader decides what that means.
 */
#include "core/utils/json_reader.h"

#include "core/utils/decimal_text.h"

#include <charconv>
#include <string>

namespace tavik {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Gives a narrower view of the caller's bytes, empty when they are all blank.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, int count, int& out) {
    // A failed read leaves `pos` and `out` as they were.
    if (pos + static_cast<std::size_t>(count) > s.size()) {
        return false;
    }
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos + static_cast<std::size_t>(i)];
        if (!isDigit(c)) {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    out = v;
    return true;
}

// Callers that ignore the answer use it to step over an optional character.
bool accept(std::string_view s, std::size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Keeps error messages short: only the first 40 bytes of a longer value are shown, followed by
// dots.
std::string quoted(std::string_view value) {
    constexpr std::size_t kMax = 40;
    std::string q = "\"";
    q += value.substr(0, kMax);
    if (value.size() > kMax) {
        q += "...";
    }
    q += '"';
    return q;
}

}  // namespace

// ---- text helpers ----

std::optional<QDateTime> json::parseInstant(std::string_view s) {
    // Reads from left to right, each step moving `pos`. A part that is optional is tried, and
    // `pos` is put back when it does not read; the test for the end of the text then refuses
    // whatever was left over.
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0;
    if (!digits(s, pos, 4, year)) {
        return std::nullopt;
    }
    // A dash after the year makes the second one compulsory: 2024-01-31 and 20240131 are taken,
    // 2024-0131 is not.
    const bool extended = accept(s, pos, '-');
    if (!digits(s, pos, 2, month) || (extended && !accept(s, pos, '-')) || !digits(s, pos, 2, day)) {
        return std::nullopt;
    }
    // Refuses days that the digits allow but the calendar does not, such as 30 February.
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0, msec = 0;
    enum class Zone { Local, Utc, Offset } zone = Zone::Local;
    int offsetSeconds = 0;
    // A date alone skips all this and stands for midnight in local time.
    if (pos < s.size()) {
        if (s[pos] != 'T' && s[pos] != ' ') {
            return std::nullopt;
        }
        ++pos;
        if (!digits(s, pos, 2, hour)) {
            return std::nullopt;
        }
        // Minutes may be absent, as in 10+02, where the sign must still be there for the zone.
        // Going back also restores a colon with no digits after it, so that "10:" is refused at
        // the end.
        const std::size_t beforeMinutes = pos;
        accept(s, pos, ':');
        if (digits(s, pos, 2, minute)) {
            const std::size_t beforeSeconds = pos;
            accept(s, pos, ':');
            if (digits(s, pos, 2, second)) {
                // The separator counts only with a digit behind it; a trailing point is left
                // unread and refuses the text.
                if (pos < s.size() && (s[pos] == '.' || s[pos] == ',') && pos + 1 < s.size() &&
                    isDigit(s[pos + 1])) {
                    ++pos;
                    // Digits past the third add nothing, because the scale has fallen to 0: .1239
                    // gives 100 + 20 + 3 = 123, cut and not rounded. A single digit, .5, gives
                    // 500.
                    int scale = 100;
                    while (pos < s.size() && isDigit(s[pos])) {
                        msec += (s[pos] - '0') * scale;
                        scale /= 10;
                        ++pos;
                    }
                }
            } else {
                pos = beforeSeconds;
            }
        } else {
            pos = beforeMinutes;
        }
        // One space may stand before the zone. When no zone follows, going back leaves that space
        // unread, and the text is refused.
        const std::size_t beforeZone = pos;
        accept(s, pos, ' ');
        if (accept(s, pos, 'Z') || accept(s, pos, 'z')) {
            zone = Zone::Utc;
        } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            const int sign = s[pos] == '-' ? -1 : 1;
            ++pos;
            int oh = 0, om = 0;
            if (!digits(s, pos, 2, oh)) {
                return std::nullopt;
            }
            const std::size_t beforeOffsetMinutes = pos;
            accept(s, pos, ':');
            if (!digits(s, pos, 2, om)) {
                pos = beforeOffsetMinutes;
            }
            if (oh > 23 || om > 59) {
                return std::nullopt;
            }
            zone = Zone::Offset;
            // The sign covers hours and minutes alike: -03:30 gives -(3 * 3600 + 30 * 60) = -12600
            // seconds.
            offsetSeconds = sign * (oh * 3600 + om * 60);
        } else {
            pos = beforeZone;
        }
    }
    if (pos != s.size()) {
        return std::nullopt;
    }
    // Two digits can still exceed the clock; an hour of 24 or a second of 60 is refused here.
    const QTime time(hour, minute, second, msec);
    if (!time.isValid()) {
        return std::nullopt;
    }
    QDateTime result;
    switch (zone) {
        case Zone::Local:
            result = QDateTime(date, time, Qt::LocalTime);
            break;
        case Zone::Utc:
            result = QDateTime(date, time, Qt::UTC);
            break;
        case Zone::Offset:
            result = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds);
            break;
    }
    if (!result.isValid()) {
        return std::nullopt;
    }
    // The result is in UTC whatever zone was written: 10:00 at +02:00 comes back as 08:00.
    return result.toUTC();
}

// `bytes` holds the text while the other overload reads it; the result keeps no view of it.
std::optional<QDateTime> json::parseInstant(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    return parseInstant(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// An invalid instant gives a null string. A valid one is written in UTC with milliseconds, a form
// that parseInstant reads back.
QString json::formatInstant(const QDateTime& instant) {
    return instant.isValid() ? instant.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// Stricter than the date part of parseInstant: both dashes are needed and nothing may follow the
// day, so a date-time is refused.
std::optional<QDate> json::parseDay(std::string_view s) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0;
    if (!digits(s, pos, 4, year) || !accept(s, pos, '-') || !digits(s, pos, 2, month) ||
        !accept(s, pos, '-') || !digits(s, pos, 2, day) || pos != s.size()) {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// With `allowComma`, each comma is taken as a decimal point and not as a thousands separator:
// "1,234" is read as "1.234".
std::optional<double> json::parseDecimal(std::string_view text, bool allowComma) {
    const std::string_view t = trimmed(text);
    QString s = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    if (allowComma) {
        s.replace(u',', u'.');
    }
    return parseDecimalText(s);
}

std::optional<qint64> json::parseInteger(std::string_view text) {
    std::string_view s = trimmed(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Tested after the sign is removed, so that a second sign or a sign alone is refused.
    if (s.empty() || !isDigit(s.front())) {
        return std::nullopt;
    }
    // from_chars takes no plus sign, so only a minus is put back. Reading it together with the
    // digits lets the lowest qint64 through, whose positive counterpart would not fit.
    std::string buf = negative ? "-" : "";
    buf += s;
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    // Digits followed by anything else, as in "5.0", and values out of range both give none.
    if (ec != std::errc() || end != buf.data() + buf.size()) {
        return std::nullopt;
    }
    return value;
}

// The error carries an empty key, as only the caller knows where the value stands.
void json::expectObject(JsonView value) {
    if (!value.isObject()) {
        throw JsonReadError({}, std::string("expected an object, got ") + JsonView::typeName(value.type()));
    }
}

// ---- JsonReader ----

JsonReader::JsonReader(JsonView object) : object_(object) {
    // Checked once here, so the lookups in the methods can count on an object.
    json::expectObject(object);
}

// Does not return, which is why methods such as dateTime can end with a call to it.
void JsonReader::fail(std::string_view key, std::string reason) {
    throw JsonReadError(std::string(key), std::move(reason));
}

void JsonReader::failUnknownWire(std::string_view key, std::string_view wire) {
    fail(key, "unknown value " + quoted(wire));
}

// The lookup shared by the strict readers. Missing and null are told apart from a wrong type, so
// that the error says which of the three was met.
JsonView JsonReader::present(std::string_view key, JsonType expected) const {
    const JsonView v = object_[key];
    const JsonType t = v.type();
    if (t == expected) {
        return v;
    }
    if (t == JsonType::Missing) {
        fail(key, "is missing");
    }
    if (t == JsonType::Null) {
        fail(key, "is null");
    }
    fail(key, std::string("expected ") + JsonView::typeName(expected) + ", got " + JsonView::typeName(t));
}

QString JsonReader::string(std::string_view key) const {
    return present(key, JsonType::String).toString();
}
// Gives a view and not a copy, to be used only while the bytes behind it last.
std::string_view JsonReader::utf8(std::string_view key) const {
    return present(key, JsonType::String).toUtf8();
}
bool JsonReader::boolean(std::string_view key) const {
    return present(key, JsonType::Bool).toBool();
}

qint64 JsonReader::integer(std::string_view key) const {
    const JsonView v = present(key, JsonType::Number);
    // Being a number is not enough: toInt64 can still throw a JsonReadError, so it is called
    // through `nested` together with the key.
    return nested(key, [&] { return v.toInt64(); });
}

double JsonReader::number(std::string_view key) const {
    return present(key, JsonType::Number).toDouble();
}

double JsonReader::numberOrDecimalText(std::string_view key) const {
    const JsonView v = object_[key];
    if (v.isString()) {
        if (const auto d = json::parseDecimal(v.toUtf8())) {
            return *d;
        }
        fail(key, "not a decimal number: " + quoted(v.toUtf8()));
    }
    // Any type other than text ends here, so a missing or null member gets the usual errors.
    return number(key);
}

// A number is taken from its bytes and does not pass through a double here. A text is returned as
// it stands, without a check that it is a decimal.
QString JsonReader::decimalText(std::string_view key) const {
    const JsonView v = object_[key];
    if (v.isNumber()) {
        return QString::fromUtf8(v.toBytes());
    }
    return string(key);
}

QDateTime JsonReader::dateTime(std::string_view key) const {
    const std::string_view text = utf8(key);
    if (const auto dt = json::parseInstant(text)) {
        return *dt;
    }
    fail(key, "not an ISO 8601 date-time: " + quoted(text));
}

QDate JsonReader::date(std::string_view key) const {
    const std::string_view text = utf8(key);
    if (const auto d = json::parseDay(text)) {
        return *d;
    }
    fail(key, "not a yyyy-MM-dd date: " + quoted(text));
}

JsonView JsonReader::object(std::string_view key) const {
    return present(key, JsonType::Object);
}
JsonView JsonReader::array(std::string_view key) const {
    return present(key, JsonType::Array);
}
Json JsonReader::jsonObject(std::string_view key) const {
    return object(key).toJson();
}

// A value that unlessAbsent does hand over meets the strict reader's checks, so a wrong type is
// still an error here and not none. The other opt readers work the same way.
std::optional<QString> JsonReader::optString(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::string);
}
std::optional<bool> JsonReader::optBool(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::boolean);
}
std::optional<qint64> JsonReader::optInteger(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::integer);
}
std::optional<double> JsonReader::optNumber(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::number);
}
std::optional<double> JsonReader::optNumberOrDecimalText(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::numberOrDecimalText);
}
std::optional<QString> JsonReader::optDecimalText(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::decimalText);
}
std::optional<QDateTime> JsonReader::optDateTime(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::dateTime);
}
std::optional<QDate> JsonReader::optDate(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::date);
}
std::optional<Json> JsonReader::optJsonObject(std::string_view key) const {
    return unlessAbsent(key, &JsonReader::jsonObject);
}

// The fallback replaces only the none of unlessAbsent; it does not cover a value of the wrong
// type, which still throws.
QString JsonReader::stringOr(std::string_view key, const QString& fallback) const {
    return unlessAbsent(key, &JsonReader::string).value_or(fallback);
}
bool JsonReader::boolOr(std::string_view key, bool fallback) const {
    return unlessAbsent(key, &JsonReader::boolean).value_or(fallback);
}
qint64 JsonReader::integerOr(std::string_view key, qint64 fallback) const {
    return unlessAbsent(key, &JsonReader::integer).value_or(fallback);
}
double JsonReader::numberOr(std::string_view key, double fallback) const {
    return unlessAbsent(key, &JsonReader::number).value_or(fallback);
}

QStringList JsonReader::stringListOrEmpty(std::string_view key) const {
    return listOrEmpty(key, [](JsonView v) { return v.toString(); });
}

QList<Json> JsonReader::jsonListOrEmpty(std::string_view key) const {
    return listOrEmpty(key, [](JsonView v) { return v.toJson(); });
}

QList<Json> JsonReader::objectListOrEmpty(std::string_view key) const {
    return listOrEmpty(key, [](JsonView v) {
        // Checks the items one by one, where jsonListOrEmpty takes them whatever their type.
        json::expectObject(v);
        return v.toJson();
    });
}

// A missing or null member is no string either, so it gives the fallback without a test of its
// own.
QString JsonReader::lenientString(std::string_view key, const QString& fallback) const {
    const JsonView v = object_[key];
    return v.isString() ? v.toString() : fallback;
}

bool JsonReader::lenientBool(std::string_view key, bool fallback) const {
    const JsonView v = object_[key];
    return v.isBool() ? v.toBool() : fallback;
}

qint64 JsonReader::lenientInteger(std::string_view key, qint64 fallback) const {
    const JsonView v = object_[key];
    if (v.isNumber()) {
        // A number that does not convert to a qint64 makes toInt64 throw; here that means the
        // fallback.
        try {
            return v.toInt64();
        } catch (const JsonReadError&) {
            return fallback;
        }
    }
    // Integers written as text are taken too: " +7 " gives 7, while "5.5" gives the fallback.
    if (v.isString()) {
        return json::parseInteger(v.toUtf8()).value_or(fallback);
    }
    return fallback;
}

double JsonReader::lenientNumber(std::string_view key, double fallback) const {
    const JsonView v = object_[key];
    if (v.isNumber()) {
        return v.toDouble();
    }
    if (v.isString()) {
        // Commas are allowed here, so "5,5" is read as "5.5"; numberOrDecimalText does not ask for
        // this.
        return json::parseDecimal(v.toUtf8(), true).value_or(fallback);
    }
    return fallback;
}

// None stands alike for a missing member, another type and a text that does not read.
std::optional<QDateTime> JsonReader::lenientDateTime(std::string_view key) const {
    const JsonView v = object_[key];
    return v.isString() ? json::parseInstant(v.toUtf8()) : std::nullopt;
}

}  // namespace tavik
