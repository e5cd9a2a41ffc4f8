#pragma once

// The kitchen display's requests: the replay of the open work and the cooks' actions. Nothing is
// kept or caught here: failures reach the caller as their AppException kind. None of these writes
// carries an idempotency key, so none is sent twice by the client.

#include "core/api/api_client.h"
#include "core/utils/json.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavik::kds {

class KdsApi {
  public:
    explicit KdsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The open runs and requests of those channels: {"batches": [...], "cancel_requests": [...]}.
    // An answer that is not a JSON object fails with JsonReadError.
    QCoro::Task<Json> replayKds(QStringList channels);
    QCoro::Task<> markPrets(QString commandeId, QStringList contenirIds);
    QCoro::Task<> markAnnule(QString commandeId, QStringList contenirIds);
    QCoro::Task<> markLaunched(QString commandeId, QStringList contenirIds);
    // The device id is sent as given, also empty.
    QCoro::Task<> acceptCancelRequest(QString requestId, QString deviceId);
    QCoro::Task<> refuseCancelRequest(QString requestId, QString reason, QString deviceId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<KdsApi>> kdsApiProvider;

}  // namespace tavik::kds
