/*
 * Feeds the vault through one client with two independent cached reads: the documents, one entry
 * per key, and the checklist, a single entry. Neither read triggers the other, so refreshing one
 * leaves the other's cached answer as it was.
 */
#include "features/admin/editeur/state/editeur_coffre_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurDocumentsFiscauxApi>> editeurDocumentsFiscauxApiProvider{
    "editeurDocumentsFiscauxApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurDocumentsFiscauxApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurDocumentFiscalListe, EditeurCoffreCle> editeurCoffreProvider{
    "editeurCoffreProvider", AutoDispose,
    [](Ref& ref, const EditeurCoffreCle& cle) -> QCoro::Task<EditeurDocumentFiscalListe> {
        // Copied before the read suspends, because the key is only a reference here; an empty
        // optional goes to the client unchanged.
        const std::optional<EditeurDocumentFiscalType> type = cle.type;
        const std::shared_ptr<EditeurDocumentsFiscauxApi> api = ref.read(editeurDocumentsFiscauxApiProvider);
        auto loading = api->explorer(type);
        co_return co_await loading;
    }};

const FutureProvider<EditeurChecklist> editeurChecklistCoffreProvider{
    "editeurChecklistCoffreProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<EditeurChecklist> {
        const std::shared_ptr<EditeurDocumentsFiscauxApi> api = ref.read(editeurDocumentsFiscauxApiProvider);
        auto loading = api->checklist();
        co_return co_await loading;
    }};

}  // namespace tavik::editeur
