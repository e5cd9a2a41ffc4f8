#pragma once

// Dates of the publisher's books written the French way, and the end of the previous month.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::editeur {

// "05/03/2024" from the date's own fields; the placeholder ("—" by default) when there is none.
QString formaterDateFr(const std::optional<QDate>& date, const QString& placeholder = QStringLiteral("—"));
// "5 mars 2024".
QString formaterDateLongueFr(const QDate& date);
// "1 mars 2024 à 09:07" in the device's local time; "—" when there is none.
QString formaterHorodatageFr(const std::optional<QDateTime>& instant);
// The last day of the month before the date's month (31 December for any day of January).
QDate finDuMoisPrecedent(const QDate& date);

}  // namespace tavik::editeur
