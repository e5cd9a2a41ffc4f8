#pragma once

// Resetting an employee's password or PIN from the employee's page: confirmed first, then asked of
// the server, which answers a temporary value shown once to the manager.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavik::etablissement {

enum class ResetKind { password, pin };

// Confirm, reset through EmployesTerminauxApi, then show the temporary value once in
// TempPinOrMdpSheet; an empty or missing value shows "Réinitialisation impossible". A refusal
// shows "Impossible" with the text of its server code. Never throws; nothing is shown once
// `context` is gone.
QCoro::Task<> resetEmployeCredential(QWidget* context, Scope scope, QString userId, ResetKind kind);

}  // namespace tavik::etablissement
