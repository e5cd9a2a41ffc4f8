// The real-time channel in the browser: the page's own WebSocket, through emscripten's API. It
// takes the place of the desktop's Qt WebSockets module under the same entry.

#include "core/ws/web_socket_channel.h"

#include <QObject>
#include <QPointer>

#include <emscripten/websocket.h>

namespace tavik {
namespace {

// The socket calls back with a raw pointer to this object, so release() has to unhook the
// callbacks before the object goes. state_ follows the socket's events, and both sending and
// closing decide by it.
class BrowserWebSocketChannel final : public QObject, public WebSocketChannel {
  public:
    BrowserWebSocketChannel(QObject* parent, Handlers handlers)
        : QObject(parent), handlers_(std::move(handlers)) {}

    ~BrowserWebSocketChannel() override { release(); }

    void open(const QUrl& address) override {
        // Lets go of an earlier socket first, with its callbacks unhooked, so opening again
        // reports no disconnect for the old connection.
        release();
        error_.clear();
        closeCode_ = 0;
        // Held in a local because the attributes only borrow the pointer, which must stay valid
        // until the socket is created.
        const QByteArray url = address.toString(QUrl::FullyEncoded).toUtf8();
        EmscriptenWebSocketCreateAttributes attributes;
        emscripten_websocket_init_create_attributes(&attributes);
        attributes.url = url.constData();
        attributes.createOnMainThread = EM_TRUE;
        const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
        // Zero or a negative result means no socket was made. The failed handler then runs before
        // open() returns, and since state_ is already closed it may call closeAndDelete().
        if (socket <= 0) {
            error_ = QStringLiteral("The browser refused to open the WebSocket");
            state_ = State::closed;
            notifyFailed();
            return;
        }
        socket_ = socket;
        state_ = State::connecting;
        emscripten_websocket_set_onopen_callback(socket_, this, &BrowserWebSocketChannel::opened);
        emscripten_websocket_set_onmessage_callback(socket_, this, &BrowserWebSocketChannel::received);
        emscripten_websocket_set_onerror_callback(socket_, this, &BrowserWebSocketChannel::failedEvent);
        emscripten_websocket_set_onclose_callback(socket_, this, &BrowserWebSocketChannel::closed);
    }

    qint64 sendTextMessage(const QString& text) override {
        if (state_ != State::open) {
            return -1;
        }
        // The result counts UTF-8 bytes, not characters: "né" gives 3. An empty text gives 0, so
        // only -1 means failure.
        const QByteArray bytes = text.toUtf8();
        return emscripten_websocket_send_utf8_text(socket_, bytes.constData()) == EMSCRIPTEN_RESULT_SUCCESS
                   ? bytes.size()
                   : -1;
    }

    bool isConnected() const override { return state_ == State::open; }
    bool isUnconnected() const override { return state_ == State::closed; }
    int closeCode() const override { return closeCode_; }
    QString errorString() const override { return error_; }

    void closeAndDelete() override {
        // Called from a handler as often as not: the handlers stay until the socket goes.
        dropped_ = true;
        // A closed channel has no close event to wait for. Deletion is still deferred, since one
        // of this object's handlers may be on the call stack.
        if (state_ == State::closed) {
            deleteLater();
            return;
        }
        // Set before closing, because closed() reads it to decide whether to delete the channel.
        deleteOnClose_ = true;
        emscripten_websocket_close(socket_, 1000, "");
    }

  private:
    enum class State { closed, connecting, open };

