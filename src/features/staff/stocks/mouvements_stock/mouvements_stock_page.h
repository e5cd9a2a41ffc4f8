#pragma once

// The current restaurant's stock movements, fifty at a time, narrowed by a period and a search,
// under the period's valued totals. Read only, except the "+" that records a new movement.

#include "features/staff/stocks/models/stock_movement.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class IconButton;
class ListSearchField;
class PeriodSelector;
}  // namespace tavik

namespace tavik::stocks {

class MouvementsStockPage : public QWidget {
    Q_OBJECT
  public:
    explicit MouvementsStockPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    IconButton* addButton() const { return add_; }
    PeriodSelector* periodSelector() const { return period_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void showList(const AsyncValue<StockMovementListResponse>& value);
    void showStats();
    void showListView(QWidget* view);
    void refreshAddButton();

    Scope scope_;
    bool mobile_ = false;
    PeriodSelector* period_;
    IconButton* add_;
    QWidget* statsPlace_;
    QVBoxLayout* statsColumn_;
    QWidget* searchRow_;
    ListSearchField* search_;
    QWidget* listPlace_;
    QVBoxLayout* listColumn_;
    std::optional<AsyncValue<StockMovementListResponse>> list_;
};

}  // namespace tavik::stocks
