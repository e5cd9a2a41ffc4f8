#include "router/app_guards.h"

#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/permissions/groupe_predicates.h"
#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "router/route_names.h"
#include "router/window_width.h"
#include "theme/app_breakpoints.h"

namespace tavik {

namespace {

bool isTillRole(UserRole role) {
    return role == UserRole::patron || role == UserRole::manager || role == UserRole::serveur ||
           role == UserRole::caissier;
}

bool desktopWide(const Scope& scope) {
    return isDesktop(scope.read(windowWidthProvider));
}

// Refuses when the establishments are known and do not give the right.
std::optional<QString> groupeGuard(const Scope& scope, bool (*right)(const MesEtablissements&)) {
    const AsyncValue<MesEtablissements> mes = scope.read(mesEtablissementsProvider);
    if (mes.hasValue() && !right(*mes.valueOrNull())) {
        return RouteNames::staffDashboard;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> adminRoleGuard(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    if (!user || !user->isTavikStaff) {
        return RouteNames::staffDashboard;
    }
    return std::nullopt;
}

std::optional<QString> superAdminRoleGuard(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    if (!user || !user->isTavikStaff) {
        return RouteNames::staffDashboard;
    }
    if (!user->isSuperAdmin) {
        return RouteNames::adminRestos;
    }
    return std::nullopt;
}

std::optional<QString> staffPosRoleGuard(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    if (user && isTillRole(user->role)) {
        return std::nullopt;
    }
    return RouteNames::staffDashboard;
}

std::optional<QString> staffPosDesktopGuard(const Scope& scope) {
    if (auto refused = staffPosRoleGuard(scope)) {
        return refused;
    }
    return desktopWide(scope) ? std::nullopt : std::optional<QString>(RouteNames::staffPosMobile);
}

std::optional<QString> staffPosMobileGuard(const Scope& scope) {
    if (auto refused = staffPosRoleGuard(scope)) {
        return refused;
    }
    return desktopWide(scope) ? std::optional<QString>(RouteNames::staffPos) : std::nullopt;
}

std::optional<QString> cfdGuard(const Scope& scope) {
    const AuthState auth = scope.read(authNotifierProvider);
    if (std::holds_alternative<AuthStateAuthenticatedDevicePending>(auth) ||
        std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(auth)) {
        return std::nullopt;
    }
    if (const auto* account = std::get_if<AuthStateAuthenticatedUser>(&auth)) {
        return isTillRole(account->user.role) ? std::nullopt
                                              : std::optional<QString>(RouteNames::staffDashboard);
    }
    return RouteNames::auth;
}

std::optional<QString> staffGroupeVueGuard(const Scope& scope) {
    return groupeGuard(scope, &groupe::peutAccederVueGroupe);
}

std::optional<QString> staffGroupeAccesGuard(const Scope& scope) {
    return groupeGuard(scope, &groupe::peutAccederMatriceAcces);
}

std::optional<QString> staffDashboardLandingGuard(const Scope& scope) {
    // The dashboard stays open while the set is unknown (first load for this user, failed load):
    // the router is refreshed once the set is there. A loaded set decides, and so does the
    // previous set of the same user while it is read again.
    if (readPermissionOptimistic(scope, PermissionCode::dashboardView)) {
        return std::nullopt;
    }
    if (!staffPosRoleGuard(scope)) {
        return RouteNames::staffPos;
    }
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    if (user && (user->role == UserRole::cuisinier || user->role == UserRole::barman)) {
        return RouteNames::staffKdsPreparation;
    }
    return std::nullopt;
}

const RouteGuard& employesTerminauxGuard() {
    static const RouteGuard guard =
        requireAnyPermission({PermissionCode::usersManage, PermissionCode::devicesManage});
    return guard;
}

}  // namespace tavik
