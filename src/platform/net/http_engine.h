#pragma once

// HTTP requests go through Qt Network, which lives in the module tavik_network (src/modules/network),
// loaded at the first request: the program starts without Qt Network and the libraries it brings
// (Kerberos, the proxy resolver), which the first screen does not need. Only these interfaces cross
// the module's boundary.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tavik {

// One request as Qt Network is asked to send it. What is left unset keeps Qt's default.
struct HttpCall {
    // How the body goes out.
    enum class Body {
        none,
        bytes,
        // On a device that refuses to rewind once its first byte was handed over: Qt then reports
        // a failure instead of sending the request again on a new connection.
        sendOnce,
    };

    QUrl url;
    QByteArray method = "GET";
    // Sent through the access's call for any verb, rather than its GET, HEAD or POST call.
    bool customVerb = false;
    QList<QPair<QByteArray, QByteArray>> headers;
    Body bodyKind = Body::none;
    QByteArray body;
    // True: redirects that are no less safe are followed; false: none is; unset: Qt's default.
    std::optional<bool> followRedirects;
    // HTTP/1.1 without pipelining.
    bool http1Only = false;
    // Cookies neither stored nor sent.
    bool manualCookies = false;
    // Aborted after this long without any progress.
    std::optional<int> transferTimeoutMs;
    // Never answered from a cache.
    bool alwaysNetwork = false;
};

// How a request ended, for what its users tell apart.
enum class HttpReplyError {
    none,
    // The server answered with an error status (4xx, 5xx).
    answered,
    cancelled,
    timedOut,
    badCertificate,
    // Refused, closed, unreachable, cut, or a request Qt would have had to send again.
    connection,
    other,
};

// One request on its way. The handlers run on the thread that sent it, never after `release` nor
// once its access is gone. The reply goes with its access at the latest.
class HttpReply : public QObject {
  public:
    struct Handlers {
        // Given the reply, whose answer can be read there.
        std::function<void(HttpReply& reply)> finished;
        // The connection's encryption is set up.
        std::function<void()> encrypted;
        std::function<void(qint64 sent, qint64 total)> uploadProgress;
        std::function<void()> requestSent;
        std::function<void()> metaDataChanged;
        std::function<void(qint64 received, qint64 total)> downloadProgress;
    };

    virtual bool isFinished() const = 0;
    virtual void abort() = 0;
    // The answer's status, when an answer came.
    virtual std::optional<int> statusCode() const = 0;
    virtual HttpReplyError error() const = 0;
    virtual QString errorString() const = 0;
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;
    virtual QList<QPair<QByteArray, QByteArray>> rawHeaderPairs() const = 0;
    virtual QByteArray readAll() = 0;
    // Drops the handlers, aborts the reply when it is still on its way, and deletes it once the
    // event loop is back.
    virtual void release() = 0;

  protected:
    // Deleted through `release`, or with its access.
    ~HttpReply() override = default;
};

// One client of HTTP (one Qt access manager). Deleting it aborts and deletes what is on its way;
// no handler runs after.
class HttpAccess {
  public:
    virtual ~HttpAccess() = default;
    virtual HttpReply* send(const HttpCall& call, HttpReply::Handlers handlers) = 0;
};

class HttpEngine {
  public:
    virtual ~HttpEngine() = default;
    virtual std::unique_ptr<HttpAccess> createAccess() = 0;
};

// The engine, its module loaded at the first call; null when the module cannot be loaded (which
// is logged once), with the reason in `error` when given.
HttpEngine* httpEngine(QString* error = nullptr);

// A new access, or null when the engine cannot be had (the reason in `error` when given).
std::unique_ptr<HttpAccess> createHttpAccess(QString* error = nullptr);

}  // namespace tavik
