/*
 * Turns changes of the session, the socket status and the application lifecycle into calls on one
 * WsClient, and turns two pushed events into session work. makeWsConnectionManager does the
 * wiring: it fills Setup with callbacks that read through the Ref, builds the manager, then adds
 * three listeners that hold it weakly. The constructor registers the event handlers on the
 * dispatcher, so pushed frames arrive by that path and not through the listeners. The refresh and
 * reconciliation coroutines copy what they need out of setup_ before they wait, because the
 * manager may be destroyed in the meantime.
 */
#include "core/ws/ws_connection_manager.h"

#include "core/api/api_providers.h"
#include "core/auth/app_lifecycle.h"
#include "core/auth/auth_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "core/toast/toast_notifier.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_context_resolver.h"
#include "core/ws/ws_report.h"
#include "platform/async/launch.h"

#include <QPointer>

namespace tavik {
namespace {

const QString kSessionRevoked = QStringLiteral("session_revoked");
const QString kTenantChanged = QStringLiteral("tenant_changed");
const QString kStaffDashboard = QStringLiteral("/staff/dashboard");

}  // namespace

// handlers_ takes the dispatcher from setup_, not from the parameter, which has already been moved
// from. This relies on setup_ being declared before handlers_ in the class.
WsConnectionManager::WsConnectionManager(Setup setup)
    : setup_(std::move(setup)), handlers_(setup_.dispatcher) {
    QPointer<WsConnectionManager> self(this);
    handlers_.add({kSessionRevoked}, makeWsHandler([self](const Json&) -> QCoro::Task<> {
                      if (!self) {
                          co_return;
                      }
                      // Awaited in the dispatch chain: later frames see the session that follows.
                      auto logout = self->setup_.forceLogout();
                      // self is not used after this wait, so the handler does not depend on the
                      // manager surviving the logout.
                      co_await logout;
                  }));
    handlers_.add({kTenantChanged}, makeWsHandler([self](const Json&) -> QCoro::Task<> {
                      if (self) {
                          // Not awaited: the frames behind it go on while the network is asked.
                          launch(self.data(), [self]() -> QCoro::Task<> {
                              // Tested again because this body runs under launch, outside the
                              // reach of the check above.
                              if (self) {
                                  auto reconcile = self->reconcileEstablishment();
                                  co_await reconcile;
                              }
                          });
                      }
                      // Makes the outer lambda a coroutine: the co_await above belongs to the
                      // inner one.
                      co_return;
                  }));
}

// Members are destroyed in reverse order: handlers_ withdraws both event handlers before setup_
// lets go of the client and the dispatcher.
WsConnectionManager::~WsConnectionManager() = default;

// The last branch takes every state not named before it, so a new kind of state closes the socket
// until it gets a branch of its own here.
void WsConnectionManager::connectForState(const AuthState& state, WsClient& client) {
    if (std::holds_alternative<AuthStateAuthenticatedUser>(state)) {
        if (WsContextResolver::effectiveChannels(state).isEmpty()) {
            client.disconnect();
        } else {
            client.connectPersonal();
        }
    } else if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        if (WsContextResolver::effectiveChannels(state).isEmpty()) {
            client.disconnect();
        } else {
            client.connectOnDevice(op->device.id);
        }
    } else if (std::holds_alternative<AuthStateAuthenticatedDevicePending>(state)) {
        client.connectDevicePending();
    } else {
        client.disconnect();
    }
}

void WsConnectionManager::onAuthStateChanged(const AuthState& state) {
    connectForState(state, *setup_.client);
}

// The refresh does not wait for the socket to open. When the socket was down, the pages are
// refreshed here and once more by onConnected, when the status listener sees the connection come
// up.
QCoro::Task<> WsConnectionManager::resume() {
    // The local copy keeps the registry alive across the wait, even if the manager and its setup_
    // are gone by then.
    const std::shared_ptr<PageRefreshRegistry> pages = setup_.pages;
    if (!setup_.client->isConnected()) {
        connectForState(setup_.authState(), *setup_.client);
    }
    auto refresh = pages->refreshActivePages(PageRefreshRegistry::effectiveChannels(setup_.authState()));
    co_await refresh;
}

QCoro::Task<> WsConnectionManager::onConnected() {
    const std::shared_ptr<PageRefreshRegistry> pages = setup_.pages;
    auto refresh = pages->refreshActivePages(PageRefreshRegistry::effectiveChannels(setup_.authState()));
    co_await refresh;
}

void WsConnectionManager::pause() {
    setup_.client->disconnect();
}

