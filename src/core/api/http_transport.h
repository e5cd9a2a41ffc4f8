#pragma once

#include "core/api/api_request.h"
#include "core/api/api_response.h"
#include "core/api/app_exception.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace tavik {

class Clock;
class HttpAccess;

// The base address, time-outs and default headers of one HTTP client.
struct TransportSettings {
    // Empty for a client of absolute addresses.
    QUrl baseUrl;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds sendTimeout{30'000};
    std::chrono::milliseconds receiveTimeout{30'000};
    HttpHeaders defaultHeaders;
};

using TransportResult = std::variant<ApiResponse, HttpFailure>;

// A request refused before anything was sent: no address can be made of its path, or a header
// holds a line break. Passed to the caller unchanged (it is not an AppException) and never retried.
class InvalidRequest : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Sends one request once over Qt Network (platform/net/http_engine.h) and reports the answer or
// the failure; the interceptor chain (HttpClient) decides what happens next. It owns what Qt needs
// per request:
//
// - the address: base address + the path exactly as given (percent-encoded identifiers such as
//   "%2F" stay encoded) + the query, each key and value percent-encoded;
// - the time-outs, on the injected Clock: connecting, then sending (restarted by upload progress),
//   then receiving (restarted by each piece of the answer); an expired phase aborts the request
//   and is reported as its own kind, distinct from a cancellation;
// - requests that are not safe to repeat (ApiRequest::isSafeToRepeat) leave at most once: Qt
//   quietly sends a request again when a connection closes before any answer, even a POST, by
//   rewinding its upload device; such requests go out on a device that refuses to rewind once
//   it may have reached the server (an empty one never rewinds), so Qt reports the failure
//   instead of sending again; they also go out over HTTP/1.1 without pipelining (HTTP/2 and
//   pipelining can requeue a request by themselves, where that device is not asked);
// - an answer shorter than its Content-Length is a network failure (Qt 6.4 at times reports a
//   body cut by a closed connection as a success);
// - only GET and HEAD follow redirects; cookies are neither stored nor sent.
class HttpTransport {
  public:
    explicit HttpTransport(std::shared_ptr<Clock> clock);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Throws InvalidRequest before sending anything wrong.
    QCoro::Task<TransportResult> send(const ApiRequest& request, const TransportSettings& settings);
    // How many requests of every transport are on their way (sent, their answer not yet handed
    // back): the application is waiting on the server while it is not zero.
    static int requestsUnderway();

    // The application is going: every request on its way ends now as a lost connection (its
    // outcome unknown, its answer unread), and any request sent afterwards fails so at once.
    void abandonRequests();

    Clock& clock() const { return *clock_; }

  private:
    struct Watch;

    std::shared_ptr<Clock> clock_;
    std::unique_ptr<HttpAccess> access_;
    // The requests on their way, to end them when the application goes.
    std::vector<std::weak_ptr<Watch>> underway_;
    bool abandoned_ = false;
};

// The address a request goes to, or an invalid QUrl when the path or base address cannot make one.
QUrl requestUrl(const QUrl& baseUrl, const QString& path, const QueryParams& query);
// "a=1&b=x%2By&flag": keys and values percent-encoded (only unreserved characters stay as they are).
QByteArray encodeQuery(const QueryParams& query);

}  // namespace tavik
