/*
 * Wraps RouteEntry's factories so that a table line needs only a path, a name and a target or
 * builder; names are read as Latin-1.
 */
#include "router/route_entries.h"

#include <QWidget>

namespace tavik::route_entries {

RouteEntry goesTo(const QString& path, const char* name, const QString& target) {
    // The target is captured by copy because the entry keeps the function after this call has
    // returned.
    return RouteEntry::redirect(path, QString::fromLatin1(name),
                                [target](const RouteState&) -> std::optional<QString> { return target; });
}

RouteEntry shellIndex(const QString& path, const char* name, const QString& target) {
    return RouteEntry::page(path, QString::fromLatin1(name), [](const RouteState&) { return new QWidget; })
        .withRedirect([path, target](const RouteState& state) -> std::optional<QString> {
            // Compares the whole matched location, so that another location is not sent to the
            // target.
            return state.matchedLocation == path ? std::optional<QString>(target) : std::nullopt;
        });
}

RouteEntry entry(const QString& path, const char* name, PageBuilder builder) {
    return RouteEntry::page(path, QString::fromLatin1(name), std::move(builder));
}

QString shown(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

}  // namespace tavik::route_entries
