#include "stand_in_backend.h"

#include "async_test.h"
#include "stand_in_web_socket.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtDebug>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tavik::test {

namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;

bool sameName(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray headerValue(const HeaderList& headers, QByteArrayView name) {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return {};
}

bool hasHeaderNamed(const HeaderList& headers, QByteArrayView name) {
    for (const auto& header : headers) {
        if (sameName(header.first, name)) {
            return true;
        }
    }
    return false;
}

bool headerHasToken(const HeaderList& headers, QByteArrayView name, QByteArrayView token) {
    for (const auto& [key, value] : headers) {
        if (!sameName(key, name)) {
            continue;
        }
        for (const QByteArray& part : value.split(',')) {
            if (sameName(part.trimmed(), token)) {
                return true;
            }
        }
    }
    return false;
}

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

bool pathMatches(const QString& pattern, const QString& path) {
    if (!pattern.contains(u'*')) {
        return pattern == path;
    }
    const QStringList want = pattern.split(u'/');
    const QStringList have = path.split(u'/');
    if (want.size() != have.size()) {
        return false;
    }
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i] != u"*" && want[i] != have[i]) {
            return false;
        }
    }
    return true;
}

QString normalisedPrefix(QString prefix) {
    if (!prefix.isEmpty() && !prefix.startsWith(u'/')) {
        prefix.prepend(u'/');
    }
    while (prefix.endsWith(u'/')) {
        prefix.chop(1);
    }
    return prefix;
}

QString withLeadingSlash(const QString& path) {
    return path.isEmpty() || path.startsWith(u'/') ? path : QStringLiteral("/") + path;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// RecordedRequest

QByteArray RecordedRequest::header(QByteArrayView name) const {
    return headerValue(headers, name);
}

bool RecordedRequest::hasHeader(QByteArrayView name) const {
    return hasHeaderNamed(headers, name);
}

QString RecordedRequest::queryItem(const QString& key) const {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

bool RecordedRequest::hasQueryItem(const QString& key) const {
    return query.hasQueryItem(key);
}

QJsonValue RecordedRequest::json() const {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        return QJsonValue(QJsonValue::Undefined);
    }
    if (document.isArray()) {
        return document.array();
    }
    return document.object();
}

QList<MultipartPart> RecordedRequest::multipart() const {
    static const QRegularExpression boundaryRx(QString::fromLatin1(R"rx(boundary="?([^";]+)"?)rx"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nameRx(QString::fromLatin1(R"rx((?:^|;)\s*name="([^"]*)")rx"));
    static const QRegularExpression fileNameRx(QString::fromLatin1(R"rx((?:^|;)\s*filename="([^"]*)")rx"));

    const QString contentType = QString::fromLatin1(header("Content-Type"));
    if (!contentType.startsWith(u"multipart/", Qt::CaseInsensitive)) {
        return {};
    }
    const QRegularExpressionMatch boundaryMatch = boundaryRx.match(contentType);
    if (!boundaryMatch.hasMatch()) {
        return {};
    }
    const QByteArray delimiter = "--" + boundaryMatch.captured(1).toLatin1();
    QList<MultipartPart> parts;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0) {
        return {};
    }
    pos += delimiter.size();
    while (body.mid(pos, 2) != "--") {
        if (body.mid(pos, 2) == "\r\n") {
            pos += 2;
        }
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), pos);
        if (next < 0) {
            break;
        }
        const QByteArray raw = body.mid(pos, next - pos);
        pos = next + 2 + delimiter.size();

        MultipartPart part;
        const qsizetype headEnd = raw.indexOf("\r\n\r\n");
        const QByteArray head = headEnd < 0 ? QByteArray() : raw.left(headEnd);
        part.body = headEnd < 0 ? raw : raw.mid(headEnd + 4);
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) {
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
        }
        const QString disposition = QString::fromUtf8(headerValue(part.headers, "Content-Disposition"));
        part.name = nameRx.match(disposition).captured(1);
        part.fileName = fileNameRx.match(disposition).captured(1);
        part.contentType = headerValue(part.headers, "Content-Type");
        parts.append(part);
    }
    return parts;
}

// ---------------------------------------------------------------------------------------------
// StandInResponse

StandInResponse StandInResponse::json(const QJsonValue& value, int status) {
    QByteArray text;
    if (value.isObject()) {
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    } else if (value.isArray()) {
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    } else {
        // A bare scalar: QJsonDocument only writes objects and arrays, so wrap and unwrap one.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        text = wrapped.mid(1, wrapped.size() - 2);
    }
    return jsonText(text, status);
}

