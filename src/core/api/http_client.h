#pragma once

#include "core/api/api_request.h"
#include "core/api/api_response.h"
#include "core/api/http_transport.h"
#include "core/api/interceptor.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tavik {

class Clock;

// An HTTP client with its interceptor chain: `fetch` runs every interceptor's onRequest in order,
// sends the request once, then runs onResponse on success, or onError in order until one
// resolves or rejects. It throws HttpError for a failure nobody resolved.
class HttpClient {
  public:
    HttpClient(HttpTransport& transport, TransportSettings settings);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void addInterceptor(std::unique_ptr<Interceptor> interceptor);

    QCoro::Task<ApiResponse> fetch(const ApiRequest& request);
    // For interceptors: fetches `request` through the whole chain again and resolves with its
    // answer, or passes the resend's own failure on.
    QCoro::Task<ErrorOutcome> resend(const ApiRequest& request);

    // Told about each exchange with the network (each sending, retries and replays included),
    // e.g. for crash-reporting breadcrumbs. Requests carry their headers: never record them.
    using ExchangeObserver =
        std::function<void(const ApiRequest&, const TransportResult&, std::chrono::milliseconds elapsed)>;
    void setExchangeObserver(ExchangeObserver observer) { observer_ = std::move(observer); }

    const TransportSettings& settings() const { return settings_; }
    Clock& clock() const { return transport_.clock(); }

  private:
    HttpTransport& transport_;
    TransportSettings settings_;
    std::vector<std::unique_ptr<Interceptor>> interceptors_;
    ExchangeObserver observer_;
};

}  // namespace tavik
