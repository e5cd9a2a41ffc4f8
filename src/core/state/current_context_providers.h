#pragma once

// Who is signed in and in which restaurant, derived from the authentication state.

#include "core/auth/auth_providers.h"
#include "core/models/user_model.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik {

// The user of a personal account or the operator of a shared terminal; none otherwise (a
// terminal waiting for an operator included).
inline const Provider<std::optional<UserModel>> currentUserProvider{
    "currentUserProvider", [](Ref& ref) -> std::optional<UserModel> {
        const AuthState state = ref.watch(authNotifierProvider);
        if (const UserModel* user = authenticatedUserOf(state)) {
            return *user;
        }
        return std::nullopt;
    }};

// The current user's restaurant id; none without a current user. An empty id counts as none.
inline const Provider<std::optional<QString>> currentRestoIdProvider{
    "currentRestoIdProvider", [](Ref& ref) -> std::optional<QString> {
        const std::optional<UserModel> user = ref.watch(currentUserProvider);
        if (!user || !user->idResto || user->idResto->isEmpty()) {
            return std::nullopt;
        }
        return user->idResto;
    }};

}  // namespace tavik
