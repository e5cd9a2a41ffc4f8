#pragma once

#include "core/auth/auth_state.h"
#include "core/models/auth_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik {

// The only writer of the authentication state. Creating it does not restore the stored session:
// it starts in AuthStateBootstrapping and the bootstrap page calls bootstrap() once.
class AuthNotifier : public Notifier<AuthState> {
  public:
    AuthState build(Ref& ref) override;

    // Resolves the restoring state from the stored credentials. Nothing is stored yet, so the
    // session resolves to nobody signed in.
    virtual QCoro::Task<> bootstrap();

    // Renews the access token; true when a new one is in place. Without a stored session there
    // is nothing to renew.
    virtual QCoro::Task<bool> refreshToken();

    // The sign-in and sign-out operations the screens call. Failures are raised to the caller as
    // their AppException kind.
    virtual QCoro::Task<> loginUser(const QString& email, const QString& password);
    virtual QCoro::Task<> loginDevice(const QString& code, const QString& deviceSecret);
    virtual QCoro::Task<> loginPin(const QString& pinCode);
    virtual QCoro::Task<> logout();
    virtual QCoro::Task<> quitDevice();
    // Replaces the signed-in user or operator.
    void refreshUserProfile(const UserModel& user);
    // Installs a personal token pair issued by another endpoint.
    QCoro::Task<> applyRenewedTokens(const TokenPair& tokens);
};

}  // namespace tavik
