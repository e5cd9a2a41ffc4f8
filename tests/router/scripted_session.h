#pragma once

// Session providers set by hand, for tests of the router and of the root view.

#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"

namespace tavik::router_test {

// The authentication notifier, set by hand. Restoring the session only counts the calls.
class ScriptedAuthNotifier : public AuthNotifier {
  public:
    explicit ScriptedAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build(Ref&) override { return initial_; }
    QCoro::Task<> bootstrap() override {
        ++bootstrapCalls;
        co_return;
    }
    void set(AuthState state) { setState(std::move(state)); }
    int bootstrapCalls = 0;

  private:
    AuthState initial_;
};

// The permission set, set by hand: loading, a set, or a failure.
class ScriptedPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override { co_return PermissionSet{}; }
    void set(AsyncValue<PermissionSet> value) { setState(std::move(value)); }
    // Read again for `owner`, who already holds `previous`.
    void refreshFor(PermissionOwner owner, PermissionSet previous) {
        setLoadedFor(std::move(owner));
        setState(AsyncValue<PermissionSet>::data(std::move(previous)).toLoading());
    }
};

}  // namespace tavik::router_test
