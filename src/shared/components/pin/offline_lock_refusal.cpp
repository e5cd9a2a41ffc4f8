/*
 * Puts the offline rule for the till into words: one function decides whether a lock is refused
 * and raises the toast itself, the other only builds the text for a PIN that could not be checked.
 * Both take the operator's name from pinOperatorName, so they name a person as the sheet's header
 * does.
 */
#include "shared/components/pin/offline_lock_refusal.h"

#include "core/offline/offline_providers.h"
#include "shared/components/pin/pin_user_login_sheet.h"
#include "shared/components/toast/toast.h"

namespace tavik {

bool refuseOperatorLockWhileOffline(const Scope& scope, const UserModel& holder) {
    // Online, nothing is shown and the caller goes on. On true the toast is already up, so the
    // caller only has to stop.
    if (!scope.read(offlineStatusProvider)) {
        return false;
    }
    Toast::show(scope,
                ToastConfig::warning(
                    QStringLiteral("Verrouillage indisponible hors ligne"),
                    QStringLiteral("Sans réseau, le code PIN ne peut pas être vérifié pour reprendre la "
                                   "caisse : elle reste ouverte au nom de %1.")
                        .arg(pinOperatorName(holder))));
    return true;
}

QString pinUncheckedOfflineText(const std::optional<UserModel>& holder) {
    if (holder) {
        return QStringLiteral(
                   "Sans réseau, le code PIN ne peut pas être vérifié. La caisse reste ouverte au nom "
                   "de %1 : touchez « Annuler » pour reprendre.")
            .arg(pinOperatorName(*holder));
    }
    return QStringLiteral(
        "Sans réseau, le code PIN ne peut pas être vérifié. Réessayez au retour de la "
        "connexion.");
}

}  // namespace tavik
