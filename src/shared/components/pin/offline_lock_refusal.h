#pragma once

#include "core/models/user_model.h"
#include "platform/state/scope.h"

#include <QString>

namespace tavik {

// While the network is down a terminal's operator cannot be locked out: a PIN is only checked by
// the server, so nobody could take the till back before the network returns, and the offline
// sales the banner promises would stop. True (and a toast that says why) when the lock is refused.
bool refuseOperatorLockWhileOffline(const Scope& scope, const UserModel& holder);

// What a PIN typed while the server cannot be reached gets: the PIN is not judged, and, when an
// operator still holds the terminal, how they carry on.
QString pinUncheckedOfflineText(const std::optional<UserModel>& holder);

}  // namespace tavik
