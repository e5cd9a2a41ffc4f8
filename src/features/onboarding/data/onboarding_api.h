#pragma once

#include "core/api/api_providers.h"
#include "features/onboarding/models/onboarding_status.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::onboarding {

// The first-run calls. Failures reach the caller as their AppException kind; an answer without a
// body is an error.
class OnboardingApi {
  public:
    explicit OnboardingApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/onboarding/status".
    QCoro::Task<OnboardingStatus> getStatus();
    // PATCH "/onboarding/resto" {"complete": true}: the establishment's own onboarding is done.
    QCoro::Task<OnboardingStatus> patchResto();
    // POST "/legal/consent" {"document_types": [...]}, in the order given.
    QCoro::Task<LegalStatus> acceptLegal(QList<LegalDocumentType> types);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<OnboardingApi>> onboardingApiProvider;

}  // namespace tavik::onboarding
