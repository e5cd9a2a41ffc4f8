/*
 * Caches the manual sales as filtered pages and as single sales, with one request per entry
 * through one client. A page and the sale opened from it are separate entries, so a saved or
 * deleted sale leaves the cached pages unchanged until they are invalidated.
 */
#include "features/admin/editeur/state/editeur_ventes_manuelles_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurVentesManuellesApi>> editeurVentesManuellesApiProvider{
    "editeurVentesManuellesApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurVentesManuellesApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurVenteManuelleListe, EditeurVentesManuellesFiltre>
    editeurVentesManuellesProvider{
        "editeurVentesManuellesProvider", AutoDispose,
        [](Ref& ref, const EditeurVentesManuellesFiltre& filtre) -> QCoro::Task<EditeurVenteManuelleListe> {
            // Copied before the read suspends, as the key is a reference. The request gets the
            // offset but no page size, which is therefore not set by the filter here.
            const EditeurVentesManuellesFiltre f = filtre;
            auto loading =
                ref.read(editeurVentesManuellesApiProvider)->lister(f.q, f.mecanisme, f.estAvoir, f.offset);
            co_return co_await loading;
        }};

const FutureProviderFamily<EditeurVenteManuelleDetail, QString> editeurVenteManuelleProvider{
    "editeurVenteManuelleProvider", AutoDispose,
    [](Ref& ref, const QString& venteId) -> QCoro::Task<EditeurVenteManuelleDetail> {
        const QString id = venteId;
        auto loading = ref.read(editeurVentesManuellesApiProvider)->lire(id);
        co_return co_await loading;
    }};

}  // namespace tavik::editeur
