#pragma once

// The aged balance ("/balance-agee/") and the grouped manual reminder of one customer. Failures
// reach the caller as the ApiClient raised them; a 409 on the reminder means there was nothing to
// remind.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/models/balance_agee.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::clients_pro {

class BalanceAgeeApi {
  public:
    explicit BalanceAgeeApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // An empty answer fails.
    QCoro::Task<BalanceAgee> getByResto(QString restoId);
    // None when the customer has no line (an empty answer).
    QCoro::Task<std::optional<BalanceAgeeLigne>> getByRestoForClient(QString restoId, QString clientProId);
    QCoro::Task<> sendManualRelanceGrouped(QString clientProId, NiveauRelance niveau);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<BalanceAgeeApi>> balanceAgeeApiProvider;

}  // namespace tavik::clients_pro