StandInResponse StandInResponse::jsonText(const QByteArray& text, int status) {
    return bytes(text, "application/json", status);
}

StandInResponse StandInResponse::bytes(const QByteArray& body, const QByteArray& contentType, int status) {
    StandInResponse response;
    response.status = status;
    response.body = body;
    if (!contentType.isEmpty()) {
        response.headers.append({"Content-Type", contentType});
    }
    return response;
}

StandInResponse StandInResponse::text(const QString& text, int status) {
    return bytes(text.toUtf8(), "text/plain; charset=utf-8", status);
}

StandInResponse StandInResponse::empty(int status) {
    StandInResponse response;
    response.status = status;
    return response;
}

StandInResponse StandInResponse::drop() {
    StandInResponse response;
    response.dropping = Drop::BeforeAnswer;
    return response;
}

StandInResponse StandInResponse::dropMidAnswer(int status) {
    StandInResponse response = jsonText(R"({"detail":"cut short"})", status);
    response.dropping = Drop::MidAnswer;
    return response;
}

StandInResponse StandInResponse::withHeader(const QByteArray& name, const QByteArray& value) const {
    StandInResponse response = *this;
    response.headers.removeIf([&](const auto& header) { return sameName(header.first, name); });
    response.headers.append({name, value});
    return response;
}

StandInResponse StandInResponse::withDelay(std::chrono::milliseconds value) const {
    StandInResponse response = *this;
    response.delay = value;
    return response;
}

StandInResponse StandInResponse::withStatus(int value) const {
    StandInResponse response = *this;
    response.status = value;
    return response;
}

StandInResponse StandInResponse::heldUntilReleased() const {
    StandInResponse response = *this;
    response.held = true;
    return response;
}

// ---------------------------------------------------------------------------------------------
// One TCP connection: reads requests one after another (keep-alive, pipelining), hands each to
// the back-end and writes its answer, possibly later.

class StandInBackend::Connection : public QObject {
  public:
    Connection(StandInBackend* backend, QTcpSocket* socket, int id)
        : QObject(backend), backend_(backend), socket_(socket), id_(id) {
        socket_->setParent(this);
        connect(socket_, &QTcpSocket::readyRead, this, [this] { readMore(); });
        connect(socket_, &QTcpSocket::disconnected, this, [this] {
            state_ = State::Closed;
            deleteLater();
        });
    }

    int id() const { return id_; }

    // Gives the socket up to the WebSocket server; this connection is done with it.
    void release() {
        state_ = State::Closed;
        socket_->disconnect(this);
        socket_ = nullptr;
        deleteLater();
    }

