#pragma once

// The article picker of the manual entry and exit sheets: the restaurant's articles, filtered at
// each keystroke on their label; a tap closes it with the article.

#include "core/models/inventory_item.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class LazyColumn;
}  // namespace tavik

namespace tavik::stocks {

// The articles whose label holds the trimmed search, either case; all of them for a blank search.
QList<InventoryItem> filterPickerItems(const QList<InventoryItem>& items, const QString& search);

class SortieManuelleItemPickerSheet : public KitCard {
    Q_OBJECT
  public:
    explicit SortieManuelleItemPickerSheet(Scope scope, QWidget* parent = nullptr);

    QLineEdit* searchEdit() const { return search_; }
    // The articles the list holds for the search (built or not).
    int shownCount() const;

  private:
    void render();
    void showState();

    Scope scope_;
    QLineEdit* search_;
    QScrollArea* scroll_;
    LazyColumn* list_;
    QWidget* statePlace_;
    QVBoxLayout* rows_;
};

// Completes with the chosen article, or none when closed without a choice.
QCoro::Task<std::optional<InventoryItem>> showSortieItemPicker(QWidget* context, Scope scope);

}  // namespace tavik::stocks
