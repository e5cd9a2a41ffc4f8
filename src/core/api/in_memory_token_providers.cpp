#include "core/api/in_memory_token_providers.h"

namespace tavik {

QCoro::Task<bool> InMemoryAuthTokenProvider::refreshToken() {
    ++refreshCount_;
    if (!refreshHandler_) {
        co_return false;
    }
    co_return co_await refreshHandler_();
}

QCoro::Task<> InMemoryAuthTokenProvider::forceLogout() {
    ++forceLogoutCount_;
    ++sessionGeneration_;
    accessToken_.reset();
    co_return;
}

QCoro::Task<> InMemoryAuthTokenProvider::onPasswordChangeRequired() {
    ++passwordChangeCount_;
    if (passwordChangeHandler_) {
        co_await passwordChangeHandler_();
    }
}

QCoro::Task<bool> InMemoryCustomerTokenProvider::refreshCustomerToken() {
    ++refreshCount_;
    if (!refreshHandler_) {
        co_return false;
    }
    co_return co_await refreshHandler_();
}

QCoro::Task<> InMemoryCustomerTokenProvider::clearCustomerSession() {
    ++clearCount_;
    accessToken_.reset();
    co_return;
}

}  // namespace tavik
