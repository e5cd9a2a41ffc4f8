#pragma once

// The click-and-collect data shared by the orders board and the settings page: the client, one
// day's orders per date key (dropped when no screen shows the day, so it reloads when shown
// again) and the settings while the settings page is open.

#include "core/utils/json.h"
#include "features/staff/click_and_collect/models/click_and_collect_records.h"
#include "platform/state/provider.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik::click_and_collect {

class ClickAndCollectApi;

// Loaded again when the restaurant changes. A save replaces the held settings with the server's
// copy, without a loading state; a refused save leaves them as they were.
class ClickAndCollectConfigController : public AsyncNotifier<ClickAndCollectConfig> {
  public:
    QCoro::Task<ClickAndCollectConfig> build(Ref& ref) override;
    QCoro::Task<> savePartial(Json changes);
};

extern const Provider<std::shared_ptr<ClickAndCollectApi>> clickAndCollectApiProvider;
extern const FutureProviderFamily<ClickAndCollectOrders, QString> clickAndCollectOrdersDayProvider;
extern const AsyncNotifierProvider<ClickAndCollectConfigController> clickAndCollectConfigControllerProvider;

}  // namespace tavik::click_and_collect
