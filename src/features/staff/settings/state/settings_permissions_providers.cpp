/*
 * Turns the server's role permissions into a compact matrix, reads and edits single cells of it,
 * and provides the data of the permissions page. A toggle goes through the helpers: the cell is
 * read with roleGrants(), a changed copy is published before the request, and a failure writes the
 * former value back. The helpers do not alter the matrix they are given, so the notifier can hold
 * on to the earlier one.
 */
#include "features/staff/settings/state/settings_permissions_providers.h"

#include "core/api/services/permissions_api.h"
#include "core/api/services/service_providers.h"

namespace tavik::settings {

RoleMatrix roleMatrixFromGroups(const QList<RolePermissionGroup>& groups) {
    RoleMatrix matrix;
    for (const RolePermissionGroup& group : groups) {
        QStringList codes;
        for (const RolePermissionEntry& entry : group.permissions) {
            // Entries that are not allowed are left out, so a role with none allowed still gets a
            // row, with an empty list.
            if (entry.allowed && !codes.contains(entry.permissionCode)) {
                codes.append(entry.permissionCode);
            }
        }
        const UserRole role = group.role.value;
        const auto existing =
            std::find_if(matrix.begin(), matrix.end(),
                         [role](const QPair<UserRole, QStringList>& cell) { return cell.first == role; });
        // A role that comes twice keeps its first position but takes the codes of its last group:
        // patron [a], admin [b], patron [c] gives patron [c], admin [b].
        if (existing != matrix.end()) {
            existing->second = codes;
        } else {
            matrix.append({role, codes});
        }
    }
    return matrix;
}

bool roleGrants(const RoleMatrix& matrix, UserRole role, const QString& code) {
    for (const auto& [held, codes] : matrix) {
        if (held == role) {
            return codes.contains(code);
        }
    }
    return false;
}

RoleMatrix withToggled(const RoleMatrix& matrix, UserRole role, const QString& code, bool value) {
    RoleMatrix out = matrix;
    auto cell = std::find_if(out.begin(), out.end(), [role](const QPair<UserRole, QStringList>& entry) {
        return entry.first == role;
    });
    if (cell == out.end()) {
        out.append({role, {}});
        // append() may reallocate, so the iterator is taken again from the new end.
        cell = out.end() - 1;
    }
    QStringList codes = cell->second;
    // Removed first in both cases, so granting a code twice leaves one copy. A granted code ends
    // up last: [a, b] with a set to true becomes [b, a].
    codes.removeAll(code);
    if (value) {
        codes.append(code);
    }
    cell->second = codes;
    return out;
}

QCoro::Task<RoleMatrix> RoleMatrixNotifier::build(Ref& ref) {
    const auto api = ref.watch(permissionsApiProvider);
    auto reading = api->getRoles();
    co_return roleMatrixFromGroups(co_await reading);
}

QCoro::Task<> RoleMatrixNotifier::toggle(UserRole role, QString code, bool value) {
    auto keep = retain();
    if (!state().hasValue()) {
        co_return;
    }
    const RoleMatrix before = state().value();
    const bool former = roleGrants(before, role, code);
    if (former == value) {
        co_return;
    }
    setData(withToggled(before, role, code, value));
    const auto api = ref().read(permissionsApiProvider);
    try {
        auto sending = api->upsertRolePermission(value, code, role);
        co_await sending;
    } catch (...) {
        if (mounted()) {
            // Starts from the matrix held now, not from `before`: if another cell was changed
            // during the request, that change stays. `before` serves only when the state has no
            // value.
            const RoleMatrix now = state().hasValue() ? state().value() : before;
            setData(withToggled(now, role, code, former));
        }
        throw;
    }
}

const AsyncNotifierProvider<RoleMatrixNotifier> settingsRoleMatrixProvider{"settingsRoleMatrixProvider",
                                                                           AutoDispose};

const FutureProvider<PermissionCatalog> settingsPermissionsCatalogProvider{
    "settingsPermissionsCatalogProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<PermissionCatalog> {
        const auto api = ref.watch(permissionsApiProvider);
        auto reading = api->getCatalog();
        co_return co_await reading;
    }};

const FutureProvider<QList<UserPermissionGroup>> settingsUserOverridesProvider{
    "settingsUserOverridesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<UserPermissionGroup>> {
        const auto api = ref.watch(permissionsApiProvider);
        auto reading = api->getUsersOverrides();
        co_return co_await reading;
    }};

}  // namespace tavik::settings
