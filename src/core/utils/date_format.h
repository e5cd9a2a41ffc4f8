#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// Dates, times and durations written the French way, and the date texts requests carry. Hours
// use the 24-hour clock with "h" between hours and minutes (14h05). None of these raises: a text
// that cannot be read comes back unchanged or through the fallback each function names.

// An ISO 8601 moment read by the shared rule (json::parseInstant): a date alone (2025-03-05), or
// a date and a time separated by "T" or a blank, with optional minutes, seconds and fraction, and
// an optional zone ("Z" or an offset such as +02:00). With a zone the text is an absolute moment;
// without one it is local wall-clock time. The result is in the device's local time; nothing when
// the text is not such a moment or names an impossible date or time.
std::optional<QDateTime> parseIsoMoment(const QString& text);

// "Aujourd'hui, 09h05", "Hier, 18h30" (decided by local calendar dates), otherwise the day, the
// month's abbreviation and the year ("5 janv. 2025"), also for future dates. A day without a time
// (a date alone, or exactly midnight) reads "Aujourd'hui", "Hier". The text unchanged when it is
// not an ISO moment. After a preposition ("Créée le ", "Achat du ") a day is written in figures
// (formatFRDateHourMin): "le Aujourd'hui" does not read.
QString formatSmartDateFr(const QString& iso, const QDateTime& now = QDateTime::currentDateTime());

// The time elapsed since the moment: "il y a quelques secondes" (under 10 s, and any future
// moment), "il y a 45 s", "il y a 12 min", "il y a 3h", "il y a 2h05", then from 24 hours
// "le 05/03/2025 à 14h05" ("le 05/03/25 à 14h05" when `compact`). The text unchanged when it is
// not an ISO moment.
QString formatRelativeDateFr(const QString& iso, bool compact = false,
                             const QDateTime& now = QDateTime::currentDateTime());

// "05/03/2025", or "05/03/25" when `compact`, from the value's own fields.
QString formatDateNumeriqueFr(const QDate& date, bool compact = false);
QString formatDateNumeriqueFr(const QDateTime& dateTime, bool compact = false);

// An ISO moment as "05/03/2025 à 14h05" in local time, the date alone at exactly midnight. A text
// that is not a moment is read as a time of day ("14:05:00" -> "14h05", "9:5" -> "09h05") and
// comes back unchanged when it has no ":".
QString formatFRDateHourMin(const QString& text);

// An ISO moment as its local time "14h05"; otherwise read as a time of day like
// formatFRDateHourMin, blanks around ignored.
QString formatHourMinute(const QString& text);

// "lun. 7 mars": the weekday's and the month's abbreviations around the day of the month.
QString formatJourCourtFr(const QDate& date);

// "samedi 14 mars 2026": the weekday, the day of the month, the month and the year, in full and in
// lower case; "samedi 14 mars" without the year.
QString formatJourLongFr(const QDate& date, bool withYear = true);

// "05/03" from the value's own fields.
QString formatJourMoisFr(const QDate& date);
QString formatJourMoisFr(const QDateTime& dateTime);

// The day key that single days and day ranges travel as in paths and query parameters:
// "2025-03-05", from the value's own fields, no time zone conversion.
QString formatDateKey(const QDate& date);
QString formatDateKey(const QDateTime& dateTime);

// A compact duration from whole seconds: "0s" (also for negatives), "45s", "12m", "12m05",
// "1h", "1h05" (seconds are not shown once there are hours).
QString formatDurationHuman(qint64 seconds);

// The moment as ISO 8601 wall-clock time with its offset from UTC, as requests carry moments:
// "2025-03-05T06:00:00.000+01:00". A UTC value is converted to local time first; any other value
// is written in its own zone.
QString isoAvecOffset(const QDateTime& moment);

}  // namespace tavik
