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
inline const Provider<std::shared_ptr<TapToPayService>> tapToPayServiceProvider{
    "tapToPayServiceProvider", [](Ref& ref) {
        return std::make_shared<TapToPayService>(ref.watch(cardTerminalSdkProvider),
                                                 ref.watch(clockProvider));
    }};

// Whether the platform offers Tap to Pay: never on the desktop, so the till does not offer it.
inline const Provider<bool> tapToPayAvailableProvider{
    "tapToPayAvailableProvider", AutoDispose,
    [](Ref& ref) { return ref.watch(tapToPayServiceProvider)->isAvailable(); }};

// Whether Tap to Pay can be offered right now: the platform has it and the application is online.
inline const Provider<bool> tapToPayUsableNowProvider{
    "tapToPayUsableNowProvider", AutoDispose, [](Ref& ref) {
        const bool available = ref.watch(tapToPayAvailableProvider);
        const bool offline = ref.watch(offlineStatusProvider);
        return available && !offline;
    }};

// The card-terminal settings of the current restaurant, or none while no restaurant is selected.
inline const FutureProvider<std::optional<TerminalSettingsResp>> tapToPaySettingsProvider{
    "tapToPaySettingsProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<std::optional<TerminalSettingsResp>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<TerminalApi> api = ref.read(terminalApiProvider);
        TerminalSettingsResp settings = co_await api->getSettings(*restoId);
        co_return settings;
    }};

}  // namespace tavik
