#pragma once

// Replays the offline outbox to the server, one entry after another, in stored order.
//
//   const OfflineDrainResult r = co_await scope.read(offlineSyncServiceProvider)->drainAll();
//   if (r.alreadyRunning) ...   // another pass was running: nothing was done
//
// One pass at a time for the whole application. A pass sends only the current restaurant's
// entries, and nothing at all without a current restaurant or without a session token. A lack of
// network or a transient refusal (5xx, 429, a 401 left after the token renewal failed) ends the
// pass and puts the entry back as it was; any other refusal is recorded on the entry. An entry
// abandoned on the sync page while the pass runs is neither sent nor written back.

#include "core/offline/offline_models.h"
#include "core/offline/offline_outbox_store.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavik {

// What a pass needs of the session, read when the pass starts.
struct OfflineDrainSession {
    std::optional<QString> restoId;
    // A staff access token is available to authorise the calls.
    bool hasToken = false;
};

class OfflineSyncService {
  public:
    // Sends one entry (POST "/pos/offline-encaissement") and gives the answer's JSON object;
    // failures are AppException kinds.
    using Sender = std::function<QCoro::Task<Json>(const OfflineOutboxEntry&)>;
    using SessionReader = std::function<OfflineDrainSession()>;

    OfflineSyncService(std::shared_ptr<OfflineOutboxStore> store, Sender sender, SessionReader session);

    // One pass. Raises, once the pass is marked finished, what is not an AppException (and the
    // store's failures); the entry in flight then stays syncing until the next pass.
    QCoro::Task<OfflineDrainResult> drainAll();
    bool isDraining() const { return *draining_; }

  private:
    std::shared_ptr<OfflineOutboxStore> store_;
    Sender sender_;
    SessionReader session_;
    // Shared with running passes, which may outlive this object at shutdown.
    std::shared_ptr<bool> draining_ = std::make_shared<bool>(false);
};

}  // namespace tavik
