#pragma once

// A date-time as the purchasing records carry it: microseconds kept, and either an instant in UTC
// or a local wall-clock time, as the server's text said (with "Z" or an offset: UTC; without: local).
// A QDateTime holds milliseconds only, and ws_date_text holds UTC only.

#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace tavik {

class PreciseDateTime {
  public:
    PreciseDateTime() = default;
    // `subMilliseconds` (0 to 999) are the microseconds below the millisecond of `moment`. A moment
    // in UTC stays in UTC; any other is held as local time.
    explicit PreciseDateTime(const QDateTime& moment, int subMilliseconds = 0);

    // ISO 8601: a date ("2024-05-01") or a date and a time ("T" or a blank), optional seconds and
    // fraction (up to microseconds; further digits are dropped), optional zone ("Z", "+02:00",
    // "+0200", "+02"). None when the text does not read or names no real moment.
    static std::optional<PreciseDateTime> parse(QStringView text);

    bool isValid() const { return moment_.isValid(); }
    bool isUtc() const { return moment_.timeSpec() == Qt::UTC; }
    // To the millisecond, in UTC or local time.
    const QDateTime& moment() const { return moment_; }
    int subMilliseconds() const { return subMs_; }
    qint64 microsecondsSinceEpoch() const;

    // "2024-05-01T00:00:00.000" for a local time, "...Z" for UTC; six digits of fraction when the
    // microseconds are not zero.
    QString toIso() const;
    // The text form of the records: "2024-05-01 00:00:00.000" then the microseconds' three digits
    // when not zero, then "Z" for UTC.
    QString toText() const;

    // The same instant to the microsecond, and both in UTC or both local.
    friend bool operator==(const PreciseDateTime& a, const PreciseDateTime& b);

  private:
    QDateTime moment_;
    int subMs_ = 0;
};

size_t qHash(const PreciseDateTime& value, size_t seed = 0);

namespace json {
// Required, and optional (missing or null gives none): an ISO 8601 text read as above.
PreciseDateTime preciseDateTime(const JsonReader& reader, std::string_view key);
std::optional<PreciseDateTime> optPreciseDateTime(const JsonReader& reader, std::string_view key);
}  // namespace json

// Written as toIso, none as null.
Json toJson(const std::optional<PreciseDateTime>& value);

}  // namespace tavik
