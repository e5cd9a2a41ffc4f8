#pragma once

#include "core/api/api_client.h"
#include "core/models/enums/user_role.h"
#include "core/permissions/effective_permissions.h"
#include "core/permissions/permission_catalog.h"
#include "core/permissions/wire_role.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

#include <memory>

namespace tavik {

// The permission catalogue, the signed-in user's effective permissions, the grants of each role
// and the overrides of single employees. Every call carries the current access token; failures
// are the AppException kinds, unchanged, and an answer that does not read fails with
// JsonReadError.
class PermissionsApi {
  public:
    explicit PermissionsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<PermissionCatalog> getCatalog();
    QCoro::Task<UserEffectivePermissions> getMyEffective();
    // One group per element of the answer's array.
    QCoro::Task<QList<RolePermissionGroup>> getRoles();
    QCoro::Task<QList<UserPermissionGroup>> getUsersOverrides();
    // PUT "/permissions/roles" {"role", "permission_code", "allowed"}.
    QCoro::Task<> upsertRolePermission(bool allowed, const QString& permissionCode, UserRole role);
    // The same for a role as the server named it (a role this client does not know keeps its text).
    QCoro::Task<> upsertRolePermission(bool allowed, const QString& permissionCode, const WireRole& role);
    // PUT "/permissions/users" {"id_user", "permission_code", "allowed"}.
    QCoro::Task<> upsertUserOverride(bool allowed, const QString& idUser, const QString& permissionCode);
    // DELETE "/permissions/users" with the query "id_user" and "permission_code", no body.
    QCoro::Task<> deleteUserOverride(const QString& idUser, const QString& permissionCode);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik
