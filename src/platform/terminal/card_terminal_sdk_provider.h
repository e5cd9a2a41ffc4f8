#pragma once

#include "platform/state/provider.h"
#include "platform/terminal/card_terminal_sdk.h"
#include "platform/terminal/unavailable_card_terminal.h"

#include <memory>

namespace tavik {

// The card-terminal SDK of this platform. The desktop has no tap-to-pay reader; tests override
// it with a SimulatedCardTerminal:
//   ProviderContainer container({cardTerminalSdkProvider.overrideWithValue(simulated)});
inline const Provider<std::shared_ptr<CardTerminalSdk>> cardTerminalSdkProvider{
    "cardTerminalSdkProvider",
    [](Ref&) -> std::shared_ptr<CardTerminalSdk> { return std::make_shared<UnavailableCardTerminal>(); }};

}  // namespace tavik
