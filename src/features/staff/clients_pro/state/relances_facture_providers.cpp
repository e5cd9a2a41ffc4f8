/*
 * Fetches one invoice's reminder history and runs the two requests of its dispute switch. Both
 * switch methods follow the same path: publish a loading state, await the request, then publish
 * either empty data or the caught error. Errors of the history request instead go to its provider.
 */
#include "features/staff/clients_pro/state/relances_facture_providers.h"

#include "features/staff/clients_pro/data/relances_facture_api.h"

namespace tavik::clients_pro {

const FutureProviderFamily<QList<RelanceFacture>, QString> relancesHistoriqueProvider{
    "relancesHistoriqueProvider", AutoDispose,
    [](Ref& ref, const QString& factureId) -> QCoro::Task<QList<RelanceFacture>> {
        // Copied into the coroutine's frame, because a reference parameter may no longer be valid
        // once the coroutine has been suspended.
        const QString id = factureId;
        const std::shared_ptr<RelancesFactureApi> api = ref.watch(relancesFactureApiProvider);
        auto loading = api->historique(id);
        co_return co_await loading;
    }};

QCoro::Task<std::optional<QString>> LitigeFactureNotifier::suspendre(QString motif) {
    auto keep = retain();
    setState(ActionState::loading());
    const std::shared_ptr<RelancesFactureApi> api = ref().read(relancesFactureApiProvider);
    try {
        auto sending = api->suspendre(factureId_, motif);
        const QString recorded = co_await sending;
        // Published before returning, so the awaiting caller finds a settled state. The recorded
        // reason is not part of that state; it travels in the return value alone.
        setState(ActionState::data({}));
        co_return recorded;
    } catch (...) {
        setState(ActionState::failure(std::current_exception()));
    }
    // Reached after a caught error only; the error itself is already in the state.
    co_return std::nullopt;
}

QCoro::Task<> LitigeFactureNotifier::reprendre() {
    auto keep = retain();
    setState(ActionState::loading());
    const std::shared_ptr<RelancesFactureApi> api = ref().read(relancesFactureApiProvider);
    try {
        auto sending = api->reprendre(factureId_);
        co_await sending;
        setState(ActionState::data({}));
    } catch (...) {
        setState(ActionState::failure(std::current_exception()));
    }
}

const NotifierProviderFamily<LitigeFactureNotifier, QString> litigeFactureProvider{"litigeFactureProvider",
                                                                                   AutoDispose};

}  // namespace tavik::clients_pro
