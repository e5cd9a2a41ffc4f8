#pragma once

// The controls above the stock articles: the status segments with their counts and the switch
// between grid and list.

#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {
class IconButton;
class KitFilterChip;
class KitFilterChips;
}  // namespace tavik

namespace tavik::stocks {

// "Tous", "Sous seuil", "En stock" as the kit's filter band, each with its count; a tap selects
// its status even when it is already selected.
KitFilterChips* inventoryStatusChips(std::function<void(InventoryStatusFilter)> onSelect, QWidget* parent);
// Shows the counts and the selected status.
void showInventoryStatusChips(KitFilterChips* chips, const InventoryStatusCounts& counts,
                              InventoryStatusFilter selected);
// The chip of `status`.
KitFilterChip* inventoryStatusChip(const KitFilterChips* chips, InventoryStatusFilter status);

class InventoryViewModeToggle : public QWidget {
    Q_OBJECT
  public:
    InventoryViewModeToggle(std::function<void(InventoryViewMode)> onSelect, QWidget* parent = nullptr);
    void setMode(InventoryViewMode mode);
    IconButton* grilleButton() const { return grille_; }
    IconButton* listeButton() const { return liste_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    IconButton* grille_;
    IconButton* liste_;
    InventoryViewMode mode_ = InventoryViewMode::grille;
};

}  // namespace tavik::stocks
