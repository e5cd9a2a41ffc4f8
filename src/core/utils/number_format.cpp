/*
 * Turns doubles and numeric text into display text. Rounded output goes through
 * toFixedHalfAwayFromZero and is then trimmed, while the exact forms use Qt's shortest round-trip
 * digits.
 */
#include "core/utils/number_format.h"

#include "core/utils/decimal_text.h"
#include "core/utils/money.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavik {

QString shortestDecimalText(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Text with an exponent, such as "1e+20", is left alone, since appending ".0" would break it.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e')) {
        text += u".0"_s;
    }
    return text;
}

QString formatNombreExactFr(double value) {
    // The 1e15 bound keeps the cast to qint64 in range and exact; -0.0 also passes here and comes
    // out as "0".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    // Fixed notation: a field never shows an exponent (0.0001, not 1e-04).
    return QString::number(value, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

QString formatNombreFr(double value, int maxDecimales) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    QString text = toFixedHalfAwayFromZero(value, maxDecimales);
    // Without a point the zeros are significant: with maxDecimales 0, "100" must not shrink to
    // "1".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    if (text == u"-0") {
        text = u"0"_s;
    }
    return text.replace(u'.', u',');
}

QString formatTauxPourcentFr(const QString& taux) {
    const auto value = parseTypedDecimal(taux);
    return value ? formatTauxPourcentFr(*value) : taux + u" %"_s;
}

QString formatTauxPourcentFr(double taux) {
    return formatNombreFr(taux, 2) + u" %"_s;
}

QString formatPourcentServeurFr(const QString& pourcent) {
    QString text = pourcent.trimmed();
    const auto value = parseTypedDecimal(text);
    // -0.0 == 0.0 holds, so "-0.00" loses its sign while "-0.01" keeps it.
    if (value && *value == 0.0 && text.startsWith(u'-')) {
        text.remove(0, 1);
    }
    return text.replace(u'.', u',') + u" %"_s;
}

}  // namespace tavik
