#pragma once

// Plain TCP (the network receipt printers, the hosted page's way back) goes through Qt Network, in
// the module tavik_network (src/modules/network) loaded at the first socket: the program starts
// without it. Only these interfaces cross the module's boundary.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace tavik {

// One TCP connection. Its handlers run on the thread that made it, never after `release`.
class TcpSocket : public QObject {
  public:
    enum class State { unconnected, connecting, connected, closing };

    struct Handlers {
        std::function<void()> connected;
        // The socket failed (`errorString` says why).
        std::function<void()> failed;
        std::function<void(qint64 written)> bytesWritten;
        std::function<void()> readyRead;
        std::function<void()> disconnected;
    };

    // Replaces the handlers.
    virtual void setHandlers(Handlers handlers) = 0;
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual State state() const = 0;
    virtual qint64 write(const QByteArray& bytes) = 0;
    virtual qint64 bytesToWrite() const = 0;
    virtual bool flush() = 0;
    virtual QByteArray readAll() = 0;
    virtual void disconnectFromHost() = 0;
    virtual void abort() = 0;
    virtual QString errorString() const = 0;
    // Drops the handlers and deletes the socket once the event loop is back.
    virtual void release() = 0;

  protected:
    // Deleted through `release`, or with its parent.
    ~TcpSocket() override = default;
};

// Listens on the loopback address (127.0.0.1) only.
class LoopbackServer : public QObject {
  public:
    // On a port the system chooses; false when nothing can listen.
    virtual bool listen() = 0;
    virtual quint16 port() const = 0;
    virtual bool isListening() const = 0;
    virtual void close() = 0;
    // Called with each connection accepted, which is the caller's from then on (a child of the
    // server until `release` or its parent's end).
    virtual void setConnectionHandler(std::function<void(TcpSocket* connection)> handler) = 0;

  protected:
    // Deleted with its parent.
    ~LoopbackServer() override = default;
};

class TcpEngine {
  public:
    virtual ~TcpEngine() = default;
    // Unconnected, deleted with `parent` at the latest (null: deleted through `release`).
    virtual TcpSocket* createSocket(QObject* parent) = 0;
    virtual LoopbackServer* createLoopbackServer(QObject* parent) = 0;
};

// The engine, its module loaded at the first call; null when the module cannot be loaded (which
// is logged once), with the reason in `error` when given.
TcpEngine* tcpEngine(QString* error = nullptr);

}  // namespace tavik
