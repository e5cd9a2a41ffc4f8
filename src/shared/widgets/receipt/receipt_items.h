#pragma once

// QtCore-only: how the on-screen receipt reads a pre-bill's items.

#include "core/utils/json.h"

#include <QList>
#include <QString>

namespace tavik {

// One row of the on-screen receipt: the first item of its group, with the amounts and the count
// of the items merged into it.
struct ReceiptRow {
    QString nom;
    QString type;  // upper-cased ("MENU")
    QString description;
    QString remarques;
    double unitPrice = 0;
    double prixTotal = 0;
    double priceBefore = 0;
    double remiseLigne = 0;
    double remiseCommande = 0;
    double amount = 0;  // the price shown: after the items' own discounts, before the order discount
    double extraTotal = 0;
    Json tauxTva;  // as received (absent: null)
    int count = 1;
    bool isCustom = false;
    Json components;  // the customised product's components (a list, possibly empty)
    Json source;      // the first item's map

    bool isMenu() const { return type == u"MENU"; }
};

// The rows in the order of their first items: identical items merged (same product, price, VAT
// rate and remark; same menu choices, in any order; same customisation), items with a line
// discount each on their own row. An item that is not a map reads as an empty map.
QList<ReceiptRow> groupReceiptItems(const QList<Json>& items);

// The fingerprints that decide whether two menus, or two customised products, are the same.
QString receiptMenuFingerprint(JsonView item);
QString receiptProductFingerprint(JsonView item);

// The order discount as a whole percentage of the total after line discounts, taken up; none when
// there is no order discount or nothing to take it from.
std::optional<int> receiptOrderDiscountPercent(double remiseCommandeTotale, double totalBeforeRemise,
                                               double remiseLigneTotale);

// What the VAT pill shows for a rate as received: nothing when absent, "TVA 10%" for a number,
// "TVA 10" for a text.
QString receiptTvaPill(JsonView tauxTva);

// A component's quantity: without decimals when whole, else with one ("2", "1.5").
QString receiptQuantity(double quantity);

}  // namespace tavik
