/*
 * Reads the permission catalogue and grants, and writes role grants and user overrides, with one
 * request per call through the shared client. The reads turn the answer into models, while the
 * writes await completion and drop the answer. Both role writes end in the WireRole overload,
 * which builds the body.
 */
#include "core/api/services/permissions_api.h"

#include "core/api/services/answer_reading.h"

namespace tavik {

// Arguments are read before the first co_await (the caller's may be temporaries); each request's
// task is named before it is awaited (GCC 12 mishandles temporaries inside co_await).

QCoro::Task<PermissionCatalog> PermissionsApi::getCatalog() {
    auto request = client_->get(QStringLiteral("/permissions/catalog"));
    const ApiResponse answer = co_await request;
    co_return PermissionCatalog::fromJson(answer.data);
}

QCoro::Task<UserEffectivePermissions> PermissionsApi::getMyEffective() {
    auto request = client_->get(QStringLiteral("/permissions/me"));
    const ApiResponse answer = co_await request;
    co_return UserEffectivePermissions::fromJson(answer.data);
}

QCoro::Task<QList<RolePermissionGroup>> PermissionsApi::getRoles() {
    auto request = client_->get(QStringLiteral("/permissions/roles"));
    const ApiResponse answer = co_await request;
    co_return answers::list<RolePermissionGroup>(answer);
}

QCoro::Task<QList<UserPermissionGroup>> PermissionsApi::getUsersOverrides() {
    auto request = client_->get(QStringLiteral("/permissions/users-overrides"));
    const ApiResponse answer = co_await request;
    co_return answers::list<UserPermissionGroup>(answer);
}

// Not a coroutine: it hands on the other overload's task. The temporary WireRole dies when this
// returns, which works because a QCoro task runs at once up to its first suspension, and by then
// the role's text is already in the body.
QCoro::Task<> PermissionsApi::upsertRolePermission(bool allowed, const QString& permissionCode,
                                                   UserRole role) {
    return upsertRolePermission(allowed, permissionCode, WireRole::of(role));
}

QCoro::Task<> PermissionsApi::upsertRolePermission(bool allowed, const QString& permissionCode,
                                                   const WireRole& role) {
    const Json body =
        Json::object({{"role", role.toWire()}, {"permission_code", permissionCode}, {"allowed", allowed}});
    auto request = client_->put(QStringLiteral("/permissions/roles"), body);
    co_await request;
}

// Passing false still sends a PUT, with "allowed" false; removing the override is a different
// request, made by deleteUserOverride.
QCoro::Task<> PermissionsApi::upsertUserOverride(bool allowed, const QString& idUser,
                                                 const QString& permissionCode) {
    const Json body =
        Json::object({{"id_user", idUser}, {"permission_code", permissionCode}, {"allowed", allowed}});
    auto request = client_->put(QStringLiteral("/permissions/users"), body);
    co_await request;
}

QCoro::Task<> PermissionsApi::deleteUserOverride(const QString& idUser, const QString& permissionCode) {
    const QueryParams query{{QStringLiteral("id_user"), idUser},
                            {QStringLiteral("permission_code"), permissionCode}};
    // The pair travels in the query, and nullopt fills the body's place in del.
    auto request = client_->del(QStringLiteral("/permissions/users"), std::nullopt, query);
    co_await request;
}

}  // namespace tavik
