#pragma once

#include "core/auth/auth_state.h"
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
};

}  // namespace tavik
