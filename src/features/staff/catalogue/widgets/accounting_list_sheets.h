#pragma once

// The lists from which a product or a stock article takes its accounting line and its VAT rate.
// Each sheet closes with the tapped record, or with nothing from its close icon.

#include <QCoro/QCoroTask>

#include <optional>

#include "features/staff/catalogue/models/accounting_records.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

namespace tavik {
class CatalogueListSlot;
}  // namespace tavik

namespace tavik::catalogue {

// The account lines of one class number (7 for the sales accounts, 60 for purchases, 3 for stock),
// in the server's order.
class LignesComptesListeSheet : public KitCard {
    Q_OBJECT
  public:
    LignesComptesListeSheet(Scope scope, int numero, QWidget* parent = nullptr);

  private:
    Scope scope_;
    int numero_;
    CatalogueListSlot* slot_;
};

// The VAT rates, in the server's order; a skeleton of five rows while they load.
class TvaListeSheet : public KitCard {
    Q_OBJECT
  public:
    explicit TvaListeSheet(Scope scope, QWidget* parent = nullptr);

  private:
    Scope scope_;
    CatalogueListSlot* slot_;
};

// Open the sheets as bottom sheets that cannot be dragged down.
QCoro::Task<std::optional<LigneCompte>> showLignesComptesListeSheet(QWidget* context, Scope scope,
                                                                    int numero);
QCoro::Task<std::optional<Tva>> showTvaListeSheet(QWidget* context, Scope scope);

}  // namespace tavik::catalogue
