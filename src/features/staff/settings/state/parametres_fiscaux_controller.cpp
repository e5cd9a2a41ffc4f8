/*
 * Loads the fiscal parameters of the current establishment and changes one of them per request.
 * The three public changes all go through one private coroutine, which picks the API call from a
 * kind, awaits the server's record and publishes it whole. Nothing is put in the state before the
 * answer, so a failed request has nothing to undo.
 */
#include "features/staff/settings/state/parametres_fiscaux_controller.h"

#include "core/api/services/resto_api.h"
#include "core/api/services/service_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/no_resto_selected_error.h"

namespace tavik::settings {

QCoro::Task<ParametresFiscaux> ParametresFiscauxController::build(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    const auto api = ref.read(parametresFiscauxApiProvider);
    auto load = api->getByResto(*restoId);
    co_return co_await load;
}

QCoro::Task<> ParametresFiscauxController::changeRegimeTva(RegimeTva regime) {
    // Only the argument that matches the kind is read; the `{}` values are placeholders that are
    // never sent.
    return change(Change::regime, regime, {}, {});
}

QCoro::Task<> ParametresFiscauxController::changeExigibiliteTva(ExigibiliteTva exigibilite) {
    return change(Change::exigibilite, {}, exigibilite, {});
}

QCoro::Task<> ParametresFiscauxController::changeTauxTvaParDefaut(QString rateText) {
    return change(Change::taux, {}, {}, std::move(rateText));
}

QCoro::Task<> ParametresFiscauxController::change(Change kind, RegimeTva regime, ExigibiliteTva exigibilite,
                                                  QString rateText) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    const auto api = ref().read(parametresFiscauxApiProvider);
    // Empty until the switch fills it. A new kind needs its own case there, as the dereference
    // below would otherwise act on an empty optional.
    std::optional<QCoro::Task<ParametresFiscaux>> request;
    switch (kind) {
        case Change::regime:
            request.emplace(api->updateRegimeTva(*restoId, regime));
            break;
        case Change::exigibilite:
            request.emplace(api->updateExigibiliteTva(*restoId, exigibilite));
            break;
        case Change::taux:
            request.emplace(api->updateTauxTvaParDefaut(*restoId, rateText));
            break;
    }
    const ParametresFiscaux saved = co_await std::move(*request);
    // Compared with the id the request was made for: if it was sent for A and B is current now,
    // A's answer is not published.
    if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
        setData(saved);
    }
}

const AsyncNotifierProvider<ParametresFiscauxController> parametresFiscauxControllerProvider{
    "parametresFiscauxControllerProvider"};

}  // namespace tavik::settings
