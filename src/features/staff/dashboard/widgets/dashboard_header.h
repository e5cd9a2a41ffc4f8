/*
 * Declares a widget that displays the shared date range and writes a newly picked one back to it,
 * the labels being refreshed by the listener rather than by the picker.
 */
#pragma once

#include "core/utils/business_day.h"
#include "features/staff/dashboard/utils/dashboard_widths.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;

namespace tavik::dashboard {

// The dashboard's header: its title and the chosen period, which opens the date-range picker.
class DashboardHeader : public QWidget {
    Q_OBJECT
  public:
    DashboardHeader(Scope scope, QWidget* parent = nullptr);

    void setWidths(const DashboardWidths& widths);
    QPushButton* periodButton() const { return period_; }
    QLabel* startLabel() const { return start_; }
    QLabel* endLabel() const { return end_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showRange(const PlageJours& range);
    void onTapPeriod();
    QCoro::Task<> pickPeriod(PlageJours shown);

    // Must stay declared before range_, whose initialiser reads the provider through it.
    Scope scope_;
    DashboardWidths widths_;
    // The range on display, kept so that setWidths can format it again without a new value from
    // the provider.
    PlageJours range_;
    QWidget* titleSpace_;
    QLabel* title_;
    QPushButton* period_;
    QLabel* start_;
    QLabel* end_;
};

}  // namespace tavik::dashboard
