#pragma once

#include "core/auth/auth_state.h"
#include "core/permissions/permission_code.h"
#include "platform/state/state.h"

#include <functional>
#include <optional>
#include <tuple>

namespace tavik {

// What of an authentication state decides where the router sends the user: the kind of state and,
// for a personal account or a terminal operator, the role and the publisher-staff,
// super-administrator and must-change-password flags. A renewal of tokens keeps it.
struct RoutingSignature {
    std::size_t kind = 0;
    UserRole role = UserRole::unknown;
    bool isTavikStaff = false;
    bool isSuperAdmin = false;
    bool mustChangePassword = false;

    bool operator==(const RoutingSignature&) const = default;
};
RoutingSignature routingSignatureOf(const AuthState& state);

// Whether a change of the permission set calls for a new evaluation of the redirects: a change of
// phase (loading, error, value present) or of the members.
bool asyncSetChanged(const std::optional<AsyncValue<PermissionSet>>& previous,
                     const AsyncValue<PermissionSet>& next);

// Makes the router evaluate its redirects again when the authentication state or the permission set
// changes in a way that matters for routing (the onboarding status is the composition's). The subscriptions
// belong to the reference they are made with and end with it.
class AuthRouterListenable {
  public:
    AuthRouterListenable(Ref& ref, std::function<void()> notify);
};

}  // namespace tavik
