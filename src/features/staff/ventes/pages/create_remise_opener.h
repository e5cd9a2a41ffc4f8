#pragma once

// How the discounts page opens the creation of a discount on an order. The sheet belongs to the
// table bill, which sets this provider (an override of the container); until it does, the page
// says that the creation is not available here.

#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace tavik::ventes {

// Opens the sheet over the window of `context` and completes when it closes, whatever it did.
using CreateRemiseOpener = std::function<QCoro::Task<>(QWidget* context)>;

extern const Provider<CreateRemiseOpener> createRemiseOpenerProvider;

}  // namespace tavik::ventes
