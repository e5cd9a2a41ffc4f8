#pragma once

#include "core/models/enums/user_role.h"

namespace tavik {

// The roles this application serves on a personal account: every employee role, not `autre` nor
// a role the client does not know.
inline bool isAppRoleAllowed(UserRole role) {
    switch (role) {
        case UserRole::patron:
        case UserRole::admin:
        case UserRole::manager:
        case UserRole::serveur:
        case UserRole::barman:
        case UserRole::caissier:
        case UserRole::cuisinier:
        case UserRole::respSalle:
            return true;
        default:
            return false;
    }
}

}  // namespace tavik
