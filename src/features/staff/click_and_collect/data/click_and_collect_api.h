#pragma once

// The click-and-collect orders of a day and the settings. No request names the restaurant: the
// server answers for the signed-in session's one. Failures reach the caller as they came.

#include "core/utils/json.h"
#include "features/staff/click_and_collect/models/click_and_collect_records.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::click_and_collect {

class ClickAndCollectApi {
  public:
    static constexpr int kPageSize = 200;

    explicit ClickAndCollectApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // Every order of the day (key "yyyy-MM-dd"): pages of 200 are read until the day's count is
    // reached or a page comes back empty, so that a busy day is not cut at its first 200 orders.
    // The answer keeps the server's count and date, with offset 0.
    QCoro::Task<ClickAndCollectOrders> getOrders(QString dateKey);
    QCoro::Task<ClickAndCollectConfig> getConfig();
    // Sends only the keys to change; answers with the settings as stored.
    QCoro::Task<ClickAndCollectConfig> updateConfig(Json changes);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::click_and_collect
