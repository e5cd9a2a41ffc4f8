#pragma once

// The accounting outbox of every restaurant: one page of items by status, the counters, a retry
// of one item and the processing of a batch of waiting items. Failures pass as AppException.

#include <QCoro/QCoroTask>

#include "features/admin/models/admin_outbox.h"
#include "platform/state/state.h"

#include <QList>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class AdminOutboxApi {
  public:
    static constexpr int kBatchSize = 25;

    explicit AdminOutboxApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/admin/outbox/": "status" only when given, then "offset" and "limit" 25.
    QCoro::Task<QList<AdminOutboxEntry>> list(int offset, std::optional<QString> status);
    QCoro::Task<AdminOutboxStats> stats();
    // POST "/admin/outbox/process-batch?batch_size=25".
    QCoro::Task<AdminOutboxBatchResult> processBatch();
    // The item after the attempt.
    QCoro::Task<AdminOutboxEntry> retry(QString id);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AdminOutboxApi>> adminOutboxApiProvider;

}  // namespace tavik::admin
