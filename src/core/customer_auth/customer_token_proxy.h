#pragma once

// What the HTTP client reads of the customer session: looks customerSessionProvider up at each
// call (nothing cached). apiClientProvider receives it through customerTokenProviderProvider.

#include "core/api/token_providers.h"

#include <memory>

namespace tavik {

class Ref;

std::shared_ptr<CustomerTokenProvider> makeCustomerTokenProxy(Ref& ref);

}  // namespace tavik
