/*
 * Builds the HTTP answers that route handlers return. Answers with a JSON body are all made by
 * json(), which drops the private keys just before the text is written, so error(), invalid() and
 * busy() get that filtering too. passOn() and later() are signals rather than answers: their
 * status, 0 or -1, is no HTTP status and is told apart with isPassedOn() and isLater().
 */
#include "backend/demo_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavik::demo::reply {

QJsonValue withoutPrivateKeys(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject shown;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.key().startsWith(u'_')) {
                // Recursion covers nested rows: {"id": 1, "list": [{"_pin": "x"}]} becomes {"id":
                // 1, "list": [{}]}. An array keeps its length, since only keys of objects are
                // dropped.
                shown.insert(it.key(), withoutPrivateKeys(it.value()));
            }
        }
        return shown;
    }
    if (value.isArray()) {
        QJsonArray shown;
        for (const QJsonValue& item : value.toArray()) {
            shown.append(withoutPrivateKeys(item));
        }
        return shown;
    }
    return value;
}

local_http::HttpAnswer json(const QJsonValue& value, int status) {
    const QByteArray text = local_http::compactJson(withoutPrivateKeys(value));
    return local_http::HttpAnswer{status, text, {{"Content-Type", "application/json"}}};
}

local_http::HttpAnswer noContent() {
    return local_http::HttpAnswer{204, {}, {}};
}

local_http::HttpAnswer error(int status, const QString& detail, const QString& code) {
    QJsonObject body{{QStringLiteral("detail"), detail}};
    if (!code.isEmpty()) {
        body.insert(QStringLiteral("code"), code);
    }
    return json(body, status);
}

local_http::HttpAnswer invalid(const QList<FieldError>& errors) {
    QJsonArray detail;
    for (const FieldError& field : errors) {
        // A refused field "email" gives "loc": ["body", "email"]. An empty error list still
        // answers 422, with an empty "detail".
        detail.append(QJsonObject{{QStringLiteral("loc"), QJsonArray{QStringLiteral("body"), field.field}},
                                  {QStringLiteral("msg"), field.message},
                                  {QStringLiteral("type"), QStringLiteral("value_error")}});
    }
    return json(QJsonObject{{QStringLiteral("detail"), detail}}, 422);
}

local_http::HttpAnswer notFound(const QString& what) {
    return error(404, what);
}

local_http::HttpAnswer passOn() {
    local_http::HttpAnswer answer;
    answer.status = 0;
    return answer;
}

bool isPassedOn(const local_http::HttpAnswer& answer) {
    return answer.status == 0;
}

local_http::HttpAnswer later() {
    local_http::HttpAnswer answer;
    answer.status = -1;
    return answer;
}

bool isLater(const local_http::HttpAnswer& answer) {
    return answer.status == -1;
}

local_http::HttpAnswer busy() {
    local_http::HttpAnswer answer =
        error(503, QStringLiteral("Le serveur est très occupé : réessayez dans un instant."),
              QStringLiteral("SERVER_BUSY"));
    // Appended, not assigned, so that the Content-Type set by json() stays. The value is in
    // seconds.
    answer.headers.append({QByteArray("Retry-After"), QByteArray("1")});
    return answer;
}

}  // namespace tavik::demo::reply
