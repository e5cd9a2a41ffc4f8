#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// The print payload of the provisional receipt of a cash sale taken without network, built from
// what the till knows; the definitive receipt is issued by the server once the sale is
// synchronised. `lines` is a list of maps with a name under "libelle" (or "designation"), a
// quantity under "qte" (or "qty") and the line's total incl. VAT under "prix" (or "total_ttc").
// The printer settings are the copy kept in the offline cache. Pure; never fails.
//
// `header` heads the paper as an online receipt does: the restaurant's name, address, SIRET and
// telephone kept from the online receipts, the order's reference, and the cash drawer opened for a
// cash sale.
struct ProvisionalReceiptHeader {
    // "resto_nom", "resto_adresse", "resto_siret", "resto_telephone"; none kept: left blank.
    std::optional<Json> restaurant;
    QString numeroCommande;
    bool openDrawer = false;
};
Json buildDegradedReceiptPayload(const QDateTime& moment, bool isComptoir, JsonView lines,
                                 const QString& paymentLabel, const std::optional<QString>& place,
                                 const std::optional<Json>& cachedPrinterConfig, double totalTtc,
                                 const ProvisionalReceiptHeader& header = {});

}  // namespace tavik
