/*
 * Drives one HTTP/1.1 connection as a state machine over a socket. Incoming bytes wake readMore(),
 * which steps through head and body according to state_ until finish() hands the request to its
 * handler and the state becomes Waiting. Nothing more is read until answer() writes the response
 * and either returns to the head state or closes. Timers follow the phase through arm(), and
 * fail() turns a broken, oversized or late request into a last answer before closing. Handlers may
 * answer or release the connection from inside their own call, so state is set before they run and
 * deletion is deferred to the event loop.
 */
#include "local_http/http_connection.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <cctype>
#include <utility>

namespace tavik::local_http {

namespace {

// Bounds a request's head, and also the sum of all trailer lines after a chunked body.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// A chunk's size line, with its extensions, and one trailer field.
constexpr qsizetype kMaxChunkLineBytes = 1024;

// An unlisted status still gets a word, so the status line keeps its usual three parts.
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
        case 421:
            return "Misdirected Request";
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

// For these statuses HTTP ends the message at the head; on a kept connection the peer would take a
// body for the start of the next answer.
bool bodyForbidden(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

}  // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, int id, QString prefix, RequestHandler onRequest,
                               UpgradeHandler onUpgrade, const HttpLimits& limits, QObject* parent)
    : QObject(parent),
      socket_(socket),
      id_(id),
      prefix_(std::move(prefix)),
      onRequest_(std::move(onRequest)),
      onUpgrade_(std::move(onUpgrade)),
      limits_(limits),
      lastActivity_(QDateTime::currentMSecsSinceEpoch()) {
    // As a child, the socket is destroyed together with this connection.
    socket_->setParent(this);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { timedOut(); });
    bodyTimer_.setSingleShot(true);
    // A non-zero bodySince_ means a body is still being read; otherwise the deadline has nothing
    // left to end.
    connect(&bodyTimer_, &QTimer::timeout, this, [this] {
        if (bodySince_ != 0 && state_ != State::Closed && socket_) {
            fail(408, "request body not received in time");
        }
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { readMore(); });
    // The signal can arrive while one of this object's own methods is running, so the object is
    // deleted later, from the event loop.
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        state_ = State::Closed;
        timer_.stop();
        deleteLater();
    });
    arm(Timing::Idle);
}

// Gives the socket up to the WebSocket server; this connection is done with it.
void HttpConnection::release() {
    // The signals are cut before the pointer is cleared, so that later data or a disconnect no
    // longer reaches this object. It may be called from inside onUpgrade_, with readHead() still
    // on the stack, which is why deletion is deferred.
    state_ = State::Closed;
    timer_.stop();
    socket_->disconnect(this);
    socket_ = nullptr;
    deleteLater();
}

// Needs the parsed headers of the current request. A body that is not multipart gets the smaller
// of the two limits: with 50 for uploads and 10 for the rest it may have 10, and lowering the
// first to 5 brings both down to 5.
qint64 HttpConnection::bodyCap() const {
    const bool upload =
        headerValue(request_.headers, "Content-Type").trimmed().toLower().startsWith("multipart/");
    return upload ? limits_.maxBodyBytes : std::min(limits_.maxBodyBytes, limits_.maxNonUploadBodyBytes);
}

// A head that has arrived only in part still counts as between requests.
bool HttpConnection::betweenRequests() const {
    return state_ == State::Head && socket_ != nullptr;
}

// Does nothing unless a body is being read, so a request already with its handler is never given
// up here.
void HttpConnection::evict() {
    if (bodySince_ != 0 && state_ != State::Closed && socket_) {
        fail(503, "connection given up for a new one");
    }
}

void HttpConnection::close() {
    if (state_ == State::Closed || !socket_) {
        return;
    }
    state_ = State::Closed;
    timer_.stop();
    // Qt sends what is still waiting to be written before it closes the socket.
    socket_->disconnectFromHost();
}

