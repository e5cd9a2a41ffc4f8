/*
 * Loads the documents attached to one reception through the watched document API, with a separate
 * provider instance for each reception id.
 */
#include "features/staff/achats/bc/state/details_bon_commande_providers.h"

#include "features/staff/achats/documents/data/document_stock_api.h"

namespace tavik::achats {

const FutureProviderFamily<QList<DocumentStock>, QString> documentsReceptionProvider{
    "documentsReceptionProvider", AutoDispose,
    [](Ref& ref, const QString& receptionId) -> QCoro::Task<QList<DocumentStock>> {
        // Copied before the first suspension, since the parameter is only a reference.
        const QString id = receptionId;
        const std::shared_ptr<DocumentStockApi> api = ref.watch(documentStockApiProvider);
        auto loading = api->listByReception(id);
        co_return co_await loading;
    }};

}  // namespace tavik::achats
