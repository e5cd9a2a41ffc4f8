#pragma once

#include "core/api/interceptor.h"
#include "core/api/single_flight.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace tavik {

class HttpClient;

// What the staff and customer authorisation interceptors share: on a 401 that may be renewed,
// one renewal shared by every request meeting a 401 while it runs, then one replay of each
// request through the whole chain with its session's new token; otherwise the session ends.
class SessionInterceptor : public Interceptor {
  protected:
    // `replayMarker`: the extra value that marks the replay (request_extra).
    SessionInterceptor(HttpClient& client, const char* replayMarker);

    // The session's renewal (true when a new token is in place), its current token, its end.
    virtual QCoro::Task<bool> renew() = 0;
    virtual std::optional<QString> sessionToken() const = 0;
    virtual QCoro::Task<> endSession() = 0;
    // The session now in place, as the request's kSessionGeneration records it when it is sent; a
    // session without generations answers nothing and every request counts as its own.
    virtual std::optional<std::uint64_t> sessionGeneration() const { return std::nullopt; }

    // Renews once and replays, or ends the session and passes the failure on.
    QCoro::Task<ErrorOutcome> renewAndReplay(const HttpError& error);

  private:
    QCoro::Task<bool> renewOnce();

    HttpClient& client_;
    const char* replayMarker_;
    SingleFlight<bool> renewal_;
};

// "Bearer <token>" for a present, non-empty token.
std::optional<QByteArray> bearer(const std::optional<QString>& token);

}  // namespace tavik
