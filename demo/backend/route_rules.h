#pragma once

// The rules of the route table beside the tokens each route takes: the permission of the
// catalogue an action asks for, and whose rows it touches, both checked in one place before the
// route's handler runs.

#include "backend/demo_call.h"
#include "local_http/http_exchange.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::demo {

class DemoBackend;

// The rule of a route, from the one table of route -> permission and rows ("/restos/{}/legal").
RouteRule routeRuleOf(const QByteArray& method, const QString& pattern, Access access);

// The routes the table declares amounts of ("POST /caisse/mouvements/manuel"), so that a test
// finds each among the routes added.
QStringList routesWithDeclaredAmounts();

// 403 PERMISSION_DENIED when the caller lacks the route's permission; 403 or 404 when the call
// names another restaurant or one of its rows where the route touches the caller's only; 404 or
// 403 when the person it acts on is out of the caller's reach; 422 when an amount its body
// carries is refused. Otherwise the call takes the amounts read (`DemoCall::amounts`).
std::optional<local_http::HttpAnswer> refusedByRule(DemoBackend& backend, const RouteRule& rule,
                                                    DemoCall& call);

}  // namespace tavik::demo
