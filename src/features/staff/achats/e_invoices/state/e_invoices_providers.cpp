/*
 * Loads the inbox rows of the current restaurant for one list of statuses, or gives an empty list
 * without calling the API when there is no restaurant.
 */
#include "features/staff/achats/e_invoices/state/e_invoices_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"

namespace tavik::achats {

const FutureProviderFamily<QList<EInvoiceSummary>, QStringList> eInvoicesListProvider{
    "eInvoicesListProvider", AutoDispose,
    [](Ref& ref, const QStringList& statuts) -> QCoro::Task<QList<EInvoiceSummary>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const std::shared_ptr<EInvoicesApi> api = ref.watch(eInvoicesApiProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<EInvoiceSummary>();
        }
        // An empty list is passed as nullopt, meaning no filter on status; a list with one status
        // is passed as it is.
        auto loading =
            api->list(*restoId, statuts.isEmpty() ? std::nullopt : std::optional<QStringList>(statuts));
        co_return co_await loading;
    }};

}  // namespace tavik::achats
