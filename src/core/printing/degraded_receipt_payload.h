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
Json buildDegradedReceiptPayload(const QDateTime& moment, bool isComptoir, JsonView lines,
                                 const QString& paymentLabel, const std::optional<QString>& place,
                                 const std::optional<Json>& cachedPrinterConfig, double totalTtc);

}  // namespace tavik
