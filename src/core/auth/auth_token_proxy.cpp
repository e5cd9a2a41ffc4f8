#include "core/auth/auth_token_proxy.h"

#include "core/auth/auth_providers.h"
#include "platform/state/ref.h"

namespace tavik {

namespace {

// A request still waiting to be retried can outlive the container: once the builder's Ref is
// disposed, the proxy answers as a signed-out session instead of reaching into freed state.
class AuthTokenProviderProxy final : public AuthTokenProvider {
  public:
    explicit AuthTokenProviderProxy(Ref& ref) : ref_(&ref) {}

    std::optional<QString> accessToken() const override {
        return ref_ ? notifier().accessToken() : std::nullopt;
    }
    std::optional<QString> deviceAccessToken() const override {
        return ref_ ? notifier().deviceAccessToken() : std::nullopt;
    }
    std::optional<QString> deviceId() const override { return ref_ ? notifier().deviceId() : std::nullopt; }
    QCoro::Task<bool> refreshToken() override {
        if (!ref_) {
            return signedOutRefresh();
        }
        return notifier().refreshToken();
    }
    QCoro::Task<> forceLogout() override {
        if (!ref_) {
            return nothingToDo();
        }
        return notifier().forceLogout();
    }
    QCoro::Task<> onPasswordChangeRequired() override {
        if (!ref_) {
            return nothingToDo();
        }
        return notifier().onPasswordChangeRequired();
    }
    void detach() { ref_ = nullptr; }

  private:
    static QCoro::Task<bool> signedOutRefresh() { co_return false; }
    static QCoro::Task<> nothingToDo() { co_return; }
    AuthNotifier& notifier() const { return ref_->notifier(authNotifierProvider); }

    Ref* ref_;
};

}  // namespace

std::shared_ptr<AuthTokenProvider> makeAuthTokenProxy(Ref& ref) {
    auto proxy = std::make_shared<AuthTokenProviderProxy>(ref);
    ref.onDispose([weak = std::weak_ptr<AuthTokenProviderProxy>(proxy)] {
        if (const auto alive = weak.lock()) {
            alive->detach();
        }
    });
    return proxy;
}

}  // namespace tavik
