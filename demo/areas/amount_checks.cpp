/*
 * Turns the amounts and rates a request body declares into whole cents, checked against a list of
 * rules. Each rule's key is looked up in the JSON body, converted without leaving rounding
 * residue, then held against the rule's bounds and, when it has one, the sum still due on a stored
 * row. Accepted values are collected by key, while failures either build a refusal reply or are
 * set aside for the caller. The store is only read here.
 */
#include "areas/amount_checks.h"

#include "areas/compta_ledger.h"

#include <QRegularExpression>

#include <cmath>

namespace tavik::demo::area {

std::optional<qint64> centsOf(const QJsonValue& value) {
    if (value.isDouble()) {
        const double amount = value.toDouble();
        // Bounding the value first keeps the later cast to qint64 in range, and a NaN would slip
        // through the tolerance test because its comparisons are false.
        if (!std::isfinite(amount) || std::fabs(amount) > double(kLargestCents) / 100.0) {
            return std::nullopt;
        }
        const double cents = amount * 100.0;
        const double whole = std::round(cents);
        // 0.1 + 0.2 reads 30 cents (what a double's last bits hold); 0.004, 1e-9 and
        // 9999999.995 are no amount of money.
        if (std::fabs(cents - whole) > 1e-9 + 1e-13 * std::fabs(cents)) {
            return std::nullopt;
        }
        return qint64(whole);
    }
    if (value.isString()) {
        // At most eight digits before the separator, so neither toLongLong nor the multiplication
        // by 100 can overflow. Comma and point are both accepted.
        static const QRegularExpression shape(QStringLiteral(R"(^\s*(-?)(\d{1,8})(?:[.,](\d{1,2}))?\s*$)"));
        const QRegularExpressionMatch match = shape.match(value.toString());
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        const qint64 units = match.captured(2).toLongLong();
        // Pads on the right, so "12,5" gives "50" and 1250 cents, and "12" gives "00" and 1200.
        const QString decimals = match.captured(3).leftJustified(2, u'0');
        const qint64 cents = units * 100 + decimals.toLongLong();
        if (cents > kLargestCents) {
            return std::nullopt;
        }
        return match.captured(1).isEmpty() ? cents : -cents;
    }
    return std::nullopt;
}

namespace {

// Returns the first failed check, or nullopt when the value passes. cents is written as soon as
// the value parses, so it is meaningful only when nothing is returned.
std::optional<FieldError> refusedAmount(const DemoStore& store, const DemoCall& call, const QJsonObject& body,
                                        const AmountRule& rule, qint64& cents) {
    const QJsonValue value = body.value(rule.key);
    const bool rate = rule.kind == AmountRule::Kind::Percent;
    const std::optional<qint64> read = centsOf(value);
    if (!read) {
        return FieldError{rule.key,
                          rate ? QStringLiteral("Taux invalide.") : QStringLiteral("Montant invalide.")};
    }
    cents = *read;
    // Rates are in hundredths of a percent: 12.5 reads as 1250, and the default ceiling of 10'000
    // is 100 %.
    const qint64 most = rule.most > 0 ? rule.most : rate ? 10'000 : kLargestCents;
    if (rate && (cents < rule.least || cents > most)) {
        return FieldError{rule.key, QStringLiteral("Le taux doit être compris entre %1 et %2 %.")
                                        .arg(rule.least > 0 ? QStringLiteral("0,01") : QStringLiteral("0"))
                                        .arg(most / 100)};
    }
    if (cents < 0) {
        return FieldError{rule.key, QStringLiteral("Le montant ne peut pas être négatif.")};
    }
    if (cents < rule.least) {
        return FieldError{rule.key, QStringLiteral("Le montant doit être d'au moins %1.")
                                        .arg(compta_ledger::montantEuros(rule.least))};
    }
    if (cents > most) {
        return FieldError{
            rule.key,
            QStringLiteral("Le montant dépasse le plafond de %1.").arg(compta_ledger::montantEuros(most))};
    }
    // The cap applies only if the row is found and dueOf yields a figure. With 5000 due, 5000
    // passes and 5001 is refused.
    if (rule.dueOf) {
        const QString rowId = rule.dueKey.isEmpty() ? call.arg(0) : body.value(rule.dueKey).toString();
        if (const std::optional<QJsonObject> row = store.find(rule.dueCollection, rowId)) {
            if (const std::optional<qint64> due = rule.dueOf(store, *row); due && cents > *due) {
                return FieldError{rule.key, QStringLiteral("Le montant dépasse ce qui reste dû (%1).")
                                                .arg(compta_ledger::montantEuros(*due))};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

AmountsRead readDeclaredAmounts(const DemoStore& store, const DemoCall& call,
                                const QList<AmountRule>& rules) {
    AmountsRead read;
    if (rules.isEmpty()) {
        return read;
    }
    const QJsonObject body = call.request.jsonObject();
    QList<FieldError> errors;
    QString code;
    for (const AmountRule& rule : rules) {
        const QJsonValue value = body.value(rule.key);
        std::optional<FieldError> refused;
        qint64 cents = 0;
        // An explicit JSON null counts as absent. An optional absent key gets no entry in amounts,
        // which keeps it distinct from a declared zero.
        if (value.isUndefined() || value.isNull()) {
            if (!rule.required) {
                continue;
            }
            refused = FieldError{rule.key, QStringLiteral("Montant requis.")};
        } else {
            refused = refusedAmount(store, call, body, rule, cents);
        }
        if (!refused) {
            read.amounts.insert(rule.key, cents);
        } else if (rule.joined) {
            // A joined failure does not cause a refusal by itself.
            read.joinedErrors.append(*refused);
        } else {
            errors.append(*refused);
            // The first non-empty code wins, and later rules cannot replace it.
            code = code.isEmpty() ? rule.refusedCode : code;
        }
    }
    // Joined errors alone leave refused unset, so callers must also look at joinedErrors.
    if (errors.isEmpty()) {
        return read;
    }
    // A till that shows the refusal's reason on what it keeps reads its code.
    read.refused = code.isEmpty() ? reply::invalid(errors + read.joinedErrors)
                                  : reply::error(422, errors.first().message, code);
    return read;
}

}  // namespace tavik::demo::area