    void answer(const StandInResponse& response) {
        if (state_ != State::Waiting || !socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        if (response.dropping != StandInResponse::Drop::No) {
            if (response.dropping == StandInResponse::Drop::MidAnswer) {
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

  private:
    enum class State { Head, Body, ChunkedBody, Waiting, Closed };

    void readMore() {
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
    bool readHead() {
        const QByteArray data = socket_->peek(socket_->bytesAvailable());
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0) {
            if (data.size() > kMaxHeadBytes) {
                fail(431, "request head too large");
            }
            return false;
        }
        request_ = RecordedRequest{};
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
        const QString& prefix = backend_->prefix_;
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
            backend_->upgrade(this, socket_, std::exchange(request_, RecordedRequest{}));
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

    void finish() {
        state_ = State::Waiting;
        backend_->dispatch(this, std::exchange(request_, RecordedRequest{}));
    }

    void write(const StandInResponse& response) {
        const bool headOnly = method_ == "HEAD" || bodyForbidden(response.status);
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers) {
            if (!sameName(name, "Content-Length") && !sameName(name, "Connection") &&
                !sameName(name, "Transfer-Encoding")) {
                out += name + ": " + value + "\r\n";
            }
        }
        // Cut mid-answer: the head announces more than half of the body that gets sent.
        const bool cut = response.dropping == StandInResponse::Drop::MidAnswer;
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

    void fail(int status, const char* why) {
        qWarning("stand-in back-end: %s", why);
        state_ = State::Waiting;
        closeAfterAnswer_ = true;
        answer(StandInResponse::text(QString::fromLatin1(why), status));
    }

    StandInBackend* backend_;
    QTcpSocket* socket_;
    int id_;
    State state_ = State::Head;
    RecordedRequest request_;
    qint64 remaining_ = 0;
    QByteArray method_;  // of the request being answered
    bool closeAfterAnswer_ = false;
};

// ---------------------------------------------------------------------------------------------
// StandInBackend

struct StandInBackend::Route {
    QByteArray method;
    QString path;
    QList<StandInResponse> responses;
    qsizetype next = 0;
    StandInHandler handler;

    StandInResponse answerTo(const RecordedRequest& request) {
        if (handler) {
            return handler(request);
        }
        const StandInResponse response = responses.at(qMin(next, responses.size() - 1));
        ++next;
        return response;
    }
};

struct StandInBackend::HeldAnswer {
    QPointer<Connection> connection;
    StandInResponse response;
};

StandInBackend::StandInBackend(const QString& prefix, QObject* parent)
    : QObject(parent),
      prefix_(normalisedPrefix(prefix)),
      server_(new QTcpServer(this)),
      webSocketServer_(
          new QWebSocketServer(QStringLiteral("stand-in"), QWebSocketServer::NonSecureMode, this)) {
    clock_.start();
    connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
    connect(webSocketServer_, &QWebSocketServer::newConnection, this, [this] { adoptWebSockets(); });
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("stand-in back-end: cannot listen on 127.0.0.1: " +
                                 server_->errorString().toStdString());
    }
}

StandInBackend::~StandInBackend() = default;

quint16 StandInBackend::port() const {
    return server_->serverPort();
}

QUrl StandInBackend::rootUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QUrl StandInBackend::baseUrl() const {
    return QUrl(rootUrl().toString() + prefix_);
}

QUrl StandInBackend::url(const QString& apiPath) const {
    return QUrl(rootUrl().toString() + prefix_ + withLeadingSlash(apiPath));
}

QUrl StandInBackend::webSocketUrl(const QString& apiPath) const {
    return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port()) + prefix_ + withLeadingSlash(apiPath));
}

void StandInBackend::on(const QByteArray& method, const QString& path, const StandInResponse& response) {
    onSequence(method, path, {response});
}

void StandInBackend::on(const QByteArray& method, const QString& path, StandInHandler handler) {
    remove(method, path);
    auto route = std::make_shared<Route>();
    route->method = method.toUpper();
    route->path = path;
    route->handler = std::move(handler);
    routes_.append(route);
}

void StandInBackend::onSequence(const QByteArray& method, const QString& path,
                                const QList<StandInResponse>& responses) {
    if (responses.isEmpty()) {
        throw std::invalid_argument("stand-in back-end: an empty sequence of answers");
    }
    remove(method, path);
    auto route = std::make_shared<Route>();
    route->method = method.toUpper();
    route->path = path;
    route->responses = responses;
    routes_.append(route);
}

void StandInBackend::remove(const QByteArray& method, const QString& path) {
    const QByteArray upper = method.toUpper();
    routes_.removeIf([&](const auto& route) { return route->method == upper && route->path == path; });
}

void StandInBackend::clearScripts() {
    routes_.clear();
}

bool StandInBackend::matches(const RecordedRequest& request, const QByteArray& method, const QString& path) {
    return request.method == method.toUpper() &&
           (pathMatches(path, request.apiPath) || pathMatches(path, request.path));
}

QList<RecordedRequest> StandInBackend::requests(const QByteArray& method, const QString& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : requests_) {
        if (matches(request, method, path)) {
            found.append(request);
        }
    }
    return found;
}

const RecordedRequest* StandInBackend::lastRequest(const QByteArray& method, const QString& path) const {
    for (auto it = requests_.crbegin(); it != requests_.crend(); ++it) {
        if (matches(*it, method, path)) {
            return &*it;
        }
    }
    return nullptr;
}

const RecordedRequest* StandInBackend::lastRequest() const {
    return requests_.isEmpty() ? nullptr : &requests_.constLast();
}

int StandInBackend::count(const QByteArray& method, const QString& path) const {
    return int(std::count_if(requests_.cbegin(), requests_.cend(),
                             [&](const RecordedRequest& request) { return matches(request, method, path); }));
}

QList<RecordedRequest> StandInBackend::unscripted() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : requests_) {
        if (!request.scripted) {
            found.append(request);
        }
    }
    return found;
}

void StandInBackend::clearRequests() {
    requests_.clear();
}

bool StandInBackend::waitForRequests(int total, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return requests_.size() >= total; }, timeout);
}

bool StandInBackend::waitForRequests(const QByteArray& method, const QString& path, int n,
                                     std::chrono::milliseconds timeout) {
    return waitUntil([&] { return count(method, path) >= n; }, timeout);
}

int StandInBackend::heldCount() const {
    return int(held_.size());
}

bool StandInBackend::waitForHeld(int n, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return held_.size() >= n; }, timeout);
}

