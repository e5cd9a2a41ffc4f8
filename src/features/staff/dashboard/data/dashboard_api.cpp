/*
 * Turns a restaurant id and a range of business days into dashboard requests, and the answers into
 * typed records. Each call builds its request, awaits it, checks that a body came back and only
 * then parses it, so a caller gets a whole record or an exception. The provider builds the client
 * object from the watched API client.
 */
#include "features/staff/dashboard/data/dashboard_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/utils/business_day.h"
#include "core/utils/date_format.h"
#include "core/utils/json_reader.h"

namespace tavik::dashboard {

namespace {

// An answer without a body is no answer: nothing partly read is ever handed on.
JsonView requireDashboardBody(const ApiResponse& answer) {
    if (answer.data.isNull()) {
        throw JsonReadError({}, "the dashboard answer has no body");
    }
    return answer.data;
}

}  // namespace

// Both days are included: 1 to 3 March is sent as 06:00 on 1 March to 06:00 on 4 March.
QueryParams dashboardBornesQuery(const QDate& premier, const QDate& dernier) {
    const PlageHoraire bornes = bornesHoraires(premier, dernier, ConventionJournee::commerciale6h);
    return {{QStringLiteral("from_at"), isoAvecOffset(bornes.debut)},
            {QStringLiteral("to_at"), isoAvecOffset(bornes.fin)}};
}

// The id is taken by value so that it lives in the coroutine's own frame across the await, as do
// the arguments of the two calls below.
QCoro::Task<DashboardRealtime> DashboardApi::realtime(QString restoId) {
    auto request = client_->get(Endpoints::dashboardRealtime(restoId));
    const ApiResponse answer = co_await request;
    co_return DashboardRealtime::fromJson(requireDashboardBody(answer));
}

QCoro::Task<DashboardPeriod> DashboardApi::period(QString restoId, QDate premier, QDate dernier) {
    auto request = client_->get(Endpoints::dashboardPeriod(restoId), dashboardBornesQuery(premier, dernier));
    // Kept as a named local so that the body stays alive while fromJson reads it.
    const ApiResponse answer = co_await request;
    co_return DashboardPeriod::fromJson(requireDashboardBody(answer));
}

QCoro::Task<DashboardTimeseries> DashboardApi::timeseries(QString restoId, QDate premier, QDate dernier,
                                                          QString granularity) {
    // Same bounds as period(), so both calls cover the same hours for the same days; the
    // granularity is added after them.
    QueryParams query = dashboardBornesQuery(premier, dernier);
    query.append({QStringLiteral("granularity"), granularity});
    auto request = client_->get(Endpoints::dashboardTimeseries(restoId), query);
    const ApiResponse answer = co_await request;
    co_return DashboardTimeseries::fromJson(requireDashboardBody(answer));
}

const Provider<std::shared_ptr<DashboardApi>> dashboardApiProvider{
    "dashboardApiProvider",
    [](Ref& ref) { return std::make_shared<DashboardApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::dashboard
