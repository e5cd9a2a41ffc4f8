/*
 * Converts amounts by rounding, not truncating, so "1,15" gives 115 instead of 114.
 */
#include "support/comptabilite/fec_amounts.h"

#include <QtMath>

namespace tavik::test {

qint64 fecCents(const QString& amount) {
    // Text that does not parse gives 0.
    return qRound64(QString(amount).replace(u',', u'.').toDouble() * 100.0);
}

}  // namespace tavik::test
