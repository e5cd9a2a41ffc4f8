#pragma once

// The client of the three dashboard endpoints. Ranges of business days are sent as their hour
// bounds, 06:00 on the first day to 06:00 the day after the last, with the local offset.

#include "core/api/api_request.h"
#include "features/staff/dashboard/models/dashboard_period.h"
#include "features/staff/dashboard/models/dashboard_realtime.h"
#include "features/staff/dashboard/models/dashboard_timeseries.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::dashboard {

class DashboardApi {
  public:
    explicit DashboardApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<DashboardRealtime> realtime(QString restoId);
    QCoro::Task<DashboardPeriod> period(QString restoId, QDate premier, QDate dernier);
    // granularity: "day", "week", "month" or "auto", sent unchanged.
    QCoro::Task<DashboardTimeseries> timeseries(QString restoId, QDate premier, QDate dernier,
                                                QString granularity);

  private:
    std::shared_ptr<ApiClient> client_;
};

// from_at and to_at of the business days premier..dernier.
QueryParams dashboardBornesQuery(const QDate& premier, const QDate& dernier);

extern const Provider<std::shared_ptr<DashboardApi>> dashboardApiProvider;

}  // namespace tavik::dashboard
