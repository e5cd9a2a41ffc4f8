#include "features/staff/shell/widgets/switch_offline_guard.h"

#include "core/api/services/etablissements_api.h"
#include "core/offline/offline_outbox_store.h"
#include "core/state/current_context_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/toast/toast.h"

namespace tavik::shell {

using namespace Qt::StringLiterals;

bool refuserBasculeHorsLigne(const Scope& scope) {
    const int unsynced =
        scope.read(offlineOutboxStoreProvider)->unsyncedCount(scope.read(currentRestoIdProvider));
    if (unsynced < 1) {
        return false;
    }
    Toast::show(
        scope,
        ToastConfig::warning(
            u"Encaissements hors-ligne à régler"_s,
            QString::number(unsynced) +
                u" encaissement(s) hors-ligne non synchronisé(s) sur cet établissement. Synchronisez-les "
                u"avant de basculer."_s,
            ToastAction(u"Voir"_s, [scope] {
                const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
                launch(router.get(), router->router().push(RouteNames::staffOfflineSync));
            })));
    return true;
}

std::optional<QString> switchRefusalMessage(const QString& code) {
    if (code == QLatin1StringView(kSwitchSansLien)) {
        return u"Vous n'êtes pas rattaché à cet établissement."_s;
    }
    if (code == QLatin1StringView(kSwitchStaffInterdit)) {
        return u"Les comptes Tavik passent par l'espace d'administration."_s;
    }
    if (code == QLatin1StringView(kSwitchLienAdminInvalide)) {
        return u"Ce rattachement est invalide. Contactez le support."_s;
    }
    return std::nullopt;
}

}  // namespace tavik::shell
