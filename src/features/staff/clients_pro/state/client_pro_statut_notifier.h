#pragma once

// Changes an account's status. Never raises: the caller reads the state after awaiting, and
// disables its button while it is loading.

#include "features/staff/clients_pro/models/enums/client_pro_enums.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "platform/state/state.h"

namespace tavik::clients_pro {

class ClientProStatutNotifier : public Notifier<ActionState> {
  public:
    explicit ClientProStatutNotifier(QString clientProId) : clientProId_(std::move(clientProId)) {}
    ActionState build(Ref&) override { return ActionState::data({}); }
    QCoro::Task<> changer(StatutClientPro statut);

  private:
    QString clientProId_;
};

// Keyed on the account's id.
extern const NotifierProviderFamily<ClientProStatutNotifier, QString> clientProStatutActionProvider;

}  // namespace tavik::clients_pro
