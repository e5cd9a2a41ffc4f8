#pragma once

// A purchase order, as far as the stock screens read it: its number and status.

#include "core/utils/json.h"

#include <QString>

namespace tavik::achats {

struct BonCommande {
    QString id{};
    QString numero{};
    // "BROUILLON", "ENVOYEE", "RECUE_PARTIELLEMENT", "RECUE" or "ANNULEE"; any other text fails.
    QString statut{};

    static BonCommande fromJson(JsonView json);
    bool operator==(const BonCommande&) const = default;
};

}  // namespace tavik::achats
