#include "core/auth/auth_notifier.h"

#include "core/api/app_exception.h"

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

// Signing in needs the session storage, which is not in place yet: refused, nothing changes.
QCoro::Task<> AuthNotifier::loginUser(const QString&, const QString&) {
    throw UnknownException(QStringLiteral("Connexion indisponible."));
    co_return;
}

QCoro::Task<> AuthNotifier::loginDevice(const QString&, const QString&) {
    throw UnknownException(QStringLiteral("Connexion indisponible."));
    co_return;
}

QCoro::Task<> AuthNotifier::loginPin(const QString&) {
    throw UnknownException(QStringLiteral("Connexion indisponible."));
    co_return;
}

QCoro::Task<> AuthNotifier::logout() {
    setState(AuthStateUnauthenticated{});
    co_return;
}

QCoro::Task<> AuthNotifier::quitDevice() {
    setState(AuthStateUnauthenticated{});
    co_return;
}

void AuthNotifier::refreshUserProfile(const UserModel& user) {
    AuthState next = state();
    if (auto* personal = std::get_if<AuthStateAuthenticatedUser>(&next)) {
        personal->user = user;
    } else if (auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&next)) {
        op->user = user;
    } else {
        return;
    }
    setState(std::move(next));
}

QCoro::Task<> AuthNotifier::applyRenewedTokens(const TokenPair& tokens) {
    AuthState next = state();
    if (auto* personal = std::get_if<AuthStateAuthenticatedUser>(&next)) {
        personal->accessToken = tokens.accessToken;
        personal->refreshToken = tokens.refreshToken;
        setState(std::move(next));
    }
    co_return;
}

}  // namespace tavik
