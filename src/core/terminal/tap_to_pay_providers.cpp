/*
 * Builds the Tap to Pay service from the SDK and the clock, derives from it whether the payment
 * can be offered now, and loads the terminal settings of the selected restaurant.
 */
#include "core/terminal/tap_to_pay_providers.h"

#include "core/api/services/terminal_api.h"

namespace tavik {

const Provider<std::shared_ptr<TapToPayService>> tapToPayServiceProvider{
    "tapToPayServiceProvider", [](Ref& ref) {
        return std::make_shared<TapToPayService>(ref.watch(cardTerminalSdkProvider),
                                                 ref.watch(clockProvider));
    }};

const Provider<bool> tapToPayAvailableProvider{"tapToPayAvailableProvider", AutoDispose, [](Ref& ref) {
                                                   return ref.watch(tapToPayServiceProvider)->isAvailable();
                                               }};

const Provider<bool> tapToPayUsableNowProvider{"tapToPayUsableNowProvider", AutoDispose, [](Ref& ref) {
                                                   const bool available =
                                                       ref.watch(tapToPayAvailableProvider);
                                                   // Both values are watched before they are combined,
                                                   // so the offline status counts as a dependency even
                                                   // while available is false.
                                                   const bool offline = ref.watch(offlineStatusProvider);
                                                   return available && !offline;
                                               }};

const FutureProvider<std::optional<TerminalSettingsResp>> tapToPaySettingsProvider{
    "tapToPaySettingsProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<std::optional<TerminalSettingsResp>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // An unset id and an empty one give the same empty result, without a request.
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        // Read, not watched: of the two providers used here, only the restaurant id is a
        // dependency.
        const std::shared_ptr<TerminalApi> api = ref.read(terminalApiProvider);
        TerminalSettingsResp settings = co_await api->getSettings(*restoId);
        co_return settings;
    }};

}  // namespace tavik
