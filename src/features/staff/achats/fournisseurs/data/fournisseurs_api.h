#pragma once

// The suppliers of an establishment.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::achats {

class FournisseursApi {
  public:
    explicit FournisseursApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 100 suppliers of the establishment, in the server's order.
    QCoro::Task<QList<Fournisseur>> listByResto(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<FournisseursApi>> fournisseursApiProvider;

}  // namespace tavik::achats
