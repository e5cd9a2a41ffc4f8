#pragma once

// The session as the sockets see it: the contexts come from the current authentication state,
// and a socket closed for its credentials (close code 1008) renews them through the session.
//
//   auto session = std::make_shared<AuthWsSession>(AuthWsSession::Setup{...});
//
// A personal account or an operator renews its access token; when that fails the session is
// forced to end. A shared terminal waiting for its operator has no access token to renew: its own
// token is renewed instead and the socket reconnects, or, when that token has expired, the
// terminal signs out (it must be signed in again with its code and secret).

#include "core/auth/auth_state.h"
#include "core/ws/ws_session.h"

#include <QDateTime>

#include <cstdint>
#include <functional>

namespace tavik {

class AuthWsSession : public WsSession {
  public:
    struct Setup {
        // The current authentication state, read at each call.
        std::function<AuthState()> state;
        // The current instant (to tell an expired terminal token).
        std::function<QDateTime()> now;
        // Renews the access token of a personal account or an operator; true when a new one is in
        // place.
        std::function<QCoro::Task<bool>()> refreshToken;
        // Ends a session that can no longer be renewed.
        std::function<QCoro::Task<>()> forceLogout;
        // The session generation (AuthTokenProvider::sessionGeneration). May be empty. A refusal
        // whose renewal fails after another session took over (another operator on the terminal)
        // was the ended session's: the one now in place is kept.
        std::function<std::uint64_t()> sessionGeneration;
        // Renews a waiting terminal's own token; true when a new one is in place. May be empty.
        std::function<QCoro::Task<bool>()> renewDeviceToken;
        // Signs the terminal out. May be empty.
        std::function<QCoro::Task<>()> quitDevice;
    };

    explicit AuthWsSession(Setup setup);

    std::optional<WsContextData> personal() override;
    std::optional<WsContextData> onDevice(const QString& deviceId) override;
    std::optional<WsContextData> devicePending() override;
    std::optional<WsContextData> staff() override;
    std::optional<WsContextData> current() override;
    QCoro::Task<bool> renewAfterRejection() override;

  private:
    Setup setup_;
};

}  // namespace tavik
