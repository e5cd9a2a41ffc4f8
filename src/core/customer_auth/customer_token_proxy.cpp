#include "core/customer_auth/customer_token_proxy.h"

#include "core/customer_auth/customer_session_notifier.h"

namespace tavik {

namespace {

class CustomerTokenProviderProxy final : public CustomerTokenProvider {
  public:
    explicit CustomerTokenProviderProxy(Ref& ref) : ref_(&ref) {}

    std::optional<QString> customerAccessToken() const override {
        const std::optional<CustomerSession>& session = notifier().currentSession();
        if (!session) {
            return std::nullopt;
        }
        return session->accessToken;
    }
    QCoro::Task<bool> refreshCustomerToken() override { return notifier().refreshTokens(); }
    QCoro::Task<> clearCustomerSession() override { return notifier().clear(); }

  private:
    CustomerSessionNotifier& notifier() const { return ref_->notifier(customerSessionProvider); }

    Ref* ref_;
};

}  // namespace

std::shared_ptr<CustomerTokenProvider> makeCustomerTokenProxy(Ref& ref) {
    return std::make_shared<CustomerTokenProviderProxy>(ref);
}

}  // namespace tavik
