#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>

#include <optional>

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

namespace tavik {
class UniversalRoundCheckbox;
}  // namespace tavik

namespace tavik {
class CatalogueListSlot;
}  // namespace tavik

namespace tavik::catalogue {

// Ticks the allergens a product contains among those the server knows. The selection starts as a
// copy of the one given; unticking removes every allergen of that id, ticking appends it.
// "Valider" closes with the selection, "Annuler" with the list it was given.
class AllergenesPickerSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 700;

    AllergenesPickerSheet(Scope scope, QList<CatalogueAllergene> initial, QWidget* parent = nullptr);

    const QList<CatalogueAllergene>& selected() const { return selected_; }

  private:
    bool isSelected(const CatalogueAllergene& allergene) const;
    void toggle(const CatalogueAllergene& allergene);
    QWidget* buildList(const QList<CatalogueAllergene>& allergenes);

    Scope scope_;
    QList<CatalogueAllergene> initial_;
    QList<CatalogueAllergene> selected_;
    CatalogueListSlot* slot_;
    QHash<QString, UniversalRoundCheckbox*> boxes_;
};

// Opens the picker as a centred dialog: the list it closes with, or nothing from a click outside.
QCoro::Task<std::optional<QList<CatalogueAllergene>>> showAllergenesPicker(QWidget* context, Scope scope,
                                                                           QList<CatalogueAllergene> current);

}  // namespace tavik::catalogue
