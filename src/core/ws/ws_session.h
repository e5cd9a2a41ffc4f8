#pragma once

// What a socket needs of the session. The application's implementation reads the
// authentication state at each call (AuthWsSession); tests give their own.

#include "core/ws/ws_context_data.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik {

class WsSession {
  public:
    virtual ~WsSession() = default;

    // A personal account's context.
    virtual std::optional<WsContextData> personal() = 0;
    // An operator's context on the shared terminal `deviceId`.
    virtual std::optional<WsContextData> onDevice(const QString& deviceId) = 0;
    // A shared terminal waiting for an operator: its own token and id.
    virtual std::optional<WsContextData> devicePending() = 0;
    // The publisher's back office.
    virtual std::optional<WsContextData> staff() = 0;
    // The context of the current session, whatever its kind (the delayed reconnect of the user
    // socket uses it).
    virtual std::optional<WsContextData> current() = 0;

    // The server closed the socket for its credentials (close code 1008). Renews them and answers
    // true when the socket should reconnect with back-off; otherwise ends what can no longer be
    // renewed (a forced logout, or a terminal whose own token expired signs out) and answers false.
    virtual QCoro::Task<bool> renewAfterRejection() = 0;
};

}  // namespace tavik
