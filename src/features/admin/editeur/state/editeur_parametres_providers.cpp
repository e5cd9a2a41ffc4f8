/*
 * Caches the fiscal settings and the periodicity threshold as two single entries, since neither
 * has a key. They come from two different clients, the settings one declared here and the periods
 * one borrowed from its own providers, and neither read refreshes the other.
 */
#include "features/admin/editeur/state/editeur_parametres_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_parametres_api.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurParametresApi>> editeurParametresApiProvider{
    "editeurParametresApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurParametresApi>(ref.watch(apiClientProvider)); }};

const FutureProvider<EditeurParametresFiscaux> editeurParametresFiscauxProvider{
    "editeurParametresFiscauxProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<EditeurParametresFiscaux> {
        const std::shared_ptr<EditeurParametresApi> api = ref.read(editeurParametresApiProvider);
        auto loading = api->lire();
        co_return co_await loading;
    }};

const FutureProvider<EditeurSeuilPeriodicite> editeurSeuilPeriodiciteProvider{
    "editeurSeuilPeriodiciteProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<EditeurSeuilPeriodicite> {
        // The threshold is served by the periods client. The local shared pointer keeps that
        // client alive until the answer is in.
        const std::shared_ptr<EditeurPeriodesApi> api = ref.read(editeurPeriodesApiProvider);
        auto loading = api->seuilPeriodicite();
        co_return co_await loading;
    }};

}  // namespace tavik::editeur
