#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QCoro::Task<QList<Fournisseur>> FournisseursApi::listByResto(QString restoId) {
    auto request =
        client_->get(Endpoints::fournisseursByResto(restoId), {{u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::list<Fournisseur>(answer);
}

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<FournisseursApi>> fournisseursApiProvider{
    "fournisseursApiProvider",
    [](Ref& ref) { return std::make_shared<FournisseursApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
