#include "core/ws/ws_client.h"
#include "core/printing/log_capture.h"
#include "core/ws/ws_dispatcher.h"
#include "platform/async/one_shot.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/stand_in_web_socket.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <algorithm>

using namespace std::chrono_literals;

namespace tavik {
namespace {

using test::StandInBackend;
using test::StandInResponse;
using test::waitUntil;

// The session as a test scripts it.
class ScriptedSession : public WsSession {
  public:
    // Tests change this between calls to play a new token or, when reset, a session that has
    // ended.
    std::optional<WsContextData> context = WsContextData{QStringLiteral("tok-1"), std::nullopt};
    bool renewAnswer = true;
    int renewCalls = 0;
    std::function<void()> onRenew;

    std::optional<WsContextData> personal() override { return context; }
    std::optional<WsContextData> onDevice(const QString& deviceId) override {
        // A blank device id gives no context, just like a missing session; otherwise the id is
        // passed on trimmed.
        if (!context || deviceId.trimmed().isEmpty()) {
            return std::nullopt;
        }
        return WsContextData{context->token, deviceId.trimmed()};
    }
    std::optional<WsContextData> devicePending() override { return context; }
    std::optional<WsContextData> staff() override { return context; }
    std::optional<WsContextData> current() override { return context; }
    QCoro::Task<bool> renewAfterRejection() override {
        ++renewCalls;
        // Runs before the answer is returned, so a token replaced here is already in place when
        // the client continues.
        if (onRenew) {
            onRenew();
        }
        co_return renewAnswer;
    }
};

class WsClientTest : public ::testing::Test {
  protected:
    void SetUp() override { client = makeClient(WsPool::user); }

    std::unique_ptr<WsClient> makeClient(WsPool pool) {
        WsClientSetup setup;
        setup.pool = pool;
        setup.session = session;
        setup.dispatcher = dispatcher;
        setup.clock = clock;
        // Asks the backend at each call instead of storing an address when the client is built.
        setup.restBaseUrl = [this] { return backend.baseUrl(); };
        setup.publishStatus = [this](WsConnectionStatus s) {
            // Repeats in a row are recorded once, so the tests compare changes of status and not
            // the number of publications.
            if (statuses.isEmpty() || statuses.last() != s) {
                statuses.append(s);
            }
        };
        return std::make_unique<WsClient>(std::move(setup));
    }

    // Opens a socket and acknowledges it.
    test::StandInWebSocket* connectAndAck() {
        // Counted first so that the helper waits for one more socket than already exists, and also
        // works after earlier connections.
        const int before = backend.webSockets().size();
        client->connectPersonal();
        EXPECT_TRUE(backend.waitForWebSockets(before + 1));
        test::StandInWebSocket* socket = backend.lastWebSocket();
        // The open socket alone is not enough; this frame is what turns the client to connected.
        socket->send(QJsonObject{{"event", "ws_connected"}});
        EXPECT_TRUE(waitUntil([&] { return client->isConnected(); }));
        return socket;
    }

    StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<ScriptedSession> session = std::make_shared<ScriptedSession>();
    std::shared_ptr<WsDispatcher> dispatcher = std::make_shared<WsDispatcher>();
    QList<WsConnectionStatus> statuses;
    // Declared last and so destroyed first, while the backend, the clock and the status list that
    // its callbacks use still exist.
    std::unique_ptr<WsClient> client;
};

TEST_F(WsClientTest, AddressesTheSocketFromTheRestBaseAndWaitsForTheAcknowledgement) {
    client->connectPersonal();
    ASSERT_TRUE(backend.waitForWebSockets(1));
    test::StandInWebSocket* socket = backend.lastWebSocket();
    EXPECT_EQ(socket->path(), QStringLiteral("/api/ws/"));
    EXPECT_EQ(socket->queryItem(QStringLiteral("token")), QStringLiteral("tok-1"));
    // The scripted context has no device id, so the query must leave the key out.
    EXPECT_FALSE(socket->upgradeRequest().hasQueryItem(QStringLiteral("device_id")));
    // Gives the client real time to change its mind: an open but unacknowledged socket has to stay
    // in connecting.
    test::runEventsFor(50ms);
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(client->status(), WsConnectionStatus::connecting);

    socket->send(QJsonObject{{"event", "ws_connected"}});
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    EXPECT_EQ(statuses, (QList{WsConnectionStatus::connecting, WsConnectionStatus::connected}));
}

TEST_F(WsClientTest, StaffPoolUsesItsOwnPathAcknowledgementAndNoDeviceId) {
    // The context carries a device id on purpose; without one, its absence from the address would
    // prove nothing.
    session->context = WsContextData{QStringLiteral("tok-1"), QStringLiteral("dev-1")};
    auto staff = makeClient(WsPool::staff);
    staff->connectStaff();
    ASSERT_TRUE(backend.waitForWebSockets(1));
    test::StandInWebSocket* socket = backend.lastWebSocket();
    EXPECT_EQ(socket->path(), QStringLiteral("/api/ws/staff"));
    EXPECT_FALSE(socket->upgradeRequest().hasQueryItem(QStringLiteral("device_id")));
    socket->send(QJsonObject{{"event", "ws_connected"}});
    // The acknowledgement of the user pool must have no effect here, so the test waits before
    // checking that nothing changed.
    test::runEventsFor(50ms);
    EXPECT_FALSE(staff->isConnected());
    socket->send(QJsonObject{{"event", "ws_staff_connected"}});
    EXPECT_TRUE(waitUntil([&] { return staff->isConnected(); }));
}

TEST_F(WsClientTest, SameContextWhileConnectingOrConnectedKeepsOneSocket) {
    client->connectPersonal();
    client->connectPersonal();  // still connecting
    ASSERT_TRUE(backend.waitForWebSockets(1));
    backend.lastWebSocket()->send(QJsonObject{{"event", "ws_connected"}});
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    client->connectPersonal();
    // A second socket would be opened asynchronously, so the counts are compared only after it has
    // had time to appear.
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.webSockets().size(), 1);
    EXPECT_EQ(backend.openWebSocketCount(), 1);
}

TEST_F(WsClientTest, NewTokenReopensTheSocket) {
    test::StandInWebSocket* first = connectAndAck();
    // Cleared so that the final comparison covers the reopening alone. It shows connecting then
    // connected, with no disconnected or reconnecting in between.
    statuses.clear();
    session->context = WsContextData{QStringLiteral("tok-2"), std::nullopt};
    client->connectPersonal();
    ASSERT_TRUE(backend.waitForWebSockets(2));
    EXPECT_TRUE(first->waitForClosed());
    test::StandInWebSocket* second = backend.lastWebSocket();
    EXPECT_EQ(second->queryItem(QStringLiteral("token")), QStringLiteral("tok-2"));
    EXPECT_FALSE(client->isConnected());
    second->send(QJsonObject{{"event", "ws_connected"}});
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    EXPECT_EQ(statuses, (QList{WsConnectionStatus::connecting, WsConnectionStatus::connected}));
}

TEST_F(WsClientTest, NoContextChangesNothing) {
    session->context.reset();
    client->connectPersonal();
    // The id is valid, but the scripted session has no context to pair it with, so this call is
    // turned away like the one before.
    client->connectOnDevice(QStringLiteral("dev"));
    test::runEventsFor(50ms);
    EXPECT_TRUE(backend.webSockets().isEmpty());
    EXPECT_EQ(client->status(), WsConnectionStatus::disconnected);
}

TEST_F(WsClientTest, PingsEvery20sAndMissingPongDeclaresTheSocketDown) {
    test::StandInWebSocket* socket = connectAndAck();
    clock->advance(20s);
    ASSERT_TRUE(socket->waitForMessages(1));
    EXPECT_EQ(socket->messages().first(), QStringLiteral("{\"event\":\"ping\"}"));
    // The fake clock does not move network data: the pong must be read in real time before the
    // next advance, or it could look missing.
    test::runEventsFor(50ms);  // the automatic pong comes back

    backend.setAutoPong(false);
    socket->setAutoPong(false);
    clock->advance(20s);
    ASSERT_TRUE(socket->waitForMessages(2));
    // The unanswered ping left at 40 s, so the limit falls at 60 s. One millisecond earlier the
    // socket still counts as up.
    clock->advance(19999ms);
    EXPECT_TRUE(client->isConnected());
    clock->advance(1ms);
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(client->status(), WsConnectionStatus::reconnecting);
    // The first retry delay is the only timeout left next in line, and no event loop is needed to
    // get there.
    EXPECT_EQ(clock->nextTimeout(), std::optional<std::chrono::milliseconds>(2s));
    clock->advance(2s);
    EXPECT_TRUE(backend.waitForWebSockets(2));
}

TEST_F(WsClientTest, ServerThatNeverAcceptsGetsTheBackoffSequence) {
    backend.refuseWebSockets(StandInResponse::empty(503));
    client->connectPersonal();
    // The delay doubles from 2 s and is capped at 30 s, where the next doubling would give 32 s.
    const std::chrono::milliseconds expected[] = {2s, 4s, 8s, 16s, 30s, 30s, 30s};
    // Starts at 1 for the connect call itself; each delay that runs out adds one request, which
    // makes eight in all after the loop.
    int attempts = 1;
    for (const auto delay : expected) {
        ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); })) << attempts;
        EXPECT_EQ(client->status(), WsConnectionStatus::reconnecting);
        EXPECT_EQ(clock->nextTimeout(), std::optional(delay)) << attempts;
        // Stopping 1 ms short proves that the retry does not start early; the last millisecond
        // then triggers it.
        clock->advance(delay - 1ms);
        EXPECT_TRUE(client->isReconnectScheduled());
        clock->advance(1ms);
        ++attempts;
        ASSERT_TRUE(waitUntil([&] { return backend.requests().size() >= attempts; })) << attempts;
    }
    // An acknowledged socket resets the sequence.
    backend.acceptWebSockets();
    // The last refused attempt has to fail before its retry is scheduled. Advancing the clock
    // earlier would move time with no timer to fire.
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    clock->advance(30s);
    // Refused upgrades are not counted as sockets, so this is the first one after eight refusals.
    ASSERT_TRUE(backend.waitForWebSockets(1));
    backend.lastWebSocket()->send(QJsonObject{{"event", "ws_connected"}});
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    EXPECT_EQ(client->attemptCount(), 0);
    backend.lastWebSocket()->abort();
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    // Back to 2 s instead of 30 s, because the acknowledgement had set the attempt count to 0.
    EXPECT_EQ(clock->nextTimeout(), std::optional<std::chrono::milliseconds>(2s));
}