// No name from the hook ends the run silently. A name gives an information toast and, depending on
// the current page, a return to the staff dashboard. An exception thrown on the way is reported
// and becomes a warning toast.
QCoro::Task<> WsConnectionManager::reconcileEstablishment() {
    QPointer<WsConnectionManager> self(this);
    // Both are copied into the coroutine frame because the code after the wait, the catch block
    // included, must not reach them through a manager that may be gone.
    const std::shared_ptr<const WsAppHooks> hooks = setup_.hooks;
    const auto showToast = setup_.showToast;
    try {
        // Each hook is optional: without this one there is nothing to reconcile, which is not an
        // error.
        if (!hooks || !hooks->reconcileRemoteEstablishment) {
            co_return;
        }
        auto reconcile = hooks->reconcileRemoteEstablishment();
        const std::optional<QString> name = co_await reconcile;
        if (!name) {
            co_return;
        }
        showToast(
            ToastConfig::info(QStringLiteral("Établissement"), messageChangementEtablissementDistant(*name)));
        // Read after the wait, so the decision rests on the page open now and not on the one open
        // when the event arrived.
        const QString path = hooks->currentPath ? hooks->currentPath() : QString();
        if (doitRetournerAuDashboardStaff(path) && hooks->go) {
            hooks->go(kStaffDashboard);
        }
    } catch (...) {
        // std::current_exception has a value only while the exception is being handled, so it must
        // be taken inside this block.
        reportWsError(QStringLiteral("wsConnectionManager: reconciliation tenant_changed echouee"),
                      std::current_exception());
        showToast(
            ToastConfig::warning(QStringLiteral("Établissement modifié"),
                                 QStringLiteral("L'établissement actif a changé depuis un autre appareil. "
                                                "Rechargez l'application avant de continuer.")));
    }
}

namespace detail {

// The client and the hooks are watched, so a change of either rebuilds the manager. The dispatcher
// and the page registry are read once.
std::shared_ptr<WsConnectionManager> makeWsConnectionManager(Ref& ref) {
    // The callbacks below keep this address, so they depend on the Ref staying alive.
    Ref* self = &ref;
    WsConnectionManager::Setup setup;
    setup.client = ref.watch(wsClientProvider);
    setup.dispatcher = ref.read(wsDispatcherProvider);
    setup.pages = ref.read(pageRefreshRegistryProvider);
    setup.authState = [self] { return self->read(authNotifierProvider); };
    setup.forceLogout = [self]() -> QCoro::Task<> {
        // Looked up when the logout is asked for, then held by the coroutine frame until it
        // completes.
        const std::shared_ptr<AuthTokenProvider> tokens = self->read(authTokenProviderProvider);
        auto logout = tokens->forceLogout();
        co_await logout;
    };
    setup.hooks = ref.watch(wsAppHooksProvider);
    setup.showToast = [self](const ToastConfig& toast) { self->notifier(toastNotifierProvider).show(toast); };
    auto manager = std::make_shared<WsConnectionManager>(std::move(setup));
    // The listeners hold the manager weakly so that they do not prolong its life; a notification
    // that comes after its end does nothing.
    const std::weak_ptr<WsConnectionManager> weak = manager;
    ref.listen(authNotifierProvider, [weak](const AuthState& state) {
        if (const auto m = weak.lock()) {
            m->onAuthStateChanged(state);
        }
    });
    // Connected again: what was pushed while the socket was down is fetched by the pages' refresh.
    ref.listen(wsConnectionStateProvider, [weak](const std::optional<WsConnectionStatus>& previous,
                                                 const WsConnectionStatus& next) {
        const auto m = weak.lock();
        // Only a change to connected counts. An empty previous value differs from connected, so a
        // first notification of connected refreshes the pages, while connected followed by
        // connected does not.
        if (m && next == WsConnectionStatus::connected && previous != WsConnectionStatus::connected) {
            launch(m.get(), m->onConnected());
        }
    });
    // Back to the foreground: reconnect and refresh; paused or quitting: close the socket.
    ref.listen(
        appLifecycleProvider, [weak](const std::optional<AppLifecycle>& previous, const AppLifecycle& next) {
            const auto m = weak.lock();
            if (!m) {
                return;
            }
            // A state that is neither a return to the foreground nor paused or detached leaves the
            // socket as it is.
            if (next.resumedAfter(previous)) {
                launch(m.get(), m->resume());
            } else if (next.state == AppLifecycleState::paused || next.state == AppLifecycleState::detached) {
                m->pause();
            }
        });
    return manager;
}

}  // namespace detail

const Provider<std::shared_ptr<WsConnectionManager>> wsConnectionManagerProvider{
    "wsConnectionManagerProvider", [](Ref& ref) { return detail::makeWsConnectionManager(ref); }};

}  // namespace tavik
