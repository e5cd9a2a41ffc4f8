#include "core/api/api_client.h"

#include "core/api/interceptors/auth_interceptor.h"
#include "core/api/interceptors/customer_auth_interceptor.h"
#include "core/api/interceptors/error_interceptor.h"
#include "core/api/interceptors/logging_interceptor.h"
#include "core/api/interceptors/retry_interceptor.h"
#include "core/observability/http_breadcrumbs.h"

#include <algorithm>

namespace tavik {

namespace {

const HttpHeaders kAcceptJson{{"Accept", "application/json"}};

// Each exchange of the main client becomes a crash-report breadcrumb (nothing while crash
// reporting is off); the breadcrumb hook hides the query's values.
void recordBreadcrumb(const QUrl& baseUrl, const ApiRequest& request, const TransportResult& result) {
    const QUrl url = requestUrl(baseUrl, request.path, request.query);
    if (const ApiResponse* response = std::get_if<ApiResponse>(&result)) {
        recordHttpBreadcrumb(QString::fromLatin1(request.method), url, response->statusCode);
        return;
    }
    const HttpFailure& failure = std::get<HttpFailure>(result);
    recordHttpBreadcrumb(
        QString::fromLatin1(request.method), url, failure.statusCode,
        failure.hasResponse() ? QString() : QString::fromLatin1(httpFailureKindName(failure.kind)));
}

}  // namespace

ApiClient::ApiClient(ApiConfig config, std::shared_ptr<CustomerTokenProvider> customer,
                     std::shared_ptr<AuthTokenProvider> staff, std::shared_ptr<Clock> clock)
    : config_(std::move(config)),
      customer_(std::move(customer)),
      staff_(std::move(staff)),
      transport_(std::make_unique<HttpTransport>(std::move(clock))) {
    main_ = std::make_unique<HttpClient>(
        *transport_, TransportSettings{config_.baseUrl, config_.connectTimeout, config_.sendTimeout,
                                       config_.receiveTimeout, kAcceptJson});
    main_->addInterceptor(std::make_unique<LoggingInterceptor>());
    if (customer_) {
        main_->addInterceptor(std::make_unique<CustomerAuthInterceptor>(customer_, *main_));
    }
    main_->addInterceptor(std::make_unique<AuthInterceptor>(staff_, *main_));
    auto retry = std::make_unique<RetryInterceptor>(*main_);
    retry_ = retry.get();
    main_->addInterceptor(std::move(retry));
    main_->addInterceptor(std::make_unique<ErrorInterceptor>());
    main_->setExchangeObserver(
        [base = config_.baseUrl](const ApiRequest& request, const TransportResult& result,
                                 std::chrono::milliseconds) { recordBreadcrumb(base, request, result); });
}

// The requests end while the chain they resume into is still whole.
ApiClient::~ApiClient() {
    abandonRequests();
}

// The waits first: a request the network then drops passes its failure on without waiting.
void ApiClient::abandonRequests() {
    retry_->abandonWaits();
    transport_->abandonRequests();
}

QCoro::Task<ApiResponse> ApiClient::send(const ApiRequest& sent) {
    ApiRequest request = sent;
    for (const auto& [name, value] : request.options.headers) {
        request.setHeader(name, value);
    }
    if (!guestLanguage_.isEmpty() &&
        std::none_of(request.query.cbegin(), request.query.cend(),
                     [](const auto& item) { return item.first == QLatin1String("lang"); })) {
        request.query.append({QStringLiteral("lang"), guestLanguage_});
    }
    try {
        co_return co_await main_->fetch(request);
    } catch (const HttpError& error) {
        if (error.appException()) {
            error.appException()->raise();
        }
        throw;
    }
}

// The verbs build the request and hand it to send(), which copies it before its first suspension.
QCoro::Task<ApiResponse> ApiClient::get(const QString& path, const QueryParams& queryParameters,
                                        const RequestOptions& options) {
    return send(ApiRequest{"GET", path, queryParameters, {}, {}, options});
}

QCoro::Task<ApiResponse> ApiClient::post(const QString& path, const RequestBody& data,
                                         const RequestOptions& options, const QueryParams& queryParameters) {
    return send(ApiRequest{"POST", path, queryParameters, data, {}, options});
}

QCoro::Task<ApiResponse> ApiClient::put(const QString& path, const RequestBody& data,
                                        const RequestOptions& options) {
    return send(ApiRequest{"PUT", path, {}, data, {}, options});
}

QCoro::Task<ApiResponse> ApiClient::patch(const QString& path, const std::optional<Json>& data,
                                          const RequestOptions& options) {
    return send(ApiRequest{"PATCH", path, {}, data ? RequestBody(*data) : RequestBody(), {}, options});
}

QCoro::Task<ApiResponse> ApiClient::del(const QString& path, const std::optional<Json>& data,
                                        const QueryParams& queryParameters, const RequestOptions& options) {
    return send(
        ApiRequest{"DELETE", path, queryParameters, data ? RequestBody(*data) : RequestBody(), {}, options});
}

void ApiClient::setGuestLanguage(const QString& languageCode) {
    guestLanguage_ = languageCode == QLatin1String("fr") ? QString() : languageCode;
}

QCoro::Task<ApiResponse> ApiClient::getExternal(const QUrl& url) {
    if (!external_) {
        external_ = std::make_unique<HttpClient>(
            *transport_, TransportSettings{QUrl(), std::chrono::seconds(8), std::chrono::seconds(12),
                                           std::chrono::seconds(12), kAcceptJson});
        external_->addInterceptor(std::make_unique<LoggingInterceptor>());
    }
    RequestOptions options;
    options.responseType = ResponseType::text;
    return external_->fetch(ApiRequest{"GET", QString::fromUtf8(url.toEncoded()), {}, {}, {}, options});
}

}  // namespace tavik
