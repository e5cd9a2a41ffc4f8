// The demo serves within the local server's cap on connections: a crowd of silent connections
// leaves it answering a new client.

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

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, backend.port());
    client.write("GET /livez HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            answer += client.readAll();
            return answer.contains("\"ok\"");
        },
        10s))
        << answer.constData();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK"));
}

}  // namespace
