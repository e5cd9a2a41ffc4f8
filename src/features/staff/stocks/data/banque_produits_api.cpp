#include "features/staff/stocks/data/banque_produits_api.h"

#include "core/api/services/answer_reading.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

QCoro::Task<QList<BanqueProduit>> BanqueProduitsApi::searchProduits(QString query) {
    const QueryParams params{
        {u"search"_s, query}, {u"actif_only"_s, true}, {u"offset"_s, 0}, {u"limit"_s, 20}};
    auto request = client_->get(u"/banque/produits"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::list<BanqueProduit>(answer);
}

}  // namespace tavik::stocks
