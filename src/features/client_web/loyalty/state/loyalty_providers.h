#pragma once

// The loyalty account as the customer pages read it; each provider but the client's is dropped
// when nothing watches it, so coming back to a page asks the server again.

#include "features/client_web/loyalty/models/loyalty_records.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik::client_web {

class LoyaltyApi;

extern const Provider<std::shared_ptr<LoyaltyApi>> loyaltyApiProvider;
extern const FutureProvider<LoyaltyOverview> loyaltyOverviewProvider;
// By restaurant id.
extern const FutureProviderFamily<LoyaltyRewardsOverview, QString> loyaltyCustomerRewardsProvider;
// False at once, without a request, for an empty id.
extern const FutureProviderFamily<bool, QString> loyaltyProgramActiveProvider;

}  // namespace tavik::client_web
