#pragma once

// A stock article's page: its figures, last movements, weekly consumption, containers and
// barcodes, and the actions on it (edit, delete, switch active, manual movements, create the sale
// product) for those who may.

#include "core/models/inventory_item.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class IconButton;
class MasonryLayout;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::stocks {

class FichePrincipaleCard;
class DetailsStockMenu;
class MouvementsCard;
class ConsommationCard;
class ContenantsCard;
class InventoryItemBarcodesSection;

class DetailsStockPage : public QWidget {
    Q_OBJECT
  public:
    DetailsStockPage(Scope scope, QString id, QWidget* parent = nullptr);
    ~DetailsStockPage() override;

    const QString& itemId() const { return id_; }
    // What the active switch shows: the article's flag at the first build, then the switch's.
    std::optional<bool> actifShown() const { return actifShown_; }
    FichePrincipaleCard* ficheCard() const { return fiche_; }
    // The actions menu while it is open.
    DetailsStockMenu* menu() const;

    void openMenu();
    void onModifier();
    void onSupprimer();
    void onActifChanged(bool actif);
    void onEntreeManuelle();
    void onSortieManuelle();
    void onCreerProduitVente();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void show(const AsyncValue<InventoryItem>& value);
    void buildGrid(const InventoryItem& item);
    FichePrincipaleCard* buildFiche(const InventoryItem& item);
    void onManualMovement(bool entree);

    Scope scope_;
    QString id_;
    std::optional<bool> actifShown_;
    std::optional<InventoryItem> loaded_;
    bool stockManage_ = true;
    bool productsManage_ = true;
    IconButton* menuButton_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* grid_ = nullptr;
    MasonryLayout* masonry_ = nullptr;
    FichePrincipaleCard* fiche_ = nullptr;
    QPointer<MouvementsCard> mouvements_;
    QPointer<ConsommationCard> consommation_;
    QPointer<ContenantsCard> contenants_;
    QPointer<InventoryItemBarcodesSection> barcodes_;
    QPointer<DetailsStockMenu> menu_;  // while the actions menu is open
    WindowWidthWatcher* widthWatcher_ = nullptr;
};

}  // namespace tavik::stocks