TEST_F(WsClientTest, Close4006StopsUntilTheNextConnectCall) {
    test::StandInWebSocket* socket = connectAndAck();
    // This code ends the connection for good: no retry is planned, unlike after an abort.
    socket->close(4006, QStringLiteral("revoked"));
    ASSERT_TRUE(waitUntil([&] { return client->status() == WsConnectionStatus::disconnected; }));
    EXPECT_FALSE(client->isReconnectScheduled());
    // Zero timers means that the ping timer is gone as well, not just that no retry is waiting.
    EXPECT_EQ(clock->activeTimerCount(), 0);
    clock->advance(60s);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.webSockets().size(), 1);
    client->connectPersonal();
    EXPECT_TRUE(backend.waitForWebSockets(2));
}

TEST_F(WsClientTest, Close1008RenewsOnceThenReconnectsWithBackoff) {
    test::StandInWebSocket* socket = connectAndAck();
    // Swaps the token during the renewal, so the next address shows whether the client asks the
    // session again or reuses the old context.
    session->onRenew = [&] { session->context = WsContextData{QStringLiteral("tok-2"), std::nullopt}; };
    socket->close(1008);
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    EXPECT_EQ(session->renewCalls, 1);
    EXPECT_EQ(client->status(), WsConnectionStatus::reconnecting);
    // Even a successful renewal does not reconnect at once; the first backoff delay applies.
    clock->advance(2s);
    ASSERT_TRUE(backend.waitForWebSockets(2));
    EXPECT_EQ(backend.lastWebSocket()->queryItem(QStringLiteral("token")), QStringLiteral("tok-2"));
}

