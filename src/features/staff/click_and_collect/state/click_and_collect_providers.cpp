/*
 * Connects the click-and-collect client to what the screens watch: the orders of a day, one entry
 * per date key, and the settings. Orders are only loaded here, while settings can also be written
 * through savePartial, which publishes the server's answer.
 */
#include "features/staff/click_and_collect/state/click_and_collect_providers.h"

#include "core/api/api_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/click_and_collect/data/click_and_collect_api.h"

namespace tavik::click_and_collect {

const Provider<std::shared_ptr<ClickAndCollectApi>> clickAndCollectApiProvider{
    "clickAndCollectApiProvider",
    [](Ref& ref) { return std::make_shared<ClickAndCollectApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<ClickAndCollectOrders, QString> clickAndCollectOrdersDayProvider{
    "clickAndCollectOrdersDayProvider", AutoDispose,
    [](Ref& ref, const QString& dateKey) -> QCoro::Task<ClickAndCollectOrders> {
        const auto api = ref.watch(clickAndCollectApiProvider);
        co_return co_await api->getOrders(dateKey);
    }};

const AsyncNotifierProvider<ClickAndCollectConfigController> clickAndCollectConfigControllerProvider{
    "clickAndCollectConfigControllerProvider", AutoDispose};

QCoro::Task<ClickAndCollectConfig> ClickAndCollectConfigController::build(Ref& ref) {
    // The value itself is not used: watching it is what makes build run again for another
    // restaurant.
    ref.watch(currentRestoIdProvider);
    auto loading = ref.read(clickAndCollectApiProvider)->getConfig();
    co_return co_await loading;
}

QCoro::Task<> ClickAndCollectConfigController::savePartial(Json changes) {
    auto keep = retain();
    auto saving = ref().read(clickAndCollectApiProvider)->updateConfig(std::move(changes));
    ClickAndCollectConfig saved = co_await saving;
    // The controller may have been disposed while the request ran, so its state is written only if
    // it is still mounted. A request that throws leaves at the co_await above and never reaches
    // setData.
    if (mounted()) {
        setData(std::move(saved));
    }
}

}  // namespace tavik::click_and_collect
