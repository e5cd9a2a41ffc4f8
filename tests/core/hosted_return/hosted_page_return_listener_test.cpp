/*
 * Checks the local listener that takes a browser's return from a hosted page, and the rule for
 * which addresses are allowed as such a page. The listener tests ask for a return address, play
 * the browser with a raw TCP request to its port, then look at the status line, the routes given
 * to the return handler and whether listening goes on. The address test runs a table of URLs
 * against one REST server address.
 */
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/hosted_return/hosted_page_address.h"

#include "support/async_test.h"

#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// Sends one GET to the listener and gives back the status line.
QByteArray hostedReturnGet(quint16 port, const QByteArray& target) {
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, port);
    EXPECT_TRUE(test::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    (void)test::waitUntil([&] {
        answer += socket.readAll();
        return answer.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
    });
    // If no line end came before the wait gave up, indexOf gives -1 and left gives an empty array,
    // so the caller's comparison with a status line fails.
    return answer.left(answer.indexOf("\r\n"));
}

TEST(HostedPageReturnListener, OnlyTheRightStateBringsTheGuestBack) {
    HostedPageReturnListener listener;
    QStringList returns;
    listener.setReturnHandler([&returns](const QString& route) { returns.append(route); });
    const QUrl address(listener.returnAddressFor(u"/client/reservation/confirmation/pending"_s));
    ASSERT_EQ(address.host(), u"127.0.0.1"_s);
    const quint16 port = static_cast<quint16>(address.port());

    // This request lacks the right state. The same wait must still accept the true address after
    // the 404, so a wrong request does not use it up.
    EXPECT_EQ(hostedReturnGet(port, "/forged/client/reservation/confirmation/pending?payment_status=success"),
              "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(returns.isEmpty());
    EXPECT_EQ(hostedReturnGet(port, address.path(QUrl::FullyEncoded).toUtf8() + "?payment_status=success"),
              "HTTP/1.1 200 OK");
    EXPECT_EQ(returns, QStringList{u"/client/reservation/confirmation/pending?payment_status=success"_s});
    // One accepted return ends the wait: the listener closes without a call to stop.
    EXPECT_FALSE(listener.isListening());
}

TEST(HostedPageReturnListener, ANewWaitReplacesTheFormerState) {
    HostedPageReturnListener listener;
    const QString first = listener.returnAddressFor(u"/client/a"_s);
    const QString second = listener.returnAddressFor(u"/client/a"_s);
    // Both calls ask for the same route, so it is the state in the path that must differ.
    EXPECT_NE(QUrl(first).path(), QUrl(second).path());
    listener.stop();
    EXPECT_FALSE(listener.isListening());
}

}  // namespace
}  // namespace tavik

namespace tavik {
namespace {

TEST(HostedPageAddress, HttpsAnywhereHttpOnlyOnTheRestServer) {
    const QUrl api(QStringLiteral("http://127.0.0.1:8123/api"));
    struct AddressCase {
        const char* address;
        bool allowed;
    };
    // For plain http the port counts too: 8123 matches the server and passes, 8124 on the same
    // host does not.
    const AddressCase cases[] = {
        {"https://checkout.stripe.com/c/pay/cs_1", true},
        {"http://127.0.0.1:8123/api/demo-checkout/cs-1", true},
        {"http://127.0.0.1:8124/api/demo-checkout/cs-1", false},
        {"http://pay.example.org/s", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"/api/demo-checkout/cs-1", false},
        {"", false},
    };
    for (const AddressCase& c : cases) {
        EXPECT_EQ(isHostedPageAddressAllowed(QUrl(QString::fromLatin1(c.address)), api), c.allowed)
            << c.address;
    }
    // The server's own host is not enough for plain http when the server itself is on https.
    EXPECT_FALSE(isHostedPageAddressAllowed(QUrl(QStringLiteral("http://api.tavik.fr/x")),
                                            QUrl(QStringLiteral("https://api.tavik.fr/api"))));
}

}  // namespace
}  // namespace tavik
