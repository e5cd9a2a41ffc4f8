/*
 * Loads the reminder settings of the current establishment and saves changes to them one part at a
 * time. Each public setter fills just the matching fields of an empty RelancesConfigChange and
 * passes it to patch, which sends it and replaces the settings with the server's answer. The
 * saving_ flag is what keeps two saves from overlapping, so a new setter should go through patch
 * as well.
 */
#include "features/staff/clients_pro/state/relances_config_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/data/relances_config_api.h"

#include <stdexcept>

namespace tavik::clients_pro {

QCoro::Task<RelancesConfig> RelancesConfigController::build(Ref& ref) {
    // Watched rather than read, so a change of establishment loads the settings again.
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw std::logic_error("resto courant absent — relances auto indisponibles");
    }
    const std::shared_ptr<RelancesConfigApi> api = ref.read(relancesConfigApiProvider);
    auto loading = api->getConfig(*restoId);
    co_return co_await loading;
}

QCoro::Task<bool> RelancesConfigController::toggleRelancesActives(bool value) {
    RelancesConfigChange change;
    change.relancesActives = value;
    auto saving = patch(change);
    co_return co_await saving;
}

QCoro::Task<bool> RelancesConfigController::toggleNiveau(NiveauRelance niveau, bool value) {
    RelancesConfigChange change;
    // One field is set per level and the others stay unset. There is no default case, which lets
    // the compiler warn when a level is added to the enum but not here.
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            change.amiableActive = value;
            break;
        case NiveauRelance::relanceFerme:
            change.fermeActive = value;
            break;
        case NiveauRelance::miseEnDemeure:
            change.miseEnDemeureActive = value;
            break;
    }
    auto saving = patch(change);
    co_return co_await saving;
}

QCoro::Task<bool> RelancesConfigController::setDelai(NiveauRelance niveau, qint64 jours) {
    RelancesConfigChange change;
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            change.delaiRelanceAmiableJours = jours;
            break;
        case NiveauRelance::relanceFerme:
            change.delaiRelanceFermeJours = jours;
            break;
        case NiveauRelance::miseEnDemeure:
            change.delaiMiseEnDemeureJours = jours;
            break;
    }
    auto saving = patch(change);
    co_return co_await saving;
}

QCoro::Task<bool> RelancesConfigController::setTemplate(NiveauRelance niveau, QString objet, QString corps) {
    RelancesConfigChange change;
    // Subject and body travel together: a caller changing one must pass the current text of the
    // other too.
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            change.templateAmiableObjet = objet;
            change.templateAmiableCorps = corps;
            break;
        case NiveauRelance::relanceFerme:
            change.templateFermeObjet = objet;
            change.templateFermeCorps = corps;
            break;
        case NiveauRelance::miseEnDemeure:
            change.templateMiseEnDemeureObjet = objet;
            change.templateMiseEnDemeureCorps = corps;
            break;
    }
    auto saving = patch(change);
    co_return co_await saving;
}

QCoro::Task<bool> RelancesConfigController::patch(RelancesConfigChange change) {
    // One save at a time: a change asked for meanwhile is dropped, and its caller told so.
    if (saving_) {
        co_return false;
    }
    // Checked before saving_ is raised, so this throw can't leave the controller marked as busy.
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw std::logic_error("resto courant absent — mutation impossible");
    }
    auto keep = retain();
    const std::shared_ptr<RelancesConfigApi> api = ref().read(relancesConfigApiProvider);
    // No co_await stands between the test of saving_ and this line, so a second call on the same
    // thread can't slip in between. The try follows at once, and both of its ways out lower the
    // flag again.
    saving_ = true;
    try {
        auto sending = api->upsertConfig(*restoId, change);
        RelancesConfig saved = co_await sending;
        // Lowered before the new settings are published, so whatever reacts to them already reads
        // isSaving() as false.
        saving_ = false;
        setData(std::move(saved));
    } catch (...) {
        saving_ = false;
        // Reaches the setter's caller through its co_await; setData was not reached when the
        // request failed, so the earlier settings still stand.
        throw;
    }
    co_return true;
}

const AsyncNotifierProvider<RelancesConfigController> relancesConfigControllerProvider{
    "relancesConfigControllerProvider", AutoDispose};

}  // namespace tavik::clients_pro
