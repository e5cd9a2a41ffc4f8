/*
 * Loads the short lists of one supplier's page, one provider a list, each disposed automatically.
 * The articles are cut to size here, while the orders and invoices pass their limit with the
 * request. Only the invoices depend on the current establishment.
 */
#include "features/staff/achats/fournisseurs/state/fournisseur_subdata_providers.h"

#include "core/api/services/inventory_items_api.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/factures/data/factures_api.h"

namespace tavik::achats {

const FutureProviderFamily<QList<InventoryItem>, QString> fournisseurArticlesAssociesProvider{
    "fournisseurArticlesAssociesProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<InventoryItem>> {
        // The parameter is a reference and a coroutine keeps just that reference, so the id is
        // copied before the first wait; the other two providers do the same.
        const QString id = fournisseurId;
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        auto loading = api->listByFournisseur(id);
        QList<InventoryItem> items = co_await loading;
        // mid() returns a shorter list whole: 25 articles give the first 10, 4 give 4.
        co_return items.mid(0, 10);
    }};

const FutureProviderFamily<QList<BonCommande>, QString> fournisseurBonsCommandeProvider{
    "fournisseurBonsCommandeProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<BonCommande>> {
        const QString id = fournisseurId;
        const std::shared_ptr<BonsCommandeApi> api = ref.read(bonsCommandeApiProvider);
        auto loading = api->listByFournisseur(id, 5);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<Facture>, QString> fournisseurFacturesProvider{
    "fournisseurFacturesProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<Facture>> {
        const QString id = fournisseurId;
        // Watched rather than read, so a change of establishment loads the invoices again.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // No establishment is an ordinary empty result, not an error, and no request is made.
        if (!restoId || restoId->isEmpty()) {
            co_return QList<Facture>();
        }
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto loading = api->listByRestoAndFournisseur(*restoId, id, 5);
        co_return co_await loading;
    }};

}  // namespace tavik::achats
