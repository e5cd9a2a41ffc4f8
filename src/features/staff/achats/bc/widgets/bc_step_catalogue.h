#pragma once

// The wizard's second step: the chosen supplier's stock articles (the catalogue, with the articles
// under their threshold proposed) beside or above the basket, whose lines edit their quantity,
// container count and estimated price. The views follow the state in place: a new line adds one
// tile, an edit repaints its own.

#include "core/models/inventory_item.h"
#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/bc/state/bon_commande_form_state.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavik {
class KitNotice;
}  // namespace tavik

namespace tavik::achats {

class BcCatalogueTile;
class BcPanierLineTile;

// Two columns side by side from 1200 px, as the recap's cards.
inline constexpr int kBcTwoColumnsMinWidth = 1200;

class BcStepCatalogue : public QWidget {
    Q_OBJECT
  public:
    BcStepCatalogue(Scope scope, BonCommandeFormArgs args, QWidget* parent = nullptr);

  private:
    void showCatalogue(const AsyncValue<QList<InventoryItem>>& value);
    void follow(const BonCommandeFormState& state);
    void buildCatalogue(const QList<InventoryItem>& items);
    void refreshBanner(const BonCommandeFormState& state);
    void refreshPanier(const BonCommandeFormState& state);
    void placeColumns(int width);
    void editLigne(int index, int which);

    Scope scope_;
    BonCommandeFormArgs args_;
    QString fournisseurId_;
    QLabel* title_ = nullptr;
    QVBoxLayout* bodyHost_ = nullptr;
    QWidget* status_ = nullptr;
    QWidget* columns_ = nullptr;
    QBoxLayout* columnsLayout_ = nullptr;
    QWidget* catalogue_ = nullptr;
    QVBoxLayout* catalogueList_ = nullptr;
    KitNotice* banner_ = nullptr;
    QWidget* bannerButton_ = nullptr;
    QWidget* panier_ = nullptr;
    QLabel* panierCount_ = nullptr;
    QVBoxLayout* panierList_ = nullptr;
    QWidget* panierEmpty_ = nullptr;
    QLabel* panierEmptyText_ = nullptr;
    QList<InventoryItem> items_;
    QHash<QString, BcCatalogueTile*> tiles_;
    QList<BcPanierLineTile*> lignes_;
    bool catalogueShown_ = false;
    bool allAlertsInBasket_ = false;
};

}  // namespace tavik::achats
