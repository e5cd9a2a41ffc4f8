/*
 * Asks the server for the orders, e-invoices and supplier articles that the pickers offer. The two
 * restaurant-wide queries read the current restaurant id and give an empty list, without a
 * request, while it is missing or empty; the article query depends on its supplier key instead.
 * The status filters go out with the request, so the pickers receive lists that are already
 * narrowed.
 */
#include "features/staff/stocks/entree_stock/state/entree_stock_providers.h"

#include "core/api/services/inventory_items_api.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"

namespace tavik::stocks {

const FutureProvider<QList<achats::BonCommande>> bonsCommandeEligiblesProvider{
    "bonsCommandeEligiblesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<achats::BonCommande>> {
        // Both dependencies are watched before the early return, so a run without a restaurant is
        // still tied to the id and starts again once one is chosen.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const std::shared_ptr<achats::BonsCommandeApi> api = ref.watch(achats::bonsCommandeApiProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<achats::BonCommande>();
        }
        auto loading = api->listByRestoNStatut(
            *restoId, {QStringLiteral("ENVOYEE"), QStringLiteral("RECUE_PARTIELLEMENT")});
        co_return co_await loading;
    }};

const FutureProvider<QList<achats::EInvoiceSummary>> eFacturesEligiblesProvider{
    "eFacturesEligiblesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<achats::EInvoiceSummary>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const std::shared_ptr<achats::EInvoicesApi> api = ref.watch(achats::eInvoicesApiProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<achats::EInvoiceSummary>();
        }
        // This is wider than eFactureEstEligible(): an "EN_ATTENTE" invoice without a supplier is
        // listed too, and the picker shows it with the reason it is refused.
        auto loading =
            api->list(*restoId, QStringList{QStringLiteral("EN_ATTENTE"), QStringLiteral("RECEPTION_CREE")});
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<InventoryItem>, QString> articlesParFournisseurProvider{
    "articlesParFournisseurProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<InventoryItem>> {
        const std::shared_ptr<InventoryItemsApi> api = ref.watch(inventoryItemsApiProvider);
        auto loading = api->listByFournisseur(fournisseurId);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
