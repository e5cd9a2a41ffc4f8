#pragma once

#include "platform/state/provider.h"
#include "platform/terminal/card_terminal_sdk.h"
#include "platform/terminal/unavailable_card_terminal.h"

#include <memory>

namespace tavik {

// The card-terminal SDK of this platform. The desktop has no tap-to-pay reader; tests override
// it with a SimulatedCardTerminal:
//   ProviderContainer container({cardTerminalSdkProvider.overrideWithValue(simulated)});
extern const Provider<std::shared_ptr<CardTerminalSdk>> cardTerminalSdkProvider;

}  // namespace tavik
