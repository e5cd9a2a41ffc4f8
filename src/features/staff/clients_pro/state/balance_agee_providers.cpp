/*
 * Fetches the aged balance of the current establishment and sends the grouped reminder of one
 * customer. Both reach the server through the same API object but report failure differently: the
 * fetch lets an error leave through its task, while the reminder catches it and stores it in its
 * state.
 */
#include "features/staff/clients_pro/state/balance_agee_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/data/balance_agee_api.h"

#include <stdexcept>

namespace tavik::clients_pro {

const FutureProvider<BalanceAgee> balanceAgeeProvider{
    "balanceAgeeProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<BalanceAgee> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // An empty id counts as no establishment. The throw comes before the API is asked for, so
        // no request leaves without an id.
        if (!restoId || restoId->isEmpty()) {
            throw std::logic_error("resto courant absent — balance âgée indisponible");
        }
        const std::shared_ptr<BalanceAgeeApi> api = ref.watch(balanceAgeeApiProvider);
        auto loading = api->getByResto(*restoId);
        co_return co_await loading;
    }};

QCoro::Task<> RelanceActionNotifier::relance(NiveauRelance niveau) {
    // Held in the coroutine's frame until it ends, so it spans the await and the state change
    // after it.
    auto keep = retain();
    setState(ActionState::loading());
    const std::shared_ptr<BalanceAgeeApi> api = ref().read(balanceAgeeApiProvider);
    try {
        auto sending = api->sendManualRelanceGrouped(clientProId_, niveau);
        co_await sending;
        setState(ActionState::data({}));
    } catch (...) {
        setState(ActionState::failure(std::current_exception()));
    }
}

const NotifierProviderFamily<RelanceActionNotifier, QString> relanceActionProvider{"relanceActionProvider",
                                                                                   AutoDispose};

}  // namespace tavik::clients_pro
