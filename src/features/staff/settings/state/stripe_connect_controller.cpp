/*
 * Reports the state of the establishment's Stripe account and requests onboarding links. The
 * status starts from the current establishment's record; when that record holds an account id, the
 * server is asked to sync and its answer replaces the record's values. Both sources fill the same
 * struct, so a caller handles them alike. The JSON functions of each struct use the same keys in
 * both directions.
 */
#include "features/staff/settings/state/stripe_connect_controller.h"

#include "core/api/app_exception.h"
#include "core/models/resto_model.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json_reader.h"
#include "features/staff/settings/data/stripe_api.h"

namespace tavik::settings {

StripeConnectAccountStatus StripeConnectAccountStatus::fromJson(JsonView json) {
    const JsonReader r(json);
    // A missing flag reads as false, while a missing id, currency or date stays empty, so an
    // absent account remains distinct from one with all its flags off.
    return {.connectedAccountId = r.optString("stripe_connected_account_id"),
            .detailsSubmitted = r.optBool("stripe_details_submitted").value_or(false),
            .chargesEnabled = r.optBool("stripe_charges_enabled").value_or(false),
            .payoutsEnabled = r.optBool("stripe_payouts_enabled").value_or(false),
            .defaultCurrency = r.optString("stripe_default_currency"),
            .onboardingCompletedAt = r.optDateTime("stripe_onboarding_completed_at")};
}

StripeConnectAccountStatus StripeConnectAccountStatus::fromResto(const RestoModel& resto) {
    return {.connectedAccountId = resto.stripeConnectedAccountId,
            .detailsSubmitted = resto.stripeDetailsSubmitted,
            .chargesEnabled = resto.stripeChargesEnabled,
            .payoutsEnabled = resto.stripePayoutsEnabled,
            .defaultCurrency = resto.stripeDefaultCurrency,
            .onboardingCompletedAt = resto.stripeOnboardingCompletedAt};
}

Json StripeConnectAccountStatus::toJson() const {
    return Json::object({{"stripe_connected_account_id", connectedAccountId},
                         {"stripe_details_submitted", detailsSubmitted},
                         {"stripe_charges_enabled", chargesEnabled},
                         {"stripe_payouts_enabled", payoutsEnabled},
                         {"stripe_default_currency", defaultCurrency},
                         {"stripe_onboarding_completed_at", onboardingCompletedAt}});
}

StripeConnectOnboardingLink StripeConnectOnboardingLink::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.connectedAccountId = r.string("stripe_connected_account_id"),
            .onboardingUrl = r.string("onboarding_url")};
}

Json StripeConnectOnboardingLink::toJson() const {
    return Json::object(
        {{"stripe_connected_account_id", connectedAccountId}, {"onboarding_url", onboardingUrl}});
}

QCoro::Task<std::optional<StripeConnectAccountStatus>> StripeConnectController::build(Ref& ref) {
    // Watched as a future: the build waits for the record and runs again when it changes.
    auto load = ref.watchFuture(currentRestoInfoProvider);
    const std::optional<RestoModel> resto = co_await load;
    if (!resto) {
        co_return std::nullopt;
    }
    const StripeConnectAccountStatus status = StripeConnectAccountStatus::fromResto(*resto);
    // Tests presence, not content. Without an account there is nothing to sync, and the record's
    // values are returned with no request.
    if (!status.connectedAccountId) {
        co_return status;
    }
    const std::optional<QString> restoId = ref.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return status;
    }
    try {
        auto sync = ref.read(stripeApiProvider)->syncStatus(*restoId);
        // The await has to stay inside the try, so that a request that fails while it runs is
        // caught below. Only AppException is handled there; other exceptions leave build().
        co_return co_await sync;
    } catch (const AppException&) {
        // A refused sync: the record's values stand in for the provider's.
        co_return status;
    }
}

QCoro::Task<StripeConnectOnboardingLink> StripeConnectController::startOnboarding() {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId) {
        throw ConflictException(QStringLiteral("Aucun établissement actif."));
    }
    // Nothing is written to the state: the link goes to the caller only, and the held status stays
    // as it was.
    auto request = ref().read(stripeApiProvider)->getOnboardingLink(*restoId);
    co_return co_await request;
}

// Released when nothing watches it, so the next visit builds the status again and, with an
// account, syncs once more.
const AsyncNotifierProvider<StripeConnectController> stripeConnectControllerProvider{
    "stripeConnectControllerProvider", AutoDispose};

}  // namespace tavik::settings
