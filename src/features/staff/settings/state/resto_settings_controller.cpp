/*
 * Loads the settings record of the current establishment and saves it one section at a time. The
 * three public saves differ only in the section they pass to one private coroutine, which chooses
 * the API call, awaits the full record and makes it the state. When the identity section carried a
 * logo, the document branding provider is invalidated as well.
 */
#include "features/staff/settings/state/resto_settings_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/resto_settings_api_provider.h"
#include "features/staff/settings/state/document_branding_controller.h"
#include "features/staff/settings/state/no_resto_selected_error.h"

namespace tavik::settings {

QCoro::Task<Resto> RestoSettingsController::build(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    const auto api = ref.read(restoSettingsApiProvider);
    auto load = api->getResto(*restoId);
    co_return co_await load;
}

QCoro::Task<> RestoSettingsController::saveLegal(Json changes) {
    return save(Section::legal, std::move(changes));
}

QCoro::Task<> RestoSettingsController::saveIdentite(Json changes) {
    return save(Section::identite, std::move(changes));
}

QCoro::Task<> RestoSettingsController::savePreferences(Json changes) {
    return save(Section::preferences, std::move(changes));
}

QCoro::Task<> RestoSettingsController::save(Section section, Json changes) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    const auto api = ref().read(restoSettingsApiProvider);
    // A new logo is turned into the receipt rasters by the server: the branding is read again.
    const bool newLogo = section == Section::identite && changes.contains("path_image");
    // `newLogo` has to be computed before this point: the switch moves `changes` into the request,
    // and its content must not be relied on afterwards.
    std::optional<QCoro::Task<Resto>> request;
    switch (section) {
        case Section::legal:
            request.emplace(api->updateLegal(*restoId, std::move(changes)));
            break;
        case Section::identite:
            request.emplace(api->updateIdentite(*restoId, std::move(changes)));
            break;
        case Section::preferences:
            request.emplace(api->updatePreferences(*restoId, std::move(changes)));
            break;
    }
    // A failed request throws here, before setData() and the invalidation, so neither the record
    // nor the branding is touched.
    const Resto saved = co_await std::move(*request);
    if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
        setData(saved);
        // Reached only when the saved establishment is still current. The key `path_image` sent
        // through saveLegal() leaves the flag false and invalidates nothing.
        if (newLogo) {
            ref().invalidate(documentBrandingControllerProvider);
        }
    }
}

const AsyncNotifierProvider<RestoSettingsController> restoSettingsControllerProvider{
    "restoSettingsControllerProvider"};

}  // namespace tavik::settings