void StandInBackend::releaseHeld() {
    const QList<HeldAnswer> held = std::exchange(held_, {});
    for (const HeldAnswer& entry : held) {
        if (entry.connection) {
            StandInResponse response = entry.response;
            response.held = false;
            reply(entry.connection, response);
        }
    }
}

void StandInBackend::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        new Connection(this, socket, ++connectionCount_);
    }
}

RecordedRequest& StandInBackend::record(RecordedRequest request) {
    request.receivedAt = QDateTime::currentDateTimeUtc();
    request.elapsedMs = clock_.elapsed();
    requests_.append(std::move(request));
    return requests_.last();
}

void StandInBackend::dispatch(Connection* connection, RecordedRequest request) {
    request.connectionId = connection->id();
    std::shared_ptr<Route> route;
    for (auto it = routes_.crbegin(); it != routes_.crend(); ++it) {
        if (matches(request, (*it)->method, (*it)->path)) {
            route = *it;
            break;
        }
    }
    request.scripted = route != nullptr;
    const RecordedRequest recorded = record(std::move(request));

    StandInResponse response;
    if (!route) {
        qWarning().noquote() << "stand-in back-end: no answer scripted for" << recorded.method
                             << recorded.path;
        response = StandInResponse::json(
            QJsonObject{{QStringLiteral("detail"), QStringLiteral("Not found.")},
                        {QStringLiteral("method"), QString::fromLatin1(recorded.method)},
                        {QStringLiteral("path"), recorded.path}},
            404);
    } else {
        try {
            response = route->answerTo(recorded);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "stand-in back-end handler threw: " << error.what();
            response = StandInResponse::text(QString::fromUtf8(error.what()), 500);
        }
    }
    if (response.held) {
        held_.append({connection, response});
        return;
    }
    reply(connection, response);
}

void StandInBackend::reply(Connection* connection, const StandInResponse& response) {
    if (response.delay.count() > 0) {
        QTimer::singleShot(response.delay, Qt::PreciseTimer, connection,
                           [connection, response] { connection->answer(response); });
    } else {
        connection->answer(response);
    }
}

void StandInBackend::upgrade(Connection* connection, QTcpSocket* socket, RecordedRequest request) {
    request.connectionId = connection->id();
    request.scripted = true;
    if (webSocketRefusal_ && webSocketRefusalsLeft_ != 0) {
        const StandInResponse refusal = *webSocketRefusal_;
        if (webSocketRefusalsLeft_ > 0 && --webSocketRefusalsLeft_ == 0) {
            webSocketRefusal_.reset();
        }
        record(std::move(request));
        reply(connection, refusal);
        return;
    }
    pendingUpgrades_.insert(socket->peerPort(), record(std::move(request)));
    connection->release();
    socket->setParent(webSocketServer_);
    webSocketServer_->handleConnection(socket);
}

void StandInBackend::adoptWebSockets() {
    while (QWebSocket* socket = webSocketServer_->nextPendingConnection()) {
        const RecordedRequest upgrade = pendingUpgrades_.take(socket->peerPort());
        webSockets_.append(new StandInWebSocket(socket, upgrade, port(), autoPong_, this));
    }
}

void StandInBackend::refuseWebSockets(const StandInResponse& answer, int times) {
    webSocketRefusal_ = answer;
    webSocketRefusalsLeft_ = times;
}

void StandInBackend::acceptWebSockets() {
    webSocketRefusal_.reset();
    webSocketRefusalsLeft_ = 0;
}

void StandInBackend::setAutoPong(bool enabled) {
    autoPong_ = enabled;
    for (StandInWebSocket* socket : std::as_const(webSockets_)) {
        socket->setAutoPong(enabled);
    }
}

StandInWebSocket* StandInBackend::lastWebSocket() const {
    return webSockets_.isEmpty() ? nullptr : webSockets_.constLast();
}

int StandInBackend::openWebSocketCount() const {
    return int(std::count_if(webSockets_.cbegin(), webSockets_.cend(),
                             [](const StandInWebSocket* socket) { return socket->isOpen(); }));
}

bool StandInBackend::waitForWebSockets(int total, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return webSockets_.size() >= total; }, timeout);
}

void StandInBackend::pushToAll(const QString& text) {
    for (StandInWebSocket* socket : std::as_const(webSockets_)) {
        if (socket->isOpen()) {
            socket->send(text);
        }
    }
}

void StandInBackend::pushToAll(const QJsonObject& frame) {
    pushToAll(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

}  // namespace tavik::test
