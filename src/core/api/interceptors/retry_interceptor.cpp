#include "core/api/interceptors/retry_interceptor.h"

#include "core/api/http_client.h"
#include "platform/async/one_shot.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace tavik {

namespace {

using std::chrono::milliseconds;

enum class WaitEnd { elapsed, cancelled, abandoned };

// Waits `delay` on the clock, unless the request's `token` is cancelled or the waits are
// `abandoned` first.
QCoro::Task<WaitEnd> waitForRetry(Clock& clock, milliseconds delay, const std::optional<CancelToken>& given,
                                  const CancelToken& abandonedBy) {
    const std::optional<CancelToken> token = given;
    const CancelToken abandoned = abandonedBy;
    OneShot<WaitEnd> done;
    const std::unique_ptr<Timer> timer =
        clock.createTimer(TimerMode::SingleShot, delay, [done] { done.resolve(WaitEnd::elapsed); });
    int subscription = 0;
    if (token) {
        subscription = token->subscribe([done] { done.resolve(WaitEnd::cancelled); });
    }
    const int abandonment = abandoned.subscribe([done] { done.resolve(WaitEnd::abandoned); });
    if (!done.isResolved()) {
        timer->start();
    }
    const WaitEnd end = co_await done;
    if (token) {
        token->unsubscribe(subscription);
    }
    abandoned.unsubscribe(abandonment);
    co_return end;
}

}  // namespace

bool isTransientFailure(const HttpFailure& failure) {
    switch (failure.kind) {
        case HttpFailureKind::connectionTimeout:
        case HttpFailureKind::sendTimeout:
        case HttpFailureKind::receiveTimeout:
        case HttpFailureKind::connectionError:
            return true;
        case HttpFailureKind::badCertificate:
        case HttpFailureKind::cancelled:
            return false;
        case HttpFailureKind::unknown:
            if (!failure.hasResponse()) {
                return true;
            }
            break;
        case HttpFailureKind::badResponse:
            break;
    }
    const int status = failure.statusCode.value_or(0);
    if (status == 429) {
        return true;
    }
    const QString method = failure.method.toUpper();
    return status >= 500 && status <= 599 &&
           (method == QLatin1String("GET") || method == QLatin1String("HEAD") ||
            method == QLatin1String("OPTIONS") || method == QLatin1String("DELETE"));
}

milliseconds retryDelay(int attemptsMade, const HttpFailure& failure, int jitterMs) {
    bool ok = false;
    const int retryAfter = QString::fromLatin1(failure.header("retry-after").trimmed()).toInt(&ok);
    if (ok && retryAfter >= 1 && retryAfter <= 60) {
        return std::chrono::seconds(retryAfter);
    }
    const qint64 base = RetryInterceptor::kBaseDelay.count() << std::clamp(attemptsMade, 0, 16);
    return milliseconds(std::clamp<qint64>(base + jitterMs, 0, 60'000));
}

RetryInterceptor::RetryInterceptor(HttpClient& client, std::function<int()> jitter)
    : client_(client), jitter_(std::move(jitter)), random_(std::random_device{}()) {}

QCoro::Task<ErrorOutcome> RetryInterceptor::onError(const HttpError& failed) {
    const HttpError error = failed;
    const ApiRequest& request = error.request();
    const int attempts = request.extra(request_extra::kRetryAttempts).toInt();
    if (!request.mayRetry() || attempts >= kMaxRetries || !isTransientFailure(error.failure())) {
        co_return ErrorOutcome::pass(error);
    }
    const int jitter =
        jitter_ ? std::clamp(jitter_(), -100, 100) : std::uniform_int_distribution<int>(-100, 100)(random_);
    ApiRequest again = request;
    again.setExtra(request_extra::kRetryAttempts, attempts + 1);
    const std::weak_ptr<char> alive = alive_;
    const WaitEnd end = co_await waitForRetry(client_.clock(), retryDelay(attempts, error.failure(), jitter),
                                              again.options.cancelToken, abandoned_);
    if (alive.expired()) {
        co_await OneShot<bool>{};
    }
    if (end == WaitEnd::abandoned) {
        co_return ErrorOutcome::pass(error);
    }
    if (end == WaitEnd::cancelled) {
        HttpFailure failure = error.failure();
        failure.kind = HttpFailureKind::cancelled;
        failure.statusCode.reset();
        failure.body.clear();
        failure.headers.clear();
        failure.description = QStringLiteral("cancelled while waiting to retry");
        co_return ErrorOutcome::pass(HttpError(std::move(again), std::move(failure)));
    }
    co_return co_await client_.resend(std::move(again));
}

void RetryInterceptor::abandonWaits() {
    abandoned_.cancel();
}

}  // namespace tavik
