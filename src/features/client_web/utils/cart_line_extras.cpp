#include "features/client_web/utils/cart_line_extras.h"

#include "core/utils/money.h"

#include <cmath>

namespace tavik::client_web {

CartLineExtras calculateExtras(const Items& line) {
    double total = 0;
    if (line.isMenu) {
        for (const SectionsSharedResp& section : line.sections) {
            for (const Choix& choix : section.choix) {
                total += choix.extras.totalExtra;
            }
        }
    } else if (line.estPersonnalisable) {
        for (const ComponentsSharedResp& component : line.components) {
            total += component.total;
        }
    }
    // NaN compares false: no extras.
    return {.hasExtras = total > 0, .totalExtras = total};
}

namespace {

// `decimals` decimals, trailing zeros and a bare point dropped, a decimal comma.
QString trimmedFixedWithComma(double amount, int decimals) {
    QString text = toFixedHalfAwayFromZero(amount, decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QString formatDecimalAuto(double amount) {
    return trimmedFixedWithComma(amount, 2);
}

QString formatFrenchDecimal(double amount) {
    if (!std::isfinite(amount)) {
        return QString::number(amount);
    }
    const QString fixed = trimmedFixedWithComma(amount, 3);
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    QString digits = negative ? fixed.mid(1) : fixed;
    const qsizetype comma = digits.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? digits : digits.left(comma);
    const QString decimals = comma < 0 ? QString() : digits.mid(comma);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, QChar(0x202F));
    }
    return (negative ? QStringLiteral("-") : QString()) + whole + decimals;
}

}  // namespace tavik::client_web
