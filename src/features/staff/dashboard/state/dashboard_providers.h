#pragma once

// What the dashboard page reads: the real-time snapshot, the steering figures of the chosen range
// with the same range a year earlier, the time series, and the page's three view selections. Every
// request waits for the stored range to be read back.

#include "features/staff/dashboard/models/dashboard_period.h"
#include "features/staff/dashboard/models/dashboard_realtime.h"
#include "features/staff/dashboard/models/dashboard_timeseries.h"
#include "features/staff/dashboard/utils/dashboard_comparison.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <optional>

namespace tavik::dashboard {

struct DashboardPilotage {
    DashboardPeriod courant;
    std::optional<DashboardPeriod> n1;  // none without a year-earlier range or when it failed
    bool operator==(const DashboardPilotage&) const = default;
};

extern const FutureProvider<DashboardRealtime> dashboardRealtimeProvider;
extern const FutureProvider<DashboardPilotage> dashboardPilotageProvider;
extern const FutureProvider<DashboardTimeseries> dashboardTimeseriesProvider;

extern const StateProvider<ModeComparaison> modeComparaisonProvider;
extern const StateProvider<FormePaiement> formePaiementProvider;
extern const StateProvider<bool> statsAvanceesDepliesProvider;

}  // namespace tavik::dashboard
