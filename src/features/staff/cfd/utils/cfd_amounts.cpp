/*
 * Delegates parsing and rounding to the shared decimal helpers, so that wire texts have one
 * format. An unreadable text counts as zero in both cfdMoneyStr() and cfdAmountValue().
 */
#include "features/staff/cfd/utils/cfd_amounts.h"

#include "core/utils/decimal_text.h"
#include "core/utils/money.h"

namespace tavik::cfd {

QString cfdMoneyNum(double amount) {
    return toFixedHalfAwayFromZero(amount, 2);
}

QString cfdMoneyStr(const QString& amount) {
    const std::optional<double> value = parseTypedDecimal(amount);
    return value ? cfdMoneyNum(*value) : QStringLiteral("0.00");
}

double cfdAmountValue(const QString& text) {
    return parseTypedDecimal(text).value_or(0.0);
}

QString formatCfdEuro(const QString& text) {
    return formatPriceStringToFrench(text);
}

}  // namespace tavik::cfd