    // Callbacks are removed before the socket is closed, so nothing calls into a channel that is
    // being destroyed or reopened. With socket_ back at 0, a second call only sets the state
    // again.
    void release() {
        if (socket_ > 0) {
            emscripten_websocket_set_onopen_callback(socket_, nullptr, nullptr);
            emscripten_websocket_set_onmessage_callback(socket_, nullptr, nullptr);
            emscripten_websocket_set_onerror_callback(socket_, nullptr, nullptr);
            emscripten_websocket_set_onclose_callback(socket_, nullptr, nullptr);
            // After closed() has run, the handle is still held but needs only deleting.
            if (state_ != State::closed) {
                emscripten_websocket_close(socket_, 1000, "");
            }
            emscripten_websocket_delete(socket_);
            socket_ = 0;
        }
        state_ = State::closed;
    }

    void notifyFailed() {
        if (!dropped_ && handlers_.failed) {
            handlers_.failed(error_);
        }
    }

    static EM_BOOL opened(int, const EmscriptenWebSocketOpenEvent*, void* self) {
        static_cast<BrowserWebSocketChannel*>(self)->state_ = State::open;
        return EM_TRUE;
    }

    static EM_BOOL received(int, const EmscriptenWebSocketMessageEvent* event, void* self) {
        auto* channel = static_cast<BrowserWebSocketChannel*>(self);
        // Binary messages are dropped, as is anything arriving after closeAndDelete().
        if (!event->isText || channel->dropped_ || !channel->handlers_.textMessage) {
            return EM_TRUE;
        }
        // The browser hands text over with its terminating zero.
        qsizetype size = qsizetype(event->numBytes);
        // "hello" arriving as 6 bytes with its zero is passed on as 5. A message of zeros alone
        // becomes an empty text.
        while (size > 0 && event->data[size - 1] == 0) {
            --size;
        }
        channel->handlers_.textMessage(QString::fromUtf8(reinterpret_cast<const char*>(event->data), size));
        return EM_TRUE;
    }

    static EM_BOOL failedEvent(int, const EmscriptenWebSocketErrorEvent*, void* self) {
        auto* channel = static_cast<BrowserWebSocketChannel*>(self);
        // state_ is left for closed() to change. As error_ is now filled, closed() keeps this text
        // instead of the close reason.
        channel->error_ = QStringLiteral("WebSocket error");
        channel->notifyFailed();
        return EM_TRUE;
    }

    static EM_BOOL closed(int, const EmscriptenWebSocketCloseEvent* event, void* self) {
        auto* channel = static_cast<BrowserWebSocketChannel*>(self);
        // The disconnected handler may delete the channel outright, so its members are read
        // afterwards only if this pointer still holds.
        const QPointer<QObject> alive(channel);
        // Taken before state_ is overwritten: a connection that never opened gets no disconnected
        // call.
        const bool wasOpen = channel->state_ == State::open;
        channel->closeCode_ = event->code;
        // Set before the handler runs, so that closeAndDelete() called from it finds the channel
        // closed and schedules the deletion itself.
        channel->state_ = State::closed;
        if (!event->wasClean && channel->error_.isEmpty()) {
            channel->error_ = QString::fromUtf8(event->reason);
        }
        if (wasOpen && !channel->dropped_ && channel->handlers_.disconnected) {
            channel->handlers_.disconnected();
        }
        if (alive && channel->deleteOnClose_) {
            channel->deleteLater();
        }
        return EM_TRUE;
    }

    Handlers handlers_;
    // 0 while no socket is held.
    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    State state_ = State::closed;
    int closeCode_ = 0;
    QString error_;
    // Never reset: once dropped, the channel stays silent even if a close is still under way.
    bool dropped_ = false;
    bool deleteOnClose_ = false;
};

class BrowserWebSocketEngine final : public WebSocketEngine {
  public:
    WebSocketChannel* create(QObject* parent, WebSocketChannel::Handlers handlers) override {
        // A non-null parent deletes the channel with its other children; closeAndDelete() ends it
        // earlier.
        return new BrowserWebSocketChannel(parent, std::move(handlers));
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" void* tavikWebSocketEngine() {
    static tavik::BrowserWebSocketEngine engine;
    return static_cast<tavik::WebSocketEngine*>(&engine);
}
