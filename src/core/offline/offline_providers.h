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
inline const Provider<std::shared_ptr<OfflineSyncService>> offlineSyncServiceProvider{
    "offlineSyncServiceProvider", [](Ref& ref) {
        Ref* self = &ref;
        return std::make_shared<OfflineSyncService>(
            ref.watch(offlineOutboxStoreProvider),
            [self](const OfflineOutboxEntry& entry) -> QCoro::Task<Json> {
                const std::shared_ptr<OfflineEncaissementApi> api =
                    self->read(offlineEncaissementApiProvider);
                auto drain = api->drain(entry);
                co_return co_await drain;
            },
            [self] {
                const std::optional<QString> token = self->read(authTokenProviderProvider)->accessToken();
                return OfflineDrainSession{self->read(currentRestoIdProvider), token && !token->isEmpty()};
            });
    }};

// Whether the server can be reached (true: offline), probing "/livez" under the REST base address.
inline const NotifierProvider<OfflineStatusController> offlineStatusProvider{
    "offlineStatusProvider", [] {
        return std::make_shared<OfflineStatusController>(
            [](Ref& ref) { return ref.read(apiConfigProvider).baseUrl; });
    }};

}  // namespace tavik
