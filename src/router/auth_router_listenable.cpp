#include "router/auth_router_listenable.h"

#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"

namespace tavik {

RoutingSignature routingSignatureOf(const AuthState& state) {
    RoutingSignature signature;
    signature.kind = state.index();
    if (const UserModel* user = authenticatedUserOf(state)) {
        signature.role = user->role;
        signature.isTavikStaff = user->isTavikStaff;
        signature.isSuperAdmin = user->isSuperAdmin;
        signature.mustChangePassword = user->mustChangePassword;
    }
    return signature;
}

bool asyncSetChanged(const std::optional<AsyncValue<PermissionSet>>& previous,
                     const AsyncValue<PermissionSet>& next) {
    if (!previous) {
        return true;
    }
    if (previous->isLoading() != next.isLoading() || previous->hasError() != next.hasError() ||
        previous->hasValue() != next.hasValue()) {
        return true;
    }
    return previous->valueOrNull() != next.valueOrNull();
}

AuthRouterListenable::AuthRouterListenable(Ref& ref, std::function<void()> notify) {
    ref.listen(authNotifierProvider,
               [notify](const std::optional<AuthState>& previous, const AuthState& next) {
                   if (!previous || routingSignatureOf(*previous) != routingSignatureOf(next)) {
                       notify();
                   }
               });
    ref.listen(currentPermissionsProvider, [notify](const std::optional<AsyncValue<PermissionSet>>& previous,
                                                    const AsyncValue<PermissionSet>& next) {
        if (asyncSetChanged(previous, next)) {
            notify();
        }
    });
}

}  // namespace tavik
