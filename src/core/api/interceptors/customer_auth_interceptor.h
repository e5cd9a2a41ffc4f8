#pragma once

#include "core/api/interceptors/session_interceptor.h"
#include "core/api/token_providers.h"

#include <memory>

namespace tavik {

// Customer (loyalty) session of the customer web pages: the customer's token on the customer
// paths only; a 401 there renews once and replays, else drops the customer session. Staff
// requests are never touched.
class CustomerAuthInterceptor final : public SessionInterceptor {
  public:
    CustomerAuthInterceptor(std::shared_ptr<CustomerTokenProvider> provider, HttpClient& client);

    void onRequest(ApiRequest& request) override;
    QCoro::Task<ErrorOutcome> onError(const HttpError& error) override;

  protected:
    QCoro::Task<bool> renew() override { return provider_->refreshCustomerToken(); }
    std::optional<QString> sessionToken() const override { return provider_->customerAccessToken(); }
    QCoro::Task<> endSession() override;

  private:
    std::shared_ptr<CustomerTokenProvider> provider_;
};

}  // namespace tavik
