/*
 * Loads the products the picker offers for the current restaurant, whose id is watched while the
 * API is only read.
 */
#include "features/staff/catalogue/state/menu_products_picker_provider.h"

#include "core/state/current_context_providers.h"
#include "features/staff/catalogue/data/catalogue_api.h"

namespace tavik::catalogue {

const FutureProvider<QList<CategorieWithProducts>> menuProductsPickerProvider{
    "menuProductsPickerProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<CategorieWithProducts>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            // A missing or empty id ends here with an empty list, so the request below is made
            // with a non-empty id.
            co_return {};
        }
        const std::shared_ptr<CatalogueApi> api = ref.read(catalogueApiProvider);
        QCoro::Task<QList<CategorieWithProducts>> loading = api->getAllProductsWithCategorie(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::catalogue
