#pragma once

// The restaurant's stock-takes as cards, newest first, with a search, status pills and a range of
// days. From here a count is created (after a confirmation) and opened, and a count still being
// entered is deleted. The filters outlive the page.

#include "features/staff/stocks/models/stock_inventory_count.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class IconButton;
class KitChip;
class KitFilterChips;
class ListSearchField;
class PageHeaderBar;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::stocks {

class InventoryCountCard;
struct InventairesFilterState;

// Columns of the cards' grid: 1 below 767 pixels, 2 below 1200, else 3.
int inventairesGridColumns(int windowWidth);

class InventairesPage : public QWidget {
    Q_OBJECT

  public:
    explicit InventairesPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    QPushButton* createButton() const { return create_; }
    QList<InventoryCountCard*> cards() const { return cards_; }
    int gridColumns() const { return gridColumns_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void showList(const AsyncValue<QList<StockInventoryCount>>& value);
    void showFilters(const InventairesFilterState& filter);
    void showContent(QWidget* content);
    QWidget* buildGrid(const QList<StockInventoryCount>& counts, bool placeholders);
    void refreshHeader();
    void pickDateRange();
    void createInventaire();
    void confirmDelete(const StockInventoryCount& count);
    void openCount(const QString& id);

    Scope scope_;
    PageHeaderBar* header_;
    QPushButton* create_;
    ListSearchField* search_;
    KitFilterChips* statuts_;
    KitChip* datePill_;
    IconButton* clearDates_;
    QVBoxLayout* contentHost_;
    QWidget* content_ = nullptr;
    QList<InventoryCountCard*> cards_;
    QHash<QString, QString> peopleNames_;
    AsyncValue<QList<StockInventoryCount>> shown_;
    WindowWidthWatcher* widthWatcher_;
    int gridColumns_ = 1;
    bool creating_ = false;
};

}  // namespace tavik::stocks
