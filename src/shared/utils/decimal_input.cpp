/*
 * Normalises typed text before parseDecimalText judges it: " 12,5 " is passed on as "12.5".
 */
#include "shared/utils/decimal_input.h"

#include <QString>

#include "core/utils/decimal_text.h"

namespace tavik {

std::optional<double> parseTypedDecimal(QStringView text) {
    QString normalised = text.trimmed().toString();
    normalised.replace(u',', u'.');
    return parseDecimalText(normalised);
}

}  // namespace tavik
