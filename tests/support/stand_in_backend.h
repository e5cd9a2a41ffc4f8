#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include "local_http/http_exchange.h"
#include "qt_printers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QWebSocketServer;

namespace tavik::local_http {
class HttpConnection;
class HttpConnections;
}  // namespace tavik::local_http

namespace tavik::test {

class StandInWebSocket;

using HeaderList = local_http::HeaderList;
using MultipartPart = local_http::MultipartPart;

// One request as it reached the stand-in back-end.
struct RecordedRequest : local_http::HttpRequest {
    QDateTime receivedAt;   // UTC, when the body was complete
    qint64 elapsedMs = 0;   // since the back-end started (monotonic)
    bool scripted = false;  // false when the back-end answered 404 for want of a script
};

// What the back-end answers to one request.
// Content-Type defaults per factory.
struct StandInResponse : local_http::HttpAnswer {
    std::chrono::milliseconds delay{0};  // real time before answering
    bool held = false;                   // wait for StandInBackend::releaseHeld() before answering

    static StandInResponse json(const QJsonValue& value, int status = 200);
    // JSON written by hand, for key order or exact numbers that QJsonObject would change.
    static StandInResponse jsonText(const QByteArray& text, int status = 200);
    static StandInResponse bytes(const QByteArray& body,
                                 const QByteArray& contentType = "application/octet-stream",
                                 int status = 200);
    static StandInResponse text(const QString& text, int status = 200);
    static StandInResponse empty(int status = 204);
    // The connection closes without any answer. QNetworkAccessManager (Qt 6.4) quietly resends
    // the request, whatever its method, once on a new connection before it reports
    // RemoteHostClosedError: expect the request to be recorded twice.
    static StandInResponse drop();
    // The head and half of the body are sent, then the connection closes. The client resends
    // nothing and mostly reports RemoteHostClosedError, but QNetworkAccessManager (Qt 6.4) at
    // times finishes without error on the partial body: compare it with Content-Length.
    static StandInResponse dropMidAnswer(int status = 200);

    StandInResponse withHeader(const QByteArray& name, const QByteArray& value) const;
    StandInResponse withDelay(std::chrono::milliseconds value) const;
    StandInResponse withStatus(int value) const;
    StandInResponse heldUntilReleased() const;
};

using StandInHandler = std::function<StandInResponse(const RecordedRequest&)>;

// A real HTTP/1.1 and WebSocket server on 127.0.0.1 (port chosen by the system) that a test
// scripts per method and path, and that records every request. Everything runs on the test's
// event loop: wait with runTask()/waitUntil() or the wait helpers below.
//
// Paths in on()/requests() are matched against the path below the prefix ("/orders/12/" for
// "/api/orders/12/") or against the whole path ("/livez", "/api/orders/12/"); a "*" segment
// matches any one segment. Matching is exact otherwise (trailing slashes count) and ignores
// the query. The latest script for a method and path replaces the earlier one.
//
// WebSocket upgrades share the port and are accepted on every path (check the socket's url())
// unless a refusal is scripted; they are recorded among the requests too.
class StandInBackend : public QObject {
  public:
    explicit StandInBackend(const QString& prefix = QStringLiteral("/api"), QObject* parent = nullptr);
    ~StandInBackend() override;

    quint16 port() const;
    QUrl rootUrl() const;                             // http://127.0.0.1:<port>
    QUrl baseUrl() const;                             // http://127.0.0.1:<port>/api
    QUrl url(const QString& apiPath) const;           // baseUrl() + apiPath
    QUrl webSocketUrl(const QString& apiPath) const;  // ws://127.0.0.1:<port>/api + apiPath
    const QString& prefix() const { return prefix_; }

    // Scripts.
    void on(const QByteArray& method, const QString& path, const StandInResponse& response);
    void on(const QByteArray& method, const QString& path, StandInHandler handler);
    // Successive calls get successive answers; the last one repeats.
    void onSequence(const QByteArray& method, const QString& path, const QList<StandInResponse>& responses);
    void remove(const QByteArray& method, const QString& path);
    void clearScripts();

    // Records.
    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requests(const QByteArray& method, const QString& path) const;
    const RecordedRequest* lastRequest(const QByteArray& method, const QString& path) const;
    const RecordedRequest* lastRequest() const;
    int count(const QByteArray& method, const QString& path) const;
    QList<RecordedRequest> unscripted() const;
    void clearRequests();
    [[nodiscard]] bool waitForRequests(int total,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
    [[nodiscard]] bool waitForRequests(const QByteArray& method, const QString& path, int n,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Connections opened so far (keep-alive reuses them).
    int connectionCount() const { return connectionCount_; }

    // Answers scripted with heldUntilReleased() wait here.
    int heldCount() const;
    // The answers every stand-in of the process holds now for a client still waiting on them: a
    // screen waiting on those alone waits on purpose.
    static int heldForClientsNow();
    [[nodiscard]] bool waitForHeld(int n, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void releaseHeld();

    // WebSocket side.
    // The next `times` upgrades (every one when negative) get `answer` instead of a socket.
    void refuseWebSockets(const StandInResponse& answer, int times = -1);
    void acceptWebSockets();
    // Answer a text frame {"event":"ping"} with {"event":"pong"} (on by default).
    void setAutoPong(bool enabled);
    bool autoPong() const { return autoPong_; }
    // Every socket accepted so far, open or closed, oldest first.
    const QList<StandInWebSocket*>& webSockets() const { return webSockets_; }
    StandInWebSocket* lastWebSocket() const;
    int openWebSocketCount() const;
    [[nodiscard]] bool waitForWebSockets(int total,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void pushToAll(const QString& text);
    void pushToAll(const QJsonObject& frame);

  private:
    using Connection = local_http::HttpConnection;
    struct Route;
    struct HeldAnswer;

    void accept();
    void dispatch(Connection* connection, RecordedRequest request);
    void reply(Connection* connection, const StandInResponse& response);
    void upgrade(Connection* connection, QTcpSocket* socket, RecordedRequest request);
    void adoptWebSockets();
    RecordedRequest& record(RecordedRequest request);
    static bool matches(const RecordedRequest& request, const QByteArray& method, const QString& path);

    QString prefix_;
    QTcpServer* server_ = nullptr;
    QElapsedTimer clock_;
    QList<std::shared_ptr<Route>> routes_;
    QList<RecordedRequest> requests_;
    QList<HeldAnswer> held_;
    int connectionCount_ = 0;
    local_http::HttpConnections* connections_ = nullptr;  // made at the first connection

    QWebSocketServer* webSocketServer_ = nullptr;
    std::optional<StandInResponse> webSocketRefusal_;
    int webSocketRefusalsLeft_ = 0;
    bool autoPong_ = true;
    QHash<quint16, RecordedRequest> pendingUpgrades_;  // by the client's port, until accepted
    QList<StandInWebSocket*> webSockets_;
};

}  // namespace tavik::test
