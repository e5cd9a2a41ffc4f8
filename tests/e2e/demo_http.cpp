/*
 * Sends one HTTP request at a time to a demo back-end and waits for its answer: the public calls
 * all end in send(), which joins the address and the query, adds the bearer token and blocks the
 * caller until the reply is finished. The sign-ins store the access token they are given, and
 * later requests carry it until another replaces it. The checks here are expectations, so a
 * refusal marks the test as failed but the caller goes on with what came back.
 */
#include "e2e/demo_http.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

namespace tavik::e2e {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

DemoHttp::DemoHttp(demo::DemoBackend& backend) : base_(backend.baseUrl()) {}

DemoHttp::DemoHttp(demo::DemoBackend& backend, const QString& email, const QString& password)
    : base_(backend.baseUrl()) {
    const auto [status, body] =
        post(u"/auth/login"_s, QJsonObject{{u"email"_s, email}, {u"password"_s, password}});
    EXPECT_EQ(status, 200) << body.toStdString();
    token_ = QJsonDocument::fromJson(body).object().value("access_token"_L1).toString();
}

void DemoHttp::signInByPin(const QString& pin) {
    const auto [status, device] =
        post(u"/auth/device/login"_s,
             QJsonObject{{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
    EXPECT_EQ(status, 200) << device.toStdString();
    token_ = QJsonDocument::fromJson(device).object().value("access_token"_L1).toString();
    // The PIN request must carry the till's token, which is why it is stored just above; the
    // operator's token then takes its place.
    const auto [pinStatus, session] = post(u"/auth/device/pin-login"_s, QJsonObject{{u"pin_code"_s, pin}});
    EXPECT_EQ(pinStatus, 200) << pin.toStdString();
    token_ = QJsonDocument::fromJson(session).object().value("access_token"_L1).toString();
}

std::pair<int, QByteArray> DemoHttp::get(const QString& path, const Query& query) {
    return send("GET", path, query, {});
}

std::pair<int, QByteArray> DemoHttp::post(const QString& path, const QJsonObject& body) {
    return send("POST", path, {}, QJsonDocument(body).toJson());
}

std::pair<int, QByteArray> DemoHttp::request(const QByteArray& verb, const QString& path, const Query& query,
                                             const QJsonObject& body) {
    // An empty object sends no body at all, whereas post() would send an empty JSON object.
    return send(verb, path, query, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
}

QByteArray DemoHttp::bytes(const QString& path, const Query& query) {
    const auto [status, body] = get(path, query);
    EXPECT_EQ(status, 200) << path.toStdString() << " " << body.left(300).toStdString();
    return body;
}

QJsonObject DemoHttp::object(const QString& path, const Query& query) {
    return QJsonDocument::fromJson(bytes(path, query)).object();
}

std::pair<int, QByteArray> DemoHttp::send(const QByteArray& verb, const QString& path, const Query& query,
                                          const QByteArray& body) {
    // Joined as text: the path needs its leading slash, and the query set below replaces one
    // written in the path.
    QUrl url(base_.toString() + path);
    QUrlQuery q;
    q.setQueryItems(query);
    url.setQuery(q);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    if (!token_.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token_.toUtf8());
    }
    // Guarded, since the reply may be deleted while the wait lets events run; the status is then
    // 0.
    QPointer<QNetworkReply> reply = network_.sendCustomRequest(request, verb, body);
    // As long as the slowest answer takes on a busy machine: the first read of the archives seals
    // the year just ended before it answers.
    EXPECT_TRUE(test::waitUntil([&] { return reply && reply->isFinished(); }, 30s));
    if (!reply) {
        return {0, {}};
    }
    // Without a status line, as after a refused connection, this reads as 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return {status, answer};
}

}  // namespace tavik::e2e
