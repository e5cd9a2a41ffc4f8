/*
 * Loads and saves the branding of the current establishment. Build watches the id and so runs
 * again on a switch; save only reads it, and both refuse a missing or empty id before any request.
 */
#include "features/staff/settings/state/document_branding_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/document_branding_api_provider.h"

namespace tavik::settings {

QCoro::Task<DocumentBrandingConfig> DocumentBrandingController::build(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedForBrandingException();
    }
    const auto api = ref.read(documentBrandingApiProvider);
    auto load = api->getConfig(*restoId);
    co_return co_await load;
}

QCoro::Task<DocumentBrandingConfig> DocumentBrandingController::save(Json changes) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedForBrandingException();
    }
    const auto api = ref().read(documentBrandingApiProvider);
    auto saving = api->updateConfig(*restoId, std::move(changes));
    DocumentBrandingConfig saved = co_await saving;
    // The id noted before the request must still be current: an answer for "r1" arriving under
    // "r2" is returned without replacing the branding held.
    if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
        setData(saved);
    }
    co_return saved;
}

const AsyncNotifierProvider<DocumentBrandingController> documentBrandingControllerProvider{
    "documentBrandingControllerProvider"};

}  // namespace tavik::settings
