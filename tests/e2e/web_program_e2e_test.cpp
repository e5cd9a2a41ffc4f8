// The demo serves the guests' web program at their links, on its API's origin: what a browser
// gets for a deep link, the program's files as sent (type, compression, revalidation), the refusal
// of every path out of the folder, the page shown while the program is not built, and the hosted
// payment page sending the guest back to their own page.

#include "backend/demo_backend.h"

#include "support/async_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <chrono>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct WebAnswer {
    int status = 0;
    QByteArray head;  // the status line and headers, as sent
    QByteArray body;

    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                return line.mid(colon + 1).trimmed();
            }
        }
        return {};
    }
};

// One request written byte for byte, as a browser or a hostile client may send it (the target is
// not normalised on the way), on a connection of its own.
WebAnswer webRawGet(quint16 port, const QByteArray& target, const QList<QByteArray>& headers = {},
                    const QByteArray& method = "GET") {
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, port);
    EXPECT_TRUE(test::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5s));
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const QByteArray& header : headers) {
        request += header + "\r\n";
    }
    socket.write(request + "\r\n");
    QByteArray received;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        10s))
        << target.constData();
    received += socket.readAll();
    WebAnswer answer;
    const qsizetype end = received.indexOf("\r\n\r\n");
    answer.head = received.left(end);
    answer.body = end < 0 ? QByteArray() : received.mid(end + 4);
    answer.status = QString::fromLatin1(answer.head).section(u' ', 1, 1).toInt();
    return answer;
}

void webWrite(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(bytes);
}

void webTouch(const QString& path, const QDateTime& modified) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A built program in miniature: the page, a script with a fresh brotli copy, the module with no
// compressed copy and the loader with a stale gzip copy; a secret beside the folder and a link
// inside it that leads to that secret.
struct WebProgramFolder {
    QTemporaryDir dir;
    QString root;
    QByteArray page = "<!doctype html><html><body><script src=\"/tavik-guest.js\"></script></body></html>";
    QByteArray script = QByteArray("console.log('tavik');\n").repeated(2000);
    QByteArray module = QByteArray("\0asm\1\0\0\0", 8) + QByteArray(50000, 'w');

    WebProgramFolder() {
        root = dir.filePath(u"web"_s);
        QDir().mkpath(root);
        webWrite(root + u"/tavik-guest.html"_s, page);
        webWrite(root + u"/tavik-guest.wasm"_s, module);
        webWrite(root + u"/qtloader.js"_s, "stale loader");
        webWrite(root + u"/qtloader.js.gz"_s, "older than the loader");
        // Dated from the loader's own date, not the clock's: a clock set to another day (faketime)
        // does not date the files the system writes.
        webTouch(root + u"/qtloader.js.gz"_s, QFileInfo(root + u"/qtloader.js"_s).lastModified().addDays(-1));
        webWrite(root + u"/tavik-guest.js"_s, script);
        webWrite(root + u"/tavik-guest.js.br"_s, "brotli bytes");
        webWrite(root + u"/.hidden"_s, "hidden");
        webWrite(dir.filePath(u"secret.txt"_s), "the secret");
        QFile::link(dir.filePath(u"secret.txt"_s), root + u"/out.txt"_s);
    }
};

demo::DemoOptions webOptions(const QString& root) {
    demo::DemoOptions options;
    options.webRoot = root;
    return options;
}

