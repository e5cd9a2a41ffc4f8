#pragma once

#include "core/api/api_client.h"
#include "core/offline/offline_models.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {

// Replays one sale taken without network. The entry's idempotency key (made when the sale was
// taken, the same on every replay) lets the server refuse a double sale, so the client may send
// it again. Gives the answer's JSON object as it is (the caller reads "numero_ticket_addition");
// NetworkException means not received, ConflictException a final refusal; a success answer that
// is not a JSON object fails with UnknownException bearing its status (outcome unknown).
class OfflineEncaissementApi {
  public:
    explicit OfflineEncaissementApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<Json> drain(const OfflineOutboxEntry& entry);

  private:
    std::shared_ptr<ApiClient> client_;
};

// The body of POST "/pos/offline-encaissement" for an entry, keys in order: the idempotency key,
// the kind, restaurant, method, capture time in UTC and tip always; the device, table, items
// (when not empty), order and line ids (when present, even empty) when the entry has them.
Json offlineEncaissementBody(const OfflineOutboxEntry& entry);

}  // namespace tavik
