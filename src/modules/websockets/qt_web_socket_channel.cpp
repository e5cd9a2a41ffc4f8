// The WebSocket module: Qt WebSockets carries the real-time channel. The program loads it at its
// first socket (core/ws/web_socket_channel.h).

#include "core/ws/web_socket_channel.h"

#include <QObject>
#include <QWebSocket>

namespace tavik {
namespace {

// Forwards the socket's signals to the handlers until dropped_ is set. Connection state, close
// code and error text are read from the socket on demand, so no copy can go stale.
class QtWebSocketChannel final : public QObject, public WebSocketChannel {
  public:
    QtWebSocketChannel(QObject* parent, Handlers handlers)
        : QObject(parent),
          socket_(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this)),
          handlers_(std::move(handlers)) {
        // With this as the context object, the connections end with the channel and no lambda
        // outlives the members it reads.
        QObject::connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            if (!dropped_ && handlers_.textMessage) {
                handlers_.textMessage(text);
            }
        });
        // The overload is chosen by its argument because error also names a getter. The signal
        // carries only a code, so the text comes from the socket.
        QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                         [this](QAbstractSocket::SocketError) {
                             if (!dropped_ && handlers_.failed) {
                                 handlers_.failed(socket_->errorString());
                             }
                         });
        QObject::connect(socket_, &QWebSocket::disconnected, this, [this] {
            if (!dropped_ && handlers_.disconnected) {
                handlers_.disconnected();
            }
        });
    }

    void open(const QUrl& address) override { socket_->open(address); }
    qint64 sendTextMessage(const QString& text) override { return socket_->sendTextMessage(text); }
    bool isConnected() const override { return socket_->state() == QAbstractSocket::ConnectedState; }
    // Not the opposite of isConnected(): while connecting or closing, both are false.
    bool isUnconnected() const override { return socket_->state() == QAbstractSocket::UnconnectedState; }
    int closeCode() const override { return int(socket_->closeCode()); }
    QString errorString() const override { return socket_->errorString(); }

    void closeAndDelete() override {
        // Called from a handler as often as not: the handlers stay until the socket goes.
        dropped_ = true;
        // An unconnected socket will emit no further disconnected signal, so waiting for one would
        // leave the channel undeleted.
        if (isUnconnected()) {
            deleteLater();
        } else {
            // Connected before close(), which may bring the signal at once. Deferred deletion lets
            // a handler still on the call stack return first.
            QObject::connect(socket_, &QWebSocket::disconnected, this, &QObject::deleteLater);
            socket_->close();
        }
    }

  private:
    // A child of this object, which deletes it; no delete is needed here.
    QWebSocket* socket_;
    Handlers handlers_;
    bool dropped_ = false;
};

class QtWebSocketEngine final : public WebSocketEngine {
  public:
    WebSocketChannel* create(QObject* parent, WebSocketChannel::Handlers handlers) override {
        // Owned by a non-null parent, unless closeAndDelete() removes it first.
        return new QtWebSocketChannel(parent, std::move(handlers));
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikWebSocketEngine() {
    static tavik::QtWebSocketEngine engine;
    return static_cast<tavik::WebSocketEngine*>(&engine);
}
