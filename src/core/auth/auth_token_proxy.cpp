#include "core/auth/auth_token_proxy.h"

#include "core/auth/auth_providers.h"

namespace tavik {

namespace {

class AuthTokenProviderProxy final : public AuthTokenProvider {
  public:
    explicit AuthTokenProviderProxy(Ref& ref) : ref_(&ref) {}

    std::optional<QString> accessToken() const override { return notifier().accessToken(); }
    std::optional<QString> deviceAccessToken() const override { return notifier().deviceAccessToken(); }
    std::optional<QString> deviceId() const override { return notifier().deviceId(); }
    QCoro::Task<bool> refreshToken() override { return notifier().refreshToken(); }
    QCoro::Task<> forceLogout() override { return notifier().forceLogout(); }
    QCoro::Task<> onPasswordChangeRequired() override { return notifier().onPasswordChangeRequired(); }

  private:
    AuthNotifier& notifier() const { return ref_->notifier(authNotifierProvider); }

    Ref* ref_;
};

}  // namespace

std::shared_ptr<AuthTokenProvider> makeAuthTokenProxy(Ref& ref) {
    return std::make_shared<AuthTokenProviderProxy>(ref);
}

}  // namespace tavik
