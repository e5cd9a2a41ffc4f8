#pragma once

// The two sockets and what the session and the application frame lend them.
//
//   WsClient& ws = *scope.read(wsClientProvider);              // restaurant staff and terminals
//   WsClient& backOffice = *scope.read(wsStaffClientProvider); // the publisher's back office
//
// Each pool has one client for the container's life, disconnected when its provider is disposed.
// The clients read the session through the authentication state (contexts) and the staff token
// proxy (renewal and forced logout). What the authentication notifier, the establishment switch
// and the router own is reached through wsAppHooksProvider: its builder fills the session's calls
// and the application's container adds the router's (tests override it).

#include "core/ws/ws_pool.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavik {

class WsClient;

// What the real-time channel needs of code in other layers. An empty member means "not
// available": the defaults leave all of them empty.
struct WsAppHooks {
    // Renews a waiting shared terminal's own token; true when a new one is in place.
    std::function<QCoro::Task<bool>()> renewDeviceToken;
    // Signs the shared terminal out (its token expired).
    std::function<QCoro::Task<>()> quitDevice;
    // Applies a change of the active establishment made on another device and gives the new
    // establishment's name (its id when it has no name), or none when there was nothing to do.
    std::function<QCoro::Task<std::optional<QString>>()> reconcileRemoteEstablishment;
    // The path of the router's current location.
    std::function<QString()> currentPath;
    // Navigates to a location.
    std::function<void(const QString&)> go;
};

namespace detail {

// The session's calls: the terminal's token renewal and sign-out through the authentication
// notifier, and the reconciliation of the establishment switch. Each reads its provider when it
// runs; the router's two members are left empty.
WsAppHooks sessionWsAppHooks(Ref& ref);

// A pool's client over the container's session, status holder, dispatcher and clock.
std::shared_ptr<WsClient> makeWsClient(Ref& ref, WsPool pool);

}  // namespace detail

extern const Provider<std::shared_ptr<const WsAppHooks>> wsAppHooksProvider;

// The user pool's client: restaurant staff, operators and shared terminals.
extern const Provider<std::shared_ptr<WsClient>> wsClientProvider;

// The staff pool's client: the publisher's back office (its chat console opens and closes it).
extern const Provider<std::shared_ptr<WsClient>> wsStaffClientProvider;

// Told by the authentication notifier that the operator changed. The socket follows the
// authentication state instead (the connection manager), so there is nothing to do here.
class WsService {
  public:
    void onOperatorChanged(const QString& userId) const { Q_UNUSED(userId); }
};

extern const Provider<std::shared_ptr<const WsService>> wsServiceProvider;

// The authentication notifier's socket-disconnect hook: closes the user pool's socket.
extern const Provider<std::function<QCoro::Task<>()>> wsDisconnectHookProvider;

// The authentication notifier's operator-changed hook.
extern const Provider<std::function<void(const QString&)>> wsOperatorChangedHookProvider;

}  // namespace tavik
