/*
 * Loads the user's establishments, derives the active one and the switcher's visibility from that
 * list, and moves the application from one establishment to another. A switch sends its request,
 * applies the returned user to the session state and reopens the socket. When the outcome is
 * unclear, or applying it throws, the user is read again from the server and the application
 * follows that answer. A change made on another device goes through the same apply-then-reconnect
 * steps. Both flows share the controller's state, and each one writes its own flag while carrying
 * the other over.
 */
#include "core/state/mes_etablissements_provider.h"

#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/etablissements_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_providers.h"

namespace tavik {

namespace {

// The user fields that decide the list. They are compared by value, so a profile refresh that
// changes none of them does not ask for the list again.
struct ListKey {
    std::optional<QString> id;
    std::optional<QString> idResto;
    UserRole role = UserRole::unknown;
    bool isTavikStaff = false;
    bool operator==(const ListKey&) const = default;
};

const Provider<std::optional<ListKey>> mesEtablissementsKeyProvider{
    "mesEtablissementsKeyProvider", [](Ref& ref) -> std::optional<ListKey> {
        const std::optional<UserModel> user = ref.watch(currentUserProvider);
        if (!user) {
            return std::nullopt;
        }
        return ListKey{user->id, user->idResto, user->role, user->isTavikStaff};
    }};

void logEtablissementsLine(const QString& message, const std::exception_ptr& error = nullptr) {
    ErrorReporter::log(message, log_names::kTavik, error);
}

// Separates a switch the server turned down from one whose outcome is unknown. An exception
// without a code, such as a lost connection may give, belongs to the second kind and leads
// switchTo to resynchronise.
bool isRefusal(const AppException& e) {
    const QString code = e.code().value_or(QString());
    return code == QLatin1String(kSwitchSansLien) || code == QLatin1String(kSwitchStaffInterdit) ||
           code == QLatin1String(kSwitchLienAdminInvalide);
}

}  // namespace

const FutureProvider<MesEtablissements> mesEtablissementsProvider{
    "mesEtablissementsProvider", [](Ref& ref) -> QCoro::Task<MesEtablissements> {
        const std::optional<ListKey> key = ref.watch(mesEtablissementsKeyProvider);
        if (!key || key->isTavikStaff || key->role == UserRole::admin) {
            co_return MesEtablissements{};
        }
        const std::shared_ptr<EtablissementsApi> api = ref.read(etablissementsApiProvider);
        QCoro::Task<MesEtablissements> loading = api->getMesEtablissements();
        co_return co_await loading;
    }};

const Provider<std::optional<EtablissementLien>> etablissementCourantProvider{
    "etablissementCourantProvider", [](Ref& ref) -> std::optional<EtablissementLien> {
        const AsyncValue<MesEtablissements> mes = ref.watch(mesEtablissementsProvider);
        if (!mes.isData()) {
            return std::nullopt;
        }
        for (const EtablissementLien& lien : mes.value().etablissements) {
            if (lien.isActive) {
                return lien;
            }
        }
        return std::nullopt;
    }};

const Provider<bool> etablissementSwitcherVisibleProvider{
    "etablissementSwitcherVisibleProvider", [](Ref& ref) {
        const AuthState state = ref.watch(authNotifierProvider);
        const AsyncValue<MesEtablissements> mes = ref.watch(mesEtablissementsProvider);
        return std::holds_alternative<AuthStateAuthenticatedUser>(state) && mes.isData() &&
               switcherVisibleFor(mes.value());
    }};

// The dashboard is tested first because it would also match the prefix. The prefix carries its
// slash, so "/staff/users" gives true while "/staffing" gives false.
bool doitRetournerAuDashboardStaff(const QString& path) {
    if (path == u"/staff/dashboard") {
        return false;
    }
    return path == u"/staff" || path.startsWith(u"/staff/");
}

QString messageChangementEtablissementDistant(const QString& nom) {
    return u"Établissement changé depuis un autre appareil : vous êtes maintenant sur " + nom + u'.';
}

EtablissementSwitchState EtablissementSwitchController::build(Ref&) {
    return {};
}

// Installs the user first, then drops what belonged to the former establishment: the cash session
// is cleared, and the permissions, restaurant details and list are invalidated. Invalidating the
// list explicitly renews its active flags even when the user's key fields come back equal.
void EtablissementSwitchController::appliquerContexte(const UserModel& user) {
    Ref& r = ref();
    r.notifier(authNotifierProvider).refreshUserProfile(user);
    r.notifier(sessionCaisseProvider).clear();
    r.invalidate(currentPermissionsProvider);
    r.invalidate(currentRestoInfoProvider);
    r.invalidate(mesEtablissementsProvider);
}

// Called after appliquerContexte. A failure is logged and goes no further, so a switch that is
// already applied neither fails nor resynchronises because of the socket.
void EtablissementSwitchController::reconnectWs() {
    try {
        // The tokens do not change with a switch: a plain connect would keep the socket of the
        // former establishment, so it is closed first.
        const std::shared_ptr<WsClient> ws = ref().read(wsClientProvider);
        ws->disconnect();
        const AuthState state = ref().read(authNotifierProvider);
        // A personal account and a device operator connect differently; in another authentication
        // state the socket stays closed.
        if (std::holds_alternative<AuthStateAuthenticatedUser>(state)) {
            ws->connectPersonal();
        } else if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
            ws->connectOnDevice(op->device.id);
        }
    } catch (...) {
        logEtablissementsLine(QStringLiteral("EtablissementSwitchController: reconnexion WS echouee"),
                              std::current_exception());
    }
}

