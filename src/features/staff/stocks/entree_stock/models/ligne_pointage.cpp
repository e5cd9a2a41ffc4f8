/*
 * Works out a line's expected quantity in one place, from which the gap, the gap's value and the
 * conformity test all follow.
 */
#include "features/staff/stocks/entree_stock/models/ligne_pointage.h"

#include <QLocale>
#include "core/utils/number_format.h"

#include <cmath>

namespace tavik::stocks {

double ligneQuantiteAttendue(const LignePointage& ligne) {
    if (ligne.resteARecevoir) {
        // A known remaining quantity settles the matter even at 0 or below: -2 gives 0 and does
        // not fall through to the other sources.
        return *ligne.resteARecevoir > 0 ? *ligne.resteARecevoir : 0.0;
    }
    if (ligne.quantiteCommandee) {
        const double reste = *ligne.quantiteCommandee - ligne.dejaRecu.value_or(0.0);
        return reste > 0 ? reste : 0.0;
    }
    if (ligne.quantiteFacturee && *ligne.quantiteFacturee > 0) {
        return *ligne.quantiteFacturee;
    }
    return 0.0;
}

double ligneEcartQuantite(const LignePointage& ligne) {
    // Without the first test, an unchecked line expecting 6 would give a gap of -1 - 6 = -7.
    if (!ligne.estPointee() || !ligne.aReferenceBonCommande()) {
        return 0.0;
    }
    return ligne.quantiteRecue - ligneQuantiteAttendue(ligne);
}

double ligneEcartValeurHt(const LignePointage& ligne) {
    if (!ligne.prixUnitaire) {
        return 0.0;
    }
    return ligneEcartQuantite(ligne) * *ligne.prixUnitaire;
}

bool ligneEstConforme(const LignePointage& ligne) {
    if (!ligne.aReferenceBonCommande()) {
        return false;
    }
    // An unchecked line's -1 cannot match, as the expected quantity is never negative.
    return ligne.quantiteRecue == ligneQuantiteAttendue(ligne);
}

QString formatQuantitePointage(std::optional<double> quantite) {
    if (!quantite || *quantite == kNonPointe || !std::isfinite(*quantite)) {
        return QStringLiteral("0");
    }
    return formatNombreExactFr(*quantite);
}

}  // namespace tavik::stocks
