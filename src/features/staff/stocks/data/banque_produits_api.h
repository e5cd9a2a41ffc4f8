#pragma once

// Searches the publisher's shared product bank for the article form's suggestions.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/stocks/models/banque_produit.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::stocks {

class BanqueProduitsApi {
  public:
    explicit BanqueProduitsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 20 active products matching `query`, in the server's order.
    QCoro::Task<QList<BanqueProduit>> searchProduits(QString query);

  private:
    std::shared_ptr<ApiClient> client_;
};

inline const Provider<std::shared_ptr<BanqueProduitsApi>> banqueProduitsApiProvider{
    "banqueProduitsApiProvider",
    [](Ref& ref) { return std::make_shared<BanqueProduitsApi>(ref.watch(apiClientProvider)); }};

// Keyed by the query as typed: trimmed, a query of at most one character gives an empty list
// without asking the server. Each entry goes when nothing watches it.
inline const FutureProviderFamily<QList<BanqueProduit>, QString> banqueProduitsSearchProvider{
    "banqueProduitsSearchProvider", AutoDispose,
    [](Ref& ref, const QString& query) -> QCoro::Task<QList<BanqueProduit>> {
        const QString trimmed = query.trimmed();
        if (trimmed.size() <= 1) {
            co_return QList<BanqueProduit>();
        }
        const std::shared_ptr<BanqueProduitsApi> api = ref.read(banqueProduitsApiProvider);
        QCoro::Task<QList<BanqueProduit>> searching = api->searchProduits(trimmed);
        co_return co_await searching;
    }};

}  // namespace tavik::stocks
