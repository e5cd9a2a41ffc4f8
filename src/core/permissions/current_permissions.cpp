/*
 * Decides what the current user may do: obtains a permission set for the user and answers strict
 * and optimistic checks on it. The notifier's build works out the set, and viewOf turns its async
 * state into a phase plus a set, which every check goes through. The notifier records the owner of
 * the last read started and the owner of the set it holds; viewOf compares the second, the
 * listener the first. That listener invalidates the set when the signed-in user or the restaurant
 * changes.
 */
#include "core/permissions/current_permissions.h"

#include "core/api/services/permissions_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "platform/crash/crash_event.h"

namespace tavik {

namespace {

PermissionOwner ownerOf(const std::optional<UserModel>& user) {
    if (!user) {
        return {std::nullopt, std::nullopt};
    }
    return {user->id, user->idResto};
}

// An error comes first, so a set kept from before it is not used. During a read, a held set
// answers only if its owner matches: going from (u1, r1) to (u1, r2) gives loading, where
// optimistic says yes and strict says no.
PermissionView viewOf(const AsyncValue<PermissionSet>& value, const CurrentPermissionsNotifier& notifier,
                      const std::optional<UserModel>& user) {
    if (value.hasError()) {
        return {PermissionPhase::failed, {}};
    }
    if (value.isData()) {
        return {PermissionPhase::loaded, value.value()};
    }
    // Read again for the same user (an invalidation, not a change of user): the previous set
    // answers until the new one is there.
    if (value.hasValue() && !value.isReloading() && notifier.loadedFor() == ownerOf(user)) {
        return {PermissionPhase::loaded, value.value()};
    }
    return {PermissionPhase::loading, {}};
}

// Both the set and the user are watched, so a change in either reaches the caller; the notifier is
// only asked for its owner.
PermissionView watchedView(Ref& ref) {
    const AsyncValue<PermissionSet> value = ref.watch(currentPermissionsProvider);
    const std::optional<UserModel> user = ref.watch(currentUserProvider);
    return viewOf(value, ref.notifier(currentPermissionsProvider), user);
}

}  // namespace

QCoro::Task<PermissionSet> CurrentPermissionsNotifier::build(Ref& ref) {
    const std::optional<UserModel> user = ref.watch(currentUserProvider);
    const PermissionOwner owner = ownerOf(user);
    // Recorded before the first wait, so the listener can tell that a read for this owner is
    // already under way.
    requestedFor_ = owner;
    // Nobody signed in counts as loaded with the empty set: both kinds of check answer no.
    if (!user) {
        loadedFor_ = owner;
        co_return PermissionSet{};
    }
    if (user->role == UserRole::patron || user->role == UserRole::admin) {
        loadedFor_ = owner;
        const QList<PermissionCode>& all = allPermissionCodes();
        co_return PermissionSet(all.begin(), all.end());
    }
    const QString userId = user->id;
    PermissionSet set;
    try {
        const std::shared_ptr<PermissionsApi> api = ref.read(permissionsApiProvider);
        QCoro::Task<UserEffectivePermissions> loading = api->getMyEffective();
        const UserEffectivePermissions answer = co_await loading;
        set = answer.allowedCodes();
    } catch (...) {
        // A failure becomes an empty set in the loaded phase, so even optimistic checks then
        // refuse.
        ErrorReporter::log(u"Failed to fetch effective permissions for user " + userId,
                           log_names::kPermissions, std::current_exception(), CrashStackTrace::current());
        set = {};
    }
    // Set only after the answer: until then loadedFor_ still names the owner of the previous set,
    // which viewOf relies on.
    if (ref.mounted()) {
        loadedFor_ = owner;
    }
    co_return set;
}

const ProviderFamily<bool, PermissionCode> hasPermissionProvider{
    "hasPermissionProvider",
    [](Ref& ref, const PermissionCode& code) { return watchedView(ref).strict(code); }};

PermissionView permissionViewOf(const Scope& scope) {
    return viewOf(scope.read(currentPermissionsProvider), scope.notifier(currentPermissionsProvider),
                  scope.read(currentUserProvider));
}

bool readPermissionOptimistic(const Scope& scope, PermissionCode code) {
    return permissionViewOf(scope).optimistic(code);
}

bool readPermission(const Scope& scope, PermissionCode code) {
    return permissionViewOf(scope).strict(code);
}

bool hasPermissionOptimistic(Ref& ref, PermissionCode code) {
    return watchedView(ref).optimistic(code);
}

bool hasPermission(Ref& ref, PermissionCode code) {
    return ref.watch(hasPermissionProvider(code));
}

const EffectProvider permissionsBootstrapListenerProvider{
    "permissionsBootstrapListenerProvider", [](Ref& ref) {
        Ref* self = &ref;
        ref.listen(
            authNotifierProvider,
            [self](const std::optional<AuthState>& previous, const AuthState& next) {
                const auto pair = [](const AuthState* state) -> PermissionOwner {
                    const UserModel* user = state ? authenticatedUserOf(*state) : nullptr;
                    if (!user) {
                        return {std::nullopt, std::nullopt};
                    }
                    return {user->id, user->idResto};
                };
                // A token renewal gives equal pairs and stops here, as does a first call with
                // nobody signed in, since no state and no user both give the empty pair.
                if (pair(previous ? &*previous : nullptr) == pair(&next)) {
                    return;
                }
                // Created while a set is already read for this user and establishment (the staff
                // shell appears right after a sign-in): reading it again would drop that read, and
                // the set of the former user would answer meanwhile.
                if (!previous && self->notifier(currentPermissionsProvider).requestedFor() == pair(&next)) {
                    return;
                }
                self->invalidate(currentPermissionsProvider);
            },
            FireImmediately);
    }};

const AsyncNotifierProvider<CurrentPermissionsNotifier> currentPermissionsProvider{
    "currentPermissionsProvider"};

}  // namespace tavik
