#pragma once

// What the till's receipts say of order lines, on screen (the pre-bill's items) and on paper
// (the print payload's body): a menu with its dishes and their remarks, each line at its price
// before and after the order's discounts, and the totals with the discounts taken off.

#include "backend/demo_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace tavik::demo::receipt_rows {

struct LineTotals {
    double beforeRemise = 0;      // the lines at their prices
    double afterLineRemises = 0;  // once each line's own discount is taken off
    double due = 0;               // once the order's rate is taken off too: what is paid
};

// Sums of the lines, each rounded to the cent.
LineTotals totalsOf(DemoBackend& backend, const QList<QJsonObject>& lines);

// The VAT a receipt prints: one row per rate ("taux", "total_ht", "total_tva", "total_ttc"),
// each line at its own rate and at its price once the discounts apply, and the totals of the
// rows.
struct VatSummary {
    QJsonArray rows;
    double ht = 0;
    double tva = 0;
};
VatSummary vatSummaryOf(DemoBackend& backend, const QList<QJsonObject>& lines);
// The same with each line at the price a channel charged for it (a guest's share online pays a
// line's amount less its own discount).
VatSummary vatSummaryOf(DemoBackend& backend, const QList<QJsonObject>& lines,
                        const std::function<double(const QJsonObject&)>& priceOf);

// A line's VAT rate in percent (20 for a wine, 10 for a dish or a menu).
double vatRateOf(DemoBackend& backend, const QJsonObject& line);

// The pre-bill item's "details" of a line: a menu's sections with the dishes chosen (their
// remarks and supplements); a product's chosen components, named and priced from the till's
// `items`.
QJsonObject preBillDetails(DemoBackend& backend, const QHash<QString, QJsonObject>& items,
                           const QJsonObject& line);

// The print payload's body ("facture_view") for the lines of the restaurant: a menu as a "MENU"
// line whose children are its dishes, a product's composition under it, each line's own discount,
// the totals with the discounts.
QJsonObject factureView(DemoBackend& backend, const QString& restoId, const QList<QJsonObject>& lines);

}  // namespace tavik::demo::receipt_rows
