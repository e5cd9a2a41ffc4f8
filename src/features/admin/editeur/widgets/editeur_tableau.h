#pragma once

// The pieces the bookkeeping tables share (suppliers, manual sales): the tinted header line with
// its two top corners curved like the card's, the 1-pixel divider between rows, a column of a
// given weight, a chip sitting at the start of its cell, and a one-line elided text.

#include "theme/app_text_styles.h"

#include <QWidget>

class QHBoxLayout;

namespace tavik {
class ElidedLabel;
}

namespace tavik::editeur {

class EditeurEnteteTableau : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

QWidget* filetTableauEditeur(QWidget* parent);
void colonneTableauEditeur(QHBoxLayout* ligne, QWidget* cellule, int poids);
QWidget* celluleChipEditeur(QWidget* chip, QWidget* parent);
ElidedLabel* texteTableauEditeur(const QString& texte, const AppTextStyle& style, QWidget* parent,
                                 int lignes = 1);

}  // namespace tavik::editeur
