#pragma once

// The advanced statistics' chart cards: the payment mix (donut, detail or evolution), the trends
// of the period with their granularity, and the hourly tickets and turnover.

#include "features/staff/dashboard/models/dashboard_period.h"
#include "features/staff/dashboard/models/dashboard_timeseries.h"
#include "features/staff/dashboard/utils/dashboard_comparison.h"
#include "features/staff/dashboard/widgets/dashboard_zone.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace tavik {
class SegmentedControl;
}

namespace tavik::dashboard {

// "MOYENNE NOMBRE TICKETS ET CA PAR HEURE": grouped bars, the tickets on the right-hand scale.
QWidget* hourlyHeatmapCard(const QList<DashboardHourBucket>& buckets);

// The payment mix in the form chosen by its segmented control.
class PaymentMixCard : public QWidget {
    Q_OBJECT
  public:
    PaymentMixCard(Scope scope, QList<DashboardPaymentMode> modes, QWidget* parent = nullptr);

  private:
    void showForm(FormePaiement form);

    Scope scope_;
    QList<DashboardPaymentMode> modes_;
    QVBoxLayout* column_;
    QWidget* view_ = nullptr;
    SegmentedControl* selector_;
};

// The time series of the period as the trends zone or the payment mix's evolution view. Each one
// keeps the series loaded while it is shown; two shown at once share one request.
class TimeseriesView : public DashboardZone {
    Q_OBJECT
  public:
    enum class Kind { trends, paymentEvolution };
    TimeseriesView(Scope scope, Kind kind, DashboardWidths widths, QWidget* parent = nullptr);

  protected:
    QWidget* build() override;

  private:
    QWidget* trends(const DashboardTimeseries& series);

    Scope scope_;
    Kind kind_;
    AsyncValue<DashboardTimeseries> value_;
};

}  // namespace tavik::dashboard
