#include "features/admin/editeur/widgets/editeur_tableau.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

void EditeurEnteteTableau::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, 0);
    QPainterPath forme;
    // The card's top corners, a pixel inside its border.
    addRounded(forme, r, concentricRadius(radius::tile, space::hairline));
    forme.addRect(r.adjusted(0, r.height() / 2, 0, 0));
    painter.fillPath(forme.simplified(), colors(this).surfaceMuted);
}

QWidget* filetTableauEditeur(QWidget* parent) {
    return new KitDivider(parent);
}

void colonneTableauEditeur(QHBoxLayout* ligne, QWidget* cellule, int poids) {
    QSizePolicy politique = cellule->sizePolicy();
    politique.setHorizontalPolicy(QSizePolicy::Ignored);
    politique.setHorizontalStretch(poids);
    cellule->setSizePolicy(politique);
    ligne->addWidget(cellule, poids);
}

QWidget* celluleChipEditeur(QWidget* chip, QWidget* parent) {
    auto* cellule = new QWidget(parent);
    auto* ligne = new QHBoxLayout(cellule);
    ligne->setContentsMargins(0, 0, 0, 0);
    chip->setParent(cellule);
    ligne->addWidget(chip, 0, Qt::AlignLeft | Qt::AlignVCenter);
    ligne->addStretch(1);
    return cellule;
}

ElidedLabel* texteTableauEditeur(const QString& texte, const AppTextStyle& style, QWidget* parent,
                                 int lignes) {
    auto* label = new ElidedLabel(texte, lignes, parent);
    label->setTextStyle(style);
    return label;
}

EditeurEnteteTableau* enteteTableauEditeur(const QList<std::pair<QString, int>>& colonnes, int ecart,
                                           int reserveFin, QWidget* carte) {
    AppTextStyle style = textStyles(carte).bodySmall.weight(600).withColor(colors(carte).textSecondary);
    style.letterSpacing = 0.5;
    auto* entete = new EditeurEnteteTableau(carte);
    auto* ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    ligne->setSpacing(ecart);
    for (const auto& [titre, poids] : colonnes) {
        colonneTableauEditeur(ligne, texteTableauEditeur(titre, style, entete), poids);
    }
    ligne->addSpacing(reserveFin);
    return entete;
}

void suppressionTableauEditeur(QHBoxLayout* cellules, QWidget* ligne, const QString& nom, int largeur,
                               std::function<void()> onSupprimer) {
    auto* supprimer = new IconButton(KitIcon::trash, u"Supprimer"_s, ligne, 36, 20);
    supprimer->setObjectName(nom);
    supprimer->setIconColor(colors(ligne).danger);
    QObject::connect(supprimer, &QToolButton::clicked, supprimer,
                     [onSupprimer = std::move(onSupprimer)] { onSupprimer(); });
    auto* place = new QWidget(ligne);
    place->setFixedWidth(largeur);
    auto* placeLigne = new QHBoxLayout(place);
    placeLigne->setContentsMargins(0, 0, 0, 0);
    supprimer->setParent(place);
    placeLigne->addWidget(supprimer, 0, Qt::AlignCenter);
    cellules->addWidget(place);
}

}  // namespace tavik::editeur
