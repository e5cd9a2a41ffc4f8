#pragma once

// The first 10 stock articles associated with a supplier, and the button that associates more.

#include "core/models/inventory_item.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_sub_card.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

namespace tavik::achats {

class FournisseurArticlesCard : public FournisseurSubCard {
    Q_OBJECT
  public:
    FournisseurArticlesCard(Scope scope, QString fournisseurId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<InventoryItem>>& value);
    QWidget* buildList(const QList<InventoryItem>& items, bool placeholders);
    void openAssociation();

    QString fournisseurId_;
    QWidget* associer_ = nullptr;
};

// "Prix moyen : 3.0 €/kg" ("0" without a price).
QString prixMoyenText(const InventoryItem& item);

}  // namespace tavik::achats