// Only a refusal ends the call straight after the request. Other failures, whether of the request
// or of applying its result, are kept in `undetermined` and settled by reconcilier.
QCoro::Task<SwitchEtablissementResult> EtablissementSwitchController::switchTo(const QString& restoId) {
    auto keep = retain();
    // The parameter is a reference and may dangle once the coroutine suspends. The copy is made
    // before the first co_await and is still needed for the resynchronisation.
    const QString target = restoId;
    setState(EtablissementSwitchState{true, state().reconciling});
    // Reads `reconciling` when it runs, not when it is created, so a flag changed during the wait
    // is kept. Nothing is written once the notifier is unmounted.
    const auto done = [this] {
        if (mounted()) {
            setState(EtablissementSwitchState{false, state().reconciling});
        }
    };
    // Carries the failure out of the handlers, because co_await is not allowed inside a catch
    // block and the resynchronisation has to wait for the server.
    std::exception_ptr undetermined;
    SwitchEtablissementResult result;
    try {
        const std::shared_ptr<EtablissementsApi> api = ref().read(etablissementsApiProvider);
        QCoro::Task<SwitchEtablissementResult> switching = api->switchEtablissement(target);
        result = co_await switching;
    } catch (const AppException& e) {
        if (isRefusal(e)) {
            done();
            throw;
        }
        undetermined = std::current_exception();
    } catch (...) {
        undetermined = std::current_exception();
    }
    if (undetermined) {
        logEtablissementsLine(
            QStringLiteral("EtablissementSwitchController: issue du switch indeterminee — resynchronisation "
                           "autoritaire"),
            undetermined);
    } else {
        // The server has accepted the switch by now, so an exception here cannot be reported as
        // "nothing changed"; it falls through to the resynchronisation instead.
        try {
            appliquerContexte(result.user);
            reconnectWs();
            done();
            co_return result;
        } catch (...) {
            undetermined = std::current_exception();
            logEtablissementsLine(
                QStringLiteral("EtablissementSwitchController: switch committe mais application du contexte "
                               "echouee — resynchronisation autoritaire"),
                undetermined);
        }
    }
    try {
        QCoro::Task<SwitchEtablissementResult> resync = reconcilier(target, undetermined);
        const SwitchEtablissementResult resynced = co_await resync;
        done();
        co_return resynced;
    } catch (...) {
        // The flag is lowered on the failing way out too; otherwise `switching` would stay true
        // and reconcilierChangementDistant would keep returning none.
        done();
        throw;
    }
}

