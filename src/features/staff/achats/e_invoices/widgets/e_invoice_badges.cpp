/*
 * Turns the server's status and type codes into ready badges. A status code goes through
 * statutAffiche, which picks icon, text and tone, and pastilleLook then derives font, text colour
 * and fill from that tone; the type badge skips the mapping and takes the primary colour. Colours
 * and font are read from the parent while the badge is being built.
 */
#include "features/staff/achats/e_invoices/widgets/e_invoice_badges.h"

#include "theme/context_extensions.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// An 11 px semi-bold label beside a 13 px icon, on a card-like 6 px corner.
KitBadgeLook pastilleLook(const QWidget* context, const QColor& ton) {
    KitBadgeLook look;
    // Without a context this falls back to the application's default font; size and weight are
    // overridden either way.
    look.font = context ? context->font() : QFont();
    look.font.setPixelSize(11);
    look.font.setWeight(QFont::DemiBold);
    look.color = ton;
    look.fill = withOpacity(ton, 0.12);
    look.radius = 6;
    look.markOnWholePixel = true;
    return look;
}

struct StatutAffiche {
    KitIcon icon;
    QString texte;
    QColor ton;
};

StatutAffiche statutAffiche(const QWidget* context, const QString& statut) {
    const AppColors& c = colors(context);
    if (statut == u"EN_ATTENTE"_s) {
        return {KitIcon::mail, u"Reçue"_s, c.primary};
    }
    if (statut == u"RECEPTION_CREE"_s) {
        return {KitIcon::box, u"Entrée de stock préparée"_s, c.warning};
    }
    if (statut == u"ACHAT_CREE"_s) {
        return {KitIcon::receipt, u"Enregistrée en achat"_s, c.success};
    }
    if (statut == u"IGNOREE"_s) {
        return {KitIcon::minusCircle, u"Mise de côté"_s, c.textSecondary};
    }
    if (statut == u"REFUSEE"_s) {
        return {KitIcon::errorCircle, u"Refusée"_s, c.error};
    }
    // A code not listed above is shown as received, in a neutral tone, so a new server status
    // stays visible.
    return {KitIcon::helpCircle, statut, c.textSecondary};
}

}  // namespace

KitBadge* newEInvoiceStatutBadge(const QString& statut, QWidget* parent) {
    const StatutAffiche affiche = statutAffiche(parent, statut);
    auto* badge = new KitBadge(affiche.texte, affiche.icon, pastilleLook(parent, affiche.ton), parent);
    badge->setObjectName(u"eInvoiceStatutBadge"_s);
    return badge;
}

KitBadge* newEInvoiceTypeBadge(const QString& typeDocument, QWidget* parent) {
    const bool avoir = typeDocument == u"AVOIR"_s;
    auto* badge = new KitBadge(avoir ? u"Avoir"_s : QString(), KitIcon::undo,
                               pastilleLook(parent, colors(parent).primary), parent);
    badge->setObjectName(u"eInvoiceTypeBadge"_s);
    if (!avoir) {
        // A widget is returned even here, so callers can add it to a layout without testing the
        // type; the zero fixed size holds even if something shows it later.
        badge->setVisible(false);
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        badge->setFixedSize(0, 0);
    }
    return badge;
}

}  // namespace tavik::achats
