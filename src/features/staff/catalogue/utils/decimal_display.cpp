/*
 * Prints a number through the JSON writer, then gives whole numbers a decimal.
 */
#include "features/staff/catalogue/utils/decimal_display.h"

#include "core/utils/json.h"

namespace tavik::catalogue {

QString decimalWithOneDigit(double value) {
    QString text = QString::fromUtf8(Json(value).toBytes());
    // "1" becomes "1.0"; exponent forms and words such as "null" stay as written.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E') && !text.contains(u'n')) {
        text += QStringLiteral(".0");
    }
    return text;
}

}  // namespace tavik::catalogue
