/*
 * Makes two ready parts for the list pages: a button with its look, icon and action, and a block
 * that stacks an empty state over such a button and becomes the parent of both.
 */
#include "features/admin/editeur/widgets/editeur_boutons.h"

#include "shared/widgets/empty_state_widget.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::editeur {

QPushButton* boutonEditeur(QWidget* parent, const QString& libelle, ButtonKind sorte,
                           std::optional<KitIcon> icone, const QString& nom, std::function<void()> onClic) {
    auto* bouton = new QPushButton(libelle, parent);
    bouton->setObjectName(nom);
    TavikButtonStyles::standard().applyTo(bouton, sorte);
    if (icone) {
        const AppColors& c = colors(parent);
        const QColor encre = sorte == ButtonKind::filled ? c.onPrimary : c.primary;
        bouton->setIcon(kitIconForButton(*icone, 18, encre, c.textTertiary));
        bouton->setIconSize(QSize(18, 18));
    }
    if (onClic) {
        // An empty function is left unconnected, as calling one throws. The connection holds the
        // action and has the button as its context, so both end with the button.
        QObject::connect(bouton, &QPushButton::clicked, bouton, [onClic = std::move(onClic)] { onClic(); });
    }
    return bouton;
}

QWidget* blocVideEditeur(EmptyStateWidget* vide, QPushButton* bouton) {
    // Made without a parent: the caller must place it in a layout or own it.
    auto* bloc = new QWidget;
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, space::s24, 0, space::s24);
    colonne->setSpacing(space::s12);
    vide->setParent(bloc);
    colonne->addWidget(vide);
    if (bouton) {
        bouton->setParent(bloc);
        colonne->addWidget(bouton, 0, Qt::AlignHCenter);
    }
    return bloc;
}

}  // namespace tavik::editeur
