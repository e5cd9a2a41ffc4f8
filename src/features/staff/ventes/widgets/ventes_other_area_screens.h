#pragma once

// How the discounts page opens the creation of a discount: the sheet that first asks for the
// order. A provider, so that a test of the page can stand in for the sheet; the composition root
// (app/areas/ventes_other_area_screens.cpp) defines it, so that the sales include none of the
// table service's sheets.

#include "platform/state/provider.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace tavik::ventes {

// Opens the sheet over the window of `context` and completes when it closes, whatever it did.
using CreateRemiseOpener = std::function<QCoro::Task<>(QWidget* context, Scope scope)>;

extern const Provider<CreateRemiseOpener> createRemiseOpenerProvider;

}  // namespace tavik::ventes
