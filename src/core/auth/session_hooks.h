#pragma once

// What the authentication notifier must have done by others without depending on them: close
// the socket, tell the real-time channel that the operator changed, load the terminal's open cash
// session and warn that a stored terminal session has expired. The providers that give them are
// in session_hook_providers.h. Every hook swallows and logs its own failures.

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tavik {

// Closes the user socket (on logout and quitDevice).
using WsDisconnectHook = std::function<QCoro::Task<>()>;
// The operator of the terminal changed (after a PIN login); takes the operator's user id.
using WsOperatorChangedHook = std::function<void(const QString& userId)>;
// Loads the terminal's open cash session into the current cash session.
using SessionCaisseFetchHook = std::function<QCoro::Task<>(const QString& idResto, const QString& idDevice)>;
// Tells the user that the stored terminal session has expired (at start-up).
using DeviceSessionExpiredHook = std::function<void()>;

}  // namespace tavik
