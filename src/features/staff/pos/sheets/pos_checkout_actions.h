#pragma once

// What the till's pages do with the checkout's queued reactions: toasts, the guard sheets, the
// cash session sheets, the payment-in-progress question and the Tap to Pay flow. The desktop
// payment drawer and the phone till page hand every new queue to drainPosCheckoutActions.

#include "features/staff/pos/state/pos_checkout_action.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <exception>

class QWidget;

namespace tavik::pos {

// Performs the actions in order, then empties the queue. An empty list does nothing; a page gone
// before the end leaves the queue as it is for a later pass.
void drainPosCheckoutActions(QWidget* page, Scope scope, const QList<PosCheckoutAction>& actions);

// For as long as `page` lives: every new queue of the checkout is drained, once the notification
// that brought it is over (the drain empties the queue).
void drainPosCheckoutActionsWhileShown(QWidget* page, Scope scope);

// Performs one action: dialogs and flows are started, not waited for.
void handlePosCheckoutAction(QWidget* page, Scope scope, const PosCheckoutAction& action);

// "Encaissement déjà en cours": true when the cashier chose to cancel the payment in progress.
QCoro::Task<bool> confirmerAnnulationEncaissementEnCours(QWidget* context);

// The cashier's words for a refused or failed cancellation of a payment in progress.
QString messageAnnulationRefusee(std::exception_ptr error);

}  // namespace tavik::pos
