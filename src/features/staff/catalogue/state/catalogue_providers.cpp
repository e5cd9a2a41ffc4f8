/*
 * Defines the lists as auto-disposed asynchronous providers that fetch through an API object. The
 * two lists tied to a restaurant watch its id, so they load again when it changes, and they answer
 * with an empty list before touching the API when there is none. The other two depend only on
 * their API and, for the account lines, on the number used as the family's key.
 */
#include "features/staff/catalogue/state/catalogue_providers.h"

#include "core/state/current_context_providers.h"

namespace tavik::catalogue {

const FutureProvider<QList<CatalogueCategorie>> catalogueProvider{
    "catalogueProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<CatalogueCategorie>> {
        // Watched, whereas the API below is only read: the restaurant is what makes this list
        // reload.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<CatalogueApi> api = ref.read(catalogueApiProvider);
        QCoro::Task<QList<CatalogueCategorie>> loading = api->getAllCatalog(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<CatalogueInventoryItem>> catalogueInventaireProvider{
    "catalogueInventaireProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<CatalogueInventoryItem>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<ProduitPickersApi> api = ref.read(produitPickersApiProvider);
        QCoro::Task<QList<CatalogueInventoryItem>> loading = api->getInventaire(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<Tva>> tvaListProvider{
    "tvaListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<Tva>> {
        const std::shared_ptr<TvaApi> api = ref.watch(tvaApiProvider);
        QCoro::Task<QList<Tva>> loading = api->getAll();
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<LigneCompte>, std::optional<int>> lignesComptesByNumberProvider{
    "lignesComptesByNumberProvider", AutoDispose,
    [](Ref& ref, const std::optional<int>& numero) -> QCoro::Task<QList<LigneCompte>> {
        // The parameter is a reference; this copy lives in the coroutine's frame, so it stays
        // valid across the suspension below.
        const std::optional<int> key = numero;
        const std::shared_ptr<LigneCompteApi> api = ref.watch(ligneCompteApiProvider);
        QCoro::Task<QList<LigneCompte>> loading = api->getByNumber(key);
        co_return co_await loading;
    }};

}  // namespace tavik::catalogue
