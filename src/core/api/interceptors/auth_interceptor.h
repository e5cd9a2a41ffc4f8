#pragma once

#include "core/api/interceptors/session_interceptor.h"
#include "core/api/token_providers.h"

#include <memory>

namespace tavik {

// Staff session: puts the bearer token and "X-Device-Id" on every path but the customer ones,
// renews the token once on a 401 and replays the request (every request meeting a 401 during a
// renewal waits on that one renewal, then replays itself once), ends the session when renewal is
// impossible, and tells the session when a 403 demands a password change.
class AuthInterceptor final : public SessionInterceptor {
  public:
    AuthInterceptor(std::shared_ptr<AuthTokenProvider> provider, HttpClient& client);

    void onRequest(ApiRequest& request) override;
    QCoro::Task<ErrorOutcome> onError(const HttpError& error) override;

  protected:
    QCoro::Task<bool> renew() override { return provider_->refreshToken(); }
    std::optional<QString> sessionToken() const override { return provider_->accessToken(); }
    QCoro::Task<> endSession() override;
    std::optional<std::uint64_t> sessionGeneration() const override { return provider_->sessionGeneration(); }

  private:
    // Shared by every 403 met while it runs. Not coroutines themselves: nothing of the caller's
    // co_await expression is kept.
    QCoro::Task<bool> signalPasswordChange();
    QCoro::Task<bool> notifyPasswordChange();

    std::shared_ptr<AuthTokenProvider> provider_;
    SingleFlight<bool> passwordChange_;
};

// Whether a 403 body asks for a password change: "code" inside an object "detail", or else at the
// top, equal to "PASSWORD_CHANGE_REQUIRED".
bool isPasswordChangeRequired(const QByteArray& body);

}  // namespace tavik
