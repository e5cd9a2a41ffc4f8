#include "features/staff/achats/bc/data/bons_commande_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QCoro::Task<QList<BonCommande>> BonsCommandeApi::listByRestoNStatut(QString restoId, QStringList statuts) {
    QueryParams query;
    for (const QString& statut : statuts) {
        query.append({u"statuts"_s, statut});
    }
    query.append({u"limit"_s, 100});
    query.append({u"offset"_s, 0});
    auto request = client_->get(Endpoints::bonsCommandeByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<BonCommande>(answer);
}

const Provider<std::shared_ptr<BonsCommandeApi>> bonsCommandeApiProvider{
    "bonsCommandeApiProvider",
    [](Ref& ref) { return std::make_shared<BonsCommandeApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
