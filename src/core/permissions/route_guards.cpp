/*
 * Each function returns a closure that owns its list or set, so a guard can outlive the call that
 * made it. Nothing is checked until the guard is run with a scope.
 */
#include "core/permissions/route_guards.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"

namespace tavik {

RouteGuard requirePermissions(QList<PermissionCode> codes) {
    return [codes = std::move(codes)](const Scope& scope) -> std::optional<QString> {
        for (const PermissionCode code : codes) {
            // The first missing code settles the refusal; the providers of later codes are not
            // read.
            if (!scope.read(hasPermissionProvider(code))) {
                return kGuardRefusalLocation;
            }
        }
        return std::nullopt;
    };
}

RouteGuard requireAnyPermission(QList<PermissionCode> codes) {
    return [codes = std::move(codes)](const Scope& scope) -> std::optional<QString> {
        for (const PermissionCode code : codes) {
            if (scope.read(hasPermissionProvider(code))) {
                return std::nullopt;
            }
        }
        return kGuardRefusalLocation;
    };
}

RouteGuard requireRoles(QSet<UserRole> roles) {
    return [roles = std::move(roles)](const Scope& scope) -> std::optional<QString> {
        const std::optional<UserModel> user = scope.read(currentUserProvider);
        // Without a current user the role is never looked at, and an empty set refuses everyone.
        if (user && roles.contains(user->role)) {
            return std::nullopt;
        }
        return kGuardRefusalLocation;
    };
}

}  // namespace tavik
