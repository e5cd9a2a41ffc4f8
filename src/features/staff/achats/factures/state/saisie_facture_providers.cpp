/*
 * Fetches what is needed about one supplier, each provider being keyed by the supplier's id. The
 * two invoice providers also watch the current restaurant, give an empty result without one, and
 * pass the server's list through facturesRecentesDabord. The purchase order provider depends on
 * the supplier id alone and returns its list as received.
 */
#include "features/staff/achats/factures/state/saisie_facture_providers.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/factures/data/factures_api.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::achats {

QList<Facture> facturesRecentesDabord(const QList<Facture>& achats, bool valideesSeulement) {
    QList<Facture> factures;
    for (const Facture& achat : achats) {
        if (achat.type == u"FACTURE"_s && (!valideesSeulement || achat.statut == u"VALIDEE"_s)) {
            factures << achat;
        }
    }
    // The strict comparison makes equal instants equivalent, and the stable sort then keeps such
    // invoices in the order received.
    std::stable_sort(factures.begin(), factures.end(), [](const Facture& a, const Facture& b) {
        return a.dateHeure.microsecondsSinceEpoch() > b.dateHeure.microsecondsSinceEpoch();
    });
    return factures;
}

const FutureProviderFamily<std::optional<Facture>, QString> derniereFactureFournisseurProvider{
    "derniereFactureFournisseurProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<std::optional<Facture>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto listing = api->listByRestoAndFournisseur(*restoId, fournisseurId);
        // With false, the status is not looked at, so an invoice not yet validated can be the one
        // kept.
        const QList<Facture> factures = facturesRecentesDabord(co_await listing, false);
        if (factures.isEmpty()) {
            co_return std::nullopt;
        }
        // The listing serves only to find the id; the VAT lines tested below come from this second
        // read.
        auto loading = api->getById(factures.first().id);
        const Facture derniere = co_await loading;
        // There is no step back to an older invoice: when the latest has no VAT line the result is
        // none, even if the one before has some.
        if (derniere.lignesTva.isEmpty()) {
            co_return std::nullopt;
        }
        co_return derniere;
    }};

const FutureProviderFamily<QList<BonCommande>, QString> bonsCommandeFournisseurProvider{
    "bonsCommandeFournisseurProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<BonCommande>> {
        const std::shared_ptr<BonsCommandeApi> api = ref.read(bonsCommandeApiProvider);
        auto listing = api->listByFournisseur(fournisseurId, 50);
        co_return co_await listing;
    }};

const FutureProviderFamily<QList<Facture>, QString> facturesOrigineFournisseurProvider{
    "facturesOrigineFournisseurProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<Facture>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<Facture>();
        }
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto listing = api->listByRestoAndFournisseur(*restoId, fournisseurId, 50);
        // Only a NotFoundException becomes an empty list; any other failure leaves the coroutine
        // and fails the provider.
        try {
            co_return facturesRecentesDabord(co_await listing, true);
        } catch (const NotFoundException&) {
        }
        co_return QList<Facture>();
    }};

}  // namespace tavik::achats
