#include "features/staff/catalogue/data/produit_pickers_api.h"

#include "core/api/services/answer_reading.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

QCoro::Task<QList<CatalogueAllergene>> ProduitPickersApi::getAllergenes() {
    auto request = client_->get(u"/allergenes/"_s, {{u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<CatalogueAllergene>(answer);
}

QCoro::Task<QList<CatalogueInventoryItem>> ProduitPickersApi::getInventaire(QString restoId) {
    auto request = client_->get(u"/inventory-items/"_s, {{u"resto_id"_s, restoId}});
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<CatalogueInventoryItem>(answer);
}

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<ProduitPickersApi>> produitPickersApiProvider{
    "produitPickersApiProvider",
    [](Ref& ref) { return std::make_shared<ProduitPickersApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::catalogue
