#pragma once

// Resetting an employee's password or PIN from the employee's page: confirmed first, then asked of
// the server, which answers a temporary value shown once to the manager.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavik::etablissement {

enum class ResetKind { password, pin };

// Confirm, PATCH "/users/{id}/reset-password" (or "reset-pin") without body, then show the
// temporary value in a dialog; an empty or missing value shows "Réinitialisation impossible".
// Server failures show their message in an error toast. Never throws.
QCoro::Task<> resetEmployeCredential(QWidget* context, Scope scope, QString userId, ResetKind kind);

}  // namespace tavik::etablissement
