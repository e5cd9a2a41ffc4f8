#pragma once

// What a session needs to see each sidebar entry: a permission, one of several permissions, or
// a role. Routes without a gate are open to everyone signed in. The pages keep their own guards.

#include "core/models/enums/user_role.h"
#include "core/permissions/permission_code.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavik::shell {

struct SidebarGate {
    std::optional<PermissionCode> permission{};
    // When not empty, one of them suffices.
    QList<PermissionCode> anyOf{};
    // When set, the current user's role must be one of them.
    std::optional<QSet<UserRole>> roles{};
};

// By route path; a route absent from the map has no restriction.
const QHash<QString, SidebarGate>& kSidebarGates();

}  // namespace tavik::shell
