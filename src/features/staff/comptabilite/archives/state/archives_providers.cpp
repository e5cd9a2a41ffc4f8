/*
 * Turns the current establishment and filter into the data the archives screen shows. The list and
 * the chain check each watch the establishment, answer with an empty value when there is none, and
 * otherwise await the shared ArchivesApi. The list also watches the filter, while the chain check
 * does not depend on it.
 */
#include "features/staff/comptabilite/archives/state/archives_providers.h"

#include "core/api/api_providers.h"
#include "core/state/current_context_providers.h"
#include "core/utils/paged_offset.h"
#include "features/staff/comptabilite/archives/data/archives_api.h"
#include "features/staff/comptabilite/archives/state/archives_filtre_state.h"
#include "features/staff/comptabilite/archives/utils/archives_pagination.h"

namespace tavik::comptabilite {

const Provider<std::shared_ptr<ArchivesApi>> archivesApiProvider{
    "archivesApiProvider",
    [](Ref& ref) { return std::make_shared<ArchivesApi>(ref.watch(apiClientProvider)); }};

const FutureProvider<PageArchives> archivesListProvider{
    "archivesListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<PageArchives> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const ArchivesFiltre filtre = ref.watch(archivesFiltreProvider);
        if (!restoId || restoId->isEmpty()) {
            // The filter's offset is carried even here, so the page still tells which position it
            // stands for.
            co_return PageArchives{.offset = filtre.offset};
        }
        // The local shared_ptr keeps the client alive while the coroutine is suspended on the
        // request.
        const std::shared_ptr<ArchivesApi> api = ref.read(archivesApiProvider);
        auto loading =
            api->listByResto(*restoId, filtre.type, filtre.statut, filtre.offset, kDemandePageListe);
        const QList<ArchiveComptable> reponse = co_await loading;
        // The further-page test needs the raw count, before trimming: 51 rows received show 50 and
        // announce another page, whereas the trimmed count would hide the extra row.
        co_return PageArchives{.archives = pageAffichableArchives(reponse),
                               .pageSuivante = pageSuivanteExiste(reponse.size()),
                               .offset = filtre.offset};
    }};

const FutureProvider<EtatChaineArchives> archivesChaineProvider{
    "archivesChaineProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<EtatChaineArchives> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return EtatChaineArchives{};
        }
        auto loading = ref.read(archivesApiProvider)->chaine(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::comptabilite
