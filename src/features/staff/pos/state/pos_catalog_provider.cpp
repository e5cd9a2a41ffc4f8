/*
 * Loads the catalogue in a coroutine that watches the restaurant, the table and the client before
 * its single request, so a change in one of them starts it again.
 */
#include "features/staff/pos/state/pos_catalog_provider.h"

#include "core/state/current_context_providers.h"
#include "features/staff/pos/data/products_api.h"
#include "features/staff/pos/state/pos_tables_providers.h"

namespace tavik::pos {

const FutureProvider<QList<CategoryWithProducts>> posCatalogProvider{
    "posCatalogProvider", [](Ref& ref) -> QCoro::Task<QList<CategoryWithProducts>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::optional<TableEntity> table = ref.watch(currentTableProvider);
        if (!table) {
            co_return {};
        }
        const std::shared_ptr<ProductsApi> api = ref.watch(productsApiProvider);
        // A table T2 linked to primary table T1 asks for T1's catalogue; an empty link id counts
        // as no link, so the table's own id is used.
        const QString tableId = table->linkPrimaryTableId && !table->linkPrimaryTableId->isEmpty()
                                    ? *table->linkPrimaryTableId
                                    : table->id;
        auto loading = api->listCategoriesWithProducts(*restoId, tableId);
        co_return co_await loading;
    }};

}  // namespace tavik::pos
