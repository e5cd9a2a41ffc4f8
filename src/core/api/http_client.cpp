/*
 * Runs a request through the interceptors and the transport, then ends in an answer or a thrown
 * error. Each interceptor that passes an error on hands its version to the next one.
 */
#include "core/api/http_client.h"

#include "platform/time/clock.h"

namespace tavik {

HttpClient::HttpClient(HttpTransport& transport, TransportSettings settings)
    : transport_(transport), settings_(std::move(settings)) {}

// Add interceptors before the first fetch: growing the vector during a suspended onError would
// invalidate the running loop.
void HttpClient::addInterceptor(std::unique_ptr<Interceptor> interceptor) {
    interceptors_.push_back(std::move(interceptor));
}

QCoro::Task<ApiResponse> HttpClient::fetch(const ApiRequest& sent) {
    // The copy lets interceptors edit the request and keeps it alive across suspensions.
    ApiRequest request = sent;
    for (const auto& interceptor : interceptors_) {
        interceptor->onRequest(request);
    }
    const auto started = transport_.clock().monotonic();
    TransportResult result = co_await transport_.send(request, settings_);
    // The observer sees the raw result before onResponse, timed without the onRequest work.
    if (observer_) {
        observer_(request, result, transport_.clock().monotonic() - started);
    }
    if (ApiResponse* response = std::get_if<ApiResponse>(&result)) {
        for (const auto& interceptor : interceptors_) {
            interceptor->onResponse(request, *response);
        }
        co_return std::move(*response);
    }

    HttpError error(std::move(request), std::get<HttpFailure>(std::move(result)));
    for (const auto& interceptor : interceptors_) {
        ErrorOutcome outcome = co_await interceptor->onError(error);
        switch (outcome.kind()) {
            case ErrorOutcome::Kind::resolve:
                co_return std::move(*outcome.response());
            case ErrorOutcome::Kind::reject:
                throw std::move(*outcome.error());
            case ErrorOutcome::Kind::pass:
                error = std::move(*outcome.error());
                break;
        }
    }
    throw error;
}

QCoro::Task<ErrorOutcome> HttpClient::resend(const ApiRequest& sent) {
    const ApiRequest request = sent;
    try {
        // This runs the error chain again, so an interceptor that resends from onError needs its
        // own stopping condition.
        ApiResponse response = co_await fetch(request);
        co_return ErrorOutcome::resolve(std::move(response));
    } catch (HttpError& failed) {
        co_return ErrorOutcome::pass(std::move(failed));
    }
}

}  // namespace tavik
