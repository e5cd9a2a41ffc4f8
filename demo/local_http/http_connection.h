#pragma once

#include "local_http/http_exchange.h"
#include "local_http/http_limits.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QTcpSocket;

namespace tavik::local_http {

// One HTTP/1.1 connection of a local server: reads requests one after another (keep-alive,
// pipelining, Content-Length and chunked bodies), hands each to `onRequest` and writes its
// answer when answer() is called, possibly later. A WebSocket upgrade goes to `onUpgrade` with
// the handshake still unread in the socket, for a QWebSocketServer to take over. What it accepts
// is bounded by `limits` (body size, head and idle time-outs); the cap on connections is
// HttpConnections'.
class HttpConnection : public QObject {
  public:
    using RequestHandler = std::function<void(HttpConnection*, HttpRequest)>;
    using UpgradeHandler = std::function<void(HttpConnection*, QTcpSocket*, HttpRequest)>;

    // `prefix` ("/api") is cut from the path to give each request's apiPath.
    HttpConnection(QTcpSocket* socket, int id, QString prefix, RequestHandler onRequest,
                   UpgradeHandler onUpgrade, const HttpLimits& limits, QObject* parent);

    int id() const { return id_; }

    // Gives the socket up to the WebSocket server; this connection is done with it.
    void release();
    // Answers the request being handled; ignored when none is waiting or the peer has gone.
    void answer(const HttpAnswer& response);
    // Closes the connection without an answer (the peer sees it end between two requests).
    void close();

    // Whether no request is being read into a body or answered: what may be closed to make
    // room for a new connection.
    bool betweenRequests() const;
    // When the body being read began to come in (milliseconds since the epoch); 0 outside a body.
    qint64 bodySince() const { return bodySince_; }
    // Gives up the body being read with 503, to make room for a new connection.
    void evict();
    // When a byte last came or an answer last went (milliseconds since the epoch).
    qint64 lastActivity() const { return lastActivity_; }
    // The bytes of the peer's requests looked at so far, heads and bodies: each byte once, so
    // that reading a request costs in proportion to its size.
    qint64 bytesScanned() const { return scanned_; }

  private:
    // The largest body the request being read may have: an upload's, or any other's.
    qint64 bodyCap() const;
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Waiting, Closed };
    enum class Timing { None, Idle, Head, Body };

    void readMore();
    bool readHead();
    bool readChunked();
    std::optional<QByteArray> takeLine();
    void finish();
    void write(const HttpAnswer& response);
    void fail(int status, const char* why);
    void arm(Timing timing);
    void timedOut();

    QTcpSocket* socket_;
    int id_;
    QString prefix_;
    RequestHandler onRequest_;
    UpgradeHandler onUpgrade_;
    HttpLimits limits_;
    State state_ = State::Head;
    HttpRequest request_;
    qint64 remaining_ = 0;  // of the body, or of the chunk being read
    qsizetype headSearched_ = 0;
    qsizetype trailerBytes_ = 0;
    qint64 scanned_ = 0;
    qint64 lastActivity_ = 0;
    QTimer timer_;
    // The whole body's deadline, beside the silence timed by timer_.
    QTimer bodyTimer_;
    qint64 bodySince_ = 0;
    Timing timing_ = Timing::None;
    QByteArray method_;  // of the request being answered
    bool closeAfterAnswer_ = false;
};

}  // namespace tavik::local_http
