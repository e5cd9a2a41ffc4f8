#include "local_http/http_connection.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <utility>

namespace tavik::local_http {

namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 402:
            return "Payment Required";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 412:
            return "Precondition Failed";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 422:
            return "Unprocessable Entity";
        case 423:
            return "Locked";
        case 426:
            return "Upgrade Required";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Status";
    }
}

bool bodyForbidden(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

// Reads a whole chunked body from the start of `data`. Returns the bytes it spans, 0 while it
// is incomplete, -1 when it is malformed.
qsizetype readChunked(const QByteArray& data, QByteArray* body) {
    qsizetype pos = 0;
    body->clear();
    while (true) {
        const qsizetype lineEnd = data.indexOf("\r\n", pos);
        if (lineEnd < 0) {
            return data.size() - pos > 1024 ? -1 : 0;
        }
        QByteArray sizeText = data.mid(pos, lineEnd - pos);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0) {
            sizeText.truncate(semicolon);
        }
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            return -1;
        }
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailer fields, then the empty line.
            while (true) {
                const qsizetype end = data.indexOf("\r\n", pos);
                if (end < 0) {
                    return 0;
                }
                const bool last = end == pos;
                pos = end + 2;
                if (last) {
                    return pos;
                }
            }
        }
        if (data.size() < pos + size + 2) {
            return 0;
        }
        if (data.mid(pos + size, 2) != "\r\n") {
            return -1;
        }
        body->append(data.mid(pos, size));
        pos += size + 2;
    }
}

}  // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, int id, QString prefix, RequestHandler onRequest,
                               UpgradeHandler onUpgrade, QObject* parent)
    : QObject(parent),
      socket_(socket),
      id_(id),
      prefix_(std::move(prefix)),
      onRequest_(std::move(onRequest)),
      onUpgrade_(std::move(onUpgrade)) {
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { readMore(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        state_ = State::Closed;
        deleteLater();
    });
}

// Gives the socket up to the WebSocket server; this connection is done with it.
void HttpConnection::release() {
    state_ = State::Closed;
    socket_->disconnect(this);
    socket_ = nullptr;
    deleteLater();
}

void HttpConnection::answer(const HttpAnswer& response) {
    if (state_ != State::Waiting || !socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    if (response.dropping != HttpAnswer::Drop::No) {
        if (response.dropping == HttpAnswer::Drop::MidAnswer) {
            write(response);
        }
        state_ = State::Closed;
        socket_->disconnectFromHost();
        return;
    }
    write(response);
    if (closeAfterAnswer_) {
        state_ = State::Closed;
        socket_->disconnectFromHost();
        return;
    }
    state_ = State::Head;
    if (socket_->bytesAvailable() > 0) {
        QTimer::singleShot(0, this, [this] { readMore(); });
    }
}

void HttpConnection::readMore() {
    while (state_ == State::Head || state_ == State::Body || state_ == State::ChunkedBody) {
        if (state_ == State::Head && !readHead()) {
            return;
        }
        if (state_ == State::Body) {
            const QByteArray chunk = socket_->read(remaining_);
            if (chunk.isEmpty()) {
                return;
            }
            request_.body.append(chunk);
            remaining_ -= chunk.size();
            if (remaining_ == 0) {
                finish();
            }
        } else if (state_ == State::ChunkedBody) {
            // Peeked, not read: the bytes after the body belong to the next request.
            const QByteArray data = socket_->peek(socket_->bytesAvailable());
            const qsizetype used = readChunked(data, &request_.body);
            if (used == 0) {
                return;
            }
            if (used < 0) {
                fail(400, "malformed chunked body");
                return;
            }
            socket_->read(used);
            finish();
        }
    }
}

// Parses the head once it is complete. The head is peeked first so that a WebSocket
// upgrade can be handed over with the handshake still unread in the socket.
bool HttpConnection::readHead() {
    const QByteArray data = socket_->peek(socket_->bytesAvailable());
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0) {
        if (data.size() > kMaxHeadBytes) {
            fail(431, "request head too large");
        }
        return false;
    }
    request_ = HttpRequest{};
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        fail(400, "malformed request line");
        return false;
    }
    request_.method = requestLine[0].toUpper();
    method_ = request_.method;
    request_.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(400, "malformed header line");
            return false;
        }
        request_.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QUrl url(QString::fromUtf8(request_.target), QUrl::StrictMode);
    request_.path = url.path(QUrl::FullyDecoded);
    request_.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    const QString& prefix = prefix_;
    if (request_.path == prefix || request_.path.startsWith(prefix + u'/')) {
        request_.apiPath = request_.path.mid(prefix.size());
    } else {
        request_.apiPath = request_.path;
    }

    if (request_.method == "GET" && headerHasToken(request_.headers, "Upgrade", "websocket")) {
        // The handshake stays unread: the WebSocket server reads it from the socket.
        state_ = State::Waiting;
        closeAfterAnswer_ = true;
        request_.webSocketUpgrade = true;
        onUpgrade_(this, socket_, std::exchange(request_, HttpRequest{}));
        return false;
    }

    const bool http10 = requestLine[2] == "HTTP/1.0";
    closeAfterAnswer_ = headerHasToken(request_.headers, "Connection", "close") ||
                        (http10 && !headerHasToken(request_.headers, "Connection", "keep-alive"));
    socket_->read(end + 4);

    if (headerHasToken(request_.headers, "Expect", "100-continue")) {
        socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (headerHasToken(request_.headers, "Transfer-Encoding", "chunked")) {
        state_ = State::ChunkedBody;
        return true;
    }
    bool ok = true;
    const QByteArray length = request_.header("Content-Length");
    remaining_ = length.isEmpty() ? 0 : length.toLongLong(&ok);
    if (!ok || remaining_ < 0) {
        fail(400, "malformed Content-Length");
        return false;
    }
    if (remaining_ > 0) {
        state_ = State::Body;
    } else {
        finish();
    }
    return true;
}

void HttpConnection::finish() {
    state_ = State::Waiting;
    onRequest_(this, std::exchange(request_, HttpRequest{}));
}

void HttpConnection::write(const HttpAnswer& response) {
    const bool headOnly = method_ == "HEAD" || bodyForbidden(response.status);
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        if (!sameHeaderName(name, "Content-Length") && !sameHeaderName(name, "Connection") &&
            !sameHeaderName(name, "Transfer-Encoding")) {
            out += name + ": " + value + "\r\n";
        }
    }
    // Cut mid-answer: the head announces more than half of the body that gets sent.
    const bool cut = response.dropping == HttpAnswer::Drop::MidAnswer;
    const QByteArray body = cut ? response.body.left(response.body.size() / 2) : response.body;
    if (!bodyForbidden(response.status)) {
        out += "Content-Length: " + QByteArray::number(response.body.size() + (cut ? 1 : 0)) + "\r\n";
    }
    out += closeAfterAnswer_ ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!headOnly) {
        out += body;
    }
    socket_->write(out);
}

void HttpConnection::fail(int status, const char* why) {
    qWarning("local server: %s", why);
    state_ = State::Waiting;
    closeAfterAnswer_ = true;
    answer(HttpAnswer{status, QByteArray(why), {{"Content-Type", "text/plain; charset=utf-8"}}});
}

}  // namespace tavik::local_http
