/*
 * Formats dates and instants for French readers, with a dash or the given placeholder for missing
 * or invalid ones, and finds the end of the previous month.
 */
#include "features/admin/editeur/utils/editeur_dates.h"

#include <array>

namespace tavik::editeur {

namespace {

// Indexed by month number minus one, so the order of the names matters.
constexpr std::array<const char16_t*, 12> kMois = {u"janvier",   u"février", u"mars",     u"avril",
                                                   u"mai",       u"juin",    u"juillet",  u"août",
                                                   u"septembre", u"octobre", u"novembre", u"décembre"};

}  // namespace

QString formaterDateFr(const std::optional<QDate>& date, const QString& placeholder) {
    if (!date || !date->isValid()) {
        return placeholder;
    }
    return QStringLiteral("%1/%2/%3")
        .arg(date->day(), 2, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->year());
}

QString formaterDateLongueFr(const QDate& date) {
    // This check also protects the table lookup: an invalid date has month 0, which would index
    // before the first name.
    if (!date.isValid()) {
        return QStringLiteral("—");
    }
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QString::fromUtf16(kMois[static_cast<std::size_t>(date.month() - 1)]))
        .arg(date.year());
}

QString formaterHorodatageFr(const std::optional<QDateTime>& instant) {
    if (!instant || !instant->isValid()) {
        return QStringLiteral("—");
    }
    // Converted before the date is taken, because the local day can differ from the UTC day near
    // midnight.
    const QDateTime local = instant->toLocalTime();
    return formaterDateLongueFr(local.date()) + QStringLiteral(" à ") +
           QStringLiteral("%1:%2")
               .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
               .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

QDate finDuMoisPrecedent(const QDate& date) {
    // Stepping back from the first of the month needs no month lengths: 15/03/2024 gives
    // 29/02/2024, and January falls into the previous year.
    return QDate(date.year(), date.month(), 1).addDays(-1);
}

}  // namespace tavik::editeur
