#pragma once

#include "core/permissions/permission_code.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik {

// Computes the permission set of the current user, again whenever the current user changes.
// Without a current user the set is empty; the owner and the administrator hold every code.
class CurrentPermissionsNotifier : public AsyncNotifier<PermissionSet> {
  public:
    QCoro::Task<PermissionSet> build(Ref& ref) override;
};

// The current user's permission set, for the application's whole life.
inline const AsyncNotifierProvider<CurrentPermissionsNotifier> currentPermissionsProvider{
    "currentPermissionsProvider"};

// The strict answer for one code: true only when the loaded set holds it; false while the set is
// loading and after a failed load.
inline const ProviderFamily<bool, PermissionCode> hasPermissionProvider{
    "hasPermissionProvider", [](Ref& ref, const PermissionCode& code) {
        const AsyncValue<PermissionSet> set = ref.watch(currentPermissionsProvider);
        return set.isData() && set.value().contains(code);
    }};

}  // namespace tavik
