/*
 * Looks up companies for a typed query, answering short ones with an empty list and no request.
 */
#include "features/staff/achats/fournisseurs/state/banque_fournisseurs_providers.h"

namespace tavik::achats {

const FutureProviderFamily<QList<EntrepriseSuggestion>, QString> banqueFournisseursSearchProvider{
    "banqueFournisseursSearchProvider", AutoDispose,
    [](Ref& ref, const QString& query) -> QCoro::Task<QList<EntrepriseSuggestion>> {
        const QString trimmed = query.trimmed();
        // Counted after trimming: " ab " has 2 characters left and stops here, while "abc" is
        // sent, as trimmed.
        if (trimmed.size() < 3) {
            co_return QList<EntrepriseSuggestion>();
        }
        const std::shared_ptr<BanqueFournisseursApi> api = ref.read(banqueFournisseursApiProvider);
        auto searching = api->rechercheEntreprises(trimmed);
        co_return co_await searching;
    }};

}  // namespace tavik::achats
