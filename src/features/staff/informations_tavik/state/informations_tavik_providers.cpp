/*
 * Two auto-disposed async providers wrap InformationsTavikApi for listeners. The publisher
 * information passes straight through; the attestation depends on the current establishment and
 * turns both "no establishment" and "not found" into an empty optional, so those cases arrive as a
 * value, not as an error.
 */
#include "features/staff/informations_tavik/state/informations_tavik_providers.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/staff/informations_tavik/data/informations_tavik_api.h"

namespace tavik::informations_tavik {

const FutureProvider<TavikInfos> tavikInfosProvider{
    "tavikInfosProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<TavikInfos> {
        const std::shared_ptr<InformationsTavikApi> api = ref.read(informationsTavikApiProvider);
        co_return co_await api->getTavikInfos();
    }};

const FutureProvider<std::optional<Attestation286Cgi>> attestationLatestProvider{
    "attestationLatestProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<std::optional<Attestation286Cgi>> {
        // Watched rather than read, so a change of establishment runs this body again. A null or
        // empty id ends here, before the API is touched.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<InformationsTavikApi> api = ref.read(informationsTavikApiProvider);
        bool missing = false;
        std::optional<Attestation286Cgi> found;
        // NotFoundException alone is caught; another exception leaves the coroutine and becomes
        // the provider's error state.
        try {
            found = co_await api->getLatestAttestation(*restoId);
        } catch (const NotFoundException&) {
            // The establishment has no attestation yet.
            missing = true;
        }
        if (missing) {
            co_return std::nullopt;
        }
        co_return found;
    }};

}  // namespace tavik::informations_tavik
