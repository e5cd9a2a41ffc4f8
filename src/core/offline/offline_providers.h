#pragma once

// The offline services, wired to the REST client and the session.
//
//   const OfflineDrainResult r = co_await scope.read(offlineSyncServiceProvider)->drainAll();
//   scope.listen(offlineStatusProvider, this, [this](bool offline) { ... });

#include "core/api/api_providers.h"
#include "core/api/services/service_providers.h"
#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_status_controller.h"
#include "core/offline/offline_sync_service.h"
#include "core/state/current_context_providers.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik {

// The one replay service: its running flag is application-wide. It reads the offline sales API,
// the current restaurant and the session's token when a pass runs.
extern const Provider<std::shared_ptr<OfflineSyncService>> offlineSyncServiceProvider;

// Whether the server can be reached (true: offline), probing "/livez" under the REST base address.
extern const NotifierProvider<OfflineStatusController> offlineStatusProvider;

}  // namespace tavik
