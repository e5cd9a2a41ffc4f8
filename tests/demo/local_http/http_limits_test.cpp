// What the local HTTP server accepts from a peer: framing that two readers could read apart is
// refused, bodies and heads are bounded in size and time, reading a body costs in proportion to
// its size, and a crowd of connections never shuts a new client out.

#include <gtest/gtest.h>

#include "local_http/http_connection.h"
#include "local_http/http_connections.h"
#include "support/async_test.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

using namespace std::chrono_literals;
using tavik::local_http::HttpAnswer;
using tavik::local_http::HttpConnection;
using tavik::local_http::HttpConnections;
using tavik::local_http::HttpLimits;
using tavik::local_http::HttpRequest;
using tavik::test::waitUntil;

namespace {

// A local server echoing each body, with the limits a test gives it; requests to "/hold" wait
// until the test answers them.
class LimitedServer {
  public:
    explicit LimitedServer(const HttpLimits& limits) {
        connections_ = new HttpConnections(
            QString(),
            [this](HttpConnection* connection, HttpRequest request) {
                lastScanned = connection->bytesScanned();
                lastBody = request.body;
                if (request.path == u"/hold") {
                    held.append(connection);
                    return;
                }
                connection->answer(HttpAnswer{200, request.body, {{"Content-Type", "text/plain"}}});
            },
            [](HttpConnection* connection, QTcpSocket*, HttpRequest) { connection->close(); }, limits,
            &server_);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connections_->adopt(socket);
            }
        });
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    }

    quint16 port() const { return server_.serverPort(); }
    int openCount() const { return connections_->openCount(); }
    void releaseHeld() {
        for (const QPointer<HttpConnection>& connection : std::as_const(held)) {
            if (connection) {
                connection->answer(HttpAnswer{200, "released", {}});
            }
        }
        held.clear();
    }

    QList<QPointer<HttpConnection>> held;
    qint64 lastScanned = -1;
    QByteArray lastBody;

  private:
    QTcpServer server_;
    HttpConnections* connections_ = nullptr;
};

std::unique_ptr<QTcpSocket> connectedTo(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    // The server may close it at once (past the cap): having been connected is what counts.
    bool connected = false;
    QObject::connect(socket.get(), &QTcpSocket::connected, socket.get(), [&connected] { connected = true; });
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitUntil([&] { return connected; }));
    socket->disconnect();
    return socket;
}

// Writes `bytes` and waits until the server has closed the connection; what it answered.
QByteArray answerUntilClosed(QTcpSocket& socket, const QByteArray& bytes,
                             std::chrono::milliseconds wait = 5s) {
    socket.write(bytes);
    QByteArray answer;
    const bool closed = waitUntil(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        wait);
    answer += socket.readAll();
    EXPECT_TRUE(closed) << "still open after: " << answer.constData();
    return answer;
}

HttpLimits smallLimits() {
    HttpLimits limits;
    limits.maxBodyBytes = 1024;
    limits.headTimeout = 300ms;
    limits.idleTimeout = 1s;
    limits.maxConnections = 8;
    return limits;
}

struct FramingCase {
    const char* what;
    QByteArray request;
    QByteArray statusLine;
};

