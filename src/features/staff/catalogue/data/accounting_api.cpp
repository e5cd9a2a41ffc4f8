#include "features/staff/catalogue/data/accounting_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

QCoro::Task<QList<Tva>> TvaApi::getAll() {
    auto request = client_->get(u"/tva/"_s);
    const ApiResponse answer = co_await request;
    co_return answers::list<Tva>(answer);
}

QCoro::Task<QList<LigneCompte>> LigneCompteApi::getByNumber(std::optional<int> numero) {
    if (!numero) {
        co_return {};
    }
    auto request = client_->get(Endpoints::lignesComptesByNumber(*numero));
    const ApiResponse answer = co_await request;
    co_return answers::list<LigneCompte>(answer);
}

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<TvaApi>> tvaApiProvider{
    "tvaApiProvider", [](Ref& ref) { return std::make_shared<TvaApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<LigneCompteApi>> ligneCompteApiProvider{
    "ligneCompteApiProvider",
    [](Ref& ref) { return std::make_shared<LigneCompteApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::catalogue
