#pragma once

// The one REST client. Every API class sends its requests through it, so every request gets the
// same base address, headers, time-outs and interceptors, and every failure arrives as one
// AppException kind (never as the HTTP client's own failure):
//
//   const ApiResponse answer = co_await client.get(Endpoints::restoById(restoId));
//   return RestoModel::fromJson(answer.data);
//
//   co_await client.post(QStringLiteral("/paiements/"), Json::object({..., {"idempotency_key", key}}));
//   co_await client.del(QStringLiteral("/permissions/users"), std::nullopt, {{"id_user", id}});
//
// Paths are relative to the base address; build those holding an identifier with Endpoints.
// The chain, in order: logging, customer authorisation, staff authorisation, retry, error mapping.

#include "core/api/api_config.h"
#include "core/api/api_request.h"
#include "core/api/api_response.h"
#include "core/api/http_client.h"
#include "core/api/http_transport.h"
#include "core/api/token_providers.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {

class Clock;
class RetryInterceptor;

// It lives as long as the provider container; its requests still under way end when the
// container goes, and when the client does (abandonRequests).
class ApiClient {
  public:
    // `customer` may be null (then customer paths carry no token and are never renewed).
    ApiClient(ApiConfig config, std::shared_ptr<CustomerTokenProvider> customer,
              std::shared_ptr<AuthTokenProvider> staff, std::shared_ptr<Clock> clock);
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    // Arguments are copied before anything is awaited: temporaries are fine, and the task may be
    // awaited later.
    QCoro::Task<ApiResponse> get(const QString& path, const QueryParams& queryParameters = {},
                                 const RequestOptions& options = {});
    QCoro::Task<ApiResponse> post(const QString& path, const RequestBody& data = {},
                                  const RequestOptions& options = {},
                                  const QueryParams& queryParameters = {});
    QCoro::Task<ApiResponse> put(const QString& path, const RequestBody& data,
                                 const RequestOptions& options = {});
    QCoro::Task<ApiResponse> patch(const QString& path, const std::optional<Json>& data = std::nullopt,
                                   const RequestOptions& options = {});
    // DELETE, with an optional JSON body.
    QCoro::Task<ApiResponse> del(const QString& path, const std::optional<Json>& data = std::nullopt,
                                 const QueryParams& queryParameters = {}, const RequestOptions& options = {});
    // Any request; `request.options` apply as given (its headers join the request's).
    QCoro::Task<ApiResponse> send(const ApiRequest& request);

    // GET of an absolute address outside the back end (the update manifest): no authorisation,
    // no retry, no error mapping; connect 8 s, receive 12 s; the body comes back as text.
    // Throws HttpError (an error status included).
    QCoro::Task<ApiResponse> getExternal(const QUrl& url);

    // The language the guests' pages read in: every request then carries it as "lang" (unless it
    // names one itself), so that the server names the menu's dishes in it wherever an answer
    // names them (a cart, a bill, a ticket). Empty or "fr": none, French being the server's own.
    void setGuestLanguage(const QString& languageCode);
    const QString& guestLanguage() const { return guestLanguage_; }

    // Ends every request still under way, so that its callers unwind through the failure they
    // handle rather than stay suspended for ever: one waiting to be sent again fails with the
    // failure it met, as once its retries are spent; one on the network fails as a lost
    // connection (its outcome unknown). Any request afterwards fails so at once. The
    // application's container calls it as it goes, while all its callers may reach still stands.
    void abandonRequests();

    const ApiConfig& config() const { return config_; }
    // The main client and its chain, e.g. to observe its exchanges.
    HttpClient& httpClient() { return *main_; }

  private:
    ApiConfig config_;
    std::shared_ptr<CustomerTokenProvider> customer_;
    std::shared_ptr<AuthTokenProvider> staff_;
    std::unique_ptr<HttpTransport> transport_;
    std::unique_ptr<HttpClient> main_;
    std::unique_ptr<HttpClient> external_;
    RetryInterceptor* retry_ = nullptr;
    QString guestLanguage_;
};

}  // namespace tavik