TEST(LocalHttpLimits, RefusesAmbiguousOrOversizedFraming) {
    const QByteArray head = "POST /echo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    const std::vector<FramingCase> cases{
        {"a body within the cap", head + "Content-Length: 5\r\n\r\nhello", "HTTP/1.1 200 OK"},
        {"a chunked body within the cap", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "HTTP/1.1 200 OK"},
        // Refused from the head alone: the client has not sent a byte of the body.
        {"a length over the cap", head + "Content-Length: 400000000\r\n\r\n", "HTTP/1.1 413 "},
        {"a length over the cap awaiting 100-continue",
         head + "Content-Length: 4096\r\nExpect: 100-continue\r\n\r\n", "HTTP/1.1 413 "},
        {"chunks growing past the cap",
         head + "Transfer-Encoding: chunked\r\n\r\n200\r\n" + QByteArray(512, 'a') + "\r\n201\r\n",
         "HTTP/1.1 413 "},
        {"two Content-Length fields", head + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 400 "},
        {"two lengths in one field", head + "Content-Length: 5, 5\r\n\r\nhello", "HTTP/1.1 400 "},
        {"a signed length", head + "Content-Length: +5\r\n\r\nhello", "HTTP/1.1 400 "},
        {"a length beside chunks",
         head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "HTTP/1.1 400 "},
        {"a transfer coding other than chunks", head + "Transfer-Encoding: gzip\r\n\r\nxx", "HTTP/1.1 400 "},
        {"two transfer codings",
         head + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n0\r\n\r\n", "HTTP/1.1 400 "},
        {"a chunk size with a 0x prefix",
         head + "Transfer-Encoding: chunked\r\n\r\n0x5\r\nhello\r\n0\r\n\r\n", "HTTP/1.1 400 "},
        {"a chunk size beyond 64 bits",
         head + "Transfer-Encoding: chunked\r\n\r\n1ffffffffffffffff\r\nx\r\n0\r\n\r\n", "HTTP/1.1 400 "},
        {"a chunk size line without end", head + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray(2000, '1'),
         "HTTP/1.1 400 "},
    };
    LimitedServer server(smallLimits());
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QTcpSocket> socket = connectedTo(server.port());
        const QByteArray answer = answerUntilClosed(*socket, c.request);
        EXPECT_TRUE(answer.startsWith(c.statusLine)) << answer.left(80).constData();
        EXPECT_FALSE(answer.contains("100 Continue"));
    }
}

TEST(LocalHttpLimits, ClosesASlowHeadAtItsDeadlineAndAStalledBodyWhenSilent) {
    LimitedServer server(smallLimits());

    // One header byte every 40 ms keeps the connection busy, not its head within 300 ms.
    const std::unique_ptr<QTcpSocket> slow = connectedTo(server.port());
    slow->write("GET /echo HTTP/1.1\r\n");
    QByteArray answer;
    const bool closed = waitUntil(
        [&] {
            if (slow->state() == QAbstractSocket::ConnectedState) {
                slow->write("X");
            }
            answer += slow->readAll();
            tavik::test::runEventsFor(40ms);
            return slow->state() == QAbstractSocket::UnconnectedState;
        },
        3s);
    answer += slow->readAll();
    ASSERT_TRUE(closed) << "a trickled head kept its connection";
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408 ")) << answer.constData();
    EXPECT_TRUE(answer.contains("request head not received in time"))
        << "the head's deadline, not the idle time-out";

    const std::unique_ptr<QTcpSocket> stalled = connectedTo(server.port());
    const QByteArray stalledAnswer =
        answerUntilClosed(*stalled, "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nabc", 4s);
    EXPECT_TRUE(stalledAnswer.startsWith("HTTP/1.1 408 ")) << stalledAnswer.constData();

    // Silent from the start: closed without an answer.
    const std::unique_ptr<QTcpSocket> silent = connectedTo(server.port());
    EXPECT_TRUE(answerUntilClosed(*silent, {}, 4s).isEmpty());
}

TEST(LocalHttpLimits, ClosesABodyTrickledInPastItsWholeDeadline) {
    HttpLimits limits = smallLimits();
    limits.bodyTimeout = 600ms;
    LimitedServer server(limits);
    // A byte every 40 ms is never silent for the idle second, but the body is not whole in time.
    const std::unique_ptr<QTcpSocket> slow = connectedTo(server.port());
    slow->write("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n\r\n");
    QByteArray answer;
    const bool closed = waitUntil(
        [&] {
            if (slow->state() == QAbstractSocket::ConnectedState) {
                slow->write("X");
            }
            answer += slow->readAll();
            tavik::test::runEventsFor(40ms);
            return slow->state() == QAbstractSocket::UnconnectedState;
        },
        4s);
    answer += slow->readAll();
    ASSERT_TRUE(closed) << "a trickled body kept its connection";
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408 ")) << answer.constData();
    EXPECT_TRUE(answer.contains("request body not received in time")) << answer.constData();
    // The next connection's whole body in time goes through.
    const std::unique_ptr<QTcpSocket> quick = connectedTo(server.port());
    EXPECT_TRUE(
        answerUntilClosed(
            *quick, "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc", 4s)
            .startsWith("HTTP/1.1 200 "));
}