// Accepts one answer per request: afterwards the state is Head or Closed, so a second call has no
// effect. An answer marked as dropped ends the connection, and only MidAnswer sends anything
// first.
void HttpConnection::answer(const HttpAnswer& response) {
    if (state_ != State::Waiting || !socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    lastActivity_ = QDateTime::currentMSecsSinceEpoch();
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
    // Bytes of a pipelined request may already be in the buffer, and readyRead does not fire again
    // for them, so a read is scheduled. It goes through the event loop because a handler that
    // answers at once is itself running inside readMore().
    if (socket_->bytesAvailable() > 0) {
        arm(Timing::Head);
        QTimer::singleShot(0, this, [this] { readMore(); });
    } else {
        arm(Timing::Idle);
    }
}

// Moves both timers to a new phase. Body restarts timer_ at each call but starts bodyTimer_ only
// once, so a peer that sends a byte just before each silence limit is still cut off at
// bodyTimeout. Any other phase ends the body's deadline. Arming Idle or Head again changes
// nothing.
void HttpConnection::arm(Timing timing) {
    // The whole body's deadline runs from its first moment to its end, whatever comes between.
    if (timing == Timing::Body && bodySince_ == 0) {
        bodySince_ = QDateTime::currentMSecsSinceEpoch();
        bodyTimer_.start(limits_.bodyTimeout);
    } else if (timing != Timing::Body) {
        bodySince_ = 0;
        bodyTimer_.stop();
    }
    if (timing == Timing::None) {
        timer_.stop();
    } else if (timing != timing_ || timing == Timing::Body) {
        // The head's deadline runs from its first byte; a body's silence restarts at every byte.
        timer_.start(timing == Timing::Head ? limits_.headTimeout : limits_.idleTimeout);
    }
    timing_ = timing;
}

void HttpConnection::timedOut() {
    if (state_ == State::Closed || !socket_) {
        return;
    }
    // No request has begun, so there is nothing to answer with 408 and the connection just ends.
    if (timing_ == Timing::Idle) {
        close();
        return;
    }
    if (timing_ == Timing::Head || timing_ == Timing::Body) {
        fail(408, timing_ == Timing::Head ? "request head not received in time" : "request body stalled");
    }
}

// Each pass does one step for the current state and stops when that step needs more bytes. While a
// request waits for its answer, later bytes stay in the socket, which keeps pipelined requests in
// order. The pointer is tested at each pass, since a handler may have called release().
void HttpConnection::readMore() {
    if (!socket_) {
        return;
    }
    lastActivity_ = QDateTime::currentMSecsSinceEpoch();
    while (socket_ && socket_->bytesAvailable() > 0) {
        switch (state_) {
            case State::Head:
                arm(Timing::Head);
                if (!readHead()) {
                    return;
                }
                break;
            case State::Body: {
                // Reads no further than the body's end: with 10 bytes remaining and 14 available,
                // the last 4 stay for the next request.
                const QByteArray chunk = socket_->read(remaining_);
                scanned_ += chunk.size();
                request_.body.append(chunk);
                remaining_ -= chunk.size();
                // After finish() the body timing must not be armed again, or its deadline would
                // run while the handler works.
                if (remaining_ == 0) {
                    finish();
                } else {
                    arm(Timing::Body);
                }
                break;
            }
            case State::ChunkSize:
            case State::ChunkDataEnd:
            case State::Trailer:
            case State::ChunkData:
                if (!readChunked()) {
                    return;
                }
                break;
            case State::Waiting:
            case State::Closed:
                return;
        }
    }
}

// Takes the next line of a chunked body ("\r\n" cut off), looking at no more than the line and
// its end; nothing while it is incomplete, and a 400 when it outgrows a size line.
std::optional<QByteArray> HttpConnection::takeLine() {
    // Size lines are usually short, so 64 bytes are tried before the full limit. For "1a\r\n" the
    // end is found at 2, four bytes are consumed and "1a" is returned.
    for (const qsizetype window : {qsizetype(64), kMaxChunkLineBytes + 2}) {
        const QByteArray peeked = socket_->peek(std::min(socket_->bytesAvailable(), qint64(window)));
        const qsizetype end = peeked.indexOf("\r\n");
        if (end >= 0) {
            scanned_ += end + 2;
            socket_->skip(end + 2);
            return peeked.left(end);
        }
        // Fewer bytes than the window means that all there is has been seen, so the line may still
        // be completed.
        if (peeked.size() < window) {
            scanned_ += peeked.size();
            return std::nullopt;
        }
    }
    scanned_ += kMaxChunkLineBytes + 2;
    fail(400, "chunk line too long");
    return std::nullopt;
}

// One step of a chunked body, reading each byte once: false while more bytes are needed or once
// the request failed.
bool HttpConnection::readChunked() {
    arm(Timing::Body);
    switch (state_) {
        case State::ChunkSize: {
            const std::optional<QByteArray> line = takeLine();
            if (!line) {
                return false;
            }
            QByteArray sizeText = *line;
            // What follows a semicolon is a chunk extension and is ignored: "1A;name=x" leaves
            // "1A", a chunk of 26 bytes.
            if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0) {
                sizeText.truncate(semicolon);
            }
            sizeText = sizeText.trimmed();
            // Hexadecimal digits only (no sign, no "0x"), few enough for 64 bits.
            bool ok = !sizeText.isEmpty() && sizeText.size() <= 15 &&
                      std::all_of(sizeText.cbegin(), sizeText.cend(),
                                  [](char c) { return std::isxdigit(uchar(c)); });
            const qint64 size = ok ? sizeText.toLongLong(&ok, 16) : -1;
            if (!ok || size < 0) {
                fail(400, "malformed chunk size");
                return false;
            }
            // Compares with the room left, before any of the chunk is read: with a cap of 100 and
            // 90 bytes held, a chunk of 11 is refused. Subtracting also avoids the overflow that
            // adding a huge size could cause.
            if (size > bodyCap() - request_.body.size()) {
                fail(413, "request body too large");
                return false;
            }
            remaining_ = size;
            // A chunk of size zero ends the data; only trailer lines follow.
            state_ = size == 0 ? State::Trailer : State::ChunkData;
            return true;
        }
        case State::ChunkData: {
            const QByteArray data = socket_->read(remaining_);
            scanned_ += data.size();
            request_.body.append(data);
            remaining_ -= data.size();
            if (remaining_ == 0) {
                state_ = State::ChunkDataEnd;
            }
            return !data.isEmpty();
        }
        case State::ChunkDataEnd: {
            // The two bytes are taken together, so a lone "\r" stays in the socket until its "\n"
            // comes.
            if (socket_->bytesAvailable() < 2) {
                return false;
            }
            const QByteArray end = socket_->read(2);
            scanned_ += 2;
            if (end != "\r\n") {
                fail(400, "malformed chunked body");
                return false;
            }
            state_ = State::ChunkSize;
            return true;
        }
        case State::Trailer: {
            // Trailer fields, ignored, then the empty line.
            const std::optional<QByteArray> line = takeLine();
            if (!line) {
                return false;
            }
            // Counts the line end too, so that even a long run of tiny trailer lines reaches the
            // limit.
            trailerBytes_ += line->size() + 2;
            if (trailerBytes_ > kMaxHeadBytes) {
                fail(431, "request trailer too large");
                return false;
            }
            if (line->isEmpty()) {
                finish();
            }
            return true;
        }
        default:
            return false;
    }
}

