/*
 * Turns a correction's VAT delta into one unsigned amount to propose, by taking the first non-zero
 * delta and dropping its sign.
 */
#include "features/admin/editeur/utils/editeur_correction_delta.h"

#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_json.h"

namespace tavik::editeur {

QString valeurAbsolueMontant(const QString& montant) {
    QString n = decimalNormalise(montant);
    if (n.startsWith(u'-')) {
        n.remove(0, 1);
    }
    return n;
}

std::optional<QString> montantProposeDepuisDelta(const std::optional<EditeurDeltaRegularisation>& delta) {
    if (!delta) {
        return std::nullopt;
    }
    // The order sets the priority: with a gross delta of "0.00" and a deductible one of "-12.50",
    // the proposal is "12.5" and the net delta is not looked at.
    for (const QString& m : {delta->deltaTvaBrute, delta->deltaTvaDeductible, delta->deltaTvaNette}) {
        if (!montantEstNul(m)) {
            return valeurAbsolueMontant(m);
        }
    }
    return std::nullopt;
}

}  // namespace tavik::editeur
