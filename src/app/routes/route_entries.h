#pragma once

// The shapes of route entry the areas' tables repeat.

#include "core/permissions/route_guards.h"
#include "platform/routing/route_entry.h"

#include <QString>

#include <functional>

#include <optional>
#include <vector>

namespace tavik {
class AppRouter;
}

namespace tavik::route_entries {

// An entry without a page of its own that always sends elsewhere.
RouteEntry goesTo(const Route& route, const QString& target);
// A shell's own first entry: an empty page, sent to `target` when asked exactly.
RouteEntry shellIndex(const Route& route, const QString& target);
// A page.
RouteEntry entry(const Route& route, PageBuilder builder);
// Adds an area's entries at the end of a table, in their order.
void append(std::vector<RouteEntry>& table, std::vector<RouteEntry> entries);
// A page built from the application's container and the route.
PageBuilder scoped(AppRouter& app, std::function<QWidget*(Scope, const RouteState&)> build);
// The guards the staff's areas put on their entries, read through the application's container.
Redirect permissions(AppRouter& app, QList<PermissionCode> codes);
Redirect anyPermission(AppRouter& app, QList<PermissionCode> codes);
Redirect roles(AppRouter& app, QSet<UserRole> set);
// The roles that run the establishment: its own pages and the professional customers' list.
QSet<UserRole> managingRoles();
// A route's optional argument as a page shows it in its properties: the value, or "null".
QString shown(const std::optional<QString>& value);

}  // namespace tavik::route_entries
