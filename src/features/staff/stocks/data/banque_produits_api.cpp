/*
 * Turns a typed query into one product request and a parsed list; the search provider drops
 * queries too short to send before they reach the API object.
 */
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

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<BanqueProduitsApi>> banqueProduitsApiProvider{
    "banqueProduitsApiProvider",
    [](Ref& ref) { return std::make_shared<BanqueProduitsApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<QList<BanqueProduit>, QString> banqueProduitsSearchProvider{
    "banqueProduitsSearchProvider", AutoDispose,
    [](Ref& ref, const QString& query) -> QCoro::Task<QList<BanqueProduit>> {
        const QString trimmed = query.trimmed();
        // Counted after trimming: " a " leaves size 1 and returns empty at once, while " ab "
        // leaves 2 and is sent as "ab".
        if (trimmed.size() <= 1) {
            co_return QList<BanqueProduit>();
        }
        // Held in the coroutine's frame, so the API object and its client stay alive until the
        // search is answered.
        const std::shared_ptr<BanqueProduitsApi> api = ref.read(banqueProduitsApiProvider);
        QCoro::Task<QList<BanqueProduit>> searching = api->searchProduits(trimmed);
        co_return co_await searching;
    }};

}  // namespace tavik::stocks
