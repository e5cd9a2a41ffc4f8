/*
 * Keeps the list of live connections and turns each accepted socket into one, or answers it 503
 * directly when the list is full and no place can be freed. adopt() asks makeRoom() for a place
 * only at the cap, since that call closes a connection. A connection leaves open_ either there or
 * on its destruction, and the size of open_ is what the cap is held against.
 */
#include "local_http/http_connections.h"

#include <QTcpSocket>
#include <QtDebug>

#include <utility>

namespace tavik::local_http {

HttpConnections::HttpConnections(QString prefix, HttpConnection::RequestHandler onRequest,
                                 HttpConnection::UpgradeHandler onUpgrade, const HttpLimits& limits,
                                 QObject* parent)
    : QObject(parent),
      prefix_(std::move(prefix)),
      onRequest_(std::move(onRequest)),
      onUpgrade_(std::move(onUpgrade)),
      limits_(limits) {}

void HttpConnections::adopt(QTcpSocket* socket) {
    if (open_.size() >= limits_.maxConnections && !makeRoom()) {
        qWarning("local server: %d connections busy, a new one refused", int(open_.size()));
        socket->setParent(this);
        // Connected before disconnectFromHost(), which can emit disconnected at once; the parent
        // set above frees the socket if the signal never comes.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
            "Content-Length: 20\r\nConnection: close\r\n\r\ntoo many connections");
        socket->disconnectFromHost();
        return;
    }
    auto* connection = new HttpConnection(socket, ++lastId_, prefix_, onRequest_, onUpgrade_, limits_, this);
    open_.append(connection);
    connect(connection, &QObject::destroyed, this, [this, connection] { open_.removeOne(connection); });
}

// Closes the connection idle longest between two requests, else gives up the body that has been
// coming in for longest (a slow sender's, most likely): false when every one is being answered.
bool HttpConnections::makeRoom() {
    HttpConnection* oldest = nullptr;
    HttpConnection* slowest = nullptr;
    for (HttpConnection* connection : std::as_const(open_)) {
        if (connection->betweenRequests() &&
            (!oldest || connection->lastActivity() < oldest->lastActivity())) {
            oldest = connection;
        }
        // bodySince() is 0 while no body is coming in, so 0 must not count as the earliest start.
        if (connection->bodySince() != 0 && (!slowest || connection->bodySince() < slowest->bodySince())) {
            slowest = connection;
        }
    }
    if (oldest) {
        // Off the list before it closes, so the place is free even if the object is destroyed
        // later; the destroyed handler then finds nothing to remove.
        open_.removeOne(oldest);
        oldest->close();
        return true;
    }
    if (slowest) {
        open_.removeOne(slowest);
        slowest->evict();
        return true;
    }
    return false;
}

}  // namespace tavik::local_http
