/*
 * Answers the sockets' questions about the session from the authentication state, which is fetched
 * anew at each call and handed to WsContextResolver. After a refusal, renewAfterRejection chooses
 * between renewing a waiting terminal's own token and renewing the session's access token; its
 * result is false when the session or terminal was ended or replaced.
 */
#include "core/ws/auth_ws_session.h"

#include "core/auth/token_decoder.h"
#include "core/ws/ws_context_resolver.h"
#include "platform/async/logging.h"

namespace tavik {

AuthWsSession::AuthWsSession(Setup setup) : setup_(std::move(setup)) {}

std::optional<WsContextData> AuthWsSession::personal() {
    return WsContextResolver::personal(setup_.state());
}

std::optional<WsContextData> AuthWsSession::onDevice(const QString& deviceId) {
    return WsContextResolver::onDevice(setup_.state(), deviceId);
}

std::optional<WsContextData> AuthWsSession::devicePending() {
    return WsContextResolver::devicePending(setup_.state());
}

std::optional<WsContextData> AuthWsSession::staff() {
    return WsContextResolver::staff(setup_.state());
}

std::optional<WsContextData> AuthWsSession::current() {
    return WsContextResolver::resolveFromAuthState(setup_.state());
}

QCoro::Task<bool> AuthWsSession::renewAfterRejection() {
    // This copy lives in the coroutine frame, so `pending`, which points into it, stays valid
    // across the suspensions below.
    const AuthState state = setup_.state();
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        // forceLogout keeps a waiting terminal as it is, which would leave its socket (and the
        // customer display) closed for good: its own token is what the server refused.
        if (TokenDecoder().isExpired(pending->deviceAccessToken, setup_.now())) {
            qCInfo(lcWs) << "WsClient: jeton du terminal expire, deconnexion du terminal";
            if (setup_.quitDevice) {
                auto quit = setup_.quitDevice();
                co_await quit;
            }
            co_return false;
        }
        if (setup_.renewDeviceToken) {
            auto renewal = setup_.renewDeviceToken();
            const bool renewed = co_await renewal;
            if (!renewed) {
                qCInfo(lcWs) << "WsClient: renouvellement du jeton du terminal refuse, nouvel essai avec "
                                "back-off";
            }
        }
        // True even when the renewal was refused or no renewal function is set: the terminal stays
        // signed in and the connection is tried again.
        co_return true;
    }
    const auto generation = [this]() -> std::optional<std::uint64_t> {
        return setup_.sessionGeneration ? std::optional(setup_.sessionGeneration()) : std::nullopt;
    };
    // Taken before the suspension, because another session may take over during the refresh. If
    // the refusal came in generation 4 and 5 is in place afterwards, nobody is logged out. Without
    // a generation function both readings are empty and equal, so a failed refresh leads to the
    // logout.
    const std::optional<std::uint64_t> refusedIn = generation();
    auto refresh = setup_.refreshToken();
    const bool renewed = co_await refresh;
    if (!renewed) {
        if (generation() != refusedIn) {
            qCInfo(lcWs) << "WsClient: la session refusee a pris fin entre-temps, celle en place est gardee";
            co_return false;
        }
        auto logout = setup_.forceLogout();
        co_await logout;
    }
    co_return renewed;
}

}  // namespace tavik
