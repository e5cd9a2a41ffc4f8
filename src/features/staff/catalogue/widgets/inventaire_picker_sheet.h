#pragma once

#include <QCoro/QCoroTask>

#include <optional>

#include "core/models/catalogue_picker_records.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

class QLineEdit;

namespace tavik {
class CatalogueListSlot;
}  // namespace tavik

namespace tavik::catalogue {

// The restaurant's inventory articles, searched by label (case ignored, accents kept); tapping an
// article closes with it, the close icon with nothing.
class InventairePickerSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 700;

    explicit InventairePickerSheet(Scope scope, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }

  private:
    QWidget* buildLoaded(const QList<CatalogueInventoryItem>& items);
    void refillList();

    Scope scope_;
    QString searchText_;
    QList<CatalogueInventoryItem> items_;
    CatalogueListSlot* slot_;
    QLineEdit* search_ = nullptr;
    CatalogueListSlot* listSlot_ = nullptr;
};

// The articles whose label, in lower case, holds the trimmed lower-cased query (all of them for an
// empty query), in their order.
QList<CatalogueInventoryItem> filterInventaire(const QList<CatalogueInventoryItem>& items,
                                               const QString& query);

// Opens the picker as a centred dialog: the chosen article, or nothing.
QCoro::Task<std::optional<CatalogueInventoryItem>> showInventairePicker(QWidget* context, Scope scope);

}  // namespace tavik::catalogue
