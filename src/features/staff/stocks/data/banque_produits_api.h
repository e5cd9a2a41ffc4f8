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

extern const Provider<std::shared_ptr<BanqueProduitsApi>> banqueProduitsApiProvider;

// Keyed by the query as typed: trimmed, a query of at most one character gives an empty list
// without asking the server. Each entry goes when nothing watches it.
extern const FutureProviderFamily<QList<BanqueProduit>, QString> banqueProduitsSearchProvider;

}  // namespace tavik::stocks
