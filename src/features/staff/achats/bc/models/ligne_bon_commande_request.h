#pragma once

// A purchase-order line as sent when an order is created or updated (written only).

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::achats {

struct LigneBonCommandeRequest {
    QString inventoryItemId{};
    double quantiteCommandee = 0.0;
    std::optional<double> nbConteneursCommandes{};
    std::optional<QString> containerTypeId{};
    std::optional<double> prixUnitaireEstime{};

    // The five keys, absent values as null.
    Json toJson() const;

    TAVIK_VALUE_RECORD(LigneBonCommandeRequest, inventoryItemId, quantiteCommandee, nbConteneursCommandes,
                       containerTypeId, prixUnitaireEstime)
};

}  // namespace tavik::achats
