/*
 * Fetches the categories of the restaurant whose id it watches, so a change of restaurant loads
 * them again.
 */
#include "features/staff/catalogue/state/categories_provider.h"

#include "core/state/current_context_providers.h"
#include "features/staff/catalogue/data/catalogue_api.h"

namespace tavik::catalogue {

const FutureProvider<QList<CatalogueCategorie>> categoriesProvider{
    "categoriesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<CatalogueCategorie>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // An id that is present but empty counts as no restaurant, and the result is then an empty
        // list rather than an error.
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<CatalogueApi> api = ref.read(catalogueApiProvider);
        QCoro::Task<QList<CatalogueCategorie>> loading = api->getCategories(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::catalogue
