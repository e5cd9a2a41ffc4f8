#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace tavik::local_http {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct MultipartPart {
    HeaderList headers;
    QString name;      // from Content-Disposition
    QString fileName;  // from Content-Disposition, empty for plain fields
    QByteArray contentType;
    QByteArray body;
};

// One request as a local server read it.
struct HttpRequest {
    QByteArray method;     // upper case: "GET", "POST"...
    QByteArray target;     // the request target exactly as sent: "/api/orders/a%20b/?page=2"
    QString path;          // decoded path: "/api/orders/a b/"
    QString apiPath;       // path below the server's prefix ("/orders/a b/"), else the whole path
    QUrlQuery query;       // decoded with queryItem()
    HeaderList headers;    // in the order sent
    QByteArray body;       // de-chunked
    int connectionId = 0;  // which TCP connection carried it: keep-alive shows as a repeated id
    QString peerAddress;   // where it came from ("127.0.0.1")
    bool webSocketUpgrade = false;

    // First value of a header, case-insensitive; empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // Fully decoded query value; empty when absent.
    QString queryItem(const QString& key) const;
    bool hasQueryItem(const QString& key) const;
    // The body read as JSON; an undefined value when it is not JSON.
    QJsonValue json() const;
    QJsonObject jsonObject() const { return json().toObject(); }
    // The parts of a multipart body; empty when the body is not multipart.
    QList<MultipartPart> multipart() const;
};

// What a local server writes back to one request.
struct HttpAnswer {
    enum class Drop { No, BeforeAnswer, MidAnswer };

    int status = 200;
    QByteArray body;
    HeaderList headers;        // Content-Length is always computed
    Drop dropping = Drop::No;  // close the connection instead of answering in full
};

bool sameHeaderName(QByteArrayView a, QByteArrayView b);
QByteArray headerValue(const HeaderList& headers, QByteArrayView name);
bool headerHasToken(const HeaderList& headers, QByteArrayView name, QByteArrayView token);

// A JSON value as compact text; a bare scalar ("text", 42, null) as well as objects and arrays.
QByteArray compactJson(const QJsonValue& value);

// "/api" from "api/" or "/api"; empty stays empty.
QString normalisedPrefix(QString prefix);

}  // namespace tavik::local_http
