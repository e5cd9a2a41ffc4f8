// The network module's HTTP side: Qt Network's access manager carries every request. The program
// loads it at its first request (platform/net/http_engine.h).

#include "modules/network/run_handler.h"
#include "platform/net/http_engine.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace tavik {
namespace {

// The upload device of a request that must not be sent twice. Qt rewinds the upload device
// before it sends a request again on a new connection; refusing to rewind makes it report the
// request as failed (ContentReSendError) instead. Rewinding stays allowed until the first byte of
// the body has been handed to Qt (until then nothing of it can have reached the server). An
// empty body is never asked for, so nothing marks its sending: it never rewinds (Qt does not
// rewind before the first sending).
class SendOnceDevice final : public QIODevice {
  public:
    explicit SendOnceDevice(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return data_.size(); }
    bool reset() override { return mayRewind() && QIODevice::reset(); }
    bool seek(qint64 position) override {
        if (position < pos() && !mayRewind()) {
            return false;
        }
        return QIODevice::seek(position);
    }

  protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min<qint64>(max, data_.size() - pos());
        if (n <= 0) {
            return 0;
        }
        std::memcpy(out, data_.constData() + pos(), static_cast<std::size_t>(n));
        handedOut_ = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    bool mayRewind() const { return !data_.isEmpty() && !handedOut_; }

    QByteArray data_;
    bool handedOut_ = false;
};

HttpReplyError errorOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::NoError:
            return HttpReplyError::none;
        case QNetworkReply::OperationCanceledError:
            return HttpReplyError::cancelled;
        case QNetworkReply::TimeoutError:
            return HttpReplyError::timedOut;
        case QNetworkReply::SslHandshakeFailedError:
            return HttpReplyError::badCertificate;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ContentReSendError:
        case QNetworkReply::ProtocolFailure:
            return HttpReplyError::connection;
        case QNetworkReply::ProtocolInvalidOperationError:
            return HttpReplyError::answered;  // 400 Bad Request
        default:
            break;
    }
    const int code = static_cast<int>(error);
    // The content errors (201-299, a 403, 404, 409...) and the server's (401-499, a 500...).
    if ((code >= 201 && code <= 299) || (code >= 401 && code <= 499)) {
        return HttpReplyError::answered;
    }
    return HttpReplyError::other;
}

class QtHttpReply final : public HttpReply {
  public:
    // A child of `reply`: it goes with it, at the latest with its manager.
    QtHttpReply(QNetworkReply* reply, Handlers handlers) : reply_(reply), handlers_(std::move(handlers)) {
        setParent(reply);
        QObject::connect(reply, &QNetworkReply::finished, this,
                         [this] { runHandler(handlers_.finished, *this); });
#if QT_CONFIG(ssl)
        QObject::connect(reply, &QNetworkReply::encrypted, this, [this] { runHandler(handlers_.encrypted); });
#endif
        QObject::connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            runHandler(handlers_.uploadProgress, sent, total);
        });
        QObject::connect(reply, &QNetworkReply::requestSent, this,
                         [this] { runHandler(handlers_.requestSent); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, this,
                         [this] { runHandler(handlers_.metaDataChanged); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, this,
                         [this](qint64 received, qint64 total) {
                             runHandler(handlers_.downloadProgress, received, total);
                         });
    }

    bool isFinished() const override {
        return reply_->isFinished();
    }
    void abort() override {
        reply_->abort();
    }
    std::optional<int> statusCode() const override {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt;
    }
    HttpReplyError error() const override {
        return errorOf(reply_->error());
    }
    QString errorString() const override {
        return reply_->errorString();
    }
    QByteArray rawHeader(const QByteArray& name) const override {
        return reply_->rawHeader(name);
    }
    QList<QPair<QByteArray, QByteArray>> rawHeaderPairs() const override {
        return reply_->rawHeaderPairs();
    }
    QByteArray readAll() override {
        return reply_->readAll();
    }

    void release() override {
        handlers_ = {};
        reply_->disconnect(this);
        if (!reply_->isFinished()) {
            reply_->abort();
        }
        // This goes with the reply, its child.
        reply_->deleteLater();
    }

  private:
    QNetworkReply* reply_;
    Handlers handlers_;
};

class QtHttpAccess final : public HttpAccess {
  public:
    ~QtHttpAccess() override {
        // No handler runs once the access is gone: the replies' signals go first, then the
        // manager, which aborts and deletes them.
        for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) {
            reply->disconnect();
        }
    }

    HttpReply* send(const HttpCall& call, HttpReply::Handlers handlers) override {
        QNetworkRequest request(call.url);
        for (const auto& [name, value] : call.headers) {
            request.setRawHeader(name, value);
        }
        if (call.followRedirects) {
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 *call.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                       : QNetworkRequest::ManualRedirectPolicy);
        }
        if (call.http1Only) {
            // HTTP/2 and pipelining let Qt requeue a request on its own when a connection goes
            // away (a GOAWAY, pipelined requests behind a closed one).
            request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
            request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
        }
        if (call.manualCookies) {
            request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        }
        if (call.transferTimeoutMs) {
            request.setTransferTimeout(*call.transferTimeoutMs);
        }
        if (call.alwaysNetwork) {
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        }
        QNetworkReply* reply = nullptr;
        if (call.bodyKind == HttpCall::Body::sendOnce) {
            auto* device = new SendOnceDevice(call.body);
            reply = manager_.sendCustomRequest(request, call.method, device);
            device->setParent(reply);
        } else if (call.customVerb) {
            reply = call.bodyKind == HttpCall::Body::bytes
                        ? manager_.sendCustomRequest(request, call.method, call.body)
                        : manager_.sendCustomRequest(request, call.method);
        } else if (call.method == "HEAD") {
            reply = manager_.head(request);
        } else if (call.method == "POST") {
            reply = manager_.post(request, call.body);
        } else {
            reply = manager_.get(request);
        }
        return new QtHttpReply(reply, std::move(handlers));
    }

  private:
    QNetworkAccessManager manager_;
};

class QtHttpEngine final : public HttpEngine {
  public:
    std::unique_ptr<HttpAccess> createAccess() override { return std::make_unique<QtHttpAccess>(); }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikHttpEngine() {
    static tavik::QtHttpEngine engine;
    return static_cast<tavik::HttpEngine*>(&engine);
}
