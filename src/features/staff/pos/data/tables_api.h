#pragma once

#include "core/api/api_client.h"
#include "core/models/table_entity.h"
#include "features/staff/pos/models/past_order.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tavik::pos {

// The till's tables client (the establishment pages and the floor map have their own). Failed
// requests reach the caller as their AppException; an answer that is not an array of readable
// objects fails the whole call (JsonReadError).
class TablesApi {
  public:
    static constexpr int kPastOrdersPageSize = 15;

    explicit TablesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<QList<TableEntity>> listComptoirsByResto(QString restoId);
    QCoro::Task<QList<TableEntity>> listByResto(QString restoId);
    // One page of 15 of the restaurant's orders, every status, from `offset`.
    QCoro::Task<QList<PastOrder>> listPastOrdersByResto(QString restoId, int offset = 0);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<TablesApi>> tablesApiProvider;

}  // namespace tavik::pos
