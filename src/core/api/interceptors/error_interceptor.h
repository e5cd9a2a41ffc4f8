#pragma once

#include "core/api/interceptor.h"

namespace tavik {

// Last in the chain: turns every failure into its AppException kind and ends the chain. A failure
// that comes back from a resend is mapped again, to the same kind and message.
class ErrorInterceptor final : public Interceptor {
  public:
    QCoro::Task<ErrorOutcome> onError(const HttpError& error) override;
};

}  // namespace tavik
