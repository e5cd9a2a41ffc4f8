/*
 * Loads a restaurant's payments through two calls, one limited to three statuses and one without
 * that limit, and gives both lists to fusionnerPaiements in that order. The status filter is a
 * separate state that the loading does not read, so changing it sends no request from here.
 */
#include "features/staff/achats/factures/state/paiements_providers.h"

#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"

#include <exception>

namespace tavik::achats {

using namespace Qt::StringLiterals;

const FutureProviderFamily<QList<PaiementFournisseur>, QString> paiementsByRestoProvider{
    "paiementsByRestoProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<QList<PaiementFournisseur>> {
        const std::shared_ptr<PaiementsFournisseurApi> api = ref.watch(paiementsFournisseurApiProvider);
        // Both requests leave at once; the list fails when either does.
        auto ouverts = api->listByResto(restoId, {u"PLANIFIE"_s, u"A_CONFIRMER"_s, u"INITIE"_s});
        auto tous = api->listByResto(restoId);
        // A failure is kept rather than thrown at once, so that both tasks are awaited before the
        // function ends. If both fail, the first call's error is the one rethrown.
        std::exception_ptr echec;
        QList<PaiementFournisseur> premiers;
        QList<PaiementFournisseur> seconds;
        try {
            premiers = co_await ouverts;
        } catch (...) {
            echec = std::current_exception();
        }
        try {
            seconds = co_await tous;
        } catch (...) {
            if (!echec) {
                echec = std::current_exception();
            }
        }
        if (echec) {
            std::rethrow_exception(echec);
        }
        co_return fusionnerPaiements(premiers, seconds);
    }};

const StateProvider<EcheancierStatutFiltre> echeancierStatutFilterProvider{
    "echeancierStatutFilterProvider", AutoDispose, [](Ref&) { return EcheancierStatutFiltre::aVenir; }};

}  // namespace tavik::achats
