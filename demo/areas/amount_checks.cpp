#include "areas/amount_checks.h"

#include <QRegularExpression>

#include <cmath>

namespace tavik::demo::area {

std::optional<qint64> centsOf(const QJsonValue& value) {
    if (value.isDouble()) {
        const double amount = value.toDouble();
        if (!std::isfinite(amount) || std::fabs(amount) > double(kLargestCents) / 100.0) {
            return std::nullopt;
        }
        const double cents = amount * 100.0;
        const double whole = std::round(cents);
        // 0.1 + 0.2 reads 30 cents; 0.004 is no amount of money.
        if (std::fabs(cents - whole) > 1e-6 * std::max(1.0, std::fabs(cents))) {
            return std::nullopt;
        }
        return qint64(whole);
    }
    if (value.isString()) {
        static const QRegularExpression shape(QStringLiteral(R"(^\s*(-?)(\d{1,8})(?:[.,](\d{1,2}))?\s*$)"));
        const QRegularExpressionMatch match = shape.match(value.toString());
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        const qint64 units = match.captured(2).toLongLong();
        const QString decimals = match.captured(3).leftJustified(2, u'0');
        const qint64 cents = units * 100 + decimals.toLongLong();
        if (cents > kLargestCents) {
            return std::nullopt;
        }
        return match.captured(1).isEmpty() ? cents : -cents;
    }
    return std::nullopt;
}

std::variant<qint64, FieldError> boundedAmount(const QJsonObject& body, const QString& key,
                                               const AmountBounds& bounds, std::optional<qint64> absent) {
    const QJsonValue value = body.value(key);
    if ((value.isUndefined() || value.isNull()) && absent) {
        return *absent;
    }
    const std::optional<qint64> cents = centsOf(value);
    if (!cents) {
        return FieldError{key, QStringLiteral("Montant invalide.")};
    }
    if (*cents < bounds.least) {
        return FieldError{key, bounds.leastText.isEmpty()
                                   ? QStringLiteral("Le montant ne peut pas être négatif.")
                                   : bounds.leastText};
    }
    if (bounds.most && *cents > *bounds.most) {
        return FieldError{key, bounds.mostText};
    }
    return *cents;
}

std::variant<qint64, FieldError> boundedPercent(const QJsonObject& body, const QString& key) {
    const std::optional<qint64> hundredths = centsOf(body.value(key));
    if (!hundredths) {
        return FieldError{key, QStringLiteral("Taux invalide.")};
    }
    if (*hundredths < 0 || *hundredths > 10'000) {
        return FieldError{key, QStringLiteral("Le taux doit être compris entre 0 et 100 %.")};
    }
    return *hundredths;
}

}  // namespace tavik::demo::area
