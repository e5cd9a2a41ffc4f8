#pragma once

// The public card of the restaurant whose terms are shown (its name and address as the seller),
// fetched once per restaurant for the application's life. Nothing for an empty id or when the
// server refuses; another failure is the value's error.
//
//   scope.listen(conditionsRestoPublicProvider(restoId), this, [this](const auto& v) { show(v); });

#include "features/client_web/models/public_records.h"
#include "platform/state/future_provider.h"

#include <QString>

#include <optional>

namespace tavik::client_web {

extern const FutureProviderFamily<std::optional<RestoPublicResp>, QString> conditionsRestoPublicProvider;

}  // namespace tavik::client_web
