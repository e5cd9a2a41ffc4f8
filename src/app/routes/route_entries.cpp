#include "app/routes/route_entries.h"

#include "router/app_router.h"

#include <QWidget>

#include <iterator>

namespace tavik::route_entries {

RouteEntry goesTo(const Route& route, const QString& target) {
    return RouteEntry::redirect(route,
                                [target](const RouteState&) -> std::optional<QString> { return target; });
}

RouteEntry shellIndex(const Route& route, const QString& target) {
    return RouteEntry::page(route, [](const RouteState&) { return new QWidget; })
        .withRedirect([path = route.path, target](const RouteState& state) -> std::optional<QString> {
            return state.matchedLocation == path ? std::optional<QString>(target) : std::nullopt;
        });
}

RouteEntry entry(const Route& route, PageBuilder builder) {
    return RouteEntry::page(route, std::move(builder));
}

void append(std::vector<RouteEntry>& table, std::vector<RouteEntry> entries) {
    table.insert(table.end(), std::make_move_iterator(entries.begin()),
                 std::make_move_iterator(entries.end()));
}

PageBuilder scoped(AppRouter& app, std::function<QWidget*(Scope, const RouteState&)> build) {
    return [&app, build = std::move(build)](const RouteState& state) -> QWidget* {
        return build(*app.scope(), state);
    };
}

Redirect permissions(AppRouter& app, QList<PermissionCode> codes) {
    return app.guarded(requirePermissions(std::move(codes)));
}

Redirect anyPermission(AppRouter& app, QList<PermissionCode> codes) {
    return app.guarded(requireAnyPermission(std::move(codes)));
}

Redirect roles(AppRouter& app, QSet<UserRole> set) {
    return app.guarded(requireRoles(std::move(set)));
}

QSet<UserRole> managingRoles() {
    return {UserRole::patron, UserRole::admin, UserRole::manager};
}

QString shown(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

}  // namespace tavik::route_entries
