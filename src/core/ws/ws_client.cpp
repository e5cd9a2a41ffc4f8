/*
 * Keeps one socket alive for a pool. The connect operations and the reconnect timer both end in
 * connectWith, which replaces the socket and starts the pings; failures, closings and missed pongs
 * meet in onSocketDown, which stops, renews the credentials or schedules another attempt. Received
 * frames go through onData into a queue drained one at a time. The manual-disconnect flag is what
 * keeps timers and a pending renewal from reopening a socket after a requested stop.
 */
#include "core/ws/ws_client.h"

#include "core/ws/web_socket_channel.h"
#include "core/ws/ws_message_parser.h"
#include "core/ws/ws_report.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock.h"
#include "platform/time/timer.h"

#include <algorithm>
#include <iterator>

namespace tavik {
namespace {

constexpr int kCloseRevoked = 4006;
constexpr int kClosePolicy = 1008;

const QString kPingFrame = QStringLiteral("{\"event\":\"ping\"}");

}  // namespace

std::chrono::milliseconds WsClient::backoffDelay(int attempt) {
    static constexpr std::chrono::seconds kDelays[] = {std::chrono::seconds(2), std::chrono::seconds(4),
                                                       std::chrono::seconds(8), std::chrono::seconds(16),
                                                       std::chrono::seconds(30)};
    const int last = static_cast<int>(std::size(kDelays)) - 1;
    // Clamping keeps the index inside the table: attempt 0 waits 2 s, attempt 2 waits 8 s, and
    // attempt 9 waits 30 s like attempt 4.
    return kDelays[std::clamp(attempt, 0, last)];
}

WsClient::WsClient(WsClientSetup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
    pingTimer_ =
        setup_.clock->createTimer(this, TimerMode::Repeating, kPingInterval, [this] { onPingTick(); });
    // The delay given here is just an initial value: scheduleReconnect passes the real one at each
    // start. The callback reads pendingAttempt_ when it fires, not when the timer is made.
    reconnectTimer_ = setup_.clock->createTimer(this, TimerMode::SingleShot, backoffDelay(0),
                                                [this] { onReconnectDue(pendingAttempt_); });
}

WsClient::~WsClient() {
    // Set before the teardown so that nothing can schedule a reconnect on a client being
    // destroyed. No status is published from here.
    manualDisconnect_ = true;
    teardownSocket();
}

void WsClient::connectPersonal() {
    // A connect asked for from outside allows one credential renewal again. Timed reconnects do
    // not reset this flag, so repeated 1008 closings without an acknowledgement end in
    // disconnected rather than a renewal loop.
    tokenRefreshTried_ = false;
    if (const auto context = setup_.session->personal()) {
        connectWith(*context);
    }
}

void WsClient::connectOnDevice(const QString& deviceId) {
    tokenRefreshTried_ = false;
    if (const auto context = setup_.session->onDevice(deviceId)) {
        connectWith(*context);
    }
}

void WsClient::connectDevicePending() {
    tokenRefreshTried_ = false;
    if (const auto context = setup_.session->devicePending()) {
        connectWith(*context);
    }
}

void WsClient::connectStaff() {
    tokenRefreshTried_ = false;
    if (const auto context = setup_.session->staff()) {
        connectWith(*context);
    }
}

void WsClient::disconnect() {
    // The flag also reaches a renewal still in flight: it is tested when the renewal resumes,
    // which then opens nothing.
    manualDisconnect_ = true;
    attempts_ = 0;
    reconnectTimer_->stop();
    reconnectScheduled_ = false;
    teardownSocket();
    publish(WsConnectionStatus::disconnected);
}

void WsClient::connectWith(const WsContextData& context) {
    // A socket already open or opening for the same credentials serves this context: a second
    // one would only race the first.
    if (socket_ && token_ == context.token && deviceId_ == context.deviceId.value_or(QString())) {
        return;
    }
    // Publishing a status runs outside code, which may call a connect operation again while this
    // one is half done; the nested call is skipped.
    if (connecting_) {
        return;
    }
    connecting_ = true;
    try {
        // Must come before the new credentials are stored, because the teardown clears token_ and
        // deviceId_ along with the old socket.
        teardownSocket();
        manualDisconnect_ = false;
        publish(WsConnectionStatus::connecting);
        const QUrl address = context.toUri(setup_.restBaseUrl(), setup_.pool);
        QString missing;
        WebSocketEngine* engine = webSocketEngine(&missing);
        if (!engine) {
            // Thrown so that a module that can't be loaded takes the same path as other setup
            // failures: report, teardown, delayed retry.
            throw std::runtime_error("no WebSocket module: " + missing.toStdString());
        }
        // The handlers run for this socket while it is the client's: `teardownSocket` drops them.
        WebSocketChannel::Handlers handlers;
        handlers.textMessage = [this](const QString& text) {
            // Nothing a frame holds may unwind through the socket's own frame reading.
            try {
                onData(text);
            } catch (...) {
                reportWsError(QStringLiteral("WsClient: trame ignorée (échec de lecture)"),
                              std::current_exception());
            }
        };
        handlers.failed = [this](const QString& error) { onSocketDown(socket_, error); };
        handlers.disconnected = [this] { onSocketDown(socket_, std::nullopt); };
        WebSocketChannel* socket = engine->create(this, std::move(handlers));
        // Stored before open, because the handlers pass socket_ to onSocketDown and may run during
        // the opening. If the socket goes down that early, the ping loop started afterwards stops
        // itself at its first tick.
        socket_ = socket;
        token_ = context.token;
        deviceId_ = context.deviceId.value_or(QString());
        socket->open(address);
        startPingLoop();
    } catch (...) {
        reportWsError(QStringLiteral("WsClient._connect: echec setup connexion"), std::current_exception());
        teardownSocket();
        scheduleReconnect();
    }
    connecting_ = false;
}

void WsClient::onData(const QString& text) {
    std::optional<WsFrame> frame = WsFrame::read(text);
    if (!frame) {
        return;
    }
    const QString event = frame->event();
    // The acknowledgement, not the opened socket, proves the connection. Clearing attempts_ here
    // means the next failure waits 2 s again, and a later 1008 may renew the credentials once
    // more.
    if (event == acknowledgement()) {
        connected_ = true;
        attempts_ = 0;
        tokenRefreshTried_ = false;
        awaitingPong_ = false;
        publish(WsConnectionStatus::connected);
    } else if (event == QLatin1String("pong")) {
        awaitingPong_ = false;
    }
    // Acknowledgements and pongs are dispatched too, after the client has used them for its own
    // state.
    enqueue(std::move(*frame));
}

void WsClient::onSocketDown(WebSocketChannel* socket, const std::optional<QString>& error) {
    if (error) {
        reportWsFailure(QStringLiteral("WsClient: socket down"), *error);
    }
    // The code of the server's closing frame; a socket that failed without one has none of ours.
    const int closeCode = socket->isUnconnected() ? socket->closeCode() : 0;
    // The closing code is read before this call, which gives up the socket; the pointer must not
    // be used afterwards.
    teardownSocket();
    if (closeCode == kCloseRevoked) {
        publish(WsConnectionStatus::disconnected);
        return;
    }
    // The first 1008 starts a renewal. Another one before an acknowledgement or an outside connect
    // finds the flag set and stops at disconnected.
    if (closeCode == kClosePolicy) {
        if (!manualDisconnect_ && !tokenRefreshTried_) {
            tokenRefreshTried_ = true;
            refreshThenReconnect();
        } else {
            publish(WsConnectionStatus::disconnected);
        }
        return;
    }
    scheduleReconnect();
}

void WsClient::refreshThenReconnect() {
    publish(WsConnectionStatus::reconnecting);
    // The captured session pointer keeps the session alive while the renewal is awaited, even if
    // the client goes away.
    launch(this, [this, session = setup_.session]() -> QCoro::Task<> {
        QPointer<WsClient> self(this);
        bool renewed = false;
        bool failed = false;
        try {
            auto renewal = session->renewAfterRejection();
            renewed = co_await renewal;
        } catch (...) {
            failed = true;
            reportWsError(QStringLiteral("WsClient._refreshThenReconnect: exception, fallback reconnect"),
                          std::current_exception());
        }
        // The client may have been destroyed during the wait, so self is tested before a member is
        // touched.
        if (!self || manualDisconnect_) {
            co_return;
        }
        if (socket_) {
            // The renewal changed the session and what follows it has already opened a socket.
            co_return;
        }
        // An exception leaves the session's fate unknown and is retried like a success; a plain
        // false means there is nothing to reconnect with.
        if (renewed || failed) {
            scheduleReconnect();
        } else if (!reconnectScheduled_) {
            // The session was ended; what follows the new state opens a socket if one is due.
            publish(WsConnectionStatus::disconnected);
        }
    });
}

void WsClient::scheduleReconnect() {
    // Several failure signals for one outage thus lead to a single pending attempt.
    if (manualDisconnect_ || reconnectScheduled_) {
        return;
    }
    reconnectScheduled_ = true;
    publish(WsConnectionStatus::reconnecting);
    // With attempts_ at 0 the timer waits 2 s, then onReconnectDue sets attempts_ to 1, so the
    // following failure waits 4 s.
    pendingAttempt_ = attempts_;
    reconnectTimer_->start(backoffDelay(pendingAttempt_));
}

void WsClient::onReconnectDue(int attempt) {
    if (manualDisconnect_) {
        reconnectScheduled_ = false;
        return;
    }
    // Asked afresh when the timer fires, so a token renewed during the wait is the one used.
    const std::optional<WsContextData> context =
        setup_.pool == WsPool::staff ? setup_.session->staff() : setup_.session->current();
    if (!context) {
        publish(WsConnectionStatus::disconnected);
        reconnectScheduled_ = false;
        return;
    }
    attempts_ = attempt + 1;
    // Cleared first, so that an attempt failing at once can schedule the next one.
    reconnectScheduled_ = false;
    connectWith(*context);
}

void WsClient::startPingLoop() {
    awaitingPong_ = false;
    pingTimer_->start();
}

void WsClient::onPingTick() {
    if (!socket_) {
        pingTimer_->stop();
        return;
    }
    // A ping sent at 20 s and still unanswered at 40 s brings the socket down. The flag is set
    // even when send skips a socket that is still opening, so an opening without an
    // acknowledgement by the second tick ends the same way.
    if (awaitingPong_) {
        onSocketDown(socket_, std::nullopt);
        return;
    }
    awaitingPong_ = true;
    send(kPingFrame);
}

void WsClient::send(const QString& text) {
    if (!socket_ || !socket_->isConnected()) {
        return;
    }
    if (socket_->sendTextMessage(text) < 0) {
        reportWsFailure(QStringLiteral("WsClient._send: echec sink.add, socket morte -> reconnect"),
                        socket_->errorString());
        onSocketDown(socket_, std::nullopt);
    }
}

void WsClient::teardownSocket() {
    pingTimer_->stop();
    awaitingPong_ = false;
    // socket_ is emptied before the close, so code reached from closeAndDelete sees no socket and
    // can't close it twice.
    if (WebSocketChannel* socket = std::exchange(socket_, nullptr)) {
        socket->closeAndDelete();
    }
    connected_ = false;
    token_.reset();
    deviceId_.clear();
}

void WsClient::enqueue(WsFrame frame) {
    chain_->frames.push_back(std::move(frame));
    if (!chain_->running) {
        // Launched without an owner: the queue and dispatcher are shared pointers, so frames
        // already received are still dispatched after the client is destroyed.
        launch(nullptr, runChain(chain_, setup_.dispatcher));
    }
}

QCoro::Task<> WsClient::runChain(std::shared_ptr<DispatchChain> chain,
                                 std::shared_ptr<WsDispatcher> dispatcher) {
    chain->running = true;
    while (!chain->frames.empty()) {
        // Moved out before the await, since new frames may be appended to the queue while the
        // dispatch is suspended. The loop then picks those up as well.
        const WsFrame frame = std::move(chain->frames.front());
        chain->frames.pop_front();
        try {
            auto dispatch = dispatcher->dispatch(frame);
            co_await dispatch;
        } catch (...) {
            // Caught per frame, so one failing handler neither stops the frames behind it nor
            // leaves running stuck at true.
            reportWsError(QStringLiteral("WsClient dispatch error"), std::current_exception());
        }
    }
    chain->running = false;
}

void WsClient::publish(WsConnectionStatus status) {
    // Stored before the callback, so that a listener asking status() gets the new value.
    status_ = status;
    if (setup_.publishStatus) {
        setup_.publishStatus(status);
    }
}

QString WsClient::acknowledgement() const {
    return setup_.pool == WsPool::user ? QStringLiteral("ws_connected")
                                       : QStringLiteral("ws_staff_connected");
}

}  // namespace tavik
