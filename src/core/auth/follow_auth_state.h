#pragma once

#include "core/auth/auth_providers.h"
#include "platform/state/ref.h"

#include <memory>

namespace tavik {

// Feeds `controller` every authentication state from now on (the current one first) and disposes
// it with the provider that built it. C has onAuthStateChanged(const AuthState&) and dispose().
template <class C>
void followAuthState(Ref& ref, const std::shared_ptr<C>& controller) {
    std::weak_ptr<C> weak = controller;
    ref.listen(
        authNotifierProvider,
        [weak](const AuthState& state) {
            if (auto c = weak.lock()) {
                c->onAuthStateChanged(state);
            }
        },
        FireImmediately);
    ref.onDispose([weak] {
        if (auto c = weak.lock()) {
            c->dispose();
        }
    });
}

}  // namespace tavik
