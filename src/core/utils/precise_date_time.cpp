/*
 * Reads ISO 8601 text into a moment of millisecond precision plus a remainder of 0 to 999
 * microseconds, and writes it back as text or JSON. parse does the checking and hands the two
 * parts to the constructor; the JSON readers go through parse, and both text forms come from
 * toIso. A value is held either in UTC or in local time, and that choice decides the trailing Z,
 * takes part in equality and survives a round trip through text.
 */
#include "core/utils/precise_date_time.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <algorithm>

namespace tavik {

namespace {

// Groups 1 to 3 hold the date, 4 to 6 the time, 7 the digits of the fraction and 8 the zone. The
// pattern checks the shape only: month 13 matches here and is refused later through QDate.
const QRegularExpression& isoPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    return pattern;
}

QString pad(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

PreciseDateTime::PreciseDateTime(const QDateTime& moment, int subMilliseconds)
    : moment_(moment.timeSpec() == Qt::UTC ? moment : moment.toLocalTime()),
      subMs_(std::clamp(subMilliseconds, 0, 999)) {
    if (!moment_.isValid()) {
        subMs_ = 0;
    }
}

std::optional<PreciseDateTime> PreciseDateTime::parse(QStringView text) {
    const QRegularExpressionMatch m = isoPattern().match(text.trimmed().toString());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate day(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    const int hours = m.capturedView(4).isEmpty() ? 0 : m.capturedView(4).toInt();
    const int minutes = m.capturedView(5).isEmpty() ? 0 : m.capturedView(5).toInt();
    const int seconds = m.capturedView(6).isEmpty() ? 0 : m.capturedView(6).toInt();
    // Padding on the right keeps the place value: "5" becomes "500000", thus 500 ms, and "1234567"
    // is cut to "123456", thus 123 ms with 456 left for the remainder.
    QString fraction = m.captured(7).left(6);
    fraction = fraction.leftJustified(6, QLatin1Char('0'));
    const int micros = fraction.toInt();
    const QTime time(hours, minutes, seconds, micros / 1000);
    if (!day.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const QStringView zone = m.capturedView(8);
    QDateTime moment;
    if (zone.isEmpty()) {
        moment = QDateTime(day, time, Qt::LocalTime);
        // A wall-clock time skipped by a change to summer time names no real moment.
        if (!moment.isValid() || moment.time() != time) {
            return std::nullopt;
        }
    } else if (zone.compare(u"Z", Qt::CaseInsensitive) == 0) {
        moment = QDateTime(day, time, Qt::UTC);
    } else {
        const int sign = zone.front() == u'-' ? -1 : 1;
        const QStringView digits = zone.mid(1);
        const int offsetHours = digits.left(2).toInt();
        // For "-03:30" the hours are 3 and rest is ":30", whose last two characters are the
        // minutes, giving an offset of -12600 seconds.
        const QStringView rest = digits.mid(2);
        const int offsetMinutes = rest.isEmpty() ? 0 : rest.right(2).toInt();
        if (offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        // The offset is used up here and not kept: 2024-05-01T00:00+02:00 becomes 22:00 UTC on 30
        // April.
        moment =
            QDateTime(day, time, Qt::OffsetFromUTC, sign * (offsetHours * 3600 + offsetMinutes * 60)).toUTC();
    }
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return PreciseDateTime(moment, micros % 1000);
}

// The remainder is added upward before 1970 too: 1 ms before the epoch with a remainder of 250
// gives -750.
qint64 PreciseDateTime::microsecondsSinceEpoch() const {
    return moment_.toMSecsSinceEpoch() * 1000 + subMs_;
}

QString PreciseDateTime::toIso() const {
    if (!isValid()) {
        return {};
    }
    const QDate d = moment_.date();
    const QTime t = moment_.time();
    QString out = pad(d.year(), 4) + u'-' + pad(d.month(), 2) + u'-' + pad(d.day(), 2) + u'T' +
                  pad(t.hour(), 2) + u':' + pad(t.minute(), 2) + u':' + pad(t.second(), 2) + u'.' +
                  pad(t.msec(), 3);
    if (subMs_ != 0) {
        out += pad(subMs_, 3);
    }
    if (isUtc()) {
        out += u'Z';
    }
    return out;
}

QString PreciseDateTime::toText() const {
    if (!isValid()) {
        return QStringLiteral("null");
    }
    QString out = toIso();
    // Position 10 is the T only while the year fills exactly four characters.
    out[10] = u' ';
    return out;
}

bool operator==(const PreciseDateTime& a, const PreciseDateTime& b) {
    if (!a.isValid() || !b.isValid()) {
        // Two invalid values are equal to each other, and an invalid one never equals a valid one.
        return a.isValid() == b.isValid();
    }
    return a.isUtc() == b.isUtc() && a.microsecondsSinceEpoch() == b.microsecondsSinceEpoch();
}

size_t qHash(const PreciseDateTime& value, size_t seed) {
    return qHashMulti(seed, value.isUtc(), value.isValid() ? value.microsecondsSinceEpoch() : 0);
}

namespace json {

PreciseDateTime preciseDateTime(const JsonReader& reader, std::string_view key) {
    const QString text = reader.string(key);
    if (const auto value = PreciseDateTime::parse(text)) {
        return *value;
    }
    throw JsonReadError(std::string(key), "not an ISO 8601 date-time: \"" + text.toStdString() + '"');
}

// Only an absent key gives none; a text that is present but unreadable still throws JsonReadError
// from preciseDateTime.
std::optional<PreciseDateTime> optPreciseDateTime(const JsonReader& reader, std::string_view key) {
    if (reader.isAbsent(key)) {
        return std::nullopt;
    }
    return preciseDateTime(reader, key);
}

}  // namespace json

Json toJson(const std::optional<PreciseDateTime>& value) {
    if (!value || !value->isValid()) {
        return Json();
    }
    return Json(value->toIso());
}

}  // namespace tavik
