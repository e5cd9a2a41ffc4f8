#pragma once

// The stock dashboard: the low-stock alerts and their draft orders, three key figures (articles,
// orders in progress, unpaid supplier invoices), the last movements and the seven-day flow. Each
// section loads, fails and retries on its own.

#include "platform/state/scope.h"

#include <QWidget>

class QLabel;

namespace tavik {
class ListHeaderBar;
class MasonryLayout;
class PeriodSelector;
}  // namespace tavik

namespace tavik::stocks {

class DashboardSectionHost;

// Columns of the key figures: 1 below 811 px, 2 below 1033, 3 from there.
int kpiCrossAxisCount(int windowWidth);
// Columns of the last movements and the chart: 2 from 1033 px, else 1.
int bottomCrossAxisCount(int windowWidth);

class DashboardStockPage : public QWidget {
    Q_OBJECT
  public:
    explicit DashboardStockPage(Scope scope, QWidget* parent = nullptr);

    MasonryLayout* kpiGrid() const { return kpiGrid_; }
    MasonryLayout* bottomGrid() const { return bottomGrid_; }
    QLabel* title() const;
    PeriodSelector* periodSelector() const { return period_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyWidth(int width);

    Scope scope_;
    ListHeaderBar* header_;
    PeriodSelector* period_;
    MasonryLayout* kpiGrid_;
    MasonryLayout* bottomGrid_;
    QList<DashboardSectionHost*> sections_;
    int width_ = -1;
};

}  // namespace tavik::stocks
