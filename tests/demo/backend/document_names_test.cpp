// A stored document keeps the name of the file the restaurant sent, never the storage's key: the
// invoice's documents list shows "Facture Primeurs janvier.pdf", not "doc-…" (a name with folders
// keeps its last part; a name with nothing left falls back on the key).

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace document_names_test {

// Signs in over HTTP and takes the bearer token out of the JSON answer, for upload to put in its
// own header. A refused sign-in fails the check without stopping the test, and the token is then
// an empty string.
QString tokenOf(DemoBackend& backend) {
    DemoHttp http(backend);
    const auto [status, body] = http.post(
        u"/auth/login"_s, {{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"Halles2026!"_s}});
    EXPECT_EQ(status, 200);
    return QJsonDocument::fromJson(body).object().value("access_token"_L1).toString();
}

// The stored document the upload of `fileName` answers with.
QJsonObject upload(DemoBackend& backend, const QString& token, const QByteArray& fileName) {
    QByteArray body;
    // Each part ends with a line break so that the next "--limite" opens its own line, as
    // multipart needs.
    for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"id_resto", "resto-bistrot-halles"},
                                      {"type", "FACTURE_FOURNISSEUR"}}) {
        body += "--limite\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    // The name goes in as it is, backslashes unescaped, so the server gets the very bytes of the
    // case. The last "--limite--" closes the body.
    body += "--limite\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName +
            "\"\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4 facture\r\n--limite--\r\n";
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(backend.baseUrl().toString() + u"/documents-stock/upload"_s));
    // The boundary named here must stay the "limite" written into the body above, without its
    // leading dashes.
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=limite");
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // The network manager owns the reply; the QPointer turns null if the reply is deleted during
    // the wait.
    QPointer<QNetworkReply> reply = network.post(request, body);
    EXPECT_TRUE(tavik::test::waitUntil([&] { return reply && reply->isFinished(); }, 20s));
    if (!reply) {
        return {};
    }
    // A reply still without an HTTP status after the wait reads as 0 and fails here too.
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    return QJsonDocument::fromJson(reply->readAll()).object();
}

TEST(DemoDocumentNames, AStoredDocumentKeepsTheNameOfTheFileSent) {
    DemoBackend backend(DemoOptions{});
    const QString token = tokenOf(backend);
    const struct {
        QByteArray sent;
        QString kept;  // empty: the storage's key
    } cases[] = {
        {"Facture Primeurs janvier.pdf", u"Facture Primeurs janvier.pdf"_s},
        {"C:\\Scans\\BL-1812.pdf", u"BL-1812.pdf"_s},
        {"../../etc/facture.pdf", u"facture.pdf"_s},
        {"scans/..", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        const QJsonObject stored = upload(backend, token, c.sent);
        const QString id = stored.value("id"_L1).toString();
        // Stops here on a failed upload, because the fallback name below is built from this id.
        ASSERT_TRUE(id.startsWith(u"doc"_s));
        // For "scans/..", whose last part names no file, an id "doc-7" would expect "doc-7.pdf".
        EXPECT_EQ(stored.value("nom_fichier"_L1).toString(), c.kept.isEmpty() ? id + u".pdf"_s : c.kept);
        // The name as sent stays whole beside the shortened one, folders included.
        EXPECT_EQ(stored.value("nom_original"_L1).toString(), QString::fromUtf8(c.sent));
    }
}

}  // namespace document_names_test
