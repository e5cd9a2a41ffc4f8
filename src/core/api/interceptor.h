#pragma once

#include "core/api/api_request.h"
#include "core/api/api_response.h"
#include "core/api/http_error.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

namespace tavik {

// What an interceptor does with a failure: pass it to the next interceptor (possibly changed),
// resolve the request with a response (the caller receives it as a success), or reject it (the
// chain ends and the caller receives that failure).
class ErrorOutcome {
  public:
    enum class Kind { pass, resolve, reject };

    static ErrorOutcome pass(HttpError error) { return ErrorOutcome(Kind::pass, std::move(error)); }
    static ErrorOutcome reject(HttpError error) { return ErrorOutcome(Kind::reject, std::move(error)); }
    static ErrorOutcome resolve(ApiResponse response) { return ErrorOutcome(std::move(response)); }

    Kind kind() const { return kind_; }
    // Set for pass and reject.
    const std::optional<HttpError>& error() const { return error_; }
    std::optional<HttpError>& error() { return error_; }
    // Set for resolve.
    std::optional<ApiResponse>& response() { return response_; }

  private:
    ErrorOutcome(Kind kind, HttpError error) : kind_(kind), error_(std::move(error)) {}
    explicit ErrorOutcome(ApiResponse response) : kind_(Kind::resolve), response_(std::move(response)) {}

    Kind kind_;
    std::optional<HttpError> error_;
    std::optional<ApiResponse> response_;
};

// One step of an HttpClient's chain. The client runs every interceptor, in the order they were
// added, on each request before it is sent, on each successful answer and on each failure.
// An interceptor that needs to send a request again calls HttpClient::fetch, which runs the whole
// chain on it.
class Interceptor {
  public:
    virtual ~Interceptor();

    // May change the request (headers, extra values) before it is sent.
    virtual void onRequest(ApiRequest& request);
    // Sees each successful answer; answers are never changed.
    virtual void onResponse(const ApiRequest& request, const ApiResponse& response);
    // Coroutines here take their arguments by reference (GCC 12 destroys by-value arguments of a
    // coroutine called inside co_await twice); copy what is needed before the first co_await.
    // Passes the failure on unchanged by default.
    virtual QCoro::Task<ErrorOutcome> onError(const HttpError& error);
};

}  // namespace tavik
