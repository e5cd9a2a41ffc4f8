#pragma once

// The goods receipts of a purchase order, each with its lines.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/receptions_core/models/reception.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

#include <memory>

namespace tavik::achats {

class ReceptionsApi {
  public:
    explicit ReceptionsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<QList<Reception>> listByBonCommande(QString bonCommandeId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ReceptionsApi>> receptionsApiProvider;

}  // namespace tavik::achats
