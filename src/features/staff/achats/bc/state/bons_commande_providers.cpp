/*
 * Loads the current restaurant's orders, one order by id, and the receptions of one order, each
 * through a single awaited call to a watched service. Nothing is caught here, so a failed call
 * reaches whoever watches the provider.
 */
#include "features/staff/achats/bc/state/bons_commande_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/receptions_core/data/receptions_api.h"

namespace tavik::achats {

const FutureProvider<QList<BonCommande>> bonsCommandeListProvider{
    "bonsCommandeListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<BonCommande>> {
        // Watched, so switching restaurant loads the list again. Both watches come before the
        // early return, so they are registered on every run.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const std::shared_ptr<BonsCommandeApi> api = ref.watch(bonsCommandeApiProvider);
        // No restaurant gives an empty list, not a failure, and sends no request.
        if (!restoId || restoId->isEmpty()) {
            co_return QList<BonCommande>();
        }
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<BonCommande, QString> bonCommandeDetailProvider{
    "bonCommandeDetailProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<BonCommande> {
        const std::shared_ptr<BonsCommandeApi> api = ref.watch(bonsCommandeApiProvider);
        auto loading = api->getById(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<Reception>, QString> receptionsByBonCommandeProvider{
    "receptionsByBonCommandeProvider", AutoDispose,
    [](Ref& ref, const QString& id) -> QCoro::Task<QList<Reception>> {
        const std::shared_ptr<ReceptionsApi> api = ref.watch(receptionsApiProvider);
        auto loading = api->listByBonCommande(id);
        co_return co_await loading;
    }};

}  // namespace tavik::achats
