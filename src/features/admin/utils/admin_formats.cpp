/*
 * Turns optional values and page positions into display text, falling back to kAdminMissing when a
 * date, amount or text is absent.
 */
#include "features/admin/utils/admin_formats.h"

#include "core/utils/money.h"

#include <algorithm>

namespace tavik::admin {

QString adminAmount(std::optional<double> euros) {
    return euros ? formatPriceDoubleToFrench(euros, true) : kAdminMissing;
}

QString adminDate(const std::optional<QDateTime>& instant) {
    return instant && instant->isValid() ? instant->toString(QStringLiteral("dd/MM/yyyy")) : kAdminMissing;
}

QString adminDateTime(const std::optional<QDateTime>& instant) {
    return instant && instant->isValid() ? instant->toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                         : kAdminMissing;
}

QString adminText(const std::optional<QString>& text) {
    return text ? *text : kAdminMissing;
}

// With offset 50, limit 25 and total 60, first is 51 and last is min(75, 60) = 60. The sums are
// made in qint64, so a large offset plus limit does not overflow int.
QString adminPageRange(int offset, int limit, qint64 total) {
    const qint64 first = total == 0 ? 0 : qint64(offset) + 1;
    const qint64 last = std::min<qint64>(qint64(offset) + limit, total);
    return QStringLiteral("%1\u2013%2 sur %3").arg(first).arg(last).arg(total);
}

int adminLengthWithoutSpaces(const QString& text) {
    return int(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); }));
}

}  // namespace tavik::admin
