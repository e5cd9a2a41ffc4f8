#pragma once

#include "backend/demo_reply.h"
#include "local_http/http_exchange.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavik::demo {

// Who a request's token speaks for.
struct DemoPrincipal {
    enum class Kind { None, User, Device, Operator };

    Kind kind = Kind::None;
    QString userId;     // the person: a user signed in by e-mail or an operator on a terminal
    QString deviceId;   // the terminal, for a terminal or an operator
    QString restoId;    // the restaurant the token works on
    QString sessionId;  // the operator's session
    QString family;     // the session a user's token belongs to (its sign-in and renewals)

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

// Whose rows a route reads or writes, checked before its handler runs.
enum class Rows {
    // The caller's restaurant's only: an id the call names (in its path, its query or its body)
    // of another restaurant's row, or another restaurant itself, is refused.
    Caller,
    // A guest's table: the route takes no token, and its handler ties the ids it names to one
    // table's order.
    Guest,
    // The establishments the caller works in: its own and those its links to others give it a
    // role in (the group's pages, the change of establishment).
    Linked,
    // The publisher's team's console, over every restaurant (its handler refuses anyone else).
    Publisher,
};

// The person a route acts on, as the route table declares where the call names them.
struct PersonRule {
    enum class Named {
        Nobody,   // the route acts on no one's account but the caller's own
        InPath,   // the path's first "{}"
        InBody,   // the body's `key`
        InQuery,  // the query's `key`
    };
    Named named = Named::Nobody;
    QString key;
    // A write on the person's account (their details, secrets, sessions or rights): only by a
    // rank above theirs. Otherwise the route reads the account, or the group's own roles decide.
    bool changes = false;
};

class DemoStore;

// An amount of money (or a rate) a route's body carries, as the route table declares it: read by
// the one amount reader before the handler, which takes it from `DemoCall::amount`.
struct AmountRule {
    QString key;  // the body's key
    enum class Kind { Money, Percent } kind = Kind::Money;
    bool required = false;  // absent: refused (otherwise the handler takes its default)
    qint64 least = 0;       // in cents (a rate: hundredths of a per cent); 1 where zero means nothing
    qint64 most = 0;        // a stated cap in cents; 0: the largest amount the demo takes (a rate: 100 %)
    // What is due on the row the call names, the amount's cap too: the row of `dueCollection`
    // named by the path's first "{}" (or the body's `dueKey`), and what is due on it.
    QString dueCollection;
    QString dueKey;
    std::optional<qint64> (*dueOf)(const DemoStore& store, const QJsonObject& row) = nullptr;
    // The code a refusal answers under, for a caller that reads it (none: a 422 of the fields).
    QString refusedCode;
    // The handler answers the refusal (`DemoCall::amountErrors`) beside its own field errors, so
    // that a form's errors come together; it writes nothing then.
    bool joined = false;
};

// What the route table declares of a route beside the tokens it takes.
struct RouteRule {
    // The code of the permission catalogue the caller must hold (a PATRON holds every one);
    // empty: none.
    QString permission;
    Rows rows = Rows::Caller;
    PersonRule person;
    QList<AmountRule> amounts;
    // Whether a line of the table covers the route: a route none covers is refused.
    bool declared = false;
};

// One request as a route's handler sees it.
struct DemoCall {
    const local_http::HttpRequest& request;
    QStringList args;  // the "{}" segments of the route, in order, decoded
    DemoPrincipal who;

    // The amounts of the body the route table declares, in cents (a rate in hundredths of a per
    // cent), as the amount reader read them; absent when the body has none.
    QHash<QString, qint64> amounts;
    // The refusals of the amounts the route's handler answers with its own field errors.
    QList<FieldError> amountErrors;

    QString arg(qsizetype i) const { return args.value(i); }
    std::optional<qint64> amount(const QString& key) const {
        return amounts.contains(key) ? std::optional<qint64>(amounts.value(key)) : std::nullopt;
    }
    // The body as a JSON object (empty when it is not one), each amount the route table declares
    // as the amount reader read it (a number of euros, or of per cent).
    QJsonObject body() const {
        QJsonObject object = request.jsonObject();
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
            object.insert(it.key(), double(it.value()) / 100.0);
        }
        return object;
    }
    QString query(const QString& key) const { return request.queryItem(key); }
};

using DemoHandler = std::function<local_http::HttpAnswer(const DemoCall&)>;

}  // namespace tavik::demo
