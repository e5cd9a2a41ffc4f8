/*
 * Supplies the dashboard page with its three asynchronous requests and its view selections. Each
 * request settles the resto id and the API first, waits for the stored date range, then calls the
 * API; without an id it fails before anything is sent. The steering figures may combine two
 * requests, the chosen range and the same range a year earlier, and only a failure of the first
 * one fails the result.
 */
#include "features/staff/dashboard/state/dashboard_providers.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/dashboard/data/dashboard_api.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::dashboard {

namespace {

QString requireDashboardRestoId(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    // An empty id is treated like a missing one, so no request goes out with a blank id. Thrown
    // inside a provider's coroutine, the exception is stored in its task and surfaces when that
    // task is awaited.
    if (!restoId || restoId->isEmpty()) {
        throw UnknownException(QStringLiteral("Aucun resto courant — tableau de bord indisponible."));
    }
    return *restoId;
}

// The year-earlier figures only add to the picture: their failure is logged and leaves them out.
QCoro::Task<std::optional<DashboardPeriod>> chargeComparaisonDashboard(std::shared_ptr<DashboardApi> api,
                                                                       QString restoId, PlageJours range) {
    // The parameters are taken by value so that the coroutine's frame owns them: it may still be
    // suspended after its caller has ended. Making the call inside the try also covers an
    // exception thrown before the first suspension.
    try {
        auto request = api->period(restoId, range.premier, range.dernier);
        co_return co_await request;
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("dashboardPilotageProvider: comparaison annee precedente indisponible"),
            log_names::kTavik, std::current_exception());
    }
    // Reached only after a caught failure; a successful request has already returned its answer
    // above.
    co_return std::nullopt;
}

}  // namespace

const FutureProvider<DashboardRealtime> dashboardRealtimeProvider{
    "dashboardRealtimeProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<DashboardRealtime> {
        // Whatever comes from ref is fetched before the first co_await, here and in the two
        // providers below. The coroutine holds ref only by reference, so nothing after a
        // suspension relies on it.
        const QString restoId = requireDashboardRestoId(ref);
        const std::shared_ptr<DashboardApi> api = ref.watch(dashboardApiProvider);
        auto ready = ref.watchFuture(plageDashboardPreteProvider);
        // The range itself is not used, as the snapshot request takes no dates. The wait only puts
        // the request after the restoration, and passes on an exception if the range provider
        // fails.
        co_await ready;
        auto request = api->realtime(restoId);
        co_return co_await request;
    }};

const FutureProvider<DashboardPilotage> dashboardPilotageProvider{
    "dashboardPilotageProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<DashboardPilotage> {
        const QString restoId = requireDashboardRestoId(ref);
        const std::shared_ptr<DashboardApi> api = ref.watch(dashboardApiProvider);
        // Kept in a local because the time is asked for only after the wait below.
        const std::shared_ptr<Clock> clock = ref.read(clockProvider);
        auto ready = ref.watchFuture(plageDashboardPreteProvider);
        const PlageJours range = co_await ready;
        // Empty when the range has no year-earlier counterpart; a single request is then sent and
        // n1 stays empty.
        const std::optional<PlageJours> earlier = plageN1(range, clock->now());
        // Each answer is awaited into its own variable: GCC frees the temporaries of a co_await
        // written inside a braced initialiser twice.
        if (!earlier) {
            auto request = api->period(restoId, range.premier, range.dernier);
            DashboardPeriod courant = co_await request;
            co_return DashboardPilotage{.courant = std::move(courant), .n1 = std::nullopt};
        }
        // Both in flight together; the chosen range's answer is awaited first.
        auto current = api->period(restoId, range.premier, range.dernier);
        // A failure of the first leaves the second running on: its answer is dropped, its failure logged.
        auto comparison = chargeComparaisonDashboard(api, restoId, *earlier);
        // Both tasks are already running here, so the waits overlap: answers taking 300 ms and 500
        // ms are complete after about 500 ms, not 800. An exception from the chosen range leaves
        // the coroutine at this line.
        DashboardPeriod courant = co_await current;
        // A failed comparison request arrives here as an empty optional, not as an exception, so
        // the current figures are still returned.
        std::optional<DashboardPeriod> n1 = co_await comparison;
        co_return DashboardPilotage{.courant = std::move(courant), .n1 = std::move(n1)};
    }};

const FutureProvider<DashboardTimeseries> dashboardTimeseriesProvider{
    "dashboardTimeseriesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<DashboardTimeseries> {
        // Read before the wait, so the request uses the granularity this build started with. The
        // initial "auto" is passed to the API unchanged, not turned into a concrete step here.
        const QString granularity = ref.watch(dashboardGranularityProvider);
        const QString restoId = requireDashboardRestoId(ref);
        const std::shared_ptr<DashboardApi> api = ref.watch(dashboardApiProvider);
        auto ready = ref.watchFuture(plageDashboardPreteProvider);
        const PlageJours range = co_await ready;
        auto request = api->timeseries(restoId, range.premier, range.dernier, granularity);
        co_return co_await request;
    }};

// Like the two selections below, this is page state only: it is not written to the preferences,
// and AutoDispose lets it return to its initial value once nothing listens.
const StateProvider<ModeComparaison> modeComparaisonProvider{
    "modeComparaisonProvider", AutoDispose, [](Ref&) { return ModeComparaison::pourcentage; }};
const StateProvider<FormePaiement> formePaiementProvider{"formePaiementProvider", AutoDispose,
                                                         [](Ref&) { return FormePaiement::camembert; }};
const StateProvider<bool> statsAvanceesDepliesProvider{"statsAvanceesDepliesProvider", AutoDispose,
                                                       [](Ref&) { return false; }};

}  // namespace tavik::dashboard
