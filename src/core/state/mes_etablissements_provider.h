#pragma once

// The establishments of the signed-in user and the switch between them.
//
//   const SwitchEtablissementResult r = co_await
//   scope.read(etablissementSwitchControllerProvider)->switchTo(id);

#include "core/api/services/etablissements_api.h"
#include "core/state/mes_etablissements.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {

// The list, recomputed when the current user's id, restaurant, role or publisher-staff flag
// changes. Without a current user, for the publisher's team and for the role `admin` it is empty
// and nothing is asked; otherwise GET "/me/etablissements".
extern const FutureProvider<MesEtablissements> mesEtablissementsProvider;

// The first active entry of the loaded list; none while loading, after a failure or when none is
// active.
extern const Provider<std::optional<EtablissementLien>> etablissementCourantProvider;

// For a personal account with the list loaded, switcherVisibleFor(list); false otherwise
// (operators on a shared terminal never see the switcher).
extern const Provider<bool> etablissementSwitcherVisibleProvider;

// An establishment that became active through another device.
struct ChangementEtablissementDistant {
    QString restoId{};
    std::optional<QString> nom{};

    bool operator==(const ChangementEtablissementDistant&) const = default;
};

// Whether a staff location goes back to the dashboard after a switch: true for "/staff" and the
// pages under it, false for the dashboard itself and anything else.
bool doitRetournerAuDashboardStaff(const QString& path);

// "Établissement changé depuis un autre appareil : vous êtes maintenant sur <nom>."
QString messageChangementEtablissementDistant(const QString& nom);

// Its state says whether a switch runs.
struct EtablissementSwitchState {
    bool switching = false;
    // A change made elsewhere is being reconciled.
    bool reconciling = false;

    bool operator==(const EtablissementSwitchState&) const = default;
};

class EtablissementSwitchController : public Notifier<EtablissementSwitchState> {
  public:
    EtablissementSwitchState build(Ref& ref) override;

    // Ends with the result (the application runs on the target), an AppException with a refusal
    // code (nothing changed), SwitchEtablissementDesynchronise (the active establishment is
    // unknown) or another failure (the application shows the establishment the server reports).
    QCoro::Task<SwitchEtablissementResult> switchTo(const QString& restoId);
    // Applies a change of the active establishment made elsewhere; none when nothing changed.
    QCoro::Task<std::optional<ChangementEtablissementDistant>> reconcilierChangementDistant();

  private:
    QCoro::Task<SwitchEtablissementResult> reconcilier(QString targetId, std::exception_ptr initial);
    void appliquerContexte(const UserModel& user);
    void reconnectWs();
    QCoro::Task<std::optional<QString>> nomEtablissement(QString restoId);
};

extern const NotifierProvider<EtablissementSwitchController> etablissementSwitchControllerProvider;

}  // namespace tavik
