/*
 * Posts the two account requests and reads each answer into its record. Neither request passes a
 * body; the establishment is named by the path alone. Both answers go through one shape check
 * before a field is read.
 */
#include "features/staff/settings/data/stripe_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"

namespace tavik::settings {

namespace {

// A null, an array or a bare text fails here, with an error that names no key. The returned view
// reads from the answer, which must outlive it.
JsonView stripeObject(const ApiResponse& answer) {
    if (!answer.data.isObject()) {
        throw JsonReadError("", "the answer is not a JSON object");
    }
    return answer.data;
}

}  // namespace

QCoro::Task<StripeConnectOnboardingLink> StripeApi::getOnboardingLink(const QString& restoId) {
    auto request = client_->post(Endpoints::stripeConnectOnboardingLink(restoId));
    const ApiResponse answer = co_await request;
    co_return StripeConnectOnboardingLink::fromJson(stripeObject(answer));
}

QCoro::Task<StripeConnectAccountStatus> StripeApi::syncStatus(const QString& restoId) {
    auto request = client_->post(Endpoints::stripeConnectSync(restoId));
    const ApiResponse answer = co_await request;
    co_return StripeConnectAccountStatus::fromJson(stripeObject(answer));
}

const Provider<std::shared_ptr<StripeApi>> stripeApiProvider{
    "stripeApiProvider", [](Ref& ref) { return std::make_shared<StripeApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::settings