TEST(LocalHttpLimits, NeverTimesARequestBeingAnswered) {
    LimitedServer server(smallLimits());
    const std::unique_ptr<QTcpSocket> socket = connectedTo(server.port());
    socket->write("GET /hold HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return server.held.size() == 1; }));
    // Longer than the head's deadline and the idle time-out together.
    tavik::test::runEventsFor(1500ms);
    ASSERT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    server.releaseHeld();
    QByteArray answer;
    EXPECT_TRUE(waitUntil([&] {
        answer += socket->readAll();
        return answer.endsWith("released");
    }));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK"));
}

// Each byte of a chunked body is looked at once however the bytes arrive: the work per body
// grows with its size, not with its size times the number of reads.
TEST(LocalHttpLimits, ReadsAChunkedBodyLookingAtEachByteOnce) {
    HttpLimits limits = smallLimits();
    limits.maxBodyBytes = 8 * 1024 * 1024;
    LimitedServer server(limits);
    for (const int chunks : {64, 512}) {
        SCOPED_TRACE(chunks);
        const std::unique_ptr<QTcpSocket> socket = connectedTo(server.port());
        const QByteArray head = "POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
        qint64 sent = socket->write(head);
        QByteArray expected;
        for (int i = 0; i < chunks; ++i) {
            const QByteArray data(1000, char('a' + i % 26));
            expected += data;
            sent += socket->write("3e8\r\n" + data + "\r\n");
            // Each chunk arrives in a read of its own.
            ASSERT_TRUE(waitUntil([&] { return socket->bytesToWrite() == 0; }));
            tavik::test::runEventsFor(1ms);
        }
        sent += socket->write("0\r\n\r\n");
        ASSERT_TRUE(waitUntil([&] { return server.lastBody.size() == expected.size(); }));
        EXPECT_EQ(server.lastBody, expected);
        EXPECT_GT(server.lastScanned, 0);
        // A line split between two reads is looked at again, within a line's length.
        EXPECT_LE(server.lastScanned, sent + 1024) << "bytes looked at for " << sent << " bytes sent";
        server.lastBody.clear();
    }
}

TEST(LocalHttpLimits, ANewClientIsServedPastTheCapOnConnections) {
    LimitedServer server(smallLimits());
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 30; ++i) {
        idle.push_back(connectedTo(server.port()));
    }
    ASSERT_TRUE(waitUntil([&] { return server.openCount() <= 8; }));
    int closed = 0;
    EXPECT_TRUE(waitUntil([&] {
        closed = 0;
        for (const auto& socket : idle) {
            closed += socket->state() == QAbstractSocket::UnconnectedState ? 1 : 0;
        }
        return closed >= 22;
    })) << closed
        << " of the 30 idle connections closed";

    const std::unique_ptr<QTcpSocket> client = connectedTo(server.port());
    const QByteArray answer =
        answerUntilClosed(*client, "GET /livez HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK")) << answer.constData();

    // Every place taken by a request being answered: the next one is told so, and the busy
    // ones are kept.
    std::vector<std::unique_ptr<QTcpSocket>> busy;
    for (int i = 0; i < 8; ++i) {
        busy.push_back(connectedTo(server.port()));
        busy.back()->write("GET /hold HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(waitUntil([&] { return server.held.size() == i + 1; }));
    }
    const std::unique_ptr<QTcpSocket> refused = connectedTo(server.port());
    EXPECT_TRUE(answerUntilClosed(*refused, {}).startsWith("HTTP/1.1 503 "));
    server.releaseHeld();
    for (const auto& socket : busy) {
        EXPECT_TRUE(waitUntil([&] { return socket->readAll().startsWith("HTTP/1.1 200 OK"); }));
    }
}

}  // namespace
