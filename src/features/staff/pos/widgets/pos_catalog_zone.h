#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "features/staff/pos/widgets/pos_catalog_variant.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik::pos {

class PosCategoriesBar;
class PosProductsGrid;

// The catalogue of the current place as a till page shows it: a progress ring on a first load or
// a change of place, the error state with its retry, the empty prompt, or the categories bar over
// the products grid. A loaded catalogue is handed to the cart once per value, after the drawing
// pass. The selected category is kept here, clamped to the list at each showing.
class PosCatalogZone : public QWidget {
    Q_OBJECT
  public:
    enum class View { loading, failed, empty, products };

    // `emptyPrompt` is what the page shows for an empty catalogue.
    PosCatalogZone(Scope scope, PosCatalogVariant variant, std::function<void(const CatalogItem&)> onTap,
                   QWidget* emptyPrompt, QWidget* parent = nullptr);

    View view() const { return view_; }
    int selectedIndex() const { return selectedIndex_; }
    PosCategoriesBar* categoriesBar() const { return bar_; }
    PosProductsGrid* grid() const { return grid_; }

  Q_SIGNALS:
    void viewChanged(View view);

  private:
    void showCatalogue();
    void select(int index);
    void setView(View view);

    Scope scope_;
    KitPageStates* stack_;
    PosCategoriesBar* bar_;
    PosProductsGrid* grid_;
    QList<CategoryWithProducts> categories_;
    std::optional<QString> loadedForTable_;
    bool handedToCart_ = false;
    int selectedIndex_ = 0;
    View view_ = View::loading;
};

}  // namespace tavik::pos
