#pragma once

// Which session and token each request path gets, and which 401s are never renewed. Paths are
// compared as sent, relative to the base address and without their query.

#include <QStringView>

namespace tavik::auth_paths {

// Customer (loyalty) session paths: they contain "/auth/customer/" or "/loyalty/customer/".
bool isCustomerPath(QStringView path);
// Staff paths sent without a token (sign-in, refresh, forgotten password).
bool isSentWithoutToken(QStringView path);
// Staff paths sent with the shared terminal's own token.
bool isSentWithDeviceToken(QStringView path);
// Staff paths whose 401 is never renewed.
bool isStaffNeverRenewed(QStringView path);
// Customer paths whose 401 is never renewed.
bool isCustomerNeverRenewed(QStringView path);
// The renewal requests of a user session and of a customer session.
bool isStaffRefresh(QStringView path);
bool isCustomerRefresh(QStringView path);

}  // namespace tavik::auth_paths
