/*
 * Runs a local HTTP and WebSocket server that answers from scripts and records what it receives. A
 * new TCP connection goes through accept() to the HTTP layer, which calls back into dispatch() for
 * a plain request or upgrade() for a WebSocket. dispatch() picks a route, records the request,
 * then answers at once, after a delay, or when releaseHeld() is called. Upgraded sockets pass to
 * the WebSocket server and come back through adoptWebSockets(). Everything depends on the event
 * loop running, which is why the wait helpers use waitUntil().
 */
#include "stand_in_backend.h"

#include "async_test.h"
#include "local_http/http_connection.h"
#include "local_http/http_connections.h"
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

// Moves the HTTP part into the base of a new record. The connection's id, the script flag and the
// times are filled in later, by dispatch() or upgrade() and then record().
RecordedRequest recordOf(local_http::HttpRequest request) {
    RecordedRequest recorded;
    static_cast<local_http::HttpRequest&>(recorded) = std::move(request);
    return recorded;
}

// An empty path stays empty, so url("") equals baseUrl() with no slash added.
QString withLeadingSlash(const QString& path) {
    return path.isEmpty() || path.startsWith(u'/') ? path : QStringLiteral("/") + path;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// StandInResponse

StandInResponse StandInResponse::json(const QJsonValue& value, int status) {
    return jsonText(local_http::compactJson(value), status);
}

StandInResponse StandInResponse::jsonText(const QByteArray& text, int status) {
    return bytes(text, "application/json", status);
}

StandInResponse StandInResponse::bytes(const QByteArray& body, const QByteArray& contentType, int status) {
    StandInResponse response;
    response.status = status;
    response.body = body;
    // An empty content type sends no Content-Type entry from here, for tests of an answer without
    // one.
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
    // Earlier values of the same header are removed first, so withHeader("Content-Type", ...) on a
    // json() answer replaces the default instead of sending two. Like the other with... methods,
    // it changes a copy and leaves the original answer reusable.
    response.headers.removeIf(
        [&](const auto& header) { return local_http::sameHeaderName(header.first, name); });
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
// StandInBackend

struct StandInBackend::Route {
    QByteArray method;
    QString path;
    QList<StandInResponse> responses;
    qsizetype next = 0;
    StandInHandler handler;

    // A handler takes precedence over the list. Otherwise the index stops at the last answer: with
    // two answers, next runs 0, 1, 2 and the indexes used are 0, 1, 1. The list must not be empty,
    // or the index would be -1; onSequence() refuses that case.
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
    // Becomes null when the connection is destroyed, which is how an answer whose client has gone
    // is recognised.
    QPointer<Connection> connection;
    StandInResponse response;
};

namespace {

QList<const StandInBackend*>& liveStandIns() {
    static QList<const StandInBackend*> live;
    return live;
}

}  // namespace

StandInBackend::StandInBackend(const QString& prefix, QObject* parent)
    : QObject(parent),
      prefix_(local_http::normalisedPrefix(prefix)),
      server_(new QTcpServer(this)),
      webSocketServer_(
          new QWebSocketServer(QStringLiteral("stand-in"), QWebSocketServer::NonSecureMode, this)) {
    // elapsedMs of every record counts from here, and clearRequests() doesn't restart it.
    clock_.start();
    liveStandIns().append(this);
    connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
    connect(webSocketServer_, &QWebSocketServer::newConnection, this, [this] { adoptWebSockets(); });
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("stand-in back-end: cannot listen on 127.0.0.1: " +
                                 server_->errorString().toStdString());
    }
}

StandInBackend::~StandInBackend() {
    liveStandIns().removeOne(this);
}

int StandInBackend::heldForClientsNow() {
    int held = 0;
    for (const StandInBackend* standIn : std::as_const(liveStandIns())) {
        // Held answers whose connection is gone are left out, while heldCount() still includes
        // them until the next release.
        held += int(std::count_if(standIn->held_.cbegin(), standIn->held_.cend(),
                                  [](const HeldAnswer& answer) { return !answer.connection.isNull(); }));
    }
    return held;
}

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
    // Removing the old route first also moves the new one to the end of the list, where dispatch()
    // looks first.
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

// The scripted path is tried both below the prefix and whole. The method given by the caller may
// be in any case, while the recorded one is compared as received.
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

// Searches from the newest back. The pointer leads into the list of records, so it must not be
// kept across another request or clearRequests(); copy the record if it is needed later.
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

// Counts the records held now, WebSocket upgrades included. After clearRequests() the total starts
// again from zero.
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
    // The list is emptied before anything is answered, so a request that becomes held during the
    // loop joins a new list and waits for the next release.
    const QList<HeldAnswer> held = std::exchange(held_, {});
    for (const HeldAnswer& entry : held) {
        if (entry.connection) {
            StandInResponse response = entry.response;
            response.held = false;
            // A delay scripted together with the hold starts now, not when the request arrived.
            reply(entry.connection, response);
        }
    }
}

