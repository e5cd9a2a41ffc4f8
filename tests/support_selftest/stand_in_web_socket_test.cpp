#include <gtest/gtest.h>

#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/stand_in_web_socket.h"

#include <QJsonDocument>
#include <QWebSocket>

using namespace std::chrono_literals;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;
using tavik::test::StandInWebSocket;
using tavik::test::waitUntil;

namespace {

// A client as the application holds one: a QWebSocket addressed from the REST base address.
class Client {
  public:
    // The handlers capture this, so a Client has to stay where it was built; its QWebSocket member
    // already rules out copies and moves.
    Client() {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString& text) { received.append(text); });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] { disconnected = true; });
    }

    // Returns true once the handshake is through. The flag ends the wait early when the socket
    // goes down first, and turns the result to false. It is never set back, so a Client that was
    // disconnected cannot be opened again and a new attempt takes a new Client.
    bool open(const QUrl& url) {
        socket.open(url);
        return waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState || disconnected; }) &&
               !disconnected;
    }

    QWebSocket socket;
    QStringList received;
    bool disconnected = false;
};

class StandInWebSocketTest : public ::testing::Test {
  protected:
    StandInBackend backend;
    Client client;
};

TEST_F(StandInWebSocketTest, ExchangesFramesOnTheHttpPortAndClosesWithACode) {
    backend.on("GET", "/livez", StandInResponse::text("ok"));
    const QUrl url = backend.webSocketUrl("/ws/?token=abc.def&device_id=till-7");
    EXPECT_EQ(url.toString(),
              QStringLiteral("ws://127.0.0.1:%1/api/ws/?token=abc.def&device_id=till-7").arg(backend.port()));

    ASSERT_TRUE(client.open(url));
    ASSERT_TRUE(backend.waitForWebSockets(1));
    StandInWebSocket* server = backend.lastWebSocket();
    EXPECT_EQ(server->url(), url);
    EXPECT_EQ(server->apiPath(), "/ws/");
    EXPECT_EQ(server->queryItem("token"), "abc.def");
    EXPECT_EQ(server->queryItem("device_id"), "till-7");
    EXPECT_EQ(backend.lastRequest("GET", "/ws/")->webSocketUpgrade, true);

    // The client pings and gets its pong; other frames are only recorded.
    client.socket.sendTextMessage(R"({"event":"ping"})");
    client.socket.sendTextMessage("not json");
    ASSERT_TRUE(server->waitForMessages(2));
    ASSERT_TRUE(waitUntil([&] { return !client.received.isEmpty(); }));
    EXPECT_EQ(client.received.value(0), R"({"event":"pong"})");
    EXPECT_EQ(server->events(), QStringList{"ping"});
    EXPECT_EQ(server->messages().value(1), "not json");

    backend.pushToAll(QJsonObject{{"event", "new_order_batch"}, {"data", QJsonObject{{"id", 5}}}});
    // The pong is message 0, so the push is complete when the count reaches 2, and it is read at
    // index 1.
    ASSERT_TRUE(waitUntil([&] { return client.received.size() == 2; }));
    const QJsonObject pushed = QJsonDocument::fromJson(client.received[1].toUtf8()).object();
    EXPECT_EQ(pushed.value("event").toString(), "new_order_batch");
    EXPECT_EQ(pushed.value("data").toObject().value("id").toInt(), 5);

    // WebSocket close codes from 4000 to 4999 are left to applications, so 4006 reaches the client
    // unchanged along with its reason.
    server->close(4006, "revoked");
    ASSERT_TRUE(waitUntil([&] { return client.disconnected; }));
    EXPECT_EQ(int(client.socket.closeCode()), 4006);
    EXPECT_EQ(client.socket.closeReason(), "revoked");
    // The client may see the end before the server side does, so the server's own record is waited
    // for separately.
    ASSERT_TRUE(server->waitForClosed());
    EXPECT_TRUE(server->closedByServer());
    EXPECT_EQ(server->closeCode(), 4006);
    EXPECT_EQ(backend.openWebSocketCount(), 0);
}

// Here the client closes first: closedByServer() stays false, and the server side records the
// client's code, 1000 for CloseCodeNormal, and its reason.
TEST_F(StandInWebSocketTest, RecordsTheClientsClosingHandshake) {
    ASSERT_TRUE(client.open(backend.webSocketUrl("/ws/staff?token=t")));
    ASSERT_TRUE(backend.waitForWebSockets(1));

    client.socket.close(QWebSocketProtocol::CloseCodeNormal, "bye");

    StandInWebSocket* server = backend.lastWebSocket();
    ASSERT_TRUE(server->waitForClosed());
    EXPECT_FALSE(server->closedByServer());
    EXPECT_EQ(server->closeCode(), 1000);
    EXPECT_EQ(server->closeReason(), "bye");
    EXPECT_EQ(server->apiPath(), "/ws/staff");
}

TEST_F(StandInWebSocketTest, RefusesUpgradesWithAnHttpStatusAsScripted) {
    backend.refuseWebSockets(StandInResponse::json(QJsonObject{{"detail", "invalid token"}}, 403), 1);

    EXPECT_FALSE(client.open(backend.webSocketUrl("/ws/?token=old")));
    // A refused upgrade leaves no server-side socket, but its request is still recorded, so the
    // token it offered can be read.
    EXPECT_EQ(backend.webSockets().size(), 0);
    ASSERT_EQ(backend.count("GET", "/ws/"), 1);
    EXPECT_EQ(backend.lastRequest()->queryItem("token"), "old");

    // The refusal was for one attempt only.
    Client second;
    ASSERT_TRUE(second.open(backend.webSocketUrl("/ws/?token=new")));
    ASSERT_TRUE(backend.waitForWebSockets(1));
    EXPECT_EQ(backend.lastWebSocket()->queryItem("token"), "new");
}

// With the automatic pong off, "hello" must be the first and only message the client gets. Waiting
// until the server side has the ping before pushing matters: otherwise a pong could still come
// after the check.
TEST_F(StandInWebSocketTest, PushesToEveryOpenClientAndCanStayQuietOnPing) {
    backend.setAutoPong(false);
    Client second;
    ASSERT_TRUE(client.open(backend.webSocketUrl("/ws/")));
    ASSERT_TRUE(second.open(backend.webSocketUrl("/ws/")));
    ASSERT_TRUE(backend.waitForWebSockets(2));

    client.socket.sendTextMessage(R"({"event":"ping"})");
    ASSERT_TRUE(backend.webSockets()[0]->waitForMessages(1));
    backend.pushToAll("hello");
    ASSERT_TRUE(waitUntil([&] { return !client.received.isEmpty() && !second.received.isEmpty(); }));
    EXPECT_EQ(client.received, QStringList{"hello"});
    EXPECT_EQ(second.received, QStringList{"hello"});

    // The clients were opened one after the other, so index 1 is the server side of the second,
    // and the first connection stays open.
    backend.webSockets()[1]->abort();
    ASSERT_TRUE(waitUntil([&] { return second.disconnected; }));
    EXPECT_EQ(backend.openWebSocketCount(), 1);
}

}  // namespace
