#pragma once

// The service page's reason dialog before a refusal: the ready-made reasons of an item
// cancellation or of an order opening, filled buttons, and a tap outside that does not close it.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::service {

// The reason as typed, or nothing when cancelled.
QCoro::Task<std::optional<QString>> showServiceRaisonSheet(QWidget* context, Scope scope,
                                                           bool isCancelRequest);

}  // namespace tavik::service
