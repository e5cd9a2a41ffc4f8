#pragma once

// The permission set of the current user and the checks screens and routes make with it.
//
//   if (readPermissionOptimistic(scope, PermissionCode::orderCancel)) { ... }   // yes while loading
//   const bool strict = scope.read(hasPermissionProvider(PermissionCode::ticketZClose));
//
// The owner and the administrator hold every code without asking the server; every other role
// gets its effective permissions from GET "/permissions/me". A failed request gives the empty set
// (logged), never the error state.

#include "core/permissions/permission_code.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace tavik {

// Whom a permission set belongs to: the user's id and restaurant id.
using PermissionOwner = std::pair<std::optional<QString>, std::optional<QString>>;

class CurrentPermissionsNotifier : public AsyncNotifier<PermissionSet> {
  public:
    QCoro::Task<PermissionSet> build(Ref& ref) override;

    // The user the held set was computed for; none before the first set.
    const std::optional<PermissionOwner>& loadedFor() const { return loadedFor_; }
    // The user of the last read started, finished or not; none before the first.
    const std::optional<PermissionOwner>& requestedFor() const { return requestedFor_; }

  protected:
    // For a notifier that gives its set by other means than `build`: whom the set it holds is for.
    void setLoadedFor(PermissionOwner owner) { loadedFor_ = std::move(owner); }

  private:
    std::optional<PermissionOwner> loadedFor_;
    std::optional<PermissionOwner> requestedFor_;
};

// The current user's permission set, for the application's whole life.
extern const AsyncNotifierProvider<CurrentPermissionsNotifier> currentPermissionsProvider;

// How far the set is: loaded, loading for a new user, or failed. A reload for the same user
// (after an invalidation) answers with the previous set until the new one is there.
enum class PermissionPhase { loaded, loading, failed };

// The strict answer for one code: true only when the loaded set holds it; false while the set is
// loading and after a failed load.
extern const ProviderFamily<bool, PermissionCode> hasPermissionProvider;

// Reads once, without watching.
bool readPermissionOptimistic(const Scope& scope, PermissionCode code);
bool readPermission(const Scope& scope, PermissionCode code);
// Watches from a builder (the provider is rebuilt when the set changes).
bool hasPermissionOptimistic(Ref& ref, PermissionCode code);
bool hasPermission(Ref& ref, PermissionCode code);

// The phase and the held set, for the current user.
struct PermissionView {
    PermissionPhase phase = PermissionPhase::loading;
    PermissionSet set{};

    bool optimistic(PermissionCode code) const {
        return phase != PermissionPhase::loaded || set.contains(code);
    }
    bool strict(PermissionCode code) const { return phase == PermissionPhase::loaded && set.contains(code); }
};
PermissionView permissionViewOf(const Scope& scope);

// Reloads the set when the signed-in user or the user's restaurant changes (not on a token
// renewal or a profile refresh). The staff shell watches it.
extern const EffectProvider permissionsBootstrapListenerProvider;

}  // namespace tavik
