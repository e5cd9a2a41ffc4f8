/*
 * Wraps three HTTP calls as coroutines: each awaits the client's answer and hands its data to the
 * matching model's fromJson, so a failed call and an unreadable answer both surface at the
 * caller's co_await.
 */
#include "features/onboarding/data/onboarding_api.h"

// A body that is not an object (none included) fails to read (JsonReadError).

namespace tavik::onboarding {

QCoro::Task<OnboardingStatus> OnboardingApi::getStatus() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/onboarding/status"));
    co_return OnboardingStatus::fromJson(answer.data);
}

QCoro::Task<OnboardingStatus> OnboardingApi::patchResto() {
    const Json body = Json::object({{"complete", true}});
    const ApiResponse answer = co_await client_->patch(QStringLiteral("/onboarding/resto"), body);
    co_return OnboardingStatus::fromJson(answer.data);
}

// The list is taken by value, so the coroutine owns it across the await. An empty list would still
// be posted, as an empty array; the flow page skips the call in that case.
QCoro::Task<LegalStatus> OnboardingApi::acceptLegal(QList<LegalDocumentType> types) {
    Json wire = Json::array();
    for (const LegalDocumentType& type : types) {
        wire.append(type.wire());
    }
    const Json body = Json::object({{"document_types", wire}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/legal/consent"), body);
    co_return LegalStatus::fromJson(answer.data);
}

const Provider<std::shared_ptr<OnboardingApi>> onboardingApiProvider{
    "onboardingApiProvider",
    [](Ref& ref) { return std::make_shared<OnboardingApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::onboarding