TEST(WebProgramE2e, GuestLinksAnswerTheProgramAndItsFilesAsABrowserNeedsThem) {
    WebProgramFolder folder;
    demo::DemoBackend backend(webOptions(folder.root));
    const quint16 port = backend.port();

    // Every guest route answers the page, so that a deep link and a reload open the program there.
    for (const QByteArray target :
         {"/", "/client", "/client/redirection?token=abc", "/client/reservation/resto-bistrot-halles",
          "/client/e/demo-1?hold_status=success", "/client/addition?payment_status=success"}) {
        const WebAnswer answer = webRawGet(port, target);
        EXPECT_EQ(answer.status, 200) << target.constData();
        EXPECT_EQ(answer.header("Content-Type"), "text/html; charset=utf-8") << target.constData();
        EXPECT_EQ(answer.body, folder.page) << target.constData();
        EXPECT_EQ(answer.header("Cache-Control"), "no-cache");
    }

    struct Case {
        const char* target;
        QByteArray accepts;
        QByteArray type;
        QByteArray coding;  // Content-Encoding sent, empty for none
    };
    for (const Case& c :
         {Case{"/tavik-guest.wasm", "gzip, deflate, br", "application/wasm", "gzip"},
          Case{"/tavik-guest.js", "gzip, deflate, br", "text/javascript; charset=utf-8", "br"},
          Case{"/tavik-guest.js", "gzip, br;q=0", "text/javascript; charset=utf-8", "gzip"},
          Case{"/tavik-guest.js", "", "text/javascript; charset=utf-8", ""},
          Case{"/qtloader.js", "gzip", "text/javascript; charset=utf-8", "gzip"}}) {
        const QList<QByteArray> headers =
            c.accepts.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{"Accept-Encoding: " + c.accepts};
        const WebAnswer answer = webRawGet(port, c.target, headers);
        SCOPED_TRACE(std::string(c.target) + " accepting " + c.accepts.toStdString());
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.header("Content-Type"), c.type);
        EXPECT_EQ(answer.header("Content-Encoding"), c.coding);
        EXPECT_EQ(answer.header("Vary"), "Accept-Encoding");
        if (c.coding == "br") {
            EXPECT_EQ(answer.body, "brotli bytes") << "the brotli copy beside the script";
        } else if (c.coding == "gzip") {
            EXPECT_TRUE(answer.body.startsWith("\x1f\x8b")) << "a gzip stream";
            EXPECT_NE(answer.body, "older than the loader") << "a stale copy is never sent";
        } else {
            EXPECT_EQ(answer.body, folder.script);
        }
    }
    const WebAnswer module = webRawGet(port, "/tavik-guest.wasm", {"Accept-Encoding: gzip"});
    EXPECT_LT(module.body.size(), folder.module.size() / 10);

    // A rebuilt program is asked for again each time; an unchanged file costs a 304.
    const WebAnswer first = webRawGet(port, "/tavik-guest.wasm", {"Accept-Encoding: gzip"});
    ASSERT_FALSE(first.header("ETag").isEmpty());
    const WebAnswer again = webRawGet(port, "/tavik-guest.wasm",
                                      {"Accept-Encoding: gzip", "If-None-Match: " + first.header("ETag")});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.isEmpty());
    const QDateTime built = QFileInfo(folder.root + u"/tavik-guest.wasm"_s).lastModified();
    webWrite(folder.root + u"/tavik-guest.wasm"_s, folder.module + "rebuilt");
    webTouch(folder.root + u"/tavik-guest.wasm"_s, built.addSecs(5));
    const WebAnswer rebuilt = webRawGet(port, "/tavik-guest.wasm",
                                        {"Accept-Encoding: gzip", "If-None-Match: " + first.header("ETag")});
    EXPECT_EQ(rebuilt.status, 200) << "a rebuilt module is sent again";
    EXPECT_NE(rebuilt.header("ETag"), first.header("ETag"));

    const WebAnswer head = webRawGet(port, "/client/catalogue", {}, "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());

    // The API keeps its paths, and an unknown path outside the program stays unknown.
    const WebAnswer live = webRawGet(port, "/api/livez");
    EXPECT_EQ(live.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(live.body).object().value("status"_L1).toString(), u"ok"_s);
    EXPECT_EQ(webRawGet(port, "/nothing-here.js").status, 404);
}

TEST(WebProgramE2e, NothingOutsideTheProgramsFolderIsServed) {
    WebProgramFolder folder;
    demo::DemoBackend backend(webOptions(folder.root));
    for (const QByteArray target :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/client/../../secret.txt",
          "/tavik-guest.js/../../secret.txt", "/out.txt", "/.hidden", "/%2ehidden",
          "/client/%2e%2e/%2e%2e/secret.txt", "/..%5csecret.txt", "/%00/secret.txt"}) {
        const WebAnswer answer = webRawGet(backend.port(), target);
        EXPECT_NE(answer.status, 200) << target.constData();
        EXPECT_FALSE(answer.body.contains("the secret")) << target.constData();
        EXPECT_NE(answer.body, "hidden") << target.constData();
    }
}

// The program's files and the guests' links are only read: another method gets 405, not the file.
TEST(WebProgramE2e, TheFilesAnswerOnlyReadingMethods) {
    WebProgramFolder folder;
    demo::DemoBackend backend(webOptions(folder.root));
    for (const QByteArray method : {"POST", "PUT", "DELETE", "PATCH"}) {
        for (const QByteArray target : {"/client/redirection?token=x", "/tavik-guest.wasm", "/"}) {
            const WebAnswer answer = webRawGet(backend.port(), target, {"Content-Length: 0"}, method);
            EXPECT_EQ(answer.status, 405) << method.constData() << ' ' << target.constData();
            EXPECT_EQ(answer.header("Allow"), "GET, HEAD");
            EXPECT_FALSE(answer.body.contains("asm"));
        }
    }
    EXPECT_EQ(webRawGet(backend.port(), "/tavik-guest.wasm").status, 200);
    EXPECT_EQ(webRawGet(backend.port(), "/tavik-guest.wasm", {}, "HEAD").status, 200);
}

