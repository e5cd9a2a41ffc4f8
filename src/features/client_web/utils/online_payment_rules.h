#pragma once

// The rules of the tip sheet and of the way back from the hosted payment page: tip amounts, the
// free amount's check, the body values of the pay call, the mapping of a refused payment to its
// code and message, and the outcome read from the return address. Pure, for the sheets and their
// tests.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tavik::client_web {

// Two decimals and a comma (1.5 -> "1,50"); no currency sign.
QString tipFormatMontant(double amount);
// "€" and spaces removed, "," read as "."; 0 when the text does not read.
double tipParseMontant(const QString& text);

// The tip of a percentage tile on the selection total ("20,00 €" at 0.15 -> "3,00").
QString tipForRate(const QString& selectionTotal, double rate);
// The selection total plus the tip text, written like tipFormatMontant.
QString tipTotalFormatted(const QString& selectionTotal, const QString& tipText);
// The tip the pay call sends: two decimals and a point, a negative tip sent as "0.00".
QString tipForPayBody(const QString& tipText);

// The tip sheet's choice: exactly one of a percentage tile, the no-tip tile (the first choice) or
// a free amount is marked.
struct TipChoice {
    bool freeAmountChosen = false;
    // A formatted amount for a percentage, the text as typed for a free amount, "0" for no tip.
    QString tipText = QStringLiteral("0");
    // "5", "10", "15" or "20" while a percentage tile is marked, "0" otherwise.
    QString selectedPercent = QStringLiteral("0");
    bool noTipChosen = true;

    static TipChoice percent(const QString& selectionTotal, const QString& label, double rate);
    static TipChoice without() { return {}; }
    // A free amount as typed; an empty text (the sheet closed without one) keeps `previous`.
    static TipChoice freeAmount(const TipChoice& previous, const QString& typed);

    bool operator==(const TipChoice&) const = default;
};

// The message key of a free tip amount that may not be used, empty when it may: digits,
// optionally "." or "," and one or two digits, no white space anywhere.
QString tipFreeAmountErrorKey(const QString& text);

// The line ids once each, in the order they first appear.
QStringList payDistinctLineIds(const QStringList& lineIds);

// A refused pay call: the server code "STRIPE_NOT_READY" wins over the status.
QString payErrorCodeFor(std::optional<int> status, const std::optional<QString>& serverCode);
QString payErrorMessageKeyFor(std::optional<int> status, const std::optional<QString>& serverCode);

// The hosted page's outcome brought back in the address: "payment_status" of the query, or of a
// route and query held in the fragment; empty when there is none.
QString paymentStatusFromAddress(const QUrl& address);

}  // namespace tavik::client_web
