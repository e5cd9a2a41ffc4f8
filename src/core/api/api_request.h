#pragma once

// One request as it travels through the HTTP client and its interceptors.
//
//   RequestOptions options;
//   options.responseType = ResponseType::bytes;               // a PDF, CSV or ZIP download
//   options = RequestOptions::longTransfer();                 // 600 s to send and to receive
//   options.retry = RetryPolicy::always;                      // the caller vouches for a repeat
//   options.cancelToken = token;                              // cancel when the page goes away
//   co_await api.post(Endpoints::..., MultipartForm{{MultipartPart::file("file", bytes, name)}});

#include "core/api/cancel_token.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <optional>
#include <variant>

namespace tavik {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Query parameters in the order they are sent. A null QVariant sends the bare key; booleans are
// "true"/"false"; numbers are written in full. Keys and values are percent-encoded by the client.
using QueryParams = QList<QPair<QString, QVariant>>;

// How the answer's body is handed back.
enum class ResponseType {
    json,   // decoded into ApiResponse::data (null for an empty body)
    text,   // ApiResponse::text()
    bytes,  // ApiResponse::body, untouched (downloads)
};

// Whether the retry step may send the request again after a transient failure.
enum class RetryPolicy {
    // GET, HEAD and OPTIONS, and any request carrying an idempotency key (an "idempotency_key"
    // in its JSON body or an "Idempotency-Key" header). Every other request is sent at most once.
    whenSafe,
    // The caller vouches that a repeat does no harm.
    always,
    never,
};

// One part of a multipart/form-data body.
struct MultipartPart {
    QString name;
    QByteArray body;
    // Set for a file part.
    std::optional<QString> fileName;
    // "image/png"...; none sends no Content-Type for the part.
    std::optional<QByteArray> contentType;

    static MultipartPart file(const QString& name, QByteArray bytes, const QString& fileName,
                              std::optional<QByteArray> contentType = std::nullopt);
    static MultipartPart field(const QString& name, const QString& value);
};

// A multipart/form-data body. It is kept as its parts and encoded anew (with a new boundary)
// each time the request is sent, so a retried or replayed upload carries the whole form again.
struct MultipartForm {
    QList<MultipartPart> parts;

    // The encoded body for `boundary`.
    QByteArray encode(const QByteArray& boundary) const;
    // A fresh random boundary.
    static QByteArray newBoundary();
};

// No body, a JSON value, or a multipart form.
using RequestBody = std::variant<std::monostate, Json, MultipartForm>;

// The keys of the markers carried in a request's extra values; they travel with it when it is
// sent again.
namespace request_extra {
// Set on the replay after a customer token renewal.
inline constexpr char kCustomerAuthReplay[] = "__customerAuthReplay";
// Set on the replay after a staff token renewal.
inline constexpr char kAuthReplay[] = "__authReplay";
// The session generation the request was sent in (AuthTokenProvider::sessionGeneration).
inline constexpr char kSessionGeneration[] = "__sessionGeneration";
// Retries already made (absent means 0). A caller that puts 2 or more there is never retried.
inline constexpr char kRetryAttempts[] = "__retryAttempts";
}  // namespace request_extra

// 600 s, for the generation, verification and download of archives and the accounting pack.
inline constexpr std::chrono::milliseconds kLongTransferTimeout{600'000};

struct RequestOptions {
    ResponseType responseType = ResponseType::json;
    // None keeps the client's own time-outs.
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    RetryPolicy retry = RetryPolicy::whenSafe;
    // Extra headers of this request.
    HttpHeaders headers;
    // Values that travel with the request through the interceptors (see request_extra).
    QVariantMap extra;
    std::optional<CancelToken> cancelToken;

    // Send and receive time-outs of 600 s.
    static RequestOptions longTransfer();
};

struct ApiRequest {
    QByteArray method;  // upper case
    // Relative to the client's base address ("/caisse/sessions/ab%2Fc"), with its identifiers
    // already percent-encoded by Endpoints; or an absolute http(s) address for the external client.
    QString path;
    QueryParams query;
    RequestBody body;
    HttpHeaders headers;
    RequestOptions options;

    // First value of a header (case-insensitive), or an empty array.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // Replaces every header of that name.
    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(QByteArrayView name);

    QVariant extra(const char* key) const { return options.extra.value(QString::fromLatin1(key)); }
    void setExtra(const char* key, const QVariant& value) {
        options.extra.insert(QString::fromLatin1(key), value);
    }

    // "idempotency_key" (a non-empty text) at the top of the JSON body, or an "Idempotency-Key" header.
    bool carriesIdempotencyKey() const;
    // Whether a second sending can do no harm: a safe method, an idempotency key, or
    // RetryPolicy::always. Any other request leaves the client at most once.
    bool isSafeToRepeat() const;
    // Whether the retry step may send it again (also false for RetryPolicy::never).
    bool mayRetry() const;
    bool hasBody() const { return !std::holds_alternative<std::monostate>(body); }
};

}  // namespace tavik
