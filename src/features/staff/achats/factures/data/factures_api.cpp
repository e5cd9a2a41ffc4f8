#include "features/staff/achats/factures/data/factures_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QCoro::Task<QList<Facture>> FacturesApi::listByRestoNStatut(QString restoId) {
    const QueryParams query{{u"achat_types"_s, u"FACTURE"_s}, {u"offset"_s, 0}, {u"limit"_s, 200}};
    auto request = client_->get(Endpoints::achatsByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<Facture>(answer);
}

const Provider<std::shared_ptr<FacturesApi>> facturesApiProvider{
    "facturesApiProvider",
    [](Ref& ref) { return std::make_shared<FacturesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
