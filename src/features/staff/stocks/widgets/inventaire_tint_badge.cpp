/*
 * Makes a tinted status pill and sets its tone later. inventaireTintBadge creates it with no text,
 * so setInventaireTone or showInventaireStatut has to follow; the latter only chooses a text and a
 * colour for the former.
 */
#include "features/staff/stocks/widgets/inventaire_tint_badge.h"

#include "shared/components/kit_badge.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr double kInventaireTintOpacity = 0.12;

}  // namespace

KitBadgeLabel* inventaireTintBadge(QWidget* parent) {
    auto* badge = new KitBadgeLabel(QString(), {}, parent);
    badge->setObjectName(u"inventaireTintPill"_s);
    badge->setContentsMargins(space::s10, space::badgeInset, space::s10, space::badgeInset);
    badge->setAlignment(Qt::AlignCenter);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    return badge;
}

void setInventaireTone(KitBadgeLabel* badge, const QString& text, const QColor& colour) {
    const QColor tint = withOpacity(colour, kInventaireTintOpacity);
    // The badge's own text and fill serve as the record of the last call, so repeating it changes
    // nothing, and a new text in the same colour skips the restyling.
    if (text == badge->text() && tint == badge->look().fill) {
        return;
    }
    if (tint != badge->look().fill) {
        textStyles(badge).labelMedium.weight(700).withColor(colour).applyTo(badge);
        badge->setLook({.fill = tint});
    }
    badge->setText(text);
}

void showInventaireStatut(KitBadgeLabel* badge, InventoryCountStatut statut) {
    const AppColors& c = colors(badge);
    if (statut == InventoryCountStatut::valide) {
        setInventaireTone(badge, u"Validé"_s, c.success);
    } else {
        // Any status other than `valide` lands here, including one added to the enum later.
        setInventaireTone(badge, u"En cours"_s, c.warning);
    }
}

}  // namespace tavik::stocks
