#pragma once

// What the permissions page reads and changes: each role's granted permission codes (changed one
// cell at a time, shown before the server answers and put back when it refuses), the catalogue
// of permissions by module, and the employees' individual exceptions. All three are released when
// no screen watches them.

#include "core/models/enums/user_role.h"
#include "core/permissions/permission_catalog.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QStringList>

namespace tavik::settings {

// Role to its granted codes, in the answer's order (codes in order, without duplicates). A role
// that is missing grants nothing.
using RoleMatrix = QList<QPair<UserRole, QStringList>>;

RoleMatrix roleMatrixFromGroups(const QList<RolePermissionGroup>& groups);
bool roleGrants(const RoleMatrix& matrix, UserRole role, const QString& code);
// A new matrix, the role's set holding the code or not; the given one is untouched.
RoleMatrix withToggled(const RoleMatrix& matrix, UserRole role, const QString& code, bool value);

class RoleMatrixNotifier : public AsyncNotifier<RoleMatrix> {
  public:
    QCoro::Task<RoleMatrix> build(Ref& ref) override;
    // Shown at once; a refusal puts that one cell back (on whatever the matrix holds then) and is
    // raised again. Nothing is sent when no matrix is held or the cell already has the value.
    QCoro::Task<> toggle(UserRole role, QString code, bool value);
};

extern const AsyncNotifierProvider<RoleMatrixNotifier> settingsRoleMatrixProvider;
extern const FutureProvider<PermissionCatalog> settingsPermissionsCatalogProvider;
extern const FutureProvider<QList<UserPermissionGroup>> settingsUserOverridesProvider;

}  // namespace tavik::settings
