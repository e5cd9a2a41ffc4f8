#pragma once

// The supplier invoices' REST client.

#include "features/staff/achats/factures/models/facture.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tavik {
class ApiClient;
}  // namespace tavik

namespace tavik::achats {

class FacturesApi {
  public:
    explicit FacturesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The restaurant's first 200 invoices (credit notes left out), in the server's order.
    QCoro::Task<QList<Facture>> listByRestoNStatut(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<FacturesApi>> facturesApiProvider;

}  // namespace tavik::achats
