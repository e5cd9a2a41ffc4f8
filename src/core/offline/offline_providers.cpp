/*
 * Builds the replay service from the outbox and two callbacks, one sending an entry and one
 * describing the session, and the status controller from the REST base address.
 */
#include "core/offline/offline_providers.h"

#include "core/api/api_providers.h"
#include "core/api/services/offline_encaissement_api.h"

namespace tavik {

const Provider<std::shared_ptr<OfflineSyncService>> offlineSyncServiceProvider{
    "offlineSyncServiceProvider", [](Ref& ref) {
        // The callbacks run after this builder has returned, so they keep a pointer to the Ref,
        // which must outlive them. Reading through it at each call picks up the current token and
        // restaurant.
        Ref* self = &ref;
        return std::make_shared<OfflineSyncService>(
            ref.watch(offlineOutboxStoreProvider),
            [self](const OfflineOutboxEntry& entry) -> QCoro::Task<Json> {
                // Held in the coroutine so that the API object lives until the awaited request
                // ends.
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

const NotifierProvider<OfflineStatusController> offlineStatusProvider{
    "offlineStatusProvider", [] {
        return std::make_shared<OfflineStatusController>(
            [](Ref& ref) { return ref.read(apiConfigProvider).baseUrl; });
    }};

}  // namespace tavik
