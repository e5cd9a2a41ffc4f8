#include "core/api/interceptors/session_interceptor.h"

#include "core/api/http_client.h"

namespace tavik {

std::optional<QByteArray> bearer(const std::optional<QString>& token) {
    if (!token || token->isEmpty()) {
        return std::nullopt;
    }
    return "Bearer " + token->toUtf8();
}

SessionInterceptor::SessionInterceptor(HttpClient& client, const char* replayMarker)
    : client_(client), replayMarker_(replayMarker) {}

QCoro::Task<bool> SessionInterceptor::renewOnce() {
    // Not a coroutine: the renewal's task is started here and kept by the single flight.
    return renewal_.run([this] { return renew(); }, false);
}

QCoro::Task<ErrorOutcome> SessionInterceptor::renewAndReplay(const HttpError& failed) {
    const HttpError error = failed;
    const bool alreadyReplayed = error.request().extra(replayMarker_).toBool();
    if (!alreadyReplayed && co_await renewOnce()) {
        // The 401 shows the server refused the request without acting on it: any method replays.
        ApiRequest replay = error.request();
        replay.setExtra(replayMarker_, true);
        if (const auto value = bearer(sessionToken())) {
            replay.setHeader("Authorization", *value);
        }
        co_return co_await client_.resend(replay);
    }
    co_await endSession();
    co_return ErrorOutcome::pass(error);
}

}  // namespace tavik
