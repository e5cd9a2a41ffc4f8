#pragma once

// The active conditions of sale of a restaurant, as the customer pages read them.
//
//   const std::optional<ConditionsVersion> v = co_await ref.watchFuture(activeConditionsProvider(restoId));

#include "core/api/api_client.h"
#include "core/conditions/conditions_version.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {

class ConditionsApi {
  public:
    explicit ConditionsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/restos/public/{id}/conditions" (no sign-in needed). An empty id gives nothing without
    // a request; a restaurant without published conditions (404) gives nothing; an absent or
    // unreadable answer and every other failure go to the caller.
    QCoro::Task<std::optional<ConditionsVersion>> getActiveVersion(const QString& restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ConditionsApi>> conditionsApiProvider;

// The active version per restaurant. A received answer (a version or nothing) is kept for the
// application's life; a failure is dropped once nothing watches it, and the next reader asks again.
extern const FutureProviderFamily<std::optional<ConditionsVersion>, QString> activeConditionsProvider;

}  // namespace tavik
