/*
 * Turns a transmission into a French label, a theme colour and an icon, then builds a pill from
 * those three. The choice is a plain function of the transmission and the theme, apart from the
 * widget, so other code can show the same wording without a badge.
 */
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_badge.h"

#include "theme/context_extensions.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

EInvoiceEmissionDisplay einvoiceEmissionDisplay(const QWidget* context, const EInvoiceEmission& emission) {
    const AppColors& c = colors(context);
    if (emission.statut == EInvoiceEmissionStatut::echouee) {
        return {u"Échec d'envoi"_s, c.error, KitIcon::errorCircle};
    }
    // With `statut` soumise and a lifecycle of encaissee, the pill reads "Encaissée", not
    // "Déposée". The switch has no default, so a value it does not list falls through to the
    // switch on `statut`.
    if (emission.lifecycleStatus) {
        switch (*emission.lifecycleStatus) {
            case EInvoiceLifecycleStatus::deposee:
                return {u"Déposée"_s, c.accent, KitIcon::upload};
            case EInvoiceLifecycleStatus::rejetee:
                return {u"Rejetée"_s, c.error, KitIcon::warningTriangle};
            case EInvoiceLifecycleStatus::refusee:
                return {u"Refusée"_s, c.error, KitIcon::minusCircle};
            case EInvoiceLifecycleStatus::encaissee:
                return {u"Encaissée"_s, c.success, KitIcon::banknotes};
            case EInvoiceLifecycleStatus::miseADisposition:
                return {u"Mise à disposition"_s, c.secondary, KitIcon::mail};
            case EInvoiceLifecycleStatus::priseEnCharge:
                return {u"Prise en charge"_s, c.secondary, KitIcon::inbox};
            case EInvoiceLifecycleStatus::approuvee:
                return {u"Approuvée"_s, c.success, KitIcon::verifiedSeal};
        }
    }
    switch (emission.statut) {
        case EInvoiceEmissionStatut::enCours:
            return {u"Envoi en cours"_s, c.warning, KitIcon::hourglass};
        case EInvoiceEmissionStatut::soumise:
            return {u"Déposée"_s, c.accent, KitIcon::upload};
        case EInvoiceEmissionStatut::acceptee:
            return {u"Acceptée"_s, c.success, KitIcon::checkCircle};
        case EInvoiceEmissionStatut::rejetee:
            return {u"Rejetée"_s, c.error, KitIcon::warningTriangle};
        case EInvoiceEmissionStatut::echouee:
            return {u"Échec d'envoi"_s, c.error, KitIcon::errorCircle};
    }
    // Reached only by a `statut` outside the cases above: the label is empty, the colour invalid
    // and the icon the struct's infoCircle.
    return {};
}

KitBadge* newEInvoiceEmissionBadge(const EInvoiceEmission& emission, QWidget* parent) {
    // Label, colours and font are worked out once, here; nothing follows a later change of the
    // transmission, so a new status needs a new badge.
    const EInvoiceEmissionDisplay display = einvoiceEmissionDisplay(parent, emission);
    KitBadgeLook look;
    look.font = textStyles(parent).labelMedium.weight(600).font();
    look.color = display.color;
    look.fill = withOpacity(display.color, 0.12);
    look.paddingY = 4;
    look.textSpare = 1;
    auto* badge = new KitBadge(display.label, display.icon, look, parent);
    badge->setObjectName(u"einvoiceEmissionBadge"_s);
    badge->setAccessibleName(display.label);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

}  // namespace tavik::clients_pro