void StandInBackend::accept() {
    // One signal may stand for several pending connections, so the queue is drained completely.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (!connections_) {
            connections_ = new local_http::HttpConnections(
                prefix_,
                [this](Connection* connection, local_http::HttpRequest request) {
                    dispatch(connection, recordOf(std::move(request)));
                },
                [this](Connection* connection, QTcpSocket* upgraded, local_http::HttpRequest request) {
                    upgrade(connection, upgraded, recordOf(std::move(request)));
                },
                local_http::HttpLimits{}, this);
        }
        ++connectionCount_;
        connections_->adopt(socket);
    }
}

// The reference stays good until the list of records next changes; callers copy the record if they
// need it longer.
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
            // Sharing ownership keeps the route alive while its handler runs, even if the handler
            // scripts or removes its own path.
            route = *it;
            break;
        }
    }
    request.scripted = route != nullptr;
    // A copy, because a handler may clear the requests or let new ones in, either of which could
    // invalidate a reference into the list.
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
        // The exception must not travel up through Qt's event loop. It is turned into a test
        // failure, and the client gets a 500 with its text instead of waiting for an answer.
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
        // The connection is the timer's context object, so if it is destroyed during the delay the
        // answer is dropped and the captured pointer is never used.
        QTimer::singleShot(response.delay, Qt::PreciseTimer, connection,
                           [connection, response] { connection->answer(response); });
    } else {
        connection->answer(response);
    }
}

void StandInBackend::upgrade(Connection* connection, QTcpSocket* socket, RecordedRequest request) {
    request.connectionId = connection->id();
    // No route is looked up for upgrades. Marking them scripted keeps them out of unscripted().
    request.scripted = true;
    if (webSocketRefusal_ && webSocketRefusalsLeft_ != 0) {
        // Copied before the counter may reset the stored refusal.
        const StandInResponse refusal = *webSocketRefusal_;
        // With times = 2 the counter goes 2, 1, 0 and the refusal is cleared as the second client
        // is refused; the third is accepted. A negative count is never lowered, so it refuses
        // until acceptWebSockets().
        if (webSocketRefusalsLeft_ > 0 && --webSocketRefusalsLeft_ == 0) {
            webSocketRefusal_.reset();
        }
        record(std::move(request));
        reply(connection, refusal);
        return;
    }
    // Stored before the socket is handed over, since adoptWebSockets() needs it once the handshake
    // is done. The client's port is the one key both sides can read.
    pendingUpgrades_.insert(socket->peerPort(), record(std::move(request)));
    connection->release();
    socket->setParent(webSocketServer_);
    webSocketServer_->handleConnection(socket);
}

void StandInBackend::adoptWebSockets() {
    while (QWebSocket* socket = webSocketServer_->nextPendingConnection()) {
        // Taking the entry out, not just reading it, keeps an old record from being found when the
        // system reuses the port.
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
    // Covers the sockets already accepted; later ones get autoPong_ when they are made.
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

// Counts every socket accepted so far, closed ones too: to wait for a client's first reconnection,
// ask for 2, not 1.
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
    // QJsonObject sorts its keys, so a test that needs another key order sends the frame as text.
    pushToAll(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

}  // namespace tavik::test