// Parses the head once it is complete. The head is peeked first so that a WebSocket
// upgrade can be handed over with the handshake still unread in the socket.
bool HttpConnection::readHead() {
    // The four extra bytes let a head of exactly the largest size be seen together with the blank
    // line that ends it.
    const QByteArray data = socket_->peek(std::min(socket_->bytesAvailable(), qint64(kMaxHeadBytes + 4)));
    // Only what came since the last look is searched (with the three bytes before it).
    const qsizetype end = data.indexOf("\r\n\r\n", std::max<qsizetype>(0, headSearched_ - 3));
    scanned_ += (end < 0 ? data.size() : end + 4) - std::max<qsizetype>(0, headSearched_ - 3);
    if (end < 0) {
        // If 100 bytes held no end, the next search starts at 97, because "\r\n\r" may already be
        // there with only the last "\n" to come.
        headSearched_ = data.size();
        if (data.size() > kMaxHeadBytes) {
            fail(431, "request head too large");
        }
        return false;
    }
    headSearched_ = 0;
    request_ = HttpRequest{};
    request_.peerAddress = socket_->peerAddress().toString();
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        fail(400, "malformed request line");
        return false;
    }
    request_.method = requestLine[0].toUpper();
    // Kept apart from request_, which is moved out to the handler, because write() must still know
    // whether this was a HEAD.
    method_ = request_.method;
    request_.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Refuses a line without a colon as well as one with an empty name.
        if (colon <= 0) {
            fail(400, "malformed header line");
            return false;
        }
        request_.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // The path is fully decoded, but the query stays encoded until it is split, so that "%26"
    // inside a value is not taken for a separator.
    const QUrl url(QString::fromUtf8(request_.target), QUrl::StrictMode);
    request_.path = url.path(QUrl::FullyDecoded);
    request_.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    const QString& prefix = prefix_;
    // With the prefix "/api", "/api/x" gives "/x" and "/api" gives an empty apiPath, while
    // "/apiary" is kept whole.
    if (request_.path == prefix || request_.path.startsWith(prefix + u'/')) {
        request_.apiPath = request_.path.mid(prefix.size());
    } else {
        request_.apiPath = request_.path;
    }

    // How long the body is: one Content-Length of digits, or chunks, never both (a peer reading
    // the other one would see a second request inside the body).
    int lengthHeaders = 0;
    int encodingHeaders = 0;
    // Counted by hand, since the single value from header() does not tell how often a field was
    // sent.
    for (const auto& [name, value] : std::as_const(request_.headers)) {
        lengthHeaders += sameHeaderName(name, "Content-Length") ? 1 : 0;
        encodingHeaders += sameHeaderName(name, "Transfer-Encoding") ? 1 : 0;
    }
    const bool transferEncoded = encodingHeaders > 0;
    const QByteArray length = request_.header("Content-Length");
    // Eighteen digits always fit in 64 bits, so the conversion further down cannot overflow; a
    // sign or a space is refused.
    const bool lengthIsDigits =
        !length.isEmpty() && length.size() <= 18 &&
        std::all_of(length.cbegin(), length.cend(), [](char c) { return c >= '0' && c <= '9'; });
    if (lengthHeaders > 1 || (lengthHeaders == 1 && !lengthIsDigits)) {
        fail(400, "malformed Content-Length");
        return false;
    }
    if (transferEncoded && lengthHeaders > 0) {
        fail(400, "Content-Length with Transfer-Encoding");
        return false;
    }
    if (encodingHeaders > 1 ||
        (transferEncoded && !sameHeaderName(request_.header("Transfer-Encoding").trimmed(), "chunked"))) {
        fail(400, "unsupported Transfer-Encoding");
        return false;
    }

    // Must come before the head is skipped. Waiting lets the handler refuse the upgrade through
    // answer(), and the connection then has to close, because the unread handshake would otherwise
    // be parsed as a new request. After the call this object may have given up its socket, so
    // reading stops.
    if (request_.method == "GET" && headerHasToken(request_.headers, "Upgrade", "websocket")) {
        // The handshake stays unread: the WebSocket server reads it from the socket.
        state_ = State::Waiting;
        arm(Timing::None);
        closeAfterAnswer_ = true;
        request_.webSocketUpgrade = true;
        onUpgrade_(this, socket_, std::exchange(request_, HttpRequest{}));
        return false;
    }

    const bool http10 = requestLine[2] == "HTTP/1.0";
    // HTTP/1.1 keeps the connection unless told to close; HTTP/1.0 closes it unless told to keep
    // it.
    closeAfterAnswer_ = headerHasToken(request_.headers, "Connection", "close") ||
                        (http10 && !headerHasToken(request_.headers, "Connection", "keep-alive"));
    socket_->skip(end + 4);

    remaining_ = lengthHeaders == 1 ? length.toLongLong() : 0;
    if (remaining_ > bodyCap()) {
        // Refused before a byte of it is read, and before any "100 Continue" invites it.
        fail(413, "request body too large");
        return false;
    }
    // Such a client holds its body back until it gets this interim line.
    if (headerHasToken(request_.headers, "Expect", "100-continue")) {
        socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    trailerBytes_ = 0;
    if (transferEncoded) {
        state_ = State::ChunkSize;
        arm(Timing::Body);
        return true;
    }
    if (remaining_ > 0) {
        state_ = State::Body;
        // Starts the body's deadline at the end of the head, even if no byte of the body has come
        // yet.
        arm(Timing::Body);
    } else {
        finish();
    }
    return true;
}

