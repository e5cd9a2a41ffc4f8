#pragma once

// One line of the basket of an order being prepared.

#include "core/models/value_record.h"

#include <QString>

#include <optional>

namespace tavik::achats {

struct LigneBonCommandeDraft {
    QString inventoryItemId{};       // a basket holds one line per article at most
    double quantiteCommandee = 0.0;  // in the article's unit
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    std::optional<double> nbConteneursCommandes{};
    std::optional<QString> containerTypeId{};
    std::optional<double> prixUnitaireEstime{};   // excluding VAT, per unit of the article
    std::optional<double> contenantContenance{};  // article units in one container
    std::optional<QString> contenantLibelle{};
    std::optional<QString> tvaAchatId{};
    std::optional<double> tvaAchatTaux{};  // percent: 20 means 20 %

    TAVIK_VALUE_RECORD(LigneBonCommandeDraft, inventoryItemId, quantiteCommandee, inventoryItemLibelle,
                       inventoryItemUnite, nbConteneursCommandes, containerTypeId, prixUnitaireEstime,
                       contenantContenance, contenantLibelle, tvaAchatId, tvaAchatTaux)
};

}  // namespace tavik::achats
