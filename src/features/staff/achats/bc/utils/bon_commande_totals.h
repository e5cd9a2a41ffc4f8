#pragma once

// The estimated figures of an order being prepared: line totals, the totals excluding tax, the VAT
// and the total including it, and the rules between a line's quantity and its container count.

#include "features/staff/achats/bc/state/ligne_bon_commande_draft.h"

#include <QList>

#include <optional>

namespace tavik::achats {

// The number written with two decimals (the stored value's exact digits, a tie away from zero)
// and read back: 0.125 gives 0.13, 1.005 gives 1.0.
double round2(double value);

// Sum of quantity × estimated price (0 without a price), unrounded.
double computeTotalHt(const QList<LigneBonCommandeDraft>& lignes);
// The VAT rounded once, over the sum of the lines' unrounded VAT.
double computeTva(const QList<LigneBonCommandeDraft>& lignes);
// round2 of the unrounded total excluding tax plus the rounded VAT.
double computeTtc(const QList<LigneBonCommandeDraft>& lignes);
// round2 of the line's quantity × price.
double totalLigne(const LigneBonCommandeDraft& ligne);

// Containers for a quantity: 0 without a capacity (or a capacity of 0), otherwise the quotient
// rounded to a whole number, a tie away from zero.
double conteneursPourQuantite(double quantite, std::optional<double> contenance);
// Quantity for a container count: capacity (0 without) × count, rounded to two decimals.
double quantitePourConteneurs(double conteneurs, std::optional<double> contenance);

}  // namespace tavik::achats
