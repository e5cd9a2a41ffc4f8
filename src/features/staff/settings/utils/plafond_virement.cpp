/*
 * Formats an amount with a decimal comma and cleans typed text before json::parseDecimal decides
 * whether it is a number.
 */
#include "features/staff/settings/utils/plafond_virement.h"

#include "core/utils/json_reader.h"

#include <cmath>

namespace tavik::settings {

using namespace Qt::StringLiterals;

QString formatPlafond(double plafond) {
    // The tolerance lets a value a hair off a whole number, such as 4999.9999999999, print as
    // "5000" and not "5000,00".
    if (std::abs(plafond - std::round(plafond)) < 1e-9) {
        return QString::number(std::llround(plafond));
    }
    return QString::number(plafond, 'f', 2).replace(u'.', u',');
}

std::optional<double> parsePlafond(const QString& text) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar ch : text) {
        if (!ch.isSpace() && ch != QChar(0x00A0)) {
            cleaned.append(ch == u',' ? u'.' : ch);
        }
    }
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray utf8 = cleaned.toUtf8();
    return json::parseDecimal(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace tavik::settings
