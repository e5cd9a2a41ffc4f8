/*
 * Builds one socket client per pool and lends it, as callbacks and objects, what it needs from the
 * rest of the application: session, dispatcher, clock, server address and status publisher. The
 * session callbacks look up their providers when they run, so a client sees the session of that
 * moment, not the one it was built under. A flag shared by a client's session and its dispose
 * handler tells the guarded callbacks that the container can no longer be read. The two hook
 * providers at the end hand out plain functions, so their caller needs no client of its own.
 */
#include "core/ws/ws_providers.h"

#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "core/ws/auth_ws_session.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "platform/time/clock_provider.h"

#include <limits>

namespace tavik::detail {
namespace {

// Reads the container at each call through `self`, the client provider's reference, which lives
// as long as the client's provider. A renewal the server's refusal started may resume once the
// container is gone (the application quitting while a refresh is on the wire): `alive` goes false
// when the provider is disposed, and the steps that would read the container then do nothing.
std::shared_ptr<WsSession> sessionFor(Ref* self, std::shared_ptr<const bool> alive) {
    // Captures live in the closure, not in the coroutine frame, so the coroutine lambdas below
    // read `self` and `alive` before their first co_await and keep in locals whatever must outlast
    // it.
    AuthWsSession::Setup setup;
    // Without the container the session reads as signed out.
    setup.state = [self, alive]() -> AuthState {
        if (!*alive) {
            return AuthStateUnauthenticated{};
        }
        return self->read(authNotifierProvider);
    };
    setup.now = [self] { return self->read(clockProvider)->now(); };
    // False means that no renewal took place, which is also the answer once the container is gone.
    setup.refreshToken = [self, alive]() -> QCoro::Task<bool> {
        if (!*alive) {
            co_return false;
        }
        const std::shared_ptr<AuthTokenProvider> tokens = self->read(authTokenProviderProvider);
        auto refresh = tokens->refreshToken();
        co_return co_await refresh;
    };
    setup.forceLogout = [self, alive]() -> QCoro::Task<> {
        if (!*alive) {
            co_return;
        }
        const std::shared_ptr<AuthTokenProvider> tokens = self->read(authTokenProviderProvider);
        auto logout = tokens->forceLogout();
        co_await logout;
    };
    // Answers the largest 64-bit value once the container is gone, without touching the provider.
    setup.sessionGeneration = [self, alive]() -> std::uint64_t {
        if (!*alive) {
            return std::numeric_limits<std::uint64_t>::max();
        }
        return self->read(authTokenProviderProvider)->sessionGeneration();
    };
    setup.renewDeviceToken = [self, alive]() -> QCoro::Task<bool> {
        if (!*alive) {
            co_return false;
        }
        // This local keeps the hooks, and with them the captures of the function called, alive
        // until the renewal ends.
        const std::shared_ptr<const WsAppHooks> hooks = self->read(wsAppHooksProvider);
        // Calling an empty std::function throws, so a missing hook is answered as "not renewed".
        if (!hooks->renewDeviceToken) {
            co_return false;
        }
        auto renewal = hooks->renewDeviceToken();
        co_return co_await renewal;
    };
    setup.quitDevice = [self, alive]() -> QCoro::Task<> {
        if (!*alive) {
            co_return;
        }
        const std::shared_ptr<const WsAppHooks> hooks = self->read(wsAppHooksProvider);
        if (hooks->quitDevice) {
            auto quit = hooks->quitDevice();
            co_await quit;
        }
    };
    return std::make_shared<AuthWsSession>(std::move(setup));
}

}  // namespace

WsAppHooks sessionWsAppHooks(Ref& ref) {
    Ref* self = &ref;
    WsAppHooks hooks;
    hooks.renewDeviceToken = [self]() -> QCoro::Task<bool> {
        auto renewal = self->notifier(authNotifierProvider).renewDeviceTokenIfDue();
        co_return co_await renewal;
    };
    hooks.quitDevice = [self]() -> QCoro::Task<> {
        auto quit = self->notifier(authNotifierProvider).quitDevice();
        co_await quit;
    };
    hooks.reconcileRemoteEstablishment = [self]() -> QCoro::Task<std::optional<QString>> {
        auto reconcile = self->notifier(etablissementSwitchControllerProvider).reconcilierChangementDistant();
        const std::optional<ChangementEtablissementDistant> change = co_await reconcile;
        if (!change) {
            co_return std::nullopt;
        }
        // An absent name and an empty one are treated alike: a `nom` of "" with a `restoId` of
        // "r12" gives "r12".
        co_return change->nom && !change->nom->isEmpty() ? *change->nom : change->restoId;
    };
    return hooks;
}

std::shared_ptr<WsClient> makeWsClient(Ref& ref, WsPool pool) {
    WsClientSetup setup;
    setup.pool = pool;
    // One flag, writable here and const for the session: the dispose handler below clears it.
    auto alive = std::make_shared<bool>(true);
    setup.session = sessionFor(&ref, alive);
    setup.dispatcher = ref.read(wsDispatcherProvider);
    setup.clock = ref.read(clockProvider);
    // Copied into the getter, which therefore returns the address this client was built with for
    // as long as the client lives.
    const QUrl base = ref.watch(apiConfigProvider).baseUrl;
    setup.restBaseUrl = [base] { return base; };
    setup.publishStatus = pool == WsPool::user ? ref.notifier(wsConnectionStateProvider).publisher()
                                               : ref.notifier(wsStaffConnectionStateProvider).publisher();
    auto client = std::make_shared<WsClient>(std::move(setup));
    // The flag falls before the disconnect, so a guarded session callback started by the closing
    // already finds the container gone. The handler's own copy of `client` keeps the object alive
    // up to that call.
    ref.onDispose([client, alive] {
        *alive = false;
        client->disconnect();
    });
    return client;
}

}  // namespace tavik::detail

