#pragma once

// One line of a goods-receipt check, and the pure functions the counters, the line card and the
// over-receipt dialog are built on. A received quantity of exactly -1 marks a line not checked yet:
// every count, comparison and payload tests for that value.

#include "core/models/value_record.h"

#include <QString>

#include <optional>

namespace tavik::stocks {

inline constexpr double kNonPointe = -1.0;

struct LignePointage {
    std::optional<QString> inventoryItemId{};  // none: an e-invoice line bound to no article
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    double quantiteRecue = kNonPointe;
    std::optional<double> prixUnitaire{};
    std::optional<double> nbConteneurs{};  // as the server gave it; never sent
    std::optional<QString> notes{};
    std::optional<QString> containerTypeId{};
    std::optional<QString> contenantLibelle{};
    std::optional<double> contenantContenance{};
    std::optional<QString> ligneBonCommandeId{};
    std::optional<double> quantiteCommandee{};
    std::optional<double> dejaRecu{};
    std::optional<double> resteARecevoir{};
    std::optional<double> quantiteFacturee{};
    std::optional<QString> ligneReceptionId{};
    TAVIK_VALUE_RECORD(LignePointage, inventoryItemId, inventoryItemLibelle, inventoryItemUnite,
                       quantiteRecue, prixUnitaire, nbConteneurs, notes, containerTypeId, contenantLibelle,
                       contenantContenance, ligneBonCommandeId, quantiteCommandee, dejaRecu, resteARecevoir,
                       quantiteFacturee, ligneReceptionId)

    bool estPointee() const { return quantiteRecue != kNonPointe; }
    bool aArticle() const { return inventoryItemId.has_value(); }
    // Ordered or remaining quantity known: only then can the line have a gap or conform.
    bool aReferenceBonCommande() const { return quantiteCommandee.has_value() || resteARecevoir.has_value(); }
};

// What the line should receive: the remaining quantity, else ordered minus already received,
// else the invoiced quantity; never below 0.
double ligneQuantiteAttendue(const LignePointage& ligne);
// Received minus expected; 0 for a line not checked or without an order reference.
double ligneEcartQuantite(const LignePointage& ligne);
// The gap times the unit price, unrounded; 0 without a price.
double ligneEcartValeurHt(const LignePointage& ligne);
// Checked at exactly the expected quantity, on a line with an order reference.
bool ligneEstConforme(const LignePointage& ligne);

// How the check writes a quantity: "0" for none or -1, whole numbers without decimals, others as
// the shortest text with a point that reads back as the same number ("2.5", "0.1").
QString formatQuantitePointage(std::optional<double> quantite);

}  // namespace tavik::stocks
