/*
 * Tells whether an amount's text is above zero by turning commas into points and parsing the
 * result, with 0 standing in for an unreadable text.
 */
#include "features/staff/clients_pro/utils/balance_agee_dette.h"

#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

bool hasDette(const QString& totalDu) {
    QString text = totalDu;
    text.replace(u',', u'.');
    // Kept in a named variable because the string_view below points into its buffer.
    const QByteArray utf8 = text.toUtf8();
    const std::optional<double> amount =
        json::parseDecimal(std::string_view(utf8.constData(), size_t(utf8.size())));
    return amount.value_or(0) > 0;
}

}  // namespace tavik::clients_pro
