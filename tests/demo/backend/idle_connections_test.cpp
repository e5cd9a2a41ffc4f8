// The demo serves within the local server's cap on connections: a crowd of silent connections, or
// of connections each trickling a body in, leaves it answering a new client.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "local_http/http_limits.h"
#include "support/async_test.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;

namespace {

// "/livez" asked on a new connection: the answer, once whole or after 10 s.
QByteArray askLivez(quint16 port) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.write("GET /livez HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            answer += client.readAll();
            return answer.contains("\"ok\"");
        },
        10s))
        << answer.constData();
    return answer;
}

TEST(DemoIdleConnections, SlowBodiesPastTheCapLeaveLivezAnswering) {
    DemoBackend backend(DemoOptions{});
    const int cap = tavik::local_http::HttpLimits{}.maxConnections;
    // Each one a POST whose body has begun and then goes quiet, as a sender of a byte every 20 s.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < cap + 8; ++i) {
        slow.push_back(std::make_unique<QTcpSocket>());
        slow.back()->connectToHost(QHostAddress::LocalHost, backend.port());
        slow.back()->write(
            "POST /api/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
            "Content-Length: 1000\r\n\r\n{");
    }
    int connected = 0;
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            connected = 0;
            for (const auto& socket : slow) {
                connected +=
                    socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0 ? 1 : 0;
            }
            return connected >= cap;
        },
        10s))
        << connected;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(askLivez(backend.port()).startsWith("HTTP/1.1 200 OK"));
    }
}

TEST(DemoIdleConnections, ACrowdOfSilentConnectionsLeavesLivezAnswering) {
    DemoBackend backend(DemoOptions{});
    const int cap = tavik::local_http::HttpLimits{}.maxConnections;
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < cap + 100; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, backend.port());
    }
    int closed = 0;
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            closed = 0;
            for (const auto& socket : silent) {
                closed += socket->state() == QAbstractSocket::UnconnectedState ? 1 : 0;
            }
            return closed >= 100;
        },
        10s))
        << closed << " silent connections closed past the cap of " << cap;

    EXPECT_TRUE(askLivez(backend.port()).startsWith("HTTP/1.1 200 OK"));
}

}  // namespace
