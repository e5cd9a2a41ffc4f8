#pragma once

// The establishment's card-payment account (Stripe Connect) as the settings and the onboarding
// show it, and the link to the provider's hosted sign-up page.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {
struct RestoModel;
}

namespace tavik::settings {

struct StripeConnectAccountStatus {
    // None while no account exists (an empty id is an account).
    std::optional<QString> connectedAccountId{};
    bool detailsSubmitted = false;
    bool chargesEnabled = false;
    bool payoutsEnabled = false;
    std::optional<QString> defaultCurrency{};
    std::optional<QDateTime> onboardingCompletedAt{};
    TAVIK_VALUE_RECORD(StripeConnectAccountStatus, connectedAccountId, detailsSubmitted, chargesEnabled,
                       payoutsEnabled, defaultCurrency, onboardingCompletedAt)

    static StripeConnectAccountStatus fromJson(JsonView json);
    static StripeConnectAccountStatus fromResto(const RestoModel& resto);
    Json toJson() const;
};

struct StripeConnectOnboardingLink {
    QString connectedAccountId{};
    QString onboardingUrl{};
    TAVIK_VALUE_RECORD(StripeConnectOnboardingLink, connectedAccountId, onboardingUrl)

    static StripeConnectOnboardingLink fromJson(JsonView json);
    Json toJson() const;
};

// None when the current establishment's record is not available. Built from the record's
// card-payment fields; with an account, the provider's state as the server re-reads it (a refused
// sync keeps the record's values; an unexpected failure is the controller's error).
class StripeConnectController : public AsyncNotifier<std::optional<StripeConnectAccountStatus>> {
  public:
    QCoro::Task<std::optional<StripeConnectAccountStatus>> build(Ref& ref) override;
    // POST "/stripe/connect/restos/{id}/onboarding-link"; without a current establishment a
    // ConflictException "Aucun établissement actif." and no request.
    QCoro::Task<StripeConnectOnboardingLink> startOnboarding();
};

extern const AsyncNotifierProvider<StripeConnectController> stripeConnectControllerProvider;

}  // namespace tavik::settings
