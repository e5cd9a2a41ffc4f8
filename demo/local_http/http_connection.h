#pragma once

#include "local_http/http_exchange.h"

#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;

namespace tavik::local_http {

// One HTTP/1.1 connection of a local server: reads requests one after another (keep-alive,
// pipelining, Content-Length and chunked bodies), hands each to `onRequest` and writes its
// answer when answer() is called, possibly later. A WebSocket upgrade goes to `onUpgrade` with
// the handshake still unread in the socket, for a QWebSocketServer to take over.
class HttpConnection : public QObject {
  public:
    using RequestHandler = std::function<void(HttpConnection*, HttpRequest)>;
    using UpgradeHandler = std::function<void(HttpConnection*, QTcpSocket*, HttpRequest)>;

    // `prefix` ("/api") is cut from the path to give each request's apiPath.
    HttpConnection(QTcpSocket* socket, int id, QString prefix, RequestHandler onRequest,
                   UpgradeHandler onUpgrade, QObject* parent);

    int id() const { return id_; }

    // Gives the socket up to the WebSocket server; this connection is done with it.
    void release();
    // Answers the request being handled; ignored when none is waiting or the peer has gone.
    void answer(const HttpAnswer& response);

  private:
    enum class State { Head, Body, ChunkedBody, Waiting, Closed };

    void readMore();
    bool readHead();
    void finish();
    void write(const HttpAnswer& response);
    void fail(int status, const char* why);

    QTcpSocket* socket_;
    int id_;
    QString prefix_;
    RequestHandler onRequest_;
    UpgradeHandler onUpgrade_;
    State state_ = State::Head;
    HttpRequest request_;
    qint64 remaining_ = 0;
    QByteArray method_;  // of the request being answered
    bool closeAfterAnswer_ = false;
};

}  // namespace tavik::local_http
