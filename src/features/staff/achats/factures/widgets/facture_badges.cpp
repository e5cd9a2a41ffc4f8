/*
 * Builds the pills of a purchase row by passing a text, a colour and a mark to newAchatBadge,
 * which fixes their common look. The colour functions translate a workflow status or a duplicate
 * score into a theme colour. The row pills are built even when their condition fails and are then
 * hidden, so a caller gets a valid widget either way.
 */
#include "features/staff/achats/factures/widgets/facture_badges.h"

#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "theme/context_extensions.h"

namespace tavik::achats {

// Statuses to verify and unknown ones fall out of the switch to the neutral text colour. With no
// `default`, a compiler that checks enum switches can point out a status added later.
QColor achatStatutWorkflowCouleur(const QWidget* context, AchatStatutWorkflow statut) {
    const AppColors& c = colors(context);
    switch (statut) {
        case AchatStatutWorkflow::aPayer:
            return featureColors(context).achatStatutAPayer;
        case AchatStatutWorkflow::paiementProgramme:
            return featureColors(context).achatStatutProgramme;
        case AchatStatutWorkflow::soldeAPayer:
            return c.warning;
        case AchatStatutWorkflow::payee:
            return c.success;
        case AchatStatutWorkflow::aVerifier:
        case AchatStatutWorkflow::unknown:
            break;
    }
    return c.textSecondary;
}

// Only the two stronger scores get an alert colour; a possible duplicate stays as neutral as an
// unknown score.
QColor doublonBadgeCouleur(const QWidget* context, AchatDoublonScore score) {
    const AppColors& c = colors(context);
    switch (score) {
        case AchatDoublonScore::certain:
            return c.error;
        case AchatDoublonScore::probable:
            return c.warning;
        case AchatDoublonScore::possible:
        case AchatDoublonScore::unknown:
            break;
    }
    return c.textSecondary;
}

// `color` paints the text at full strength and the fill at 12 %, so one theme colour defines the
// whole pill. With no mark (`std::monostate`), neither size branch runs and `markSize` keeps its
// default.
KitBadge* newAchatBadge(const QString& text, const QColor& color, KitBadgeMark mark, int fontSize,
                        QWidget* parent) {
    KitBadgeLook look;
    look.font = parent ? parent->font() : QFont();
    look.font.setPixelSize(fontSize);
    look.font.setWeight(QFont::Bold);
    look.color = color;
    look.fill = withOpacity(color, 0.12);
    look.radius = 6;
    look.fractionalMetrics = true;
    look.textSpare = 1;
    // A dot is smaller than an icon; the lightning bolt is drawn a pixel larger than the others.
    if (std::holds_alternative<KitBadgeDot>(mark)) {
        look.markSize = 7;
    } else if (const auto* icon = std::get_if<KitIcon>(&mark)) {
        look.markSize = *icon == KitIcon::bolt ? 14 : 13;
    }
    return new KitBadge(text, mark, look, parent);
}

KitBadge* newFactureNouvelleBadge(const Facture& facture, QWidget* parent) {
    auto* pill = newAchatBadge(QStringLiteral("Nouvelle"), colors(parent).primary, KitBadgeDot{}, 11, parent);
    pill->setObjectName(QStringLiteral("factureNouvelleBadge"));
    pill->setToolTip(QStringLiteral("Reçue automatiquement, pas encore ouverte"));
    // Visibility is only ever switched off: an explicit hide survives the parent being shown,
    // whereas `setVisible(true)` would open a pill without a parent as its own window.
    if (!facture.estNouvelle) {
        pill->setVisible(false);
    }
    return pill;
}

KitBadge* newFactureElectroniqueBadge(const Facture& facture, QWidget* parent) {
    auto* pill = newAchatBadge(QString(), colors(parent).primary, KitIcon::bolt, 11, parent);
    pill->setObjectName(QStringLiteral("factureElectroniqueBadge"));
    pill->setToolTip(QStringLiteral("Facture électronique (Plateforme Agréée ou Factur-X)"));
    if (!facture.estElectronique) {
        pill->setVisible(false);
    }
    return pill;
}

// The suspicion is optional, so the text, colour and tooltip each test it before reading it;
// without one, the pill is built with an empty text and the colour of an unknown score, then
// hidden.
KitBadge* newFactureDoublonBadge(const Facture& facture, QWidget* parent) {
    auto* pill =
        newAchatBadge(facture.doublonSuspect ? doublonBadgeLibelle(*facture.doublonSuspect) : QString(),
                      doublonBadgeCouleur(parent, facture.doublonSuspect ? facture.doublonSuspect->score
                                                                         : AchatDoublonScore::unknown),
                      KitIcon::document, 11, parent);
    pill->setObjectName(QStringLiteral("factureDoublonBadge"));
    if (facture.doublonSuspect) {
        pill->setToolTip(doublonBadgeInfobulle(*facture.doublonSuspect));
    }
    if (!facture.doublonSuspect) {
        pill->setVisible(false);
    }
    return pill;
}

// `avoir` changes the wording only; the colour depends on the status alone.
KitBadge* newAchatStatutWorkflowBadge(AchatStatutWorkflow statut, bool avoir, QWidget* parent) {
    auto* pill = newAchatBadge(achatStatutWorkflowLabelPourType(statut, avoir),
                               achatStatutWorkflowCouleur(parent, statut), std::monostate{}, 12, parent);
    pill->setObjectName(QStringLiteral("achatStatutWorkflowBadge"));
    return pill;
}

}  // namespace tavik::achats
