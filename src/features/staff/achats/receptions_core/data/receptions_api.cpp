#include "features/staff/achats/receptions_core/data/receptions_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

QCoro::Task<QList<Reception>> ReceptionsApi::listByBonCommande(QString bonCommandeId) {
    auto request = client_->get(Endpoints::receptionsByBonCommande(bonCommandeId));
    const ApiResponse answer = co_await request;
    co_return answers::list<Reception>(answer);
}

const Provider<std::shared_ptr<ReceptionsApi>> receptionsApiProvider{
    "receptionsApiProvider",
    [](Ref& ref) { return std::make_shared<ReceptionsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
