#include "features/staff/settings/state/stripe_connect_controller.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/api_response.h"
#include "core/api/app_exception.h"
#include "core/api/endpoints.h"
#include "core/api/services/service_providers.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json_reader.h"
#include "features/staff/settings/state/resto_settings_controller.h"

namespace tavik::settings {

namespace {

// The account's fields of the settings record, or of the provider's lenient answer to a sync.
template <class R>
StripeConnectAccountStatus statusOf(const R& resto) {
    return {resto.stripeConnectedAccountId, resto.stripeDetailsSubmitted, resto.stripeChargesEnabled,
            resto.stripePayoutsEnabled,     resto.stripeDefaultCurrency,  resto.stripeOnboardingCompletedAt};
}

}  // namespace

QCoro::Task<std::optional<StripeConnectAccountStatus>> StripeConnectController::build(Ref& ref) {
    restoId_ = ref.watch(currentRestoIdProvider);
    std::optional<Resto> resto;
    try {
        auto load = ref.watchFuture(restoSettingsControllerProvider);
        resto = co_await load;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    StripeConnectAccountStatus status = statusOf(*resto);
    if (!status.connectedAccountId || !restoId_) {
        co_return status;
    }
    try {
        const auto client = ref.read(apiClientProvider);
        auto sync = client->post(Endpoints::stripeConnectSync(*restoId_));
        const ApiResponse answer = co_await sync;
        if (answer.data.isObject()) {
            status = statusOf(RestoModel::fromJson(answer.data));
        }
    } catch (const std::exception&) {
        // Refused or unreadable: the record's values stand.
    }
    co_return status;
}

QCoro::Task<StripeConnectOnboardingLink> StripeConnectController::startOnboarding() {
    auto keep = retain();
    if (!restoId_) {
        throw ConflictException(QStringLiteral("Aucun établissement actif."));
    }
    const auto client = ref().read(apiClientProvider);
    auto request = client->post(Endpoints::stripeConnectOnboardingLink(*restoId_));
    const ApiResponse answer = co_await request;
    const JsonReader r(answer.data);
    co_return StripeConnectOnboardingLink{r.stringOr("stripe_connected_account_id"),
                                          r.string("onboarding_url")};
}

const AsyncNotifierProvider<StripeConnectController> stripeConnectControllerProvider{
    "stripeConnectControllerProvider", AutoDispose};

}  // namespace tavik::settings
