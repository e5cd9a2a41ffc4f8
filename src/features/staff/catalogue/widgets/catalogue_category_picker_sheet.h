#pragma once

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class QVBoxLayout;

namespace tavik::catalogue {

// A single choice among the restaurant's categories (500 × 700). Ticking a category's round box
// makes it the selection; the ticked box cannot be unticked. "Valider" closes with the selection
// (the initial category when nothing was ticked), "Annuler" with the initial category. "Créer"
// adds a category, listed once created.
class CatalogueCategoryPickerSheet : public KitCard {
    Q_OBJECT
  public:
    CatalogueCategoryPickerSheet(Scope scope, std::optional<CatalogueCategorie> initial,
                                 QWidget* parent = nullptr);
    const std::optional<CatalogueCategorie>& selected() const { return selected_; }
    void onCreate();

  private:
    void render(const AsyncValue<QList<CatalogueCategorie>>& value);
    void clearBody();

    Scope scope_;
    std::optional<CatalogueCategorie> initial_;
    std::optional<CatalogueCategorie> selected_;
    QVBoxLayout* bodyLayout_;
};

// Opens the picker as a centred dialog; what it closes with, or nothing when closed otherwise.
QCoro::Task<std::optional<CatalogueCategorie>> showCatalogueCategoryPicker(
    QWidget* context, Scope scope, std::optional<CatalogueCategorie> initial = std::nullopt);

}  // namespace tavik::catalogue
