#include "features/client_web/utils/online_payment_rules.h"

#include "core/utils/money.h"
#include "features/client_web/utils/cart_page_rules.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace tavik::client_web {

namespace {

const QString kPaymentStatusKey = QStringLiteral("payment_status");

}  // namespace

QString tipFormatMontant(double amount) {
    return formatPriceDoubleToFrench(amount, false);
}

double tipParseMontant(const QString& text) {
    return panierAmountFromText(text);
}

QString tipForRate(const QString& selectionTotal, double rate) {
    // In whole cents, half a cent up: 15 % of 11,50 € is 1,73 €, where the product of the two
    // doubles (1,7249999…) would read 1,72.
    const qint64 cents = std::llround(tipParseMontant(selectionTotal) * 100.0);
    const qint64 percent = std::llround(rate * 100.0);
    return tipFormatMontant(double((cents * percent + 50) / 100) / 100.0);
}

QString tipTotalFormatted(const QString& selectionTotal, const QString& tipText) {
    return tipFormatMontant(tipParseMontant(selectionTotal) + tipParseMontant(tipText));
}

QString tipForPayBody(const QString& tipText) {
    return toFixedHalfAwayFromZero(std::max(0.0, tipParseMontant(tipText)), 2);
}

TipChoice TipChoice::percent(const QString& selectionTotal, const QString& label, double rate) {
    return TipChoice{.freeAmountChosen = false,
                     .tipText = tipForRate(selectionTotal, rate),
                     .selectedPercent = label,
                     .noTipChosen = false};
}

TipChoice TipChoice::freeAmount(const TipChoice& previous, const QString& typed) {
    if (typed.isEmpty()) {
        return previous;
    }
    return TipChoice{.freeAmountChosen = true,
                     .tipText = typed,
                     .selectedPercent = QStringLiteral("0"),
                     .noTipChosen = false};
}

QString tipFreeAmountErrorKey(const QString& text) {
    static const QRegularExpression freeAmount(QStringLiteral(R"(^(?!.*\s)\d+(?:[.,]\d{1,2})?$)"));
    if (text.isEmpty()) {
        return QStringLiteral("clientWebTipAmountRequired");
    }
    if (!freeAmount.match(text).hasMatch()) {
        return QStringLiteral("clientWebTipAmountInvalid");
    }
    return {};
}

QStringList payDistinctLineIds(const QStringList& lineIds) {
    QStringList distinct = lineIds;
    distinct.removeDuplicates();
    return distinct;
}

QString payErrorCodeFor(std::optional<int> status, const std::optional<QString>& serverCode) {
    if (serverCode == QStringLiteral("STRIPE_NOT_READY")) {
        return QStringLiteral("STRIPE_NOT_READY");
    }
    if (serverCode == QStringLiteral("PAYMENT_NO_LINES")) {
        return QStringLiteral("NO_LINES");
    }
    switch (status.value_or(0)) {
        case 400:
        case 422:
            return QStringLiteral("BAD_REQUEST");
        case 404:
            return QStringLiteral("NOT_FOUND");
        case 409:
            return QStringLiteral("LINES_LOCKED");
        default:
            return QStringLiteral("API_ERROR");
    }
}

QString payErrorMessageKeyFor(std::optional<int> status, const std::optional<QString>& serverCode) {
    if (serverCode == QStringLiteral("STRIPE_NOT_READY")) {
        return QStringLiteral("clientWebTipSheetStripeNotReady");
    }
    if (serverCode == QStringLiteral("PAYMENT_NO_LINES")) {
        return QStringLiteral("clientWebTipSheetNoLines");
    }
    switch (status.value_or(0)) {
        case 400:
            return QStringLiteral("clientWebTipSheetBadRequest");
        case 404:
            return QStringLiteral("clientWebTipSheetNotFound");
        case 409:
            return QStringLiteral("clientWebTipSheetConflict");
        case 422:
            return QStringLiteral("clientWebTipSheetInvalidData");
        default:
            return QStringLiteral("clientWebTipSheetInitFailed");
    }
}

QString paymentStatusFromAddress(const QUrl& address) {
    const QString fromQuery = QUrlQuery(address).queryItemValue(kPaymentStatusKey, QUrl::FullyDecoded);
    if (!fromQuery.isEmpty()) {
        return fromQuery;
    }
    const QString fragment = address.fragment(QUrl::FullyEncoded);
    if (!fragment.contains(kPaymentStatusKey + u'=')) {
        return {};
    }
    // A route and its query after "#": read them as the path and query of a fixed address.
    const QUrl route(QStringLiteral("http://return.invalid") + (fragment.startsWith(u'/') ? "" : "/") +
                     fragment);
    if (!route.isValid()) {
        return {};
    }
    return QUrlQuery(route).queryItemValue(kPaymentStatusKey, QUrl::FullyDecoded);
}

}  // namespace tavik::client_web
