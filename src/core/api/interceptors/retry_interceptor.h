#pragma once

#include "core/api/cancel_token.h"
#include "core/api/interceptor.h"

#include <chrono>
#include <functional>
#include <memory>
#include <random>

namespace tavik {

class HttpClient;

// Sends a request again after a transient failure, at most twice, waiting 500 ms x 2^attempts
// (+/- 100 ms) or the server's "retry-after" (1 to 60 s) on the client's clock. Only requests
// that are safe to repeat are retried (ApiRequest::mayRetry): a write without an idempotency key
// is never sent twice unless its caller chose RetryPolicy::always.
// When the application goes (its container, or the client), abandonWaits() ends every wait at
// once: each request fails with the failure that made it wait, as once its retries are spent, so
// that its callers unwind through the failure they already handle rather than stay suspended for
// ever. A wait that still ended after the interceptor is gone goes no further.
class RetryInterceptor final : public Interceptor {
  public:
    static constexpr int kMaxRetries = 2;
    static constexpr std::chrono::milliseconds kBaseDelay{500};

    // `jitter` gives a whole number of milliseconds from -100 to +100; random when not given.
    explicit RetryInterceptor(HttpClient& client, std::function<int()> jitter = {});

    QCoro::Task<ErrorOutcome> onError(const HttpError& error) override;

    // Ends every wait now, and the failures met afterwards are passed on without waiting.
    void abandonWaits();

  private:
    HttpClient& client_;
    CancelToken abandoned_;
    // Expires with the interceptor, hence with its client.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::function<int()> jitter_;
    std::mt19937 random_;
};

// Whether the failure of a request that may be retried is transient: time-outs, connection
// errors and failures without an answer whatever the method; 429 whatever the method; 500 to 599
// for GET, HEAD, OPTIONS and DELETE. Bad certificates and cancellations never.
bool isTransientFailure(const HttpFailure& failure);

// The wait before retry number `attemptsMade` + 1.
std::chrono::milliseconds retryDelay(int attemptsMade, const HttpFailure& failure, int jitterMs);

}  // namespace tavik
