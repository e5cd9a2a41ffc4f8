#pragma once

#include "features/staff/dashboard/utils/dashboard_widths.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace tavik::dashboard {

class DashboardHeader;
class PilotageZone;
class RealtimeZone;
class StatsAvanceesZone;

// The staff landing page: the chosen period in the header, what happens now, the key figures of
// the period against a year earlier, and the advanced statistics folded below. It holds no data of
// its own: everything is read from the dashboard's providers. Users without the dashboard right
// see a refusal instead.
class DashboardPage : public QWidget {
    Q_OBJECT
  public:
    // `navigate` pushes a location (the application's router when none is given).
    explicit DashboardPage(Scope scope, std::function<void(QString)> navigate = {},
                           QWidget* parent = nullptr);

    const DashboardWidths& widths() const { return widths_; }
    DashboardHeader* header() const { return header_; }
    RealtimeZone* realtimeZone() const { return realtime_; }
    PilotageZone* pilotageZone() const { return pilotage_; }
    StatsAvanceesZone* statsZone() const { return stats_; }
    QScrollArea* body() const { return body_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void followWindowWidth();
    void go(const QString& location);

    Scope scope_;
    std::function<void(QString)> navigate_;
    DashboardWidths widths_;
    DashboardHeader* header_;
    QScrollArea* body_;
    RealtimeZone* realtime_;
    PilotageZone* pilotage_;
    StatsAvanceesZone* stats_;
};

}  // namespace tavik::dashboard
