/*
 * Listens on a port the system picks and drains each accepted socket into a record that tests read
 * back by index, in order of acceptance. Accepting and reading happen in signal handlers, so
 * nothing is recorded until the Qt event loop runs.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace tavik::printing_test {

// A network receipt printer on 127.0.0.1: it keeps the bytes of each connection it accepts.
class LoopbackPrinter {
  public:
    struct Connection {
        QByteArray bytes;
        bool closed = false;
    };

    LoopbackPrinter() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // The list and the socket's handlers share ownership, so the record stays valid
                // whichever goes first.
                auto connection = std::make_shared<Connection>();
                connections_.append(connection);
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [socket, connection] { connection->bytes += socket->readAll(); });
                QObject::connect(socket, &QTcpSocket::disconnected, [socket, connection] {
                    // Takes what is still buffered before closed is set, so a closed record holds
                    // all its bytes.
                    connection->bytes += socket->readAll();
                    connection->closed = true;
                    socket->deleteLater();
                });
            }
        });
    }

    int port() const { return server_.serverPort(); }
    QTcpServer& server() { return server_; }
    qsizetype connectionCount() const { return connections_.size(); }
    const Connection& connection(qsizetype i) const { return *connections_.at(i); }
    // True when there are no connections at all, so callers check connectionCount() as well.
    bool allClosed() const {
        for (const auto& c : connections_) {
            if (!c->closed) {
                return false;
            }
        }
        return true;
    }

  private:
    QTcpServer server_;
    QList<std::shared_ptr<Connection>> connections_;
};

}  // namespace tavik::printing_test
