#include "core/api/interceptors/auth_paths.h"

#include <QLatin1StringView>

#include <algorithm>
#include <initializer_list>

namespace tavik::auth_paths {

namespace {

using L = QLatin1StringView;

QStringView withoutQuery(QStringView path) {
    const qsizetype q = path.indexOf(u'?');
    return q < 0 ? path : path.left(q);
}

bool endsWithAny(QStringView path, std::initializer_list<L> endings) {
    const QStringView p = withoutQuery(path);
    return std::any_of(endings.begin(), endings.end(), [p](L ending) { return p.endsWith(ending); });
}

}  // namespace

bool isCustomerPath(QStringView path) {
    const QStringView p = withoutQuery(path);
    return p.contains(L("/auth/customer/")) || p.contains(L("/loyalty/customer/"));
}

bool isSentWithoutToken(QStringView path) {
    return endsWithAny(path, {L("/auth/login"), L("/auth/refresh-token"), L("/auth/device/login"),
                              L("/auth/forgot-password")});
}

bool isSentWithDeviceToken(QStringView path) {
    return endsWithAny(
        path, {L("/auth/device/pin-login"), L("/auth/device/pin-logout"), L("/auth/device/current-operator"),
               L("/auth/device/renew-token"), L("/auth/device/renew-operator-token")});
}

bool isStaffNeverRenewed(QStringView path) {
    return endsWithAny(path, {L("/auth/login"), L("/auth/device/login"), L("/auth/device/pin-login"),
                              L("/auth/device/pin-logout"), L("/auth/device/current-operator"),
                              L("/auth/device/renew-token"), L("/auth/device/renew-operator-token"),
                              L("/auth/refresh-token"), L("/auth/forgot-password"), L("/auth/logout")});
}

bool isCustomerNeverRenewed(QStringView path) {
    return endsWithAny(path, {L("/auth/customer/login"), L("/auth/customer/register"),
                              L("/auth/customer/refresh-token"), L("/auth/customer/forgot-password"),
                              L("/auth/customer/reset-password"), L("/auth/customer/verify-email")});
}

bool isStaffRefresh(QStringView path) {
    return endsWithAny(path, {L("/auth/refresh-token")});
}

bool isCustomerRefresh(QStringView path) {
    return endsWithAny(path, {L("/auth/customer/refresh-token")});
}

}  // namespace tavik::auth_paths
