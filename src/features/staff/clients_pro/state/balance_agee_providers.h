#pragma once

// The current establishment's aged balance, and the grouped manual reminder of one customer.

#include "features/staff/clients_pro/models/balance_agee.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"
#include "platform/state/state.h"

#include <variant>

namespace tavik::clients_pro {

// An action without a result: idle (data) when created, loading while it runs, then done (data)
// or failed (the error).
using ActionState = AsyncValue<std::monostate>;

// Fetched each time a screen starts watching it; fails without a current establishment.
extern const FutureProvider<BalanceAgee> balanceAgeeProvider;

// Sends one customer a grouped reminder e-mail. Never raises: the caller reads the state after
// awaiting, and disables its button while it is loading.
class RelanceActionNotifier : public Notifier<ActionState> {
  public:
    explicit RelanceActionNotifier(QString clientProId) : clientProId_(std::move(clientProId)) {}
    ActionState build(Ref&) override { return ActionState::data({}); }
    QCoro::Task<> relance(NiveauRelance niveau);

  private:
    QString clientProId_;
};

// Keyed on the customer's id.
extern const NotifierProviderFamily<RelanceActionNotifier, QString> relanceActionProvider;

}  // namespace tavik::clients_pro
