#pragma once

#include "core/auth/auth_state.h"
#include "core/permissions/permission_code.h"

namespace tavik::router_test {

inline UserModel makeUser(UserRole role, const QString& id = QStringLiteral("u1")) {
    UserModel user;
    user.id = id;
    user.role = role;
    user.idResto = QStringLiteral("r1");
    user.email = QStringLiteral("marie@resto.fr");
    return user;
}

inline UserModel publisher(bool superAdmin) {
    UserModel user = makeUser(UserRole::patron, QStringLiteral("p1"));
    user.isTavikStaff = true;
    user.isSuperAdmin = superAdmin;
    return user;
}

inline AuthState personal(UserModel user, const QString& token = QStringLiteral("access-1")) {
    AuthStateAuthenticatedUser state;
    state.user = std::move(user);
    state.accessToken = token;
    state.refreshToken = QStringLiteral("refresh-1");
    return state;
}

inline DeviceModel terminal() {
    DeviceModel device;
    device.id = QStringLiteral("d1");
    device.idResto = QStringLiteral("r1");
    return device;
}

inline AuthState operatorOn(UserModel user) {
    AuthStateAuthenticatedDeviceOperator state;
    state.user = std::move(user);
    state.device = terminal();
    state.accessToken = QStringLiteral("operator-token");
    state.deviceAccessToken = QStringLiteral("device-token");
    return state;
}

inline AuthState waitingForOperator(std::optional<UserModel> previous = std::nullopt) {
    AuthStateAuthenticatedDevicePending state;
    state.device = terminal();
    state.deviceAccessToken = QStringLiteral("device-token");
    state.previousOperator = std::move(previous);
    return state;
}

inline PermissionSet allPermissions() {
    const QList<PermissionCode>& all = allPermissionCodes();
    return PermissionSet(all.begin(), all.end());
}

inline PermissionSet allBut(PermissionCode code) {
    PermissionSet set = allPermissions();
    set.remove(code);
    return set;
}

}  // namespace tavik::router_test
