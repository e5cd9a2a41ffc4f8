#pragma once

#include "core/terminal/tap_to_pay_service.h"
#include "platform/state/provider.h"
#include "platform/terminal/card_terminal_sdk_provider.h"
#include "platform/time/clock_provider.h"

#include <memory>

namespace tavik {

// The one Tap to Pay service of the process: the SDK stays initialised and the reader connected
// between payments.
inline const Provider<std::shared_ptr<TapToPayService>> tapToPayServiceProvider{
    "tapToPayServiceProvider", [](Ref& ref) {
        return std::make_shared<TapToPayService>(ref.watch(cardTerminalSdkProvider),
                                                 ref.watch(clockProvider));
    }};

// Whether the platform offers Tap to Pay: never on the desktop, so the till does not offer it.
inline const Provider<bool> tapToPayAvailableProvider{
    "tapToPayAvailableProvider", AutoDispose,
    [](Ref& ref) { return ref.watch(tapToPayServiceProvider)->isAvailable(); }};

}  // namespace tavik
