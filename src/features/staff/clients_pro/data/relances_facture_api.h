#pragma once

// The reminders of one invoice ("/relances-clients/factures/"): their history, and suspending or
// resuming them while the invoice is disputed.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/models/relance_facture.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::clients_pro {

class RelancesFactureApi {
  public:
    explicit RelancesFactureApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // In the server's order; an empty answer is an empty history.
    QCoro::Task<QList<RelanceFacture>> historique(QString factureId);
    // The reason as the server recorded it, or the one sent (trimmed) when it does not say.
    QCoro::Task<QString> suspendre(QString factureId, QString motif);
    QCoro::Task<> reprendre(QString factureId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<RelancesFactureApi>> relancesFactureApiProvider;

}  // namespace tavik::clients_pro
