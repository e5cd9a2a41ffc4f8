#include "core/auth/auth_notifier.h"

namespace tavik {

AuthState AuthNotifier::build(Ref&) {
    return AuthStateBootstrapping{};
}

QCoro::Task<> AuthNotifier::bootstrap() {
    setState(AuthStateBootstrapping{});
    setState(AuthStateUnauthenticated{});
    co_return;
}

QCoro::Task<bool> AuthNotifier::refreshToken() {
    co_return false;
}

}  // namespace tavik
