/*
 * Maps a payment's status to a colour and builds the pill that shows it. Label and tone both come
 * from paiementStatutAffichage, so the pill and paiementStatutCouleur agree on a status.
 */
#include "features/staff/achats/factures/widgets/paiement/paiement_statut_badge.h"

#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "theme/context_extensions.h"

namespace tavik::achats {

QColor paiementStatutCouleur(const QWidget* context, const QString& statut) {
    const AppColors& c = colors(context);
    switch (paiementStatutAffichage(statut).ton) {
        case PaiementTon::primaire:
            return c.primary;
        case PaiementTon::violet:
            return featureColors(context).paiementVirementEnCours;
        case PaiementTon::avertissement:
            return c.warning;
        case PaiementTon::succes:
            return c.success;
        case PaiementTon::erreur:
            return c.error;
        // The neutral tone leaves the switch and takes the secondary text colour below; without a
        // default label, the compiler can warn when a tone has no case.
        case PaiementTon::neutre:
            break;
    }
    return c.textSecondary;
}

KitBadge* newPaiementStatutBadge(const QString& statut, QWidget* parent) {
    auto* pill = newAchatBadge(paiementStatutAffichage(statut).libelle, paiementStatutCouleur(parent, statut),
                               std::monostate{}, 11, parent);
    pill->setObjectName(QStringLiteral("paiementStatutBadge"));
    return pill;
}

}  // namespace tavik::achats
