#pragma once

// The pieces the bookkeeping tables share (suppliers, manual sales): the tinted header line with
// its two top corners curved like the card's, the 1-pixel divider between rows, a column of a
// given weight, a chip sitting at the start of its cell, a one-line elided text, and the delete
// button that ends a row.

#include "theme/app_text_styles.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <utility>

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

// The header line of `carte`'s table: the column titles with their weights, `ecart` apart, then
// `reserveFin` pixels over the rows' delete buttons.
EditeurEnteteTableau* enteteTableauEditeur(const QList<std::pair<QString, int>>& colonnes, int ecart,
                                           int reserveFin, QWidget* carte);
// Ends the row `cellules` of `ligne` with its delete button (named `nom`), centred in a cell
// `largeur` wide.
void suppressionTableauEditeur(QHBoxLayout* cellules, QWidget* ligne, const QString& nom, int largeur,
                               std::function<void()> onSupprimer);

}  // namespace tavik::editeur
