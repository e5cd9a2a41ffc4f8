#include "features/staff/achats/bc/widgets/bon_commande_statut_look.h"

#include "theme/context_extensions.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

BonCommandeStatutLook bonCommandeStatutLook(BonCommandeStatut statut, const AppColors& c) {
    switch (statut) {
        case BonCommandeStatut::brouillon:
            return {u"BROUILLON"_s, c.textSecondary, c.border};
        case BonCommandeStatut::envoyee:
            return {u"ENVOYÉ"_s, c.primary, c.primaryTint};
        case BonCommandeStatut::recuePartiellement:
            return {u"REÇUE PARTIELL."_s, c.warning, c.warningSurface};
        case BonCommandeStatut::recue:
            return {u"REÇU"_s, c.success, c.successSurface};
        case BonCommandeStatut::annulee:
            break;
    }
    return {u"ANNULÉ"_s, c.error, c.errorSurface};
}

KitBadge* newBonCommandeStatutBadge(BonCommandeStatut statut, QWidget* parent) {
    const BonCommandeStatutLook statutLook = bonCommandeStatutLook(statut, colors(parent));
    KitBadgeLook look;
    look.font = textStyles().labelSmall.font();
    look.font.setPixelSize(12);
    look.font.setWeight(QFont::Bold);
    look.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    look.color = statutLook.accent;
    look.fill = statutLook.background;
    look.paddingX = 10;
    look.paddingY = 4;
    look.radius = 8;
    look.textAlignment = Qt::AlignCenter;
    auto* badge = new KitBadge(statutLook.label, std::monostate{}, look, parent);
    badge->setObjectName(u"bonCommandeStatut"_s);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

}  // namespace tavik::achats
