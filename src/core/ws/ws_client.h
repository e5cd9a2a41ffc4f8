#pragma once

// The one WebSocket of a pool, kept alive: opened for a connection context, established when the
// server's acknowledgement frame arrives, pinged every 20 s (a missing pong before the next ping
// declares it down), reopened after a failure with a back-off of 2, 4, 8, 16 then 30 s. The
// server's close code 4006 stops it; 1008 renews the credentials once and reconnects. Every
// decoded frame goes to the dispatcher, strictly one after another.
//
//   WsClient& ws = *scope.read(wsClientProvider);
//   ws.connectPersonal();    // a no-op when the open socket already serves that context
//   ws.disconnect();         // a requested stop: nothing reconnects until the next connect
//
// The client never decides which session it serves: the connection manager calls its connect
// operations, and the client asks the session for the context at each call and each reconnect.
// The socket's address carries the token: it is never logged.

#include "core/utils/json.h"
#include "core/ws/ws_context_data.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_pool.h"
#include "core/ws/ws_session.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace tavik {

class Clock;
class WebSocketChannel;
class Timer;

struct WsClientSetup {
    WsPool pool = WsPool::user;
    std::shared_ptr<WsSession> session;
    std::shared_ptr<WsDispatcher> dispatcher;
    std::shared_ptr<Clock> clock;
    // The REST base address, read at each connect.
    std::function<QUrl()> restBaseUrl;
    // Told each status change (an equal status is passed too; the holder ignores it).
    std::function<void(WsConnectionStatus)> publishStatus;
};

class WsClient : public QObject {
  public:
    static constexpr std::chrono::seconds kPingInterval{20};
    // The wait before the reconnect attempt that follows n failures (n >= 4: the last one).
    static std::chrono::milliseconds backoffDelay(int attempt);

    explicit WsClient(WsClientSetup setup, QObject* parent = nullptr);
    ~WsClient() override;

    // Each asks the session for its kind of context; without one nothing changes. Returns once the
    // attempt is started or skipped.
    void connectPersonal();
    void connectOnDevice(const QString& deviceId);
    void connectDevicePending();
    void connectStaff();
    // A requested stop: closes the socket, cancels a pending reconnect, status disconnected.
    void disconnect();

    // The acknowledgement frame was received on the open socket.
    bool isConnected() const { return connected_; }
    WsConnectionStatus status() const { return status_; }
    WsPool pool() const { return setup_.pool; }
    // A socket is open or opening.
    bool hasSocket() const { return socket_ != nullptr; }
    // Failed attempts since the last acknowledgement (indexes the back-off).
    int attemptCount() const { return attempts_; }
    bool isReconnectScheduled() const { return reconnectScheduled_; }

  private:
    struct DispatchChain {
        std::deque<WsFrame> frames;
        bool running = false;
    };

    void connectWith(const WsContextData& context);
    void onData(const QString& text);
    void onSocketDown(WebSocketChannel* socket, const std::optional<QString>& error);
    void refreshThenReconnect();
    void scheduleReconnect();
    void onReconnectDue(int attempt);
    void startPingLoop();
    void onPingTick();
    void send(const QString& text);
    void teardownSocket();
    void enqueue(WsFrame frame);
    void publish(WsConnectionStatus status);
    QString acknowledgement() const;

    static QCoro::Task<> runChain(std::shared_ptr<DispatchChain> chain,
                                  std::shared_ptr<WsDispatcher> dispatcher);

    WsClientSetup setup_;
    WebSocketChannel* socket_ = nullptr;
    Timer* pingTimer_ = nullptr;
    Timer* reconnectTimer_ = nullptr;
    std::optional<QString> token_;
    QString deviceId_;
    bool connecting_ = false;
    bool reconnectScheduled_ = false;
    bool connected_ = false;
    bool manualDisconnect_ = false;
    bool awaitingPong_ = false;
    bool tokenRefreshTried_ = false;
    int attempts_ = 0;
    int pendingAttempt_ = 0;
    WsConnectionStatus status_ = WsConnectionStatus::disconnected;
    std::shared_ptr<DispatchChain> chain_ = std::make_shared<DispatchChain>();
};

}  // namespace tavik
