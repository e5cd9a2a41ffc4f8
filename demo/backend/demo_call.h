#pragma once

#include "local_http/http_exchange.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavik::demo {

// Who a request's token speaks for.
struct DemoPrincipal {
    enum class Kind { None, User, Device, Operator };

    Kind kind = Kind::None;
    QString userId;     // the person: a user signed in by e-mail or an operator on a terminal
    QString deviceId;   // the terminal, for a terminal or an operator
    QString restoId;    // the restaurant the token works on
    QString sessionId;  // the operator's session

    bool isPerson() const { return kind == Kind::User || kind == Kind::Operator; }
};

// Which tokens a route takes.
enum class Access {
    Public,    // no token
    Signed,    // any valid token
    Person,    // a user's or an operator's token
    Device,    // a terminal's own token
    Operator,  // an operator's token on a terminal
};

// One request as a route's handler sees it.
struct DemoCall {
    const local_http::HttpRequest& request;
    QStringList args;  // the "{}" segments of the route, in order, decoded
    DemoPrincipal who;

    QString arg(qsizetype i) const { return args.value(i); }
    // The body as a JSON object (empty when it is not one).
    QJsonObject body() const { return request.jsonObject(); }
    QString query(const QString& key) const { return request.queryItem(key); }
};

using DemoHandler = std::function<local_http::HttpAnswer(const DemoCall&)>;

}  // namespace tavik::demo
