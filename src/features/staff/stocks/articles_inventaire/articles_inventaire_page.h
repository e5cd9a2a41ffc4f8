#pragma once

// The current restaurant's stock articles as a grid of cards or a list of rows, narrowed by a
// search, a status segment and a supplier chip (all kept for the application's life), with the
// creation of an article for those who manage stock.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/lazy_column.h"

#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitFilterChips;
class ListSearchField;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::stocks {

class InventoryViewModeToggle;

class ArticlesInventairePage : public QWidget {
    Q_OBJECT
  public:
    explicit ArticlesInventairePage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    KitFilterChips* segments() const { return segments_; }
    // The lazily built column of rows (list) or of card rows (grid), or null while none shows.
    LazyColumn* column() const { return column_; }
    // Opens the creation dialog; reloads the list when it closes.
    void openCreation();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void showItems();
    void showControls(const AsyncValue<QList<InventoryItem>>& all);
    void showChips(const QStringList& names, const QString& selected);
    void setContent(QWidget* content);
    // A new column of cards or rows under `parent` (null: placeholders that a skeleton takes).
    QWidget* buildGrid(const QList<InventoryItem>& items, bool placeholders, QWidget* parent);
    QWidget* buildList(const QList<InventoryItem>& items, bool placeholders, QWidget* parent);
    QList<LazyColumn::Entry> gridEntries(const QList<InventoryItem>& items, int columns, bool details,
                                         bool placeholders);
    QList<LazyColumn::Entry> listEntries(const QList<InventoryItem>& items, bool placeholders);
    void openItem(const QString& id);
    void refreshManageButton();

    Scope scope_;
    QWidget* add_ = nullptr;
    InventoryViewModeToggle* toggle_ = nullptr;
    QWidget* viewport_ = nullptr;
    ListSearchField* search_ = nullptr;
    KitFilterChips* segments_ = nullptr;
    QScrollArea* chipsArea_ = nullptr;
    QHBoxLayout* chipsRow_ = nullptr;
    QStringList chipNames_;
    QString chipSelected_;
    QVBoxLayout* contentHost_ = nullptr;
    QWidget* content_ = nullptr;
    LazyColumn* column_ = nullptr;
    // What the column shown is made for: a refill of the same kind fills it again.
    struct ShownColumn {
        InventoryViewMode mode = InventoryViewMode::grille;
        int columns = 0;
        bool details = false;
        bool operator==(const ShownColumn&) const = default;
    };
    ShownColumn shown_;
    WindowWidthWatcher* widthWatcher_ = nullptr;
};

}  // namespace tavik::stocks
