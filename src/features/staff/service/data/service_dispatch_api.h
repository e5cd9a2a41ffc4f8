#pragma once

// The service page's requests about the runs to serve: the replay of the current dispatch, the
// restaurant's tables for the table filter and the lines marked served. Failures reach the
// caller as their AppException kind; the serve request carries no idempotency key, so the client
// never sends it twice.

#include "core/api/api_client.h"
#include "core/utils/json.h"
#include "features/staff/service/models/service_table.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavik::service {

class ServiceDispatchApi {
  public:
    explicit ServiceDispatchApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The dispatch document, as pushed with "server_dispatch_and_eta"; an empty object for an
    // answer without body.
    QCoro::Task<Json> replayServiceDispatch();
    // In the server's order; empty for an answer without body. One table that does not read
    // fails the whole call with JsonReadError.
    QCoro::Task<QList<Table>> getTablesByResto(QString restoId);
    // The ids are sent as given, also empty.
    QCoro::Task<> markContenirsServi(QString commandeId, QStringList contenirIds);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ServiceDispatchApi>> serviceDispatchApiProvider;

}  // namespace tavik::service
