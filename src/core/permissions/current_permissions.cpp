#include "core/permissions/current_permissions.h"

#include "core/state/current_context_providers.h"

namespace tavik {

QCoro::Task<PermissionSet> CurrentPermissionsNotifier::build(Ref& ref) {
    const std::optional<UserModel> user = ref.watch(currentUserProvider);
    if (!user) {
        co_return PermissionSet{};
    }
    if (user->role == UserRole::patron || user->role == UserRole::admin) {
        const QList<PermissionCode>& all = allPermissionCodes();
        co_return PermissionSet(all.begin(), all.end());
    }
    // The other roles receive their effective permissions from the server; until they are asked
    // for, such a user holds none.
    co_return PermissionSet{};
}

}  // namespace tavik
