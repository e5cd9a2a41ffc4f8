#include "core/customer_auth/customer_token_proxy.h"

#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/held_secrets.h"
#include "platform/state/ref.h"

namespace tavik {

namespace {

// Like the staff proxy, it answers as a signed-out session once its builder's Ref or the notifier
// is disposed: a request waiting to be retried can outlive the container.
class CustomerTokenProviderProxy final : public CustomerTokenProvider {
  public:
    explicit CustomerTokenProviderProxy(Ref& ref) : ref_(&ref) {}

    std::optional<QString> customerAccessToken() const override {
        CustomerSessionNotifier* n = notifier();
        if (!n) {
            return std::nullopt;
        }
        const std::optional<CustomerSession>& session = n->currentSession();
        if (!session) {
            return std::nullopt;
        }
        // Held once handed to a request, so that it stays masked in the logs after a renewal.
        HeldSecrets::hold(session->accessToken);
        return session->accessToken;
    }
    QCoro::Task<bool> refreshCustomerToken() override {
        CustomerSessionNotifier* n = notifier();
        return n ? n->refreshTokens() : signedOutRefresh();
    }
    QCoro::Task<> clearCustomerSession() override {
        CustomerSessionNotifier* n = notifier();
        return n ? n->clear() : nothingToClear();
    }
    void detach() { ref_ = nullptr; }

  private:
    static QCoro::Task<bool> signedOutRefresh() { co_return false; }
    static QCoro::Task<> nothingToClear() { co_return; }
    // The notifier, or none once the container (or the notifier within it) is gone.
    CustomerSessionNotifier* notifier() const {
        if (!ref_) {
            return nullptr;
        }
        try {
            return &ref_->notifier(customerSessionProvider);
        } catch (const ProviderDisposedError&) {
            return nullptr;
        }
    }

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
