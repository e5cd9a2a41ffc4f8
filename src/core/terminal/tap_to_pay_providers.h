#pragma once

#include "core/api/services/service_providers.h"
#include "core/models/terminal_records.h"
#include "core/offline/offline_providers.h"
#include "core/state/current_context_providers.h"
#include "core/terminal/tap_to_pay_service.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"
#include "platform/terminal/card_terminal_sdk_provider.h"
#include "platform/time/clock_provider.h"

#include <memory>
#include <optional>

namespace tavik {

// The one Tap to Pay service of the process: the SDK stays initialised and the reader connected
// between payments.
extern const Provider<std::shared_ptr<TapToPayService>> tapToPayServiceProvider;

// Whether the platform offers Tap to Pay: never on the desktop, so the till does not offer it.
extern const Provider<bool> tapToPayAvailableProvider;

// Whether Tap to Pay can be offered right now: the platform has it and the application is online.
extern const Provider<bool> tapToPayUsableNowProvider;

// The card-terminal settings of the current restaurant, or none while no restaurant is selected.
extern const FutureProvider<std::optional<TerminalSettingsResp>> tapToPaySettingsProvider;

}  // namespace tavik
