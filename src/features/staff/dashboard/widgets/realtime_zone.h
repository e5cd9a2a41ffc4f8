#pragma once

#include "features/staff/dashboard/models/dashboard_realtime.h"
#include "features/staff/dashboard/widgets/dashboard_zone.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <functional>

namespace tavik::dashboard {

// What is happening now: orders in progress, customer calls, the main till's cash, stock alerts.
class RealtimeZone : public DashboardZone {
    Q_OBJECT
  public:
    RealtimeZone(Scope scope, DashboardWidths widths, std::function<void(QString)> navigate,
                 QWidget* parent = nullptr);

  protected:
    QWidget* build() override;

  private:
    QWidget* buildContent(const DashboardRealtime& realtime);

    Scope scope_;
    std::function<void(QString)> navigate_;
    AsyncValue<DashboardRealtime> value_;
};

}  // namespace tavik::dashboard
