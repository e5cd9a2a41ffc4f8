#include "core/customer_auth/customer_token_proxy.h"

#include "core/customer_auth/customer_session_notifier.h"
#include "platform/state/ref.h"

namespace tavik {

namespace {

// Like the staff proxy, it answers as a signed-out session once its builder's Ref is disposed: a
// request waiting to be retried can outlive the container.
class CustomerTokenProviderProxy final : public CustomerTokenProvider {
  public:
    explicit CustomerTokenProviderProxy(Ref& ref) : ref_(&ref) {}

    std::optional<QString> customerAccessToken() const override {
        if (!ref_) {
            return std::nullopt;
        }
        const std::optional<CustomerSession>& session = notifier().currentSession();
        if (!session) {
            return std::nullopt;
        }
        return session->accessToken;
    }
    QCoro::Task<bool> refreshCustomerToken() override {
        if (!ref_) {
            return signedOutRefresh();
        }
        return notifier().refreshTokens();
    }
    QCoro::Task<> clearCustomerSession() override {
        if (!ref_) {
            return nothingToClear();
        }
        return notifier().clear();
    }
    void detach() { ref_ = nullptr; }

  private:
    static QCoro::Task<bool> signedOutRefresh() { co_return false; }
    static QCoro::Task<> nothingToClear() { co_return; }
    CustomerSessionNotifier& notifier() const { return ref_->notifier(customerSessionProvider); }

    Ref* ref_;
};

}  // namespace

std::shared_ptr<CustomerTokenProvider> makeCustomerTokenProxy(Ref& ref) {
    auto proxy = std::make_shared<CustomerTokenProviderProxy>(ref);
    ref.onDispose([weak = std::weak_ptr<CustomerTokenProviderProxy>(proxy)] {
        if (const auto alive = weak.lock()) {
            alive->detach();
        }
    });
    return proxy;
}

}  // namespace tavik
