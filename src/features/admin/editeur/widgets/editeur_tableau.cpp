#include "features/admin/editeur/widgets/editeur_tableau.h"

#include "shared/components/elided_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavik::editeur {

void EditeurEnteteTableau::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, 0);
    QPainterPath forme;
    forme.addRoundedRect(r, 15, 15);
    forme.addRect(r.adjusted(0, r.height() / 2, 0, 0));
    painter.fillPath(forme.simplified(), colors(this).surfaceMuted);
}

QWidget* filetTableauEditeur(QWidget* parent) {
    auto* ligne = new QWidget(parent);
    ligne->setFixedHeight(1);
    ligne->setAutoFillBackground(true);
    QPalette palette = ligne->palette();
    palette.setColor(QPalette::Window, colors(parent).divider);
    ligne->setPalette(palette);
    return ligne;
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

}  // namespace tavik::editeur
