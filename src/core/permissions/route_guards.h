#pragma once

// Route guards by permission and by role. A guard reads the providers of the application's
// container once (it subscribes to nothing: the router evaluates it again whenever the session,
// the permissions or the onboarding status change) and answers the location to go to instead, or
// nothing to let the route open.

#include "core/models/enums/user_role.h"
#include "core/permissions/permission_code.h"
#include "platform/state/state.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tavik {

using RouteGuard = std::function<std::optional<QString>(const Scope& scope)>;

// Where every refusal of these guards leads: the staff landing page.
inline const QString kGuardRefusalLocation = QStringLiteral("/staff/dashboard");

// Opens only when every listed code is held (strict answer); an empty list lets the route open.
RouteGuard requirePermissions(QList<PermissionCode> codes);
// Opens when at least one listed code is held; an empty list always refuses.
RouteGuard requireAnyPermission(QList<PermissionCode> codes);
// Opens only when there is a current user whose role is in the set.
RouteGuard requireRoles(QSet<UserRole> roles);

}  // namespace tavik