// State and timers change first because the handler may call answer() before it returns, and
// answer() only accepts Waiting. No deadline runs while the handler works.
void HttpConnection::finish() {
    state_ = State::Waiting;
    arm(Timing::None);
    onRequest_(this, std::exchange(request_, HttpRequest{}));
}

void HttpConnection::write(const HttpAnswer& response) {
    const bool headOnly = method_ == "HEAD" || bodyForbidden(response.status);
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    // The framing headers are worked out here, so the handler's own are dropped rather than sent
    // twice with values that might disagree.
    for (const auto& [name, value] : response.headers) {
        if (!sameHeaderName(name, "Content-Length") && !sameHeaderName(name, "Connection") &&
            !sameHeaderName(name, "Transfer-Encoding")) {
            out += name + ": " + value + "\r\n";
        }
    }
    // Cut mid-answer: the head announces more than half of the body that gets sent.
    const bool cut = response.dropping == HttpAnswer::Drop::MidAnswer;
    // A body of 101 bytes is sent as 50 and announced as 102. The extra one makes even an empty
    // body look cut short.
    const QByteArray body = cut ? response.body.left(response.body.size() / 2) : response.body;
    if (!bodyForbidden(response.status)) {
        out += "Content-Length: " + QByteArray::number(response.body.size() + (cut ? 1 : 0)) + "\r\n";
    }
    out += closeAfterAnswer_ ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    // A HEAD answer still announces the length that a GET would have had.
    if (!headOnly) {
        out += body;
    }
    socket_->write(out);
}

// Sets Waiting from whatever state the request was in, since answer() ignores any other. The
// connection closes because the rest of a failed request cannot be told from the start of the
// next. `why` goes to the peer as well as to the log.
void HttpConnection::fail(int status, const char* why) {
    qWarning("local server: %s", why);
    state_ = State::Waiting;
    arm(Timing::None);
    closeAfterAnswer_ = true;
    answer(HttpAnswer{status, QByteArray(why), {{"Content-Type", "text/plain; charset=utf-8"}}});
}

}  // namespace tavik::local_http
