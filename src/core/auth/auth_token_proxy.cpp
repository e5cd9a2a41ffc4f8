#include "core/auth/auth_token_proxy.h"

#include "core/auth/auth_providers.h"
#include "core/observability/held_secrets.h"
#include "platform/state/ref.h"

#include <limits>

namespace tavik {

namespace {

// A request still waiting to be retried can outlive the container, and one can resume while the
// container is being torn down (the notifier already gone, this proxy not yet): in both cases the
// proxy answers as a signed-out session instead of reaching into freed or dying state.
class AuthTokenProviderProxy final : public AuthTokenProvider {
  public:
    explicit AuthTokenProviderProxy(Ref& ref) : ref_(&ref) {}

    std::optional<QString> accessToken() const override {
        return held([](AuthNotifier& n) { return n.accessToken(); });
    }
    std::optional<QString> deviceAccessToken() const override {
        return held([](AuthNotifier& n) { return n.deviceAccessToken(); });
    }
    std::optional<QString> deviceId() const override {
        AuthNotifier* n = notifier();
        return n ? n->deviceId() : std::nullopt;
    }
    std::uint64_t sessionGeneration() const override {
        // Once the notifier is gone no session stands: a request of any earlier one is its own.
        AuthNotifier* n = notifier();
        return n ? n->sessionGeneration() : std::numeric_limits<std::uint64_t>::max();
    }
    QCoro::Task<bool> refreshToken() override {
        AuthNotifier* n = notifier();
        return n ? n->refreshToken() : signedOutRefresh();
    }
    QCoro::Task<> forceLogout() override {
        AuthNotifier* n = notifier();
        return n ? n->forceLogout() : nothingToDo();
    }
    QCoro::Task<> onPasswordChangeRequired() override {
        AuthNotifier* n = notifier();
        return n ? n->onPasswordChangeRequired() : nothingToDo();
    }
    void detach() { ref_ = nullptr; }

  private:
    static QCoro::Task<bool> signedOutRefresh() { co_return false; }
    static QCoro::Task<> nothingToDo() { co_return; }

    // The notifier, or none once the container (or the notifier within it) is gone.
    AuthNotifier* notifier() const {
        if (!ref_) {
            return nullptr;
        }
        try {
            return &ref_->notifier(authNotifierProvider);
        } catch (const ProviderDisposedError&) {
            return nullptr;
        }
    }
    // A token handed to a request is held, so that every token this process sent stays masked
    // in the logs, whichever path put it in the session.
    template <class Read>
    std::optional<QString> held(Read read) const {
        AuthNotifier* n = notifier();
        if (!n) {
            return std::nullopt;
        }
        std::optional<QString> token = read(*n);
        if (token) {
            HeldSecrets::hold(*token);
        }
        return token;
    }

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
