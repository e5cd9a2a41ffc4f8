#include "core/utils/decimal_text.h"

#include <QRegularExpression>
#include <QString>

namespace tavik {

std::optional<double> parseDecimalText(QStringView text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseTypedDecimal(QStringView text) {
    QString normalized = text.trimmed().toString();
    normalized.replace(u',', u'.');
    return parseDecimalText(normalized);
}

}  // namespace tavik
