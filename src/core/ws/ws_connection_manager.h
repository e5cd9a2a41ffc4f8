#pragma once

// Keeps the user pool's socket in line with the session and the application's lifecycle, and
// answers the two session events the server pushes.
//
//   scope.read(wsConnectionManagerProvider);                 // the root view, for the whole run
//   co_await scope.read(wsConnectionManagerProvider)->resume();   // back to the foreground
//   scope.read(wsConnectionManagerProvider)->pause();             // paused or detached
//
// Each time the socket becomes connected (first connection or reconnection), and on each return
// to the foreground, the registered pages of the session's channels are refreshed.
//
// Each change of the authentication state opens the socket that fits it (only a new token or
// terminal id reopens it; the state current at creation is left to the first change), or closes
// it. "session_revoked" forces the session to end; "tenant_changed" reconciles an establishment
// change made on another device without holding back the frames behind it. The staff pool's
// socket is not managed here: the back office's chat console opens and closes it itself.

#include "core/auth/auth_state.h"
#include "core/toast/toast_config.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_providers.h"
#include "platform/state/state.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tavik {

class WsConnectionManager : public QObject {
  public:
    struct Setup {
        std::shared_ptr<WsClient> client;
        std::shared_ptr<WsDispatcher> dispatcher;
        std::shared_ptr<PageRefreshRegistry> pages;
        // The current authentication state, read at each use.
        std::function<AuthState()> authState;
        // Ends the session (AuthNotifier.forceLogout).
        std::function<QCoro::Task<>()> forceLogout;
        std::shared_ptr<const WsAppHooks> hooks;
        std::function<void(const ToastConfig&)> showToast;
    };

    explicit WsConnectionManager(Setup setup);
    ~WsConnectionManager() override;

    // Brings the socket in line with a new authentication state.
    void onAuthStateChanged(const AuthState& state);
    // Back to the foreground: reconnects when not connected, then refreshes the open pages of
    // the session's channels.
    QCoro::Task<> resume();
    // Paused or detached: a requested stop, nothing reconnects until the next resume or change.
    void pause();
    // The socket became connected: pages kept current by events may have missed some while it
    // was down, so the open pages of the session's channels are refreshed.
    QCoro::Task<> onConnected();

    // Personal account: its socket; operator: the terminal's; waiting terminal: its own; any
    // other state (or no channel at all): closed.
    static void connectForState(const AuthState& state, WsClient& client);

  private:
    QCoro::Task<> reconcileEstablishment();

    Setup setup_;
    WsHandlerRegistration handlers_;
};

namespace detail {
std::shared_ptr<WsConnectionManager> makeWsConnectionManager(Ref& ref);
}

// Created at start by the root view and kept for the whole run; rebuilt only with its client.
extern const Provider<std::shared_ptr<WsConnectionManager>> wsConnectionManagerProvider;

}  // namespace tavik
