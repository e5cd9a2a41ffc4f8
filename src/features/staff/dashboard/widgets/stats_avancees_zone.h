#pragma once

#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/widgets/dashboard_zone.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

class QPropertyAnimation;
class QPushButton;

namespace tavik {
class KitButton;
}

namespace tavik::dashboard {

// The advanced statistics of the period, from the steering figures already loaded: hourly chart,
// payment mix, top products and staff, then the trends.
class StatsAvanceesContent : public DashboardZone {
    Q_OBJECT
  public:
    StatsAvanceesContent(Scope scope, DashboardWidths widths, QWidget* parent = nullptr);

  protected:
    QWidget* build() override;

  private:
    Scope scope_;
    AsyncValue<DashboardPilotage> value_;
};

// The button that folds the advanced statistics open or shut, and the statistics below it while
// open.
class StatsAvanceesZone : public QWidget {
    Q_OBJECT
  public:
    StatsAvanceesZone(Scope scope, DashboardWidths widths, QWidget* parent = nullptr);

    void setWidths(const DashboardWidths& widths);
    QPushButton* toggle() const { return toggle_; }
    StatsAvanceesContent* content() const { return content_; }

  private:
    void showOpen(bool open);

    Scope scope_;
    DashboardWidths widths_;
    KitButton* toggle_;
    QWidget* clip_;
    StatsAvanceesContent* content_ = nullptr;
    QPropertyAnimation* size_;
    bool open_ = false;
};

}  // namespace tavik::dashboard
