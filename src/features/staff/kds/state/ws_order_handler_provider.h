#pragma once

// Registers the eleven kitchen event handlers with the application's dispatcher, once: the
// kitchen page watches this provider, which is never rebuilt nor disposed, so the kitchen state
// keeps following the events for the rest of the run.

#include "platform/state/state.h"

namespace tavik::kds {

extern const Provider<bool> wsOrderHandlerProvider;

}  // namespace tavik::kds
