#pragma once

// Qt WebSockets lives in the module tavik_websockets (src/modules/websockets), loaded at the first
// socket opened: the program starts without it, and its first screen opens none.

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace tavik {

// One WebSocket. Its handlers run on the thread that made it, never after `closeAndDelete`.
class WebSocketChannel {
  public:
    struct Handlers {
        std::function<void(const QString& text)> textMessage;
        // The socket failed; `error` says why.
        std::function<void(const QString& error)> failed;
        std::function<void()> disconnected;
    };

    virtual void open(const QUrl& address) = 0;
    // The bytes sent, or a negative number when the frame could not be sent.
    virtual qint64 sendTextMessage(const QString& text) = 0;
    virtual bool isConnected() const = 0;
    virtual bool isUnconnected() const = 0;
    // The code of the closing frame the server sent, once unconnected.
    virtual int closeCode() const = 0;
    virtual QString errorString() const = 0;
    // Drops the handlers, closes the socket and deletes it once closed (at once when it is not
    // connected).
    virtual void closeAndDelete() = 0;

  protected:
    // Deleted through `closeAndDelete`, or with its parent.
    virtual ~WebSocketChannel() = default;
};

class WebSocketEngine {
  public:
    virtual ~WebSocketEngine() = default;
    // A socket not yet open, deleted with `parent` at the latest.
    virtual WebSocketChannel* create(QObject* parent, WebSocketChannel::Handlers handlers) = 0;
};

// The engine, its module loaded at the first call; null when the module cannot be loaded (which
// is logged once), with the reason in `error` when given.
WebSocketEngine* webSocketEngine(QString* error = nullptr);

}  // namespace tavik