TEST_F(WsClientTest, Close1008TwiceWithoutAcknowledgementEndsDisconnected) {
    test::StandInWebSocket* socket = connectAndAck();
    socket->close(1008);
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    clock->advance(2s);
    ASSERT_TRUE(backend.waitForWebSockets(2));
    // This socket was never acknowledged, so the rejection follows the renewal directly. The
    // client gives up instead of renewing again, which keeps a refused session from looping.
    backend.lastWebSocket()->close(1008);
    ASSERT_TRUE(waitUntil([&] { return client->status() == WsConnectionStatus::disconnected; }));
    EXPECT_EQ(session->renewCalls, 1);
    EXPECT_FALSE(client->isReconnectScheduled());
}

TEST_F(WsClientTest, Close1008WhoseRenewalFailsSchedulesNothing) {
    session->renewAnswer = false;
    // Both the answer and the context say that the session is over, so there is nothing left to
    // reconnect with.
    session->onRenew = [&] { session->context.reset(); };  // the session ended
    test::StandInWebSocket* socket = connectAndAck();
    socket->close(1008);
    ASSERT_TRUE(waitUntil([&] { return client->status() == WsConnectionStatus::disconnected; }));
    EXPECT_EQ(session->renewCalls, 1);
    EXPECT_FALSE(client->isReconnectScheduled());
    EXPECT_EQ(clock->activeTimerCount(), 0);
}

TEST_F(WsClientTest, DisconnectDuringTheBackoffDelayOpensNothing) {
    test::StandInWebSocket* socket = connectAndAck();
    socket->abort();
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    client->disconnect();
    EXPECT_EQ(client->status(), WsConnectionStatus::disconnected);
    // Far beyond the 2 s delay that was pending, so a retry that survived the disconnect would
    // have fired.
    clock->advance(60s);
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.webSockets().size(), 1);
    EXPECT_EQ(client->status(), WsConnectionStatus::disconnected);
}

TEST_F(WsClientTest, ReconnectWithoutContextEndsDisconnected) {
    test::StandInWebSocket* socket = connectAndAck();
    // Removed before the drop: the retry is still scheduled, because the client looks for a
    // context only when the delay ends.
    session->context.reset();
    socket->abort();
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    clock->advance(2s);
    // Read straight after the advance with no wait: the missing context is noticed in the timer's
    // own call.
    EXPECT_EQ(client->status(), WsConnectionStatus::disconnected);
    EXPECT_FALSE(client->isReconnectScheduled());
}

// Frames of a burst reach the handlers in arrival order, one frame at a time, even when a
// handler waits; a failing handler ends only its own frame.
TEST_F(WsClientTest, FramesOfABurstAreHandledInOrderOneAtATime) {
    // The first handler suspends on frame 0 and throws on frame 7, while a second one on the same
    // event records what gets past it. Two lists and a counter of running calls then show order,
    // overlap and the reach of a failure.
    QList<int> handled;
    int running = 0;
    int maxRunning = 0;
    OneShot<bool> release;
    dispatcher->registerHandler(QStringLiteral("n"), makeWsHandler([&](const Json& frame) -> QCoro::Task<> {
                                    const int n = static_cast<int>(frame.view()["n"].toInt64());
                                    ++running;
                                    maxRunning = std::max(maxRunning, running);
                                    if (n == 0) {
                                        co_await release;  // the first frame holds the others back
                                    }
                                    // Lowered before the throw below, so the failing frame does
                                    // not leave the counter one too high and spoil maxRunning.
                                    --running;
                                    handled.append(n);
                                    if (n == 7) {
                                        throw std::runtime_error("handler failure");
                                    }
                                }));
    QList<int> second;
    dispatcher->registerHandler(QStringLiteral("n"), makeWsHandler([&](const Json& frame) -> QCoro::Task<> {
                                    second.append(static_cast<int>(frame.view()["n"].toInt64()));
                                    co_return;
                                }));
    test::StandInWebSocket* socket = connectAndAck();
    printing_test::LogCapture log("tavik.ws");
    for (int n = 0; n < 50; ++n) {
        socket->send(QJsonObject{{"event", "n"}, {"n", n}});
    }
    // Real time for all 50 frames to arrive. None may be handled, since frame 0 still holds its
    // turn.
    test::runEventsFor(100ms);
    EXPECT_TRUE(handled.isEmpty());
    release.resolve(true);
    ASSERT_TRUE(waitUntil([&] { return handled.size() == 50; }));
    QList<int> expected;
    for (int n = 0; n < 50; ++n) {
        expected.append(n);
    }
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(maxRunning, 1);
    // The first handler recorded 7 before it threw, so the frame is in its list. The exception
    // ended that frame before the second handler's turn, so it is missing only there.
    expected.removeOne(7);
    EXPECT_EQ(second, expected);
    EXPECT_TRUE(log.contains(QStringLiteral("WsClient dispatch error")));
}

