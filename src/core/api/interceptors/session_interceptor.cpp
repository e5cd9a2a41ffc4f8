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
    // A request sent in a session that has ended since (an operator took the terminal over while
    // it was out) met its own session's end: the session now in place is neither renewed nor
    // ended for it, and it is not sent again in another person's name.
    const QVariant sentIn = error.request().extra(request_extra::kSessionGeneration);
    const auto sentInAnotherSession = [&] {
        const std::optional<std::uint64_t> now = sessionGeneration();
        return sentIn.isValid() && now && sentIn.toULongLong() != *now;
    };
    if (sentInAnotherSession()) {
        co_return ErrorOutcome::pass(error);
    }
    const bool alreadyReplayed = error.request().extra(replayMarker_).toBool();
    const bool renewed = !alreadyReplayed && co_await renewOnce();
    if (sentInAnotherSession()) {
        co_return ErrorOutcome::pass(error);
    }
    if (renewed) {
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
