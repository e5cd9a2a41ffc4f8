#pragma once

// The cards of the article detail page besides the containers: the main figures with the
// article's actions, the last movements and the weekly consumption.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/details_stock_page/widgets/details_card.h"
#include "features/staff/stocks/models/stock_movement.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <functional>

namespace tavik {
class ToggleSwitch;
}

namespace tavik::stocks {

struct FichePrincipaleActions {
    std::function<void()> onSortieManuelle;
    std::function<void()> onEntreeManuelle;
    std::function<void(bool)> onActifChanged;
    std::function<void()> onCreerProduitVente;
};

// On the highlighted summary background: status badge, name, stock, threshold line, the two
// manual movement buttons (stock managers), three figures, the active switch (stock managers) and
// "Créer le produit de vente" (product managers).
class FichePrincipaleCard : public QWidget {
    Q_OBJECT
  public:
    FichePrincipaleCard(const InventoryItem& item, bool actifShown, bool stockManage, bool productsManage,
                        FichePrincipaleActions actions, QWidget* parent = nullptr);
    ToggleSwitch* actifSwitch() const { return actif_; }

  private:
    ToggleSwitch* actif_ = nullptr;
};

class MouvementsCard : public DetailsCard {
    Q_OBJECT
  public:
    MouvementsCard(Scope scope, QString itemId, QWidget* parent = nullptr);
    // Lays the rows out again for the window's width (the type tiles show from 991 px).
    void refresh();

  private:
    void show(const AsyncValue<QList<StockMovement>>& value);

    Scope scope_;
    QString itemId_;
    QVBoxLayout* body_;
};

class ConsommationCard : public DetailsCard {
    Q_OBJECT
  public:
    ConsommationCard(Scope scope, QString itemId, QString unite, QWidget* parent = nullptr);
    // The article's unit changed (an edit): the average and the chart follow it.
    void setUnite(const QString& unite);

  private:
    void show(const AsyncValue<StockWeeklyConsumption>& value);

    Scope scope_;
    QString itemId_;
    QString unite_;
    QVBoxLayout* body_;
};

}  // namespace tavik::stocks
