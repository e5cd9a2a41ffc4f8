/*
 * Computes the estimated figures of a basket from its draft lines, a missing price or VAT rate
 * counting as 0. Sums are kept unrounded until the end, then pass through round2.
 */
#include "features/staff/achats/bc/utils/bon_commande_totals.h"

#include "core/utils/money.h"

#include <cmath>

namespace tavik::achats {

double round2(double value) {
    return toFixedHalfAwayFromZero(value, 2).toDouble();
}

double computeTotalHt(const QList<LigneBonCommandeDraft>& lignes) {
    double total = 0.0;
    for (const LigneBonCommandeDraft& l : lignes) {
        total += l.quantiteCommandee * l.prixUnitaireEstime.value_or(0.0);
    }
    return total;
}

double computeTva(const QList<LigneBonCommandeDraft>& lignes) {
    double tva = 0.0;
    for (const LigneBonCommandeDraft& l : lignes) {
        // Two lines at 0.02 with 20 % VAT add 0.004 each, so 0.01 in the end; rounding per line
        // would give 0.
        tva += (l.quantiteCommandee * l.prixUnitaireEstime.value_or(0.0)) *
               (l.tvaAchatTaux.value_or(0.0) / 100.0);
    }
    return round2(tva);
}

double computeTtc(const QList<LigneBonCommandeDraft>& lignes) {
    return round2(computeTotalHt(lignes) + computeTva(lignes));
}

double totalLigne(const LigneBonCommandeDraft& ligne) {
    return round2(ligne.quantiteCommandee * ligne.prixUnitaireEstime.value_or(0.0));
}

double conteneursPourQuantite(double quantite, std::optional<double> contenance) {
    if (!contenance || *contenance == 0.0) {
        return 0.0;
    }
    // Not reversible: 25 units in containers of 10 give 2.5, so 3, and quantitePourConteneurs
    // turns 3 into 30.
    return std::round(quantite / *contenance);  // std::round takes a tie away from zero
}

double quantitePourConteneurs(double conteneurs, std::optional<double> contenance) {
    return round2(contenance.value_or(0.0) * conteneurs);
}

}  // namespace tavik::achats
