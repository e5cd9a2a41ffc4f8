#pragma once

#include "core/api/api_client.h"
#include "features/staff/settings/state/stripe_connect_controller.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::settings {

// The card-payment account's requests. Failures are the AppException kinds, unchanged.
class StripeApi {
  public:
    explicit StripeApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // POST "/stripe/connect/restos/{id}/onboarding-link".
    QCoro::Task<StripeConnectOnboardingLink> getOnboardingLink(const QString& restoId);
    // POST "/stripe/connect/restos/{id}/sync": the account as the server has just re-read it.
    QCoro::Task<StripeConnectAccountStatus> syncStatus(const QString& restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<StripeApi>> stripeApiProvider;

}  // namespace tavik::settings
