#pragma once

#include "local_http/http_connection.h"
#include "local_http/http_limits.h"

#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace tavik::local_http {

// The open connections of one local server, within HttpLimits::maxConnections: at the cap, a
// new connection takes the place of the one idle longest between two requests, else of the one
// whose body has been coming in for longest, so that a crowd of silent or slow connections never
// shuts out a new client; when every one is being answered, the new one gets 503.
class HttpConnections : public QObject {
  public:
    HttpConnections(QString prefix, HttpConnection::RequestHandler onRequest,
                    HttpConnection::UpgradeHandler onUpgrade, const HttpLimits& limits, QObject* parent);

    // Serves a socket the server has just accepted.
    void adopt(QTcpSocket* socket);
    int openCount() const { return int(open_.size()); }
    const HttpLimits& limits() const { return limits_; }

  private:
    bool makeRoom();

    QString prefix_;
    HttpConnection::RequestHandler onRequest_;
    HttpConnection::UpgradeHandler onUpgrade_;
    HttpLimits limits_;
    QList<HttpConnection*> open_;
    int lastId_ = 0;
};

}  // namespace tavik::local_http