TEST(WebProgramE2e, WithoutTheProgramTheGuestLinksSayHowToBuildIt) {
    QTemporaryDir dir;
    demo::DemoBackend backend(webOptions(dir.filePath(u"not-built"_s)));
    const WebAnswer answer = webRawGet(backend.port(), "/client/redirection?token=abc");
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.header("Content-Type"), "text/html; charset=utf-8");
    const QString text = QString::fromUtf8(answer.body);
    EXPECT_TRUE(text.contains(u"Programme web non construit"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"scripts/build-web"_s)) << text.toStdString();
    EXPECT_EQ(webRawGet(backend.port(), "/api/livez").status, 200);
}

// The guest's links the demo hands out lead to its own origin: the card-hold links of the book.
TEST(WebProgramE2e, TheCardHoldLinksLeadToTheGuestsPageOnTheDemo) {
    demo::DemoBackend backend(demo::DemoOptions{});
    int links = 0;
    for (const QJsonObject& booking : backend.store().rows(u"reservations"_s)) {
        const QString url = booking.value("hold_link"_L1).toObject().value("url"_L1).toString();
        if (url.isEmpty()) {
            continue;
        }
        ++links;
        ASSERT_TRUE(url.startsWith(backend.origin() + u"/client/e/"_s)) << url.toStdString();
        const QByteArray token = QUrl(url).path().section(u'/', -1).toUtf8();
        const WebAnswer answer = webRawGet(backend.port(), "/api/reservations/public/hold-links/" + token);
        EXPECT_EQ(answer.status, 200) << url.toStdString();
    }
    EXPECT_GT(links, 0);
}

std::pair<int, QByteArray> webSend(const QUrl& url, const QJsonObject* body = nullptr) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QPointer<QNetworkReply> reply =
        body ? network.post(request, QJsonDocument(*body).toJson()) : network.get(request);
    EXPECT_TRUE(test::waitUntil([&] { return reply && reply->isFinished(); }, 10s));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray out = status == 302 ? reply->rawHeader("Location") : reply->readAll();
    reply->deleteLater();
    return {status, out};
}

// The stand-in hosted page sends the browser back to the guest's own page on the demo (the web
// program, its route after "#"), or to the desktop's loopback listener, and nowhere else.
TEST(WebProgramE2e, TheHostedPaymentPageReturnsToTheGuestsOwnPageOnly) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const QString origin = backend.origin();
    struct Case {
        QString asked;
        QString expected;  // the Location after "Annuler"; empty: no redirection
    };
    const QList<Case> cases{
        {origin + u"/client/addition#/client/addition"_s,
         origin + u"/client/addition?payment_status=cancelled#/client/addition"_s},
        {origin + u"/client/panier?lang=fr#/client/panier"_s,
         origin + u"/client/panier?lang=fr&payment_status=cancelled#/client/panier"_s},
        {u"http://127.0.0.1:4711/0123abcd/client/addition"_s,
         u"http://127.0.0.1:4711/0123abcd/client/addition?payment_status=cancelled"_s},
        {u"https://pay.example.com/client/addition"_s, {}},
        {u"http://localhost:4711/0123abcd/client/addition"_s, {}},
        {origin + u"/api/livez"_s, {}},
        {origin + u"/0123abcd/client/addition"_s, {}},
        {u"http://127.0.0.1:4711/client/addition"_s, {}},
        {u"http://user@127.0.0.1:4711/0123abcd/client/addition"_s, {}},
        {u"javascript:alert(1)"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        const QJsonObject body{{u"client_id"_s, u"client-halles-lea"_s},
                               {u"commande_id"_s, u"cmd-halles-1043"_s},
                               {u"line_ids"_s, QJsonArray{u"ligne-halles-4-2"_s}},
                               {u"pourboire_montant"_s, u"0.50"_s},
                               {u"return_url"_s, c.asked}};
        const auto [status, answer] =
            webSend(QUrl(backend.baseUrl().toString() + u"/customer-payment/pay"_s), &body);
        ASSERT_EQ(status, 200) << answer.toStdString();
        const QString checkout = QJsonDocument::fromJson(answer).object().value("checkout_url"_L1).toString();
        const auto [doneStatus, location] = webSend(QUrl(checkout + u"/cancel"_s));
        if (c.expected.isEmpty()) {
            EXPECT_EQ(doneStatus, 200);
            EXPECT_TRUE(QString::fromUtf8(location).contains(u"Vous pouvez revenir"_s));
        } else {
            EXPECT_EQ(doneStatus, 302);
            EXPECT_EQ(QString::fromUtf8(location), c.expected);
        }
    }
}

}  // namespace
}  // namespace tavik::e2e
