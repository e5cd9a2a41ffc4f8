#pragma once

// The establishment's card-payment account (Stripe Connect) as the settings and the onboarding
// show it, and the link to the provider's hosted sign-up page.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::settings {

struct StripeConnectAccountStatus {
    std::optional<QString> connectedAccountId;
    bool detailsSubmitted = false;
    bool chargesEnabled = false;
    bool payoutsEnabled = false;
    std::optional<QString> defaultCurrency;
    std::optional<QDateTime> onboardingCompletedAt;

    bool operator==(const StripeConnectAccountStatus&) const = default;
};

struct StripeConnectOnboardingLink {
    QString stripeConnectedAccountId;
    QString onboardingUrl;

    bool operator==(const StripeConnectOnboardingLink&) const = default;
};

// None when the establishment's record is not available. Built from the record's card-payment
// fields, then refreshed from the provider when an account exists (a refusal keeps the record's
// values).
class StripeConnectController : public AsyncNotifier<std::optional<StripeConnectAccountStatus>> {
  public:
    QCoro::Task<std::optional<StripeConnectAccountStatus>> build(Ref& ref) override;
    // POST "/stripe/connect/restos/{id}/onboarding-link"; without a current establishment a
    // ConflictException "Aucun établissement actif.".
    QCoro::Task<StripeConnectOnboardingLink> startOnboarding();

  private:
    std::optional<QString> restoId_;
};

extern const AsyncNotifierProvider<StripeConnectController> stripeConnectControllerProvider;

}  // namespace tavik::settings
