#pragma once

// The answer of the purchase-order picker: an order to link, or none to link no order. Closing the
// picker without an answer is a third case (no selection at all).

#include "features/staff/achats/bc/models/bon_commande.h"

#include <optional>

namespace tavik::achats {

struct BonCommandeSelection {
    std::optional<BonCommande> bonCommande{};
};

}  // namespace tavik::achats