// Asks the server who the user is now and follows the answer. `initial` must hold an exception,
// since it is rethrown or wrapped when the switch did not succeed. Both parameters are taken by
// value so that they outlive the suspension.
QCoro::Task<SwitchEtablissementResult> EtablissementSwitchController::reconcilier(
    QString targetId, std::exception_ptr initial) {
    auto keep = retain();
    UserModel user;
    try {
        const std::shared_ptr<AuthApi> api = ref().read(authApiProvider);
        QCoro::Task<UserModel> asking = api->me();
        user = co_await asking;
    } catch (...) {
        logEtablissementsLine(QStringLiteral("EtablissementSwitchController: resynchronisation echouee"),
                              std::current_exception());
        throw SwitchEtablissementDesynchronise(initial);
    }
    // Applied before the comparison, so the application already shows the establishment the server
    // reports when the error reaches the caller.
    appliquerContexte(user);
    reconnectWs();
    // Suppose a switch from A to B loses its answer. If the server now reports B, the switch did
    // take place and a result is returned; if it reports A, the context of A is applied again and
    // the first failure is rethrown.
    if (user.idResto.value_or(QString()) != targetId) {
        std::rethrow_exception(initial);
    }
    co_return SwitchEtablissementResult{user, targetId, user.role};
}

QCoro::Task<std::optional<ChangementEtablissementDistant>>
EtablissementSwitchController::reconcilierChangementDistant() {
    auto keep = retain();
    // Leaves device operators out, and also a moment when a switch or another reconciliation runs:
    // a local switch under way could otherwise be taken for a change made elsewhere.
    if (!std::holds_alternative<AuthStateAuthenticatedUser>(ref().read(authNotifierProvider)) ||
        state().switching || state().reconciling) {
        co_return std::nullopt;
    }
    setState(EtablissementSwitchState{state().switching, true});
    const auto done = [this] {
        if (mounted()) {
            setState(EtablissementSwitchState{state().switching, false});
        }
    };
    // Taken before the wait, so the server's answer is compared with the establishment that was
    // current when the check began.
    const std::optional<QString> before = ref().read(currentRestoIdProvider);
    try {
        const std::shared_ptr<AuthApi> api = ref().read(authApiProvider);
        QCoro::Task<UserModel> asking = api->me();
        const UserModel user = co_await asking;
        const QString now = user.idResto.value_or(QString());
        // An answer without a restaurant is treated like an unchanged one: the present context
        // stays and the socket is not touched.
        if (now.isEmpty() || now == before.value_or(QString())) {
            done();
            co_return std::nullopt;
        }
        appliquerContexte(user);
        reconnectWs();
        // Asked after appliquerContexte has invalidated the list, so the name is looked up in a
        // list loaded for the new context.
        QCoro::Task<std::optional<QString>> naming = nomEtablissement(now);
        const std::optional<QString> nom = co_await naming;
        done();
        co_return ChangementEtablissementDistant{now, nom};
    } catch (...) {
        done();
        throw;
    }
}

// A list that fails to load or lacks the id gives none instead of an error, so a change already
// applied is still reported, only without its name.
QCoro::Task<std::optional<QString>> EtablissementSwitchController::nomEtablissement(QString restoId) {
    auto keep = retain();
    try {
        Ref& r = ref();
        QCoro::Task<MesEtablissements> loading = r.readFuture(mesEtablissementsProvider);
        const MesEtablissements mes = co_await loading;
        for (const EtablissementLien& lien : mes.etablissements) {
            if (lien.restoId == restoId) {
                co_return lien.nom;
            }
        }
        co_return std::nullopt;
    } catch (...) {
        logEtablissementsLine(
            QStringLiteral("EtablissementSwitchController: nom du nouvel etablissement non resolu"),
            std::current_exception());
        co_return std::nullopt;
    }
}

const NotifierProvider<EtablissementSwitchController> etablissementSwitchControllerProvider{
    "etablissementSwitchControllerProvider"};

}  // namespace tavik
