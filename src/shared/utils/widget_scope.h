#pragma once

#include <optional>

#include "platform/state/scope.h"

class QWidget;

namespace tavik {

// Lets widgets that were not handed the provider scope find it from where they sit, as the root
// view offers it to everything below: the root (a window) provides it once, and any widget under
// it finds the nearest scope above itself.
void provideScope(QWidget* host, const Scope& scope);
// The scope provided by the widget itself or the nearest ancestor that provides one.
std::optional<Scope> scopeOf(const QWidget* context);

}  // namespace tavik
