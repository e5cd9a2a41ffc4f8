#pragma once

// The purchase orders' REST client.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

namespace tavik {
class ApiClient;
}  // namespace tavik

namespace tavik::achats {

class BonsCommandeApi {
  public:
    explicit BonsCommandeApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The restaurant's first 100 orders in the given statuses ("statuts" repeated).
    QCoro::Task<QList<BonCommande>> listByRestoNStatut(QString restoId, QStringList statuts);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<BonsCommandeApi>> bonsCommandeApiProvider;

}  // namespace tavik::achats
