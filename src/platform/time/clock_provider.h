#pragma once

#include "platform/state/provider.h"
#include "platform/time/system_clock.h"

#include <memory>

namespace tavik {

// The application's clock and timer factory. Tests override it with a FakeClock:
//   auto clock = std::make_shared<FakeClock>();
//   ProviderContainer container({clockProvider.overrideWithValue(clock)});
extern const Provider<std::shared_ptr<Clock>> clockProvider;

}  // namespace tavik
