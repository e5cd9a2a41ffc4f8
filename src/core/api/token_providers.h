#pragma once

// The sessions as the interceptors see them. The staff session (the authentication notifier)
// and the customer loyalty session stand behind these interfaces; every operation reads the
// state at the moment of the call.

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace tavik {

class AuthTokenProvider {
  public:
    virtual ~AuthTokenProvider() = default;

    // The signed-in user's or the current operator's access token, sent on ordinary staff calls.
    virtual std::optional<QString> accessToken() const = 0;
    // The shared terminal's own token, sent on the operator and terminal-token calls.
    virtual std::optional<QString> deviceAccessToken() const = 0;
    // The shared terminal's identifier in a terminal session.
    virtual std::optional<QString> deviceId() const = 0;
    // Renews the access token; true when a new one is in place.
    virtual QCoro::Task<bool> refreshToken() = 0;
    // Ends the session after an unrecoverable 401.
    virtual QCoro::Task<> forceLogout() = 0;
    // The server demands a password change. Never throws.
    virtual QCoro::Task<> onPasswordChangeRequired() = 0;
    // Moves whenever a session starts or ends (a sign-in, an operator taking the terminal, a lock,
    // a sign-out), never on a renewal: a 401 met by a request sent in an earlier session is that
    // session's, and says nothing of the one now in place.
    virtual std::uint64_t sessionGeneration() const = 0;
};

class CustomerTokenProvider {
  public:
    virtual ~CustomerTokenProvider() = default;

    virtual std::optional<QString> customerAccessToken() const = 0;
    // Renews the customer tokens; true when new ones are in place.
    virtual QCoro::Task<bool> refreshCustomerToken() = 0;
    virtual QCoro::Task<> clearCustomerSession() = 0;
};

}  // namespace tavik
