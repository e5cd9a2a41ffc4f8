// The network module's TCP side: Qt Network's sockets and server. The program loads it at its first
// socket (platform/net/tcp_engine.h).

#include "modules/network/run_handler.h"
#include "platform/net/tcp_engine.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace tavik {
namespace {

// Turns the signals of Qt's TCP sockets into calls of handlers that the owner sets, and does so
// alike for sockets made here and sockets a loopback server accepts. The engine hands out both
// kinds of object under a parent the caller names. Signals go through runHandler, which ignores an
// unset handler, so an event that comes before setHandlers is dropped. A socket is let go with
// release, which silences it first and deletes it later.
class QtTcpSocket final : public TcpSocket {
  public:
    // Takes `socket` as its child (made here, or accepted by a server).
    QtTcpSocket(QTcpSocket* socket, QObject* parent) : socket_(socket) {
        setParent(parent);
        // A socket from nextPendingConnection starts as a child of the QTcpServer. Taking it over
        // here ties its life to this wrapper instead.
        socket_->setParent(this);
        QObject::connect(socket_, &QAbstractSocket::connected, this,
                         [this] { runHandler(handlers_.connected); });
        QObject::connect(socket_, &QAbstractSocket::errorOccurred, this,
                         [this] { runHandler(handlers_.failed); });
        QObject::connect(socket_, &QAbstractSocket::bytesWritten, this,
                         [this](qint64 written) { runHandler(handlers_.bytesWritten, written); });
        QObject::connect(socket_, &QIODevice::readyRead, this, [this] { runHandler(handlers_.readyRead); });
        QObject::connect(socket_, &QAbstractSocket::disconnected, this,
                         [this] { runHandler(handlers_.disconnected); });
    }

    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void connectToHost(const QString& host, quint16 port) override { socket_->connectToHost(host, port); }
    State state() const override {
        switch (socket_->state()) {
            case QAbstractSocket::ConnectedState:
                return State::connected;
            case QAbstractSocket::UnconnectedState:
                return State::unconnected;
            case QAbstractSocket::ClosingState:
                return State::closing;
            default:
                // Looking up the host and connecting both land here, since the interface does not
                // tell them apart.
                return State::connecting;
        }
    }
    qint64 write(const QByteArray& bytes) override { return socket_->write(bytes); }
    qint64 bytesToWrite() const override { return socket_->bytesToWrite(); }
    bool flush() override { return socket_->flush(); }
    QByteArray readAll() override { return socket_->readAll(); }
    void disconnectFromHost() override { socket_->disconnectFromHost(); }
    void abort() override { socket_->abort(); }
    QString errorString() const override { return socket_->errorString(); }

    void release() override {
        handlers_ = {};
        // No signal may reach this object between now and its deletion. That waits for the event
        // loop, because release may be called from a handler while the socket is still emitting.
        socket_->disconnect(this);
        deleteLater();
    }

  private:
    QTcpSocket* socket_;
    Handlers handlers_;
};

class QtLoopbackServer final : public LoopbackServer {
  public:
    explicit QtLoopbackServer(QObject* parent) : server_(new QTcpServer(this)) {
        setParent(parent);
        QObject::connect(server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied until it gives null.
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                // The server is the parent, so a connection that is never released goes with it at
                // the latest.
                auto* connection = new QtTcpSocket(socket, this);
                if (handler_) {
                    handler_(connection);
                } else {
                    connection->abort();
                    connection->release();
                }
            }
        });
    }

    // Port 0 lets the system pick a free port, so port() is meaningful only after this has
    // returned true.
    bool listen() override { return server_->listen(QHostAddress::LocalHost, 0); }
    quint16 port() const override { return server_->serverPort(); }
    bool isListening() const override { return server_->isListening(); }
    void close() override { server_->close(); }
    void setConnectionHandler(std::function<void(TcpSocket*)> handler) override {
        handler_ = std::move(handler);
    }

  private:
    QTcpServer* server_;
    std::function<void(TcpSocket*)> handler_;
};

class QtTcpEngine final : public TcpEngine {
  public:
    // The socket is made without a parent because the wrapper's constructor adopts it.
    TcpSocket* createSocket(QObject* parent) override { return new QtTcpSocket(new QTcpSocket(), parent); }
    LoopbackServer* createLoopbackServer(QObject* parent) override { return new QtLoopbackServer(parent); }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikTcpEngine() {
    static tavik::QtTcpEngine engine;
    return static_cast<tavik::TcpEngine*>(&engine);
}
