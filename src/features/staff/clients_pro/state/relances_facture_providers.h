#pragma once

// One invoice's reminder history, and the dispute switch that suspends or resumes its reminders.

#include "features/staff/clients_pro/models/relance_facture.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik::clients_pro {

// Keyed on the invoice's id; fetched each time a dialog opens.
extern const FutureProviderFamily<QList<RelanceFacture>, QString> relancesHistoriqueProvider;

// Never raises: a failure stays in the state, which the caller reads after awaiting.
class LitigeFactureNotifier : public Notifier<ActionState> {
  public:
    explicit LitigeFactureNotifier(QString factureId) : factureId_(std::move(factureId)) {}
    ActionState build(Ref&) override { return ActionState::data({}); }
    // The recorded reason, or none when the suspension failed.
    QCoro::Task<std::optional<QString>> suspendre(QString motif);
    QCoro::Task<> reprendre();

  private:
    QString factureId_;
};

// Keyed on the invoice's id.
extern const NotifierProviderFamily<LitigeFactureNotifier, QString> litigeFactureProvider;

}  // namespace tavik::clients_pro
