/*
 * Decides whether the sidebar entry of a route shows, with the path as the key of the provider
 * family. The conditions of a gate add up: the single permission, then one of anyOf, then the
 * role; the first one that fails hides the entry, and those left unset are skipped.
 */
#include "features/staff/shell/state/sidebar_entry_access_provider.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/shell/data/sidebar_gates.h"

#include <algorithm>

namespace tavik::shell {

namespace {

SidebarEntryAccess accessFor(Ref& ref, const QString& path) {
    if (path.isEmpty()) {
        return kSidebarEntryVisible;
    }
    const auto found = kSidebarGates().constFind(path);
    if (found == kSidebarGates().cend()) {
        return kSidebarEntryVisible;
    }
    const SidebarGate& gate = *found;
    if (gate.permission && !hasPermissionOptimistic(ref, *gate.permission)) {
        return kSidebarEntryHidden;
    }
    // none_of is true for an empty list, so without the isEmpty test a gate that has no anyOf
    // would hide its entry.
    if (!gate.anyOf.isEmpty() &&
        std::none_of(gate.anyOf.cbegin(), gate.anyOf.cend(),
                     [&ref](PermissionCode code) { return hasPermissionOptimistic(ref, code); })) {
        return kSidebarEntryHidden;
    }
    if (gate.roles) {
        // Reached only when the gate names roles, so other entries do not depend on the user here.
        const std::optional<UserModel> user = ref.watch(currentUserProvider);
        if (!user || !gate.roles->contains(user->role)) {
            return kSidebarEntryHidden;
        }
    }
    return kSidebarEntryVisible;
}

}  // namespace

const ProviderFamily<SidebarEntryAccess, QString> sidebarEntryAccessProvider{
    "sidebarEntryAccessProvider", [](Ref& ref, const QString& path) { return accessFor(ref, path); }};

}  // namespace tavik::shell