namespace tavik {

const Provider<std::shared_ptr<const WsAppHooks>> wsAppHooksProvider{
    "wsAppHooksProvider",
    [](Ref& ref) { return std::make_shared<const WsAppHooks>(detail::sessionWsAppHooks(ref)); }};

const Provider<std::shared_ptr<WsClient>> wsClientProvider{
    "wsClientProvider", [](Ref& ref) { return detail::makeWsClient(ref, WsPool::user); }};

const Provider<std::shared_ptr<WsClient>> wsStaffClientProvider{
    "wsStaffClientProvider", [](Ref& ref) { return detail::makeWsClient(ref, WsPool::staff); }};

const Provider<std::shared_ptr<const WsService>> wsServiceProvider{
    "wsServiceProvider", [](Ref&) { return std::make_shared<const WsService>(); }};

const Provider<std::function<QCoro::Task<>()>> wsDisconnectHookProvider{
    "wsDisconnectHookProvider", [](Ref& ref) -> std::function<QCoro::Task<>()> {
        // Held weakly, so whoever keeps the hook does not prolong the client's life; once the
        // client is gone the hook does nothing.
        const std::weak_ptr<WsClient> client = ref.watch(wsClientProvider);
        return [client]() -> QCoro::Task<> {
            if (const auto c = client.lock()) {
                c->disconnect();
            }
            // Makes the lambda a coroutine, as the hook's type asks. It never suspends, so the
            // disconnect has been called by the time the caller gets the task.
            co_return;
        };
    }};

const Provider<std::function<void(const QString&)>> wsOperatorChangedHookProvider{
    "wsOperatorChangedHookProvider", [](Ref& ref) -> std::function<void(const QString&)> {
        // The closure shares ownership of the service, which ignores the id: announcing an
        // operator has no effect on the sockets.
        const std::shared_ptr<const WsService> service = ref.watch(wsServiceProvider);
        return [service](const QString& userId) { service->onOperatorChanged(userId); };
    }};

}  // namespace tavik
