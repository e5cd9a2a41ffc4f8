// A page of another site cannot drive the demo: a write's body is JSON only (a form's text or
// URL-encoded post is refused before any route reads it), and a request naming another host
// (a name made to point at 127.0.0.1) is refused.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "support/async_test.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;

namespace {

// Sends one request as written and gives the status of its answer (0 without one).
int statusOf(DemoBackend& backend, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, backend.port());
    socket.write(request);
    QByteArray answer;
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            answer += socket.readAll();
            return answer.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
        },
        5s));
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

QByteArray post(const QByteArray& host, const QByteArray& contentType, const QByteArray& body) {
    QByteArray request = "POST /api/commandes HTTP/1.1\r\n";
    if (!host.isNull()) {
        request += "Host: " + host + "\r\n";
    }
    if (!contentType.isEmpty()) {
        request += "Content-Type: " + contentType + "\r\n";
    }
    return request + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

TEST(DemoCrossSite, AWriteOfAnotherSitesFormOrForAnotherHostIsRefused) {
    DemoBackend backend(DemoOptions{});
    const QByteArray own = "127.0.0.1:" + QByteArray::number(backend.port());
    const QByteArray order = R"({"id_table":"table-halles-23"})";
    struct Case {
        const char* what;
        QByteArray request;
        int status;
    };
    const std::vector<Case> cases{
        {"a text POST, as a form of another site sends it", post(own, "text/plain", order), 415},
        {"a URL-encoded POST", post(own, "application/x-www-form-urlencoded", "id_table=table-halles-23"),
         415},
        {"a multipart POST to a guest's route", post(own, "multipart/form-data; boundary=x", "--x--\r\n"),
         415},
        {"a body without a type", post(own, {}, order), 415},
        {"another site's name pointed here",
         post("tavik.example:" + QByteArray::number(backend.port()), "application/json", order), 421},
        {"another site's name without a port", post("tavik.example", "application/json", order), 421},
        {"this address on another port", post("127.0.0.1:1", "application/json", order), 421},
        {"no host at all", post(QByteArray(), "application/json", order), 421},
        {"a read for another host", "GET /livez HTTP/1.1\r\nHost: tavik.example\r\nConnection: close\r\n\r\n",
         421},
    };
    const qsizetype ordersBefore = backend.store().rows(u"commandes"_s).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statusOf(backend, c.request), c.status);
    }
    EXPECT_EQ(backend.store().rows(u"commandes"_s).size(), ordersBefore) << "no order opened";

    // What the programs send goes through: JSON, on 127.0.0.1 or localhost with the port (the
    // table's order opened, then found again).
    EXPECT_EQ(statusOf(backend, post(own, "application/json; charset=utf-8", order)), 201);
    EXPECT_EQ(
        statusOf(backend, post("localhost:" + QByteArray::number(backend.port()), "application/json", order)),
        200);
    EXPECT_EQ(statusOf(backend, "GET /livez HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n"), 200);
}

}  // namespace