// A frame holding a number beyond a double is dropped and logged; the frames after it still
// reach their handlers on the same socket.
TEST_F(WsClientTest, FramesWithNumbersOutOfRangeAreDroppedAndTheSocketGoesOn) {
    QList<qint64> seen;
    dispatcher->registerHandler(QStringLiteral("ok"), makeWsHandler([&](const Json& frame) -> QCoro::Task<> {
                                    seen.append(frame.view()["n"].toInt64());
                                    co_return;
                                }));
    printing_test::LogCapture log("tavik.ws");
    test::StandInWebSocket* socket = connectAndAck();
    // An integer of 400 digits, with no exponent: the limit concerns the value and not the way it
    // is written.
    const QString huge = QStringLiteral("7") + QString(399, u'3');
    const QString numbers[] = {QStringLiteral("1e400"), QStringLiteral("-1e400"), huge};
    for (const QString& number : numbers) {
        // Built as text because a QJsonObject stores numbers as doubles and could not carry these
        // values.
        socket->send(QStringLiteral("{\"event\":\"ok\",\"n\":") + number + u'}');
    }
    // Too small is not out of range: the value underflows to 0 and the frame is handled, which
    // explains the 0 below.
    socket->send(QStringLiteral("{\"event\":\"ok\",\"n\":1e-400}"));
    socket->send(QJsonObject{{"event", "ok"}, {"n", 5}});
    // Frames are handled in arrival order, so once the last one is seen the three bad ones have
    // been dealt with too.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (QList<qint64>{0, 5}));
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [](const QString& line) { return line.contains(QStringLiteral("payload illisible")); }),
        3);
}

TEST_F(WsClientTest, UnreadableFramesAreDroppedAndTheTokenIsNeverLogged) {
    session->context = WsContextData{QStringLiteral("secret-token"), std::nullopt};
    QList<QString> events;
    dispatcher->registerHandler(QStringLiteral("ok"), makeWsHandler([&](const Json&) -> QCoro::Task<> {
                                    events.append(QStringLiteral("ok"));
                                    co_return;
                                }));
    // Opened before the connection, so lines written while the address with its token is built and
    // used are captured too.
    printing_test::LogCapture log("tavik.ws");
    test::StandInWebSocket* socket = connectAndAck();
    socket->send(QStringLiteral("not json"));
    // Valid JSON, but an array: a frame has to be an object.
    socket->send(QStringLiteral("[1,2]"));
    socket->send(QJsonObject{{"event", "ok"}});
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    EXPECT_TRUE(log.contains(QStringLiteral("payload illisible")));
    // The refusal adds a failed upgrade to the log, a case where an error text could quote the
    // address and its token.
    backend.refuseWebSockets(StandInResponse::empty(403));
    socket->abort();
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    clock->advance(2s);
    // Scheduled once more only after the refused attempt has failed, so its log lines exist before
    // the loop reads them.
    ASSERT_TRUE(waitUntil([&] { return client->isReconnectScheduled(); }));
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("secret-token"))) << line.toStdString();
    }
}

}  // namespace
}  // namespace tavik
