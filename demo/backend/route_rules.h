#pragma once

// The rules of the route table beside the tokens each route takes: the permission of the
// catalogue an action asks for, and whose rows it touches, both checked in one place before the
// route's handler runs.

#include "backend/demo_call.h"
#include "local_http/http_exchange.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavik::demo {

class DemoBackend;

// The rule of a route, from the one table of route -> permission and rows ("/restos/{}/legal").
RouteRule routeRuleOf(const QByteArray& method, const QString& pattern, Access access);

// 403 PERMISSION_DENIED when the caller lacks the route's permission; 403 or 404 when the call
// names another restaurant or one of its rows where the route touches the caller's only.
std::optional<local_http::HttpAnswer> refusedByRule(DemoBackend& backend, const RouteRule& rule,
                                                    const DemoCall& call);

}  // namespace tavik::demo
